// zelk-service: the stand-in game service.
//
//   zelk-service [--listen ADDRESS] [--port N] [--data DIR] [--cert FILE --key FILE]
//                [--public-host NAME] [--allow-guests]
//   zelk-service add-user NAME [--two-factor] [--data DIR]    (the password on standard input)
#include "account_store.h"
#include "base/log.h"
#include "login_flow.h"
#include "service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

#include <sodium.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

using namespace zelk;

// One line from standard input, without echo when it is a terminal.
QByteArray ReadPassword() {
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        std::cerr << "Password: " << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << '\n';
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QByteArray password = QByteArray::fromStdString(line);
    sodium_memzero(line.data(), line.size());
    return password;
}

int AddUser(const QString& dataFolder, const QString& name, bool twoFactor) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 64 || trimmed != name ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; })) {
        std::cerr << "zelk-service: a user name is 1 to 64 printable characters without surrounding spaces\n";
        return 2;
    }
    QByteArray password = ReadPassword();
    if (password.isEmpty()) {
        std::cerr << "zelk-service: no password on standard input\n";
        return 2;
    }
    QDir().mkpath(dataFolder);
    AccountStore store;
    QString error;
    if (!store.Open(QDir(dataFolder).filePath(QStringLiteral("service.sqlite")), &error)) {
        std::cerr << "zelk-service: " << error.toStdString() << '\n';
        return 1;
    }
    const QByteArray secret = twoFactor ? LoginFlow::NewTotpSecret() : QByteArray();
    const bool added = store.AddAccount(name, password, secret, &error);
    sodium_memzero(password.data(), static_cast<std::size_t>(password.size()));
    if (!added) {
        std::cerr << "zelk-service: " << error.toStdString() << '\n';
        return 1;
    }
    std::cout << "Added " << name.toStdString() << '\n';
    if (twoFactor) {
        const QString text = LoginFlow::Base32(secret);
        // Shown this once; the service keeps it only in its database.
        std::cout << "Two-factor secret: " << text.toStdString() << '\n'
                  << "otpauth://totp/Zelk:" << QUrl::toPercentEncoding(name).toStdString()
                  << "?secret=" << text.toStdString() << "&issuer=Zelk\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    umask(077); // the database, the outbox and the key are the owner's alone
    if (sodium_init() < 0) {
        std::cerr << "zelk-service: libsodium cannot start\n";
        return 1;
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk-service"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELK_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The stand-in game service of Zelk."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("\"add-user NAME\", or nothing to serve"));
    QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on (127.0.0.1)."),
                              QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (8443; 0 picks a free one)."),
                            QStringLiteral("port"), QStringLiteral("8443"));
    QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder."), QStringLiteral("dir"),
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("PEM certificate to use."),
                            QStringLiteral("file"));
    QCommandLineOption key(QStringLiteral("key"), QStringLiteral("PEM key of the certificate."),
                           QStringLiteral("file"));
    QCommandLineOption publicHost(QStringLiteral("public-host"),
                                  QStringLiteral("Host name the game reaches the service by."),
                                  QStringLiteral("name"));
    QCommandLineOption guests(QStringLiteral("allow-guests"),
                              QStringLiteral("Let devices without a login open the relay."));
    QCommandLineOption twoFactor(QStringLiteral("two-factor"),
                                 QStringLiteral("add-user: the account needs a code."));
    parser.addOptions({listen, port, data, cert, key, publicHost, guests, twoFactor});
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        if (positional.first() == QStringLiteral("add-user") && positional.size() == 2)
            return AddUser(parser.value(data), positional.at(1), parser.isSet(twoFactor));
        std::cerr << "zelk-service: unknown command; see --help\n";
        return 2;
    }

    ServiceSettings settings;
    if (!settings.Listen.setAddress(parser.value(listen))) {
        std::cerr << "zelk-service: --listen takes an IP address\n";
        return 2;
    }
    bool portOk = false;
    const uint portValue = parser.value(port).toUInt(&portOk);
    if (!portOk || portValue > 65535) {
        std::cerr << "zelk-service: --port takes 0 to 65535\n";
        return 2;
    }
    settings.Port = static_cast<quint16>(portValue);
    settings.DataFolder = parser.value(data);
    settings.CertificatePath = parser.value(cert);
    settings.KeyPath = parser.value(key);
    settings.PublicHost = parser.value(publicHost);
    settings.AllowGuests = parser.isSet(guests);

    Service service(settings);
    QString error;
    if (!service.Start(&error)) {
        std::cerr << "zelk-service: " << error.toStdString() << '\n';
        return 1;
    }
    std::cout << "zelk-service listening on " << service.Root().toStdString() << '\n'
              << "certificate: " << service.CertificatePath().toStdString() << '\n'
              << std::flush;
    return app.exec();
}

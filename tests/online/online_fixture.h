// What the online tests share: a real zelk-service on 127.0.0.1 (a fresh data folder and port
// each), one device's client with its own stores, and a bounded pump of the event loop.
#pragma once

#include "net/game_server.h"
#include "platform/secrets.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk {
namespace {

// Runs the event loop and the clients' frames until `done` or the time is up.
inline bool Pump(const std::function<bool()>& done, const std::vector<GameServer*>& servers = {},
                 int milliseconds = 10000, const std::function<void()>& eachFrame = {}) {
    // The condition is tested before the deadline, so one that already holds succeeds with no time
    // left, and one that comes true in the last round still counts. A caller that wants only to
    // let time pass gives a condition that is never true and ignores the false result.
    QDeadlineTimer deadline(milliseconds);
    QElapsedTimer frame;
    frame.start();
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Frames run on the wall clock, so the link's keep-alive sees real time.
        const double seconds = static_cast<double>(frame.restart()) / 1000.0;
        for (GameServer* server : servers)
            server->Update(seconds);
        // The links are updated before the caller's own frame, and the condition is looked at
        // again only after both.
        if (eachFrame)
            eachFrame();
    }
    return true;
}

// Owns one service process and its data folder. Port stays 0 when the process ended or stayed
// silent instead of naming its port, so a test has to check it before use.
class Service {
public:
    explicit Service(const QStringList& extra = {}) {
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Port 0 lets the system pick a free port, so several services can run at once; the real
        // number is then read from what the process prints.
        _process.start(QStringLiteral(ZELK_SERVICE_PROGRAM),
                       QStringList{"--data", _data.path(), "--listen", "127.0.0.1", "--port", "0"} + extra);
        // Output is gathered over the rounds, as a single read may end in the middle of the line.
        // The wait also ends when the process stops, so a failed start does not use up the whole
        // time limit.
        QByteArray output;
        static const QRegularExpression listening(
            QStringLiteral("listening on https://127\\.0\\.0\\.1:(\\d+)"));
        Pump([&] {
            output += _process.readAllStandardOutput();
            return listening.match(QString::fromUtf8(output)).hasMatch() ||
                   _process.state() == QProcess::NotRunning;
        });
        const auto match = listening.match(QString::fromUtf8(output));
        if (match.hasMatch())
            Port = match.captured(1).toUShort();
    }
    // The process has to be gone before the temporary folder is removed, and this body runs before
    // the members are destroyed.
    ~Service() { Kill(); }

    void Kill() {
        // The state check makes a second call harmless, so a test may kill the service itself and
        // leave the destructor nothing to do.
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished(5000);
        }
    }
    std::string Root() const { return "https://127.0.0.1:" + std::to_string(Port); }
    std::string Certificate() const { return _data.filePath("certificate.pem").toStdString(); }
    QString Folder() const { return _data.path(); }
    ServiceSettings Settings(bool trusted = true) const {
        ServiceSettings settings;
        settings.ServiceUrl = Root();
        settings.AccountUrl = Root() + "/account/";
        if (trusted)
            settings.CertificateFile = Certificate();
        return settings;
    }
    // The printed authenticator secret when asked for one.
    QString AddUser(const QString& name, const QByteArray& password, bool twoFactor = false) {
        // Runs the same program a second time on the same data folder and blocks until it ends.
        // The password goes through standard input, closed after the newline so that the tool sees
        // the end of its input. Without a printed secret the result is a null string.
        QProcess tool;
        QStringList arguments{"add-user", name, "--data", _data.path()};
        if (twoFactor)
            arguments << "--two-factor";
        tool.start(QStringLiteral(ZELK_SERVICE_PROGRAM), arguments);
        tool.waitForStarted(10000);
        tool.write(password + '\n');
        tool.closeWriteChannel();
        tool.waitForFinished(30000);
        static const QRegularExpression secret(QStringLiteral("Two-factor secret: ([A-Z2-7=]+)"));
        const auto match = secret.match(QString::fromUtf8(tool.readAllStandardOutput()));
        return match.hasMatch() ? match.captured(1) : QString();
    }

    quint16 Port = 0;

private:
    QTemporaryDir _data;
    QProcess _process;
};

// One device: its settings file, its memory-only secrets and its client.
struct Device {
    // The client is given pointers to Store and Keys, so both are declared before it and outlive
    // it. The handlers capture this device's address, so a Device has to stay where it was built.
    explicit Device(const ServiceSettings& service)
        : Store(Folder.filePath("settings.ini")),
          Keys("zelk-test", false),
          Server(std::make_unique<GameServer>(service, &Store, &Keys)) {
        Connections.push_back(
            Server->LoggedIn.Connect([this](const std::string& name, const std::string& token) {
                ++LoggedIn;
                LastName = name;
                LastToken = token;
            }));
        Connections.push_back(
            Server->LoginFailed.Connect([this](const std::string& reason) { Failures.push_back(reason); }));
        Connections.push_back(Server->TwofactorRequired.Connect([this] { ++TwofactorAsked; }));
        Connections.push_back(Server->LoggedOut.Connect([this] { ++LoggedOut; }));
        Connections.push_back(
            Server->LoginRefreshed.Connect([this](const std::string&, const std::string& token) {
                ++Refreshed;
                LastToken = token;
            }));
        Connections.push_back(Server->RefreshFailed.Connect(
            [this](const std::string& reason) { RefreshFailures.push_back(reason); }));
    }
    bool PumpUntil(const std::function<bool()>& done, int milliseconds = 15000) {
        // Only this device's client is updated here; other clients in the process get no frames
        // meanwhile.
        return Pump(done, {Server.get()}, milliseconds);
    }
    std::optional<QString> StoredToken() {
        std::optional<QString> value;
        // The answer comes through a callback, and this flag tells an answer without a token from
        // no answer yet. The caller gets nullopt in both cases once the two seconds are over.
        bool read = false;
        Keys.Read("refresh", [&](const std::optional<QString>& token) {
            value = token;
            read = true;
        });
        PumpUntil([&] { return read; }, 2000);
        return value;
    }

    QTemporaryDir Folder;
    Settings Store;
    Secrets Keys;
    std::unique_ptr<GameServer> Server;
    std::vector<Connection> Connections;
    int LoggedIn = 0, TwofactorAsked = 0, LoggedOut = 0, Refreshed = 0;
    std::string LastName, LastToken;
    std::vector<std::string> Failures, RefreshFailures;
};

} // namespace
} // namespace zelk

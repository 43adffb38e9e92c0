/*
 * Runs the service as a child process on a temporary data folder and learns its address by polling
 * the log. Accounts are then added by further runs of the same program on that folder, and only
 * when all of them succeed is the environment set.
 */
#include "online_service.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace zelk::autoplay {

// The process is stopped here, before the members go, so nothing still writes to the temporary
// folder when it is removed.
OnlineService::~OnlineService() {
    if (_process.state() != QProcess::NotRunning) {
        _process.kill();
        _process.waitForFinished(5000);
    }
}

QString OnlineService::LogFile() const {
    return QDir(_data.path()).filePath("service.log");
}

bool OnlineService::Start(int devices) {
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("zelk-service");
    // Its log goes to a file in its folder: read for the address, kept for a look afterwards.
    const QString log = QDir(_data.path()).filePath("service.log");
    _process.setProcessChannelMode(QProcess::MergedChannels);
    _process.setStandardOutputFile(log);
    _process.setStandardInputFile(QProcess::nullDevice());
    // Port 0 lets the system pick a free port, so the real one is known only from the log.
    _process.start(program, {"--data", _data.path(), "--listen", "127.0.0.1", "--port", "0"});
    static const QRegularExpression listening(QStringLiteral("listening on (https://127\\.0\\.0\\.1:\\d+)"));
    QString root;
    // Up to 300 waits of 100 ms, about 30 seconds; a service that exits ends the loop early.
    for (int i = 0; i < 300 && root.isEmpty() && _process.state() != QProcess::NotRunning; ++i) {
        _process.waitForFinished(100);
        QFile file(log);
        if (file.open(QIODevice::ReadOnly))
            if (auto match = listening.match(QString::fromUtf8(file.readAll())); match.hasMatch())
                root = match.captured(1);
    }
    if (root.isEmpty())
        return false;
    // One throwaway password for the run's accounts, made here and handed on in the environment.
    const QByteArray secret =
        QCryptographicHash::hash(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) +
                                     _data.path().toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(20);
    for (int d = 0; d < devices; ++d) {
        QProcess tool;
        tool.start(program, {"add-user", UserName(d), "--data", _data.path()});
        tool.waitForStarted(10000);
        // The password goes through standard input, and closing the channel tells the tool that no
        // more follows.
        tool.write(secret + '\n');
        tool.closeWriteChannel();
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return false;
    }
    qputenv("ZELK_SERVICE_URL", root.toUtf8());
    qputenv("ZELK_ACCOUNT_URL", (root + "/account/").toUtf8());
    qputenv("ZELK_SERVICE_CERT", QDir(_data.path()).filePath("certificate.pem").toUtf8());
    qputenv("ZELK_AUTOPLAY_SECRET", secret);
    return true;
}

} // namespace zelk::autoplay

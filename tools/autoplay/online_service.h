// A zelk-service of the run's own, on loopback, with one account a device: what `net --via online`
// plays through and what `shots` pictures the online lobbies against. The games reach it through
// the settings every game reads (ZELK_SERVICE_URL, ZELK_ACCOUNT_URL, ZELK_SERVICE_CERT), which
// `Start` sets for this process and the workers it starts; the accounts' one password goes to them
// in ZELK_AUTOPLAY_SECRET, never on a command line.
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace zelk::autoplay {

class OnlineService {
public:
    ~OnlineService();
    static QString UserName(int device) { return QStringLiteral("autoplayer%1").arg(device); }
    QString Folder() const { return _data.path(); }
    QString LogFile() const;
    bool Running() const { return _process.state() == QProcess::Running; }

    // Starts the service with accounts for `devices` devices; false when it did not come up.
    bool Start(int devices);

private:
    QTemporaryDir _data;
    QProcess _process;
};

} // namespace zelk::autoplay

// The game service of this device: a player signs in under a name, and the service keeps the 24
// achievements of the game with their progress, per player, in a file of the data folder.
//
// It stands where a networked game service would, and answers the same way: sign-in, loading and
// reports complete on a later turn of the event loop, so callers handle answers that come late.
// It is this game's own and belongs to no vendor. Ids are the achievements' names ("BeginnersMind"
// ...); an id it does not know is refused.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace zelk {

struct ServiceAchievement {
    QString Id;
    double Progress = 0; // percent, 0 to 100
    bool Completed = false;
    QDateTime CompletedAt; // invalid while not completed
};

class LocalGameService : public QObject {
    Q_OBJECT

public:
    // The service's achievement ids, in the game's achievement order.
    static const QStringList& AchievementIds();

    // A service keeping its state in the JSON file at `path`.
    explicit LocalGameService(const QString& path, QObject* parent = nullptr);

    // The service of the process: "service.json" in the data folder.
    static LocalGameService& Instance();

    bool SignedIn() const { return !_user.isEmpty(); }
    // The signed-in player's name; empty when signed out.
    QString UserName() const { return _user; }
    // The name a sign-in without one uses: the last player's, else the system's user name.
    QString DefaultUserName() const;

    // Signs `userName` in (the default name when empty); `done` learns whether it worked. A name
    // is trimmed and at most 40 characters; a blank one is refused.
    void SignIn(const QString& userName, std::function<void(bool)> done = {});
    void SignOut();

    // The signed-in player's achievements, all 24; empty when signed out.
    void LoadAchievements(std::function<void(QList<ServiceAchievement>)> done);

    // Raises an achievement's progress to `percent` (never lowers it); 100 completes it. `done`
    // learns whether the service took the report: false when signed out, for an unknown id or
    // when the state cannot be saved.
    void ReportProgress(const QString& id, double percent, std::function<void(bool)> done = {});

signals:
    void SignedInChanged(bool signedIn);
    void AchievementCompleted(const QString& id);

private:
    struct Entry {
        double Progress = 0;
        QDateTime CompletedAt;
    };
    using Board = QHash<QString, Entry>;

    void Load();
    bool Save() const;
    QList<ServiceAchievement> Achievements() const;

    QString _path;
    QString _user;                 // signed in; empty when not
    QString _lastUser;             // remembered for the next sign-in
    QHash<QString, Board> _boards; // by player name
};

} // namespace zelk

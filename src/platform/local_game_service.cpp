/*
 * Keeps players' achievement progress in one JSON file and offers it as a service to sign in to.
 * `Load` fills `_boards`, `_user` and `_lastUser` once, in the constructor; later changes go to
 * these in memory and `Save` then writes them all. `SignIn` and `ReportProgress` do their work on
 * a later turn of the event loop, `LoadAchievements` defers only its answer, and `SignOut` acts at
 * once.
 */
#include "platform/local_game_service.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>

#include "base/file.h"
#include "base/log.h"
#include "platform/later.h"
#include "platform/settings.h"

namespace zelk {

namespace {

constexpr qsizetype MaxNameLength = 40;

} // namespace

// The ids that `ReportProgress` and `Load` accept, in the order `Achievements` lists them. They
// are also keys in the saved file: after a rename, `Load` would skip the progress kept under the
// old id.
const QStringList& LocalGameService::AchievementIds() {
    static const QStringList ids = {"BeginnersMind",
                                    "HalvornePrize",
                                    "JoinThePack",
                                    "ItsAMiracle",
                                    "OneHonestCop",
                                    "JustTheTwoOfUs",
                                    "YouDontKnowTheThingsIHaveSeen",
                                    "SmilesOfASunhollow",
                                    "WeShallOvercome",
                                    "ToTheDeath",
                                    "TheGangIsAllHere",
                                    "WellThatWasRandom",
                                    "IWantToBeAlone",
                                    "BloodIsThickerThanWater",
                                    "YouveHadEveryAdvantageInLife",
                                    "Overachiever",
                                    "HowFetching",
                                    "MutualRespect",
                                    "PsychicLink",
                                    "CrossedSwords",
                                    "TheSorcerersApprentice",
                                    "NewFallLineup",
                                    "TheOnlyWayToBeSure",
                                    "YouAreReadyForWhatsToCome"};
    return ids;
}

LocalGameService::LocalGameService(const QString& path, QObject* parent) : QObject(parent), _path(path) {
    Load();
}

LocalGameService& LocalGameService::Instance() {
    static auto* service = new LocalGameService(DataFolder() + "/service.json", QCoreApplication::instance());
    return *service;
}

// The last player wins over the system's name, so a sign-in without a name returns to whoever
// played before, even after `SignOut`.
QString LocalGameService::DefaultUserName() const {
    if (!_lastUser.isEmpty())
        return _lastUser;
    QString system = qEnvironmentVariable("USER").trimmed();
    return system.isEmpty() ? QStringLiteral("Player") : system.left(MaxNameLength);
}

// The name is settled now, the sign-in happens later. A name of blanks only is not replaced by the
// default; it trims to nothing and `done` gets false.
void LocalGameService::SignIn(const QString& userName, std::function<void(bool)> done) {
    QString name = (userName.isEmpty() ? DefaultUserName() : userName).trimmed();
    name = name.left(MaxNameLength);
    Later(this, [this, name, done = std::move(done)] {
        bool ok = !name.isEmpty();
        if (ok) {
            // Compared before the assignment; signing in again under the same name saves but emits
            // nothing.
            bool changed = _user != name;
            _user = _lastUser = name;
            _boards[name]; // a new player starts with nothing achieved
            ok = Save();
            if (changed)
                emit SignedInChanged(true);
        }
        if (done)
            done(ok);
    });
}

void LocalGameService::SignOut() {
    if (_user.isEmpty())
        return;
    _user.clear();
    Save();
    emit SignedInChanged(false);
}

// The list is taken at the call, so a report still waiting for its turn is not in it.
void LocalGameService::LoadAchievements(std::function<void(QList<ServiceAchievement>)> done) {
    QList<ServiceAchievement> list = Achievements();
    Later(this, [done = std::move(done), list] { done(list); });
}

// Progress goes to whoever is signed in when the deferred call runs. An unknown id, or nobody
// signed in, gives false and changes nothing.
void LocalGameService::ReportProgress(const QString& id, double percent, std::function<void(bool)> done) {
    Later(this, [this, id, percent, done = std::move(done)] {
        bool ok = SignedIn() && AchievementIds().contains(id);
        if (ok) {
            Entry& entry = _boards[_user][id];
            // Read before the update, so that a report after completion neither moves the time nor
            // emits again.
            bool wasComplete = entry.CompletedAt.isValid();
            // Progress never falls: 40 after 60 stays 60, and 130 becomes 100.
            entry.Progress = std::clamp(std::max(entry.Progress, percent), 0.0, 100.0);
            if (entry.Progress >= 100 && !wasComplete)
                entry.CompletedAt = QDateTime::currentDateTimeUtc();
            ok = Save();
            if (ok && !wasComplete && entry.CompletedAt.isValid())
                emit AchievementCompleted(id);
        }
        if (done)
            done(ok);
    });
}

QList<ServiceAchievement> LocalGameService::Achievements() const {
    QList<ServiceAchievement> list;
    if (!SignedIn())
        return list;
    const Board& board = _boards.value(_user);
    // An id without an entry still gets its row, from a default one.
    for (const QString& id : AchievementIds()) {
        Entry entry = board.value(id);
        list.append({id, entry.Progress, entry.CompletedAt.isValid(), entry.CompletedAt});
    }
    return list;
}

// The file: {"signedIn": name or "", "lastUser": name, "players": {name: {id: {"progress": n,
// "completed": ISO time}}}}.
void LocalGameService::Load() {
    auto bytes = ReadWholeFile(_path.toStdString());
    if (!bytes)
        return;
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*bytes), &error);
    if (!document.isObject()) {
        Log::Error("The game service's file {0} is damaged ({1}); it is set aside", _path.toStdString(),
                   error.errorString().toStdString());
        SetAside(_path.toStdString());
        return;
    }
    QJsonObject root = document.object();
    // A missing key reads as an empty object, so a partial file still loads what it has.
    QJsonObject players = root.value("players").toObject();
    for (auto player = players.begin(); player != players.end(); ++player) {
        Board& board = _boards[player.key()];
        QJsonObject achievements = player.value().toObject();
        for (auto item = achievements.begin(); item != achievements.end(); ++item) {
            if (!AchievementIds().contains(item.key()))
                continue;
            QJsonObject fields = item.value().toObject();
            Entry entry;
            entry.Progress = std::clamp(fields.value("progress").toDouble(), 0.0, 100.0);
            // Without a "completed" text the date is invalid, which is how an entry says it is not
            // complete.
            entry.CompletedAt = QDateTime::fromString(fields.value("completed").toString(), Qt::ISODate);
            board.insert(item.key(), entry);
        }
    }
    _lastUser = root.value("lastUser").toString();
    QString signedIn = root.value("signedIn").toString();
    // Only a player with a board is signed in again, so `SignIn` has to make the board before it
    // saves.
    if (_boards.contains(signedIn))
        _user = signedIn;
}

// Writes the whole state each time. Qt::ISODate leaves out milliseconds, so a completion time
// comes back in whole seconds after a reload.
bool LocalGameService::Save() const {
    QJsonObject players;
    for (auto player = _boards.begin(); player != _boards.end(); ++player) {
        QJsonObject achievements;
        for (auto item = player->begin(); item != player->end(); ++item) {
            QJsonObject fields{{"progress", item->Progress}};
            if (item->CompletedAt.isValid())
                fields.insert("completed", item->CompletedAt.toString(Qt::ISODate));
            achievements.insert(item.key(), fields);
        }
        players.insert(player.key(), achievements);
    }
    QJsonObject root{{"signedIn", _user}, {"lastUser", _lastUser}, {"players", players}};
    std::string error;
    if (!WriteWholeFile(_path.toStdString(), QJsonDocument(root).toJson().toStdString(), &error)) {
        Log::Error("Cannot save the game service's file {0}: {1}", _path.toStdString(), error);
        return false;
    }
    return true;
}

} // namespace zelk

/*
 * Counts won and lost games per character and book, tests the achievement table after a win and
 * passes what was earned to a callback. A finished game goes through Record, which reloads the
 * file and raises the counters, then on a win through IsEarned for each condition, and last
 * through SaveState. GameServiceAchievements installs itself as that callback once the service has
 * listed the player's achievements. Its requests are asynchronous, so their callbacks first check
 * that the adapter still exists.
 */
#include "app/achievement_tracker.h"

#include "app/user_files.h"
#include "base/file.h"
#include "base/log.h"
#include "model/static_data.h"
#include "platform/local_game_service.h"
#include "platform/settings.h"
#include "session/session.h"

#include <QtCore/QPointer>

#include <algorithm>

namespace zelk {

namespace {

// An index outside the list reads as 0, so an id without a counter looks like one that never won.
int At(const std::vector<int>& counts, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < counts.size()
               ? counts[static_cast<std::size_t>(index)]
               : 0;
}

// Ids outside the list are ignored and the list never grows here: with 17 counters, indices 0 to
// 16 count.
void Add(std::vector<int>& counts, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < counts.size())
        ++counts[static_cast<std::size_t>(index)];
}

// Cards of `type` on the table, inactive ones included.
bool NoneOnTable(const GameState& game, TargetType type) {
    // Without the book's card list no card can be given a type, so an unknown book counts as
    // having none on the table.
    const BookDeck* book = StaticData::Get().FindBook(game.BookId);
    if (!book)
        return true;
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < 6; ++slot) {
            // CardId is an index into the book's cards. Empty places and ids outside that list are
            // skipped, since looking them up would read past the vector.
            const TargetState* target = game.GetTargetState(row, slot);
            if (!target || target->CardId < 0 ||
                static_cast<std::size_t>(target->CardId) >= book->Cards.size())
                continue;
            if (book->Cards[static_cast<std::size_t>(target->CardId)].Type == type)
                return false;
        }
    return true;
}

bool PlaysCharacter(const Player& player, CharacterId id) {
    return std::any_of(player.Characters.begin(), player.Characters.end(),
                       [id](const Character& character) { return character.Id == id; });
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// An empty result means the counts are acceptable. The loop runs over pointers so that the four
// lists are not copied.
std::string AchievementState::CheckRecord() const {
    for (const auto* counts : {&Ch, &Bk, &ChL, &BkL})
        if (std::any_of(counts->begin(), counts->end(), [](int count) { return count < 0; }))
            return "a negative count";
    return {};
}

Achievements::Achievements(std::filesystem::path file) : _file(std::move(file)) {
    LoadState();
}

// Built on the first call, so the data folder is read once; changing it later does not move the
// tracker to another file.
Achievements& Achievements::Instance() {
    static Achievements tracker(std::filesystem::path(DataFolder().toStdString()) / "ach.json");
    return tracker;
}

void Achievements::LoadState() {
    LoadUserFile(
        _file, "achievements progress file",
        [this](std::string_view text) {
            // Parsing goes into a copy, so text that fails halfway leaves _state as it was. The
            // copy starts from the values in memory, and Record zeroes the two lists it will raise
            // before it loads.
            AchievementState read = _state;
            if (!FromJson(text, read).Empty())
                return false;
            _state = std::move(read);
            return true;
        },
        [this] { return ToJson(_state); });
    // Lists are only ever lengthened: 15 saved counts become 17 with two zeros at the end, while a
    // longer list keeps its extra entries.
    for (auto* counts : {&_state.Ch, &_state.ChL})
        if (counts->size() < AchievementState::Characters)
            counts->resize(AchievementState::Characters, 0);
    for (auto* counts : {&_state.Bk, &_state.BkL})
        if (counts->size() < AchievementState::Books)
            counts->resize(AchievementState::Books, 0);
}

// A failed write is logged and nothing more. Since the next Record starts from the file again, the
// game that could not be saved is then missing from the counts.
void Achievements::SaveState() const {
    std::string reason;
    if (!WriteWholeFile(_file, ToJson(_state), &reason))
        Log::Error("Failed to save achievements progress: {0}", reason);
}

// `characters` and `books` must be lists inside _state. Every character of every player adds one,
// so a player with two characters raises two counters, while the book is raised once per game.
void Achievements::Record(const GameState& game, std::vector<int>& characters, std::vector<int>& books) {
    // The file, not memory, carries the counts: start from it.
    std::fill_n(characters.begin(), std::min(characters.size(), AchievementState::Characters), 0);
    std::fill_n(books.begin(), std::min(books.size(), AchievementState::Books), 0);
    // This replaces _state, yet the two references stay valid: they name the vector objects, whose
    // contents are exchanged. An iterator or element pointer taken before this call would not
    // survive it.
    LoadState();
    for (const Player& player : game.Players)
        for (const Character& character : player.Characters)
            Add(characters, ToInt(character.Id));
    Add(books, ToInt(game.BookId));
}

void Achievements::OnVictory(const GameState& game) {
    Record(game, _state.Ch, _state.Bk);
    // Runs after Record, so with 9 saved wins a condition that asks for 10 is met by this game. An
    // achievement without conditions is earned by every win, because all_of is true for an empty
    // list.
    for (const Achievement& achievement : StaticData::Get().Achievements) {
        bool earned = std::all_of(
            achievement.Conditions.begin(), achievement.Conditions.end(),
            [&](const AchievementCondition& condition) { return IsEarned(condition, game, _state); });
        if (earned && OnAchieved)
            OnAchieved(achievement);
    }
    SaveState();
}

// Losses raise their own lists, and the table is not tested.
void Achievements::OnDefeat(const GameState& game) {
    Record(game, _state.ChL, _state.BkL);
    SaveState();
}

void Achievements::OnVictory() {
    if (Session* session = Session::Instance())
        OnVictory(session->GameState());
}

void Achievements::OnDefeat() {
    if (Session* session = Session::Instance())
        OnDefeat(session->GameState());
}

int Achievements::CharacterWins(CharacterId id) const {
    return At(_state.Ch, ToInt(id));
}
int Achievements::BookVictories(BookId id) const {
    return At(_state.Bk, ToInt(id));
}
// Games played, as wins plus losses; games left unfinished are in neither list.
int Achievements::CharacterTotal(CharacterId id) const {
    return At(_state.Ch, ToInt(id)) + At(_state.ChL, ToInt(id));
}
int Achievements::BookTotal(BookId id) const {
    return At(_state.Bk, ToInt(id)) + At(_state.BkL, ToInt(id));
}

bool Achievements::IsEarned(const AchievementCondition& condition, const GameState& game,
                            const AchievementState& state) {
    switch (condition.Kind) {
    case ConditionKind::RequireBeforeShowdown: return game.EarlyVictoryCheck;
    case ConditionKind::RequireBook: return game.BookId == condition.Book;
    case ConditionKind::RequireBookInSet:
        return std::find(condition.Books.begin(), condition.Books.end(), game.BookId) !=
               condition.Books.end();
    case ConditionKind::RequireCharacter:
        return std::any_of(game.Players.begin(), game.Players.end(),
                           [&](const Player& player) { return PlaysCharacter(player, condition.Character); });
    case ConditionKind::RequireCharacterPair:
        // The first player with the first character decides, so both characters must belong to the
        // same player. If one player has the first and another the second, the condition fails.
        for (const Player& player : game.Players)
            if (PlaysCharacter(player, condition.Character))
                return PlaysCharacter(player, condition.Character2);
        return false;
    case ConditionKind::RequireDefeatAtLeastFoes:
        // -1 asks that no foe remains; other numbers are a minimum, so 2 holds with two or more
        // defeated.
        if (condition.Number == -1)
            return game.FoesRemaining == 0;
        return static_cast<int>(game.FoesDefeated.size()) >= condition.Number;
    case ConditionKind::RequireDefeatedFoe: return Contains(game.FoesDefeated, condition.Number);
    case ConditionKind::RequireNoTabletalk: return game.TableTalkMode == TableTalkMode::None;
    case ConditionKind::RequireNumBookWins: return At(state.Bk, ToInt(condition.Book)) >= condition.Number;
    case ConditionKind::RequireNumCharacterWins:
        return At(state.Ch, ToInt(condition.Character)) >= condition.Number;
    case ConditionKind::RequireNumberOfPlayers:
        return static_cast<int>(game.Players.size()) == condition.Number;
    case ConditionKind::RequireOvercomeNumObstacles:
        // -1 asks for a table without obstacles, however many were removed; other numbers compare
        // the count of removed ones.
        if (condition.Number == -1)
            return NoneOnTable(game, TargetType::Obstacle);
        return game.ObstaclesRemoved >= condition.Number;
    case ConditionKind::RequireSolveAtLeastCases:
        // Any negative number asks for a table without cases, where the neighbouring kinds test
        // for -1 alone.
        if (condition.Number < 0)
            return NoneOnTable(game, TargetType::Case);
        return static_cast<int>(game.CasesSolved.size()) >= condition.Number;
    case ConditionKind::RequireSolvedCase: return Contains(game.CasesSolved, condition.Number);
    case ConditionKind::RequireTakeAtLeastNumAdvantages:
        if (condition.Number == -1)
            return NoneOnTable(game, TargetType::Advantage);
        return game.AdvantagesTaken >= condition.Number;
    }
    // A kind that no case above handles is never earned.
    return false;
}

// ---- the game service ----

GameServiceAchievements::GameServiceAchievements(Achievements& tracker, LocalGameService& service,
                                                 QObject* parent)
    : QObject(parent), _tracker(tracker), _service(service) {}

void GameServiceAchievements::Start() {
    if (_service.SignedIn()) {
        LoadAchievements();
        return;
    }
    // The answer may come after this object is gone. QPointer turns null then, where a captured
    // `this` would dangle. If signing in fails nothing is installed, and Start can be called
    // again.
    QPointer<GameServiceAchievements> self(this);
    _service.SignIn({}, [self](bool ok) {
        if (self && ok)
            self->LoadAchievements();
    });
}

void GameServiceAchievements::LoadAchievements() {
    QPointer<GameServiceAchievements> self(this);
    _service.LoadAchievements([self](const QList<ServiceAchievement>& achievements) {
        // An empty list leaves the adapter not ready and the callback unset, so earned
        // achievements are not reported.
        if (!self || achievements.isEmpty())
            return;
        for (const ServiceAchievement& achievement : achievements)
            self->_completed.insert(achievement.Id, achievement.Completed);
        self->_ready = true;
        // Replaces any handler set before. The tracker may outlive this adapter, so the handler
        // checks the pointer as well. Achievements earned earlier are not sent now, but a later
        // win that meets their conditions reports them.
        self->_tracker.OnAchieved = [self](const Achievement& achievement) {
            if (self)
                self->Unlock(achievement);
        };
    });
}

void GameServiceAchievements::Unlock(const Achievement& achievement) {
    // This service names achievements by their names, in the table's order.
    const QStringList& ids = LocalGameService::AchievementIds();
    int index = ToInt(achievement.Id);
    // The id is the position in the service's name list, so the two orders must agree. Being
    // signed in is checked again because it may have ended since loading.
    if (index < 0 || index >= ids.size() || !_service.SignedIn())
        return;
    QString id = ids[index];
    if (_completed.value(id, false))
        return;
    QPointer<GameServiceAchievements> self(this);
    _service.ReportProgress(id, 100, [self, id](bool ok) {
        // Marked complete only once the service confirms, so a failed report is tried again at the
        // next win that earns the achievement.
        if (self && ok)
            self->_completed.insert(id, true);
    });
}

} // namespace zelk

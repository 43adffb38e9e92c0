// Achievements: how many games each character and each book has won and lost on this device
// ("ach.json"), and after each won game, which achievements of the content table the game earned.
//
// Each victory or defeat reloads the file first, so the file carries the counts from game to game;
// the counters are raised before the table is tested, so a count condition includes the game just
// won. Every earned achievement is handed to `OnAchieved` on every victory (the service ignores
// the ones it has). A missing file is created with zeros; a damaged one is set aside as
// "ach.json.bad" instead of being overwritten; short arrays (from a build with fewer decks) are
// extended with zeros. Every write is atomic.
//
// `GameServiceAchievements` reports what is earned to the device's game service.
#pragma once

#include "base/record.h"
#include "model/achievements.h"
#include "model/game_state.h"

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <filesystem>
#include <functional>
#include <vector>

namespace zelk {

class LocalGameService;

struct AchievementState {
    static constexpr std::size_t Characters = 17;
    static constexpr std::size_t Books = 18;

    std::vector<int> Ch = std::vector<int>(Characters);  // wins by CharacterId
    std::vector<int> Bk = std::vector<int>(Books);       // wins by BookId
    std::vector<int> ChL = std::vector<int>(Characters); // losses
    std::vector<int> BkL = std::vector<int>(Books);

    std::string CheckRecord() const;
};
BOOST_DESCRIBE_STRUCT(AchievementState, (), (Ch, Bk, ChL, BkL))

class Achievements {
public:
    explicit Achievements(std::filesystem::path file);
    // The tracker of the process over "ach.json" in the data folder, made (and loaded) on first use.
    static Achievements& Instance();

    // Records the finished game of the current session (none: nothing).
    void OnVictory();
    void OnDefeat();
    void OnVictory(const GameState& game);
    void OnDefeat(const GameState& game);

    int CharacterWins(CharacterId id) const;
    int BookVictories(BookId id) const;
    int CharacterTotal(CharacterId id) const;
    int BookTotal(BookId id) const;

    // Set by the game-service adapter; called with each earned achievement.
    std::function<void(const Achievement&)> OnAchieved;

    const AchievementState& State() const { return _state; }
    const std::filesystem::path& File() const { return _file; }

    // Whether `condition` holds for the finished `game` with the counters `state`.
    static bool IsEarned(const AchievementCondition& condition, const GameState& game,
                         const AchievementState& state);

private:
    void LoadState();
    void SaveState() const;
    void Record(const GameState& game, std::vector<int>& characters, std::vector<int>& books);

    std::filesystem::path _file;
    AchievementState _state;
};

// Hands earned achievements to the device's game service: signs in (or uses the signed-in
// player), loads which achievements the player has, then reports each newly earned one at 100 %.
// An id the service did not list counts as not yet completed.
class GameServiceAchievements : public QObject {
    Q_OBJECT

public:
    GameServiceAchievements(Achievements& tracker, LocalGameService& service, QObject* parent = nullptr);
    // Signs in and loads; from then on earned achievements are reported.
    void Start();
    bool Ready() const { return _ready; }

private:
    void LoadAchievements();
    void Unlock(const Achievement& achievement);

    Achievements& _tracker;
    LocalGameService& _service;
    QHash<QString, bool> _completed;
    bool _ready = false;
};

} // namespace zelk

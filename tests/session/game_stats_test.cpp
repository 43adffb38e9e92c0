/*
 * Checks which stat keys a game announces when it starts and when it ends. The fixture puts keys
 * and saves into one list, so a comparison with that list covers their order as well as their
 * content. A test prepares a record, seats a host through the session and then calls the shared
 * stats object, which is handed no session and so depends on which one is current.
 */
#include "session/game_stats.h"

#include "session/bridge.h"
#include "session/session.h"
#include "session_fixture.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using testing::ScopedTables;

// Listens to the hooks for the length of a test; "save" stands for `OnSaveStats`.
struct GameStatsTest : ::testing::Test {
    ScopedTables tables;
    Session session;
    std::vector<std::string> heard;
    Connection increments = GameStats::Instance().OnIncrementStat.Connect(
        [this](const std::string& key) { heard.push_back(key); });
    Connection saves = GameStats::Instance().OnSaveStats.Connect([this] { heard.emplace_back("save"); });
};

TEST_F(GameStatsTest, ASolitaireStartNamesBookCountTypeAndEveryCharacter) {
    SetupOptions setup;
    setup.BookId = BookId::Amberfall;
    // Two characters are listed, yet three are expected in the keys: the protagonist takes a slot
    // ahead of them.
    setup.Characters = {CharacterId::PellamDrummet, CharacterId::WinterLadyLunessa};
    session.InitializeGameState(setup);
    session.InitializeSolitaireHost();
    GameStats::Instance().GameStarting();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"games_started", "book_played_amberfall", "player_count_1",
                                        "gametype_solitaire", "character_TobrinOstrevan",
                                        "character_PellamDrummet", "character_WinterLadyLunessa", "save"}));
}

TEST_F(GameStatsTest, TheEndCountsAWinOnlyWhenWon) {
    session.InitializeGameState(testing::SetupFor(GameType::Hotseat, 3));
    session.InitializeHotseatHost();
    session.GameState().BookId = BookId::Amberfall;
    session.GameState().FoesRemaining = 1;
    session.GameState().CasesSolved = {4};
    GameStats::Instance().GameEnding();
    EXPECT_EQ(heard, (std::vector<std::string>{"games_played", "save"}));

    heard.clear();
    // The foe count stays at 1 from the first half; the second solved case alone turns the loss
    // into a win.
    session.GameState().CasesSolved = {4, 5};
    GameStats::Instance().GameEnding();
    EXPECT_EQ(heard, (std::vector<std::string>{"games_played", "book_won_amberfall", "save"}));
}

TEST_F(GameStatsTest, OnlyTheHostOfANetworkGameCounts) {
    session.InitializeGameState(testing::SetupFor(GameType::Lan, 2));
    session.InitializeInetDirectHost(std::make_unique<StandaloneBridge>(), 0);
    GameStats::Instance().GameStarting();
    EXPECT_EQ(heard.at(3), "gametype_lan");

    // Constructing the guest makes it the current session, so the stats calls below see a guest
    // although the host still exists.
    Session guest;
    guest.InitializeFromReceivedGameState(session.GameState());
    guest.InitializeInetDirectGuest(std::make_unique<StandaloneBridge>(), 1);
    heard.clear();
    GameStats::Instance().GameStarting();
    GameStats::Instance().GameEnding();
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace zelk

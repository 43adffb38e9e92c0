// The achievement progress file and the tests of the achievement table against finished games.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <numeric>

#include "app/achievement_tracker.h"
#include "base/file.h"
#include "base/record.h"
#include "model/static_data.h"
#include "platform/local_game_service.h"

namespace zelk {
namespace {

// Makes one player for each inner list, so `{{A, B}, {C}}` is a table of two players, the first
// with two characters. All other fields keep their defaults until a test sets them.
GameState Game(BookId book, const std::vector<std::vector<CharacterId>>& seats) {
    GameState game;
    game.BookId = book;
    for (const auto& characters : seats) {
        Player player;
        for (CharacterId id : characters)
            player.Characters.emplace_back(id);
        game.Players.push_back(player);
    }
    return game;
}

// Reports one more victory and returns what that victory alone earned. Each call raises the
// tracker's counts, so calling it twice with the same game counts two wins.
std::vector<AchievementId> Earned(Achievements& tracker, const GameState& game) {
    std::vector<AchievementId> earned;
    tracker.OnAchieved = [&](const Achievement& achievement) { earned.push_back(achievement.Id); };
    tracker.OnVictory(game);
    return earned;
}

bool Has(const std::vector<AchievementId>& list, AchievementId id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Every test gets its own fixture and so its own temporary folder: the progress file is absent at
// the start, and trackers made within one test share it.
class AchievementsTest : public testing::Test {
protected:
    std::filesystem::path File() const {
        return std::filesystem::path(Folder.filePath("ach.json").toStdString());
    }
    // Reads the file itself instead of asking a tracker, so the tests check what was really
    // written. A problem reported by the parser fails the test here.
    AchievementState OnDisk() const {
        AchievementState state;
        EXPECT_TRUE(FromJson(ReadWholeFile(File()).value_or(""), state).Empty());
        return state;
    }
    QTemporaryDir Folder;
};

TEST_F(AchievementsTest, AFirstVictoryCreatesTheFileWithItsWins) {
    Achievements tracker(File());
    EXPECT_EQ(OnDisk().Ch, std::vector<int>(17)); // created with zeros
    // Two players with two characters each: four characters gain a win, but the book gains only
    // one.
    tracker.OnVictory(Game(BookId::Glassmire, {{CharacterId::TobrinOstrevan, static_cast<CharacterId>(3)},
                                               {static_cast<CharacterId>(5), static_cast<CharacterId>(9)}}));
    AchievementState state = OnDisk();
    for (int id : {0, 3, 5, 9})
        EXPECT_EQ(state.Ch[static_cast<std::size_t>(id)], 1) << id;
    // Four entries of 1 make the sum 4, so no other character was credited.
    EXPECT_EQ(std::accumulate(state.Ch.begin(), state.Ch.end(), 0), 4);
    EXPECT_EQ(state.Bk[ToInt(BookId::Glassmire)], 1);
    EXPECT_EQ(tracker.CharacterWins(CharacterId::TobrinOstrevan), 1);
    tracker.OnDefeat(Game(BookId::Glassmire, {{CharacterId::TobrinOstrevan}}));
    // A total is victories plus defeats: 1 + 1 = 2, while the book's victories below stay at 1.
    EXPECT_EQ(tracker.CharacterTotal(CharacterId::TobrinOstrevan), 2);
    EXPECT_EQ(tracker.BookTotal(BookId::Glassmire), 2);
    EXPECT_EQ(tracker.BookVictories(BookId::Glassmire), 1);
}

TEST_F(AchievementsTest, TheFileCarriesTheCountsFromTrackerToTracker) {
    // Each temporary tracker is gone at the end of its statement, so the next one can know the
    // earlier win only from the file.
    Achievements(File()).OnVictory(Game(BookId::Amberfall, {{CharacterId::TobrinOstrevan}}));
    Achievements(File()).OnVictory(Game(BookId::Amberfall, {{CharacterId::TobrinOstrevan}}));
    Achievements tracker(File());
    EXPECT_EQ(tracker.CharacterWins(CharacterId::TobrinOstrevan), 2);
    EXPECT_EQ(tracker.BookVictories(BookId::Amberfall), 2);
}

TEST_F(AchievementsTest, ShortArraysOfAnOlderBuildAreExtendedWithZeros) {
    // `Ch` has 15 entries where 17 are wanted, and `ChL` has none. The values present must keep
    // their index: entry 14 is still 15 below, and the added entry 16 reads 0.
    ASSERT_TRUE(WriteWholeFile(
        File(),
        R"({"Ch":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15],"Bk":[2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2],"ChL":[],"BkL":[1]})"));
    Achievements tracker(File());
    EXPECT_EQ(tracker.State().Ch.size(), 17U);
    EXPECT_EQ(tracker.CharacterWins(static_cast<CharacterId>(14)), 15);
    EXPECT_EQ(tracker.CharacterWins(static_cast<CharacterId>(16)), 0);
    tracker.OnDefeat(Game(BookId::Amberfall, {{CharacterId::TobrinOstrevan}}));
    AchievementState state = OnDisk();
    EXPECT_EQ(state.Ch.size(), 17U);
    EXPECT_EQ(state.Bk.size(), 18U);
    // The 1 from the file plus the defeat just reported; extending the array must not reset what
    // it held.
    EXPECT_EQ(state.BkL[0], 2);
}

TEST_F(AchievementsTest, ADamagedFileIsSetAsideNotZeroed) {
    // Three kinds of damage: text that is cut off, a string in place of an array, and well-formed
    // JSON with a negative count.
    for (std::string damaged : {"{\"Ch\":[1,2", "{\"Ch\":\"many\"}", "{\"Ch\":[-4]}"}) {
        // Removes the copy of the round before, so the check below can only pass with a copy made
        // in this round.
        std::filesystem::remove(File().string() + ".bad");
        ASSERT_TRUE(WriteWholeFile(File(), damaged));
        Achievements tracker(File());
        EXPECT_EQ(ReadWholeFile(File().string() + ".bad"), damaged);
        EXPECT_EQ(OnDisk().Ch, std::vector<int>(17)) << damaged;
    }
}

TEST_F(AchievementsTest, CountsIncludeTheGameJustWonAndDefeatsEarnNothing) {
    Achievements tracker(File());
    const auto idrelle = CharacterId::IdrelleVantosk;
    GameState game = Game(BookId::Amberfall, {{idrelle}});
    AchievementCondition firstWin = achievement::RequireNumCharacterWins(idrelle, 1);
    // `IsEarned` judges by the state it is given, and no win has been counted there yet.
    EXPECT_FALSE(Achievements::IsEarned(firstWin, game, tracker.State()));
    bool earnedSomething = false;
    tracker.OnAchieved = [&](const Achievement&) { earnedSomething = true; };
    tracker.OnDefeat(game);
    EXPECT_FALSE(earnedSomething);
    // The three calls bring the wins to 1, 2 and 3. The third already earns the achievement, so
    // the win is counted before the conditions are checked. The fourth call shows that the tracker
    // itself does not filter repeats.
    EXPECT_FALSE(Has(Earned(tracker, game), AchievementId::OneHonestCop));
    EXPECT_FALSE(Has(Earned(tracker, game), AchievementId::OneHonestCop));
    EXPECT_TRUE(Has(Earned(tracker, game), AchievementId::OneHonestCop)); // the third win
    EXPECT_TRUE(Has(Earned(tracker, game), AchievementId::OneHonestCop)); // handed over again
}

TEST_F(AchievementsTest, ConditionsOverTheFinishedTable) {
    Achievements tracker(File());
    GameState game = Game(BookId::Amberfall, {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk},
                                              {CharacterId::PerrisaValcazar}});
    // The entries are ids, and the length of the list is the number defeated: foe 8 is found and
    // foe 9 is not, while "at least 2" holds and "at least 3" does not.
    game.FoesDefeated = {6, 8};
    game.CasesSolved = {2};
    game.AdvantagesTaken = 1;
    game.TableTalkMode = TableTalkMode::None;
    game.AddTargetState(TargetRow::Lower, 3); // a case, inactive
    game.GetTargetState(TargetRow::Lower, 0)->Inactive = true;
    game.AddTargetState(TargetRow::Upper, 10); // an obstacle
    const AchievementState& state = tracker.State();
    struct Case {
        AchievementCondition Condition;
        bool Earned;
    };
    using namespace achievement;
    // All rows are judged against the one table above. Many conditions appear with both outcomes,
    // so a check that gave the same answer every time would fail. A pair counts only when one
    // player has both characters: the first player's two do, but Perrisa Valcazar and Idrelle
    // Vantosk sit with different players.
    const Case cases[] = {
        {RequireBook(BookId::Amberfall), true},
        {RequireBook(BookId::Glassmire), false},
        {RequireBookInSet({BookId::Glassmire, BookId::Amberfall}), true},
        {RequireCharacter(CharacterId::PerrisaValcazar), true},
        {RequireCharacterPair(CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk), true},
        {RequireCharacterPair(CharacterId::PerrisaValcazar, CharacterId::IdrelleVantosk), false},
        {RequireCharacterPair(CharacterId::Grumbold, CharacterId::IdrelleVantosk), false},
        {RequireNumberOfPlayers(2), true},
        {RequireNumberOfPlayers(3), false},
        {RequireDefeatedFoe(8), true},
        {RequireDefeatedFoe(9), false},
        {RequireSolvedCase(2), true},
        {RequireDefeatAtLeastFoes(2), true},
        {RequireDefeatAtLeastFoes(3), false},
        {RequireSolveAtLeastCases(1), true},
        {RequireSolveAtLeastCases(-1), false}, // an inactive case is still on the table
        {RequireTakeAtLeastNumAdvantages(), true},
        {RequireTakeAtLeastNumAdvantages(2), false},
        {RequireOvercomeNumObstacles(), false},
        {RequireNoTabletalk(), true},
        {RequireBeforeShowdown(), false},
    };
    // The kind and number are printed on failure because the rows have no names of their own.
    for (const Case& test : cases)
        EXPECT_EQ(Achievements::IsEarned(test.Condition, game, state), test.Earned)
            << static_cast<int>(test.Condition.Kind) << " " << test.Condition.Number;
    // Here -1 asks for all foes instead of a number, so it is `FoesRemaining` that has to be 0.
    game.FoesRemaining = 0;
    EXPECT_TRUE(Achievements::IsEarned(RequireDefeatAtLeastFoes(-1), game, state));
}

TEST_F(AchievementsTest, TheServiceHearsOfEarnedAchievementsOnce) {
    Achievements tracker(File());
    LocalGameService service(Folder.filePath("service.json"));
    GameServiceAchievements adapter(tracker, service);
    adapter.Start();
    // Runs the event loop until the adapter is ready, so that the victory below is reported to an
    // adapter that has finished starting.
    QTRY_VERIFY(adapter.Ready());
    GameState game = Game(BookId::Amberfall, {{CharacterId::TobrinOstrevan}});
    game.FoesDefeated = {8};
    int completed = 0;
    // Counts one id only, since the same victory may complete other achievements too.
    QObject::connect(&service, &LocalGameService::AchievementCompleted,
                     [&](const QString& id) { completed += id == "BeginnersMind" ? 1 : 0; });
    tracker.OnVictory(game);
    QTRY_COMPARE(completed, 1);
    tracker.OnVictory(game); // completed already: not reported again
    // A report that must not come cannot be waited for, so events run for 20 ms to give a second
    // one the chance to arrive before the count is checked.
    QTest::qWait(20);
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace zelk

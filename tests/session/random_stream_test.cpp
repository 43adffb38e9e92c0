/*
 * Pins down the random numbers that a session derives from the seed and the draw index in its game
 * record. Peers of a network game stay in step only if equal seed and index give equal values and
 * the same calls move the index equally far. The tests therefore check the index after a call as
 * closely as the values it returned, for single numbers, dice and permutations alike.
 */
#include "session/session.h"

#include "session_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace zelk {
namespace {

struct RandomStreamTest : ::testing::Test {
    Session session;

    // Fixes both inputs of the stream, so the expected dice can be written out as constants.
    void SetUp() override {
        session.GameState().Seed = 0;
        session.GameState().RndIdx = 0;
    }
};

TEST_F(RandomStreamTest, SeedZeroGivesTheKnownDice) {
    std::vector<int> roll = session.GetDiceRoll(4);
    EXPECT_EQ(roll, (std::vector<int>{0, 1, -1, 1}));
    EXPECT_EQ(session.GameState().RndIdx, 4);
}

TEST_F(RandomStreamTest, EveryDrawAdvancesTheIndexByOne) {
    // The upper bound is exclusive, so 5 is the sole possible result here, and the draw still uses
    // up an index.
    EXPECT_EQ(session.GetRandom(5, 6), 5);
    EXPECT_EQ(session.GameState().RndIdx, 1);

    // Rolling no dice leaves the index at 1; the three dice after it take it to 4.
    EXPECT_TRUE(session.GetDiceRoll(0).empty());
    EXPECT_EQ(session.GameState().RndIdx, 1);
    EXPECT_EQ(session.GetDiceRoll(3).size(), 3U);
    EXPECT_EQ(session.GameState().RndIdx, 4);

    std::vector<int> values{7, 8};
    // Old contents are replaced, not appended to: the two values vanish and nothing is drawn. A
    // permutation of one has a single possible outcome but still costs a draw, from 4 to 5.
    session.GetRandomPermutation(0, values);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(session.GameState().RndIdx, 4);
    session.GetRandomPermutation(1, values);
    EXPECT_EQ(values, std::vector<int>{0});
    EXPECT_EQ(session.GameState().RndIdx, 5);
}

TEST_F(RandomStreamTest, DrawsStayInRangeForWideAndNegativeSpans) {
    // The hash is taken modulo the span as a 64-bit value: no overflow, no negative remainder.
    for (auto [min, max] :
         {std::pair{-1, 2}, {0, 1}, {-1000000000, 2000000000}, {-2147483647 - 1, 2147483647}}) {
        for (int i = 0; i < 200; ++i) {
            int value = session.GetRandom(min, max);
            EXPECT_GE(value, min);
            EXPECT_LT(value, max);
        }
    }
}

TEST_F(RandomStreamTest, TwoPeersDrawTheSameUntilOneDrawsMore) {
    Session peer;
    peer.GameState().Seed = session.GameState().Seed = -123456;
    peer.GameState().RndIdx = session.GameState().RndIdx = 41;
    std::vector<int> mine, theirs;
    for (int i = 0; i < 20; ++i) {
        mine.push_back(session.GetRandom(0, 1000));
        theirs.push_back(peer.GetRandom(0, 1000));
    }
    EXPECT_EQ(mine, theirs);

    // Both streams stand at 61 after twenty draws from 41, and this takes the peer to 62. From
    // here the peer is one value ahead, so `next[1]` equals `shifted[0]` and 19 pairs can be
    // compared.
    peer.GetRandom(0, 1000); // one extra draw
    std::vector<int> next, shifted;
    for (int i = 0; i < 20; ++i) {
        next.push_back(session.GetRandom(0, 1000));
        shifted.push_back(peer.GetRandom(0, 1000));
    }
    EXPECT_NE(next, shifted);
    EXPECT_TRUE(std::equal(next.begin() + 1, next.end(), shifted.begin()));
}

TEST_F(RandomStreamTest, PermutationHoldsEveryIndexOnce) {
    std::vector<int> values;
    session.GetRandomPermutation(12, values);
    EXPECT_EQ(session.GameState().RndIdx, 12);
    // Sorting a copy and finding 0 to 11 in place shows that no index is missing or repeated,
    // whatever order was drawn.
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

TEST_F(RandomStreamTest, AlternateDiceApplyToLocalGamesOutsideTheTutorialOnly) {
    Options options;
    options.UseAlternateRNG = true;
    session.SetDeviceOptions(&options);
    const std::vector<int> plain{0, 1, -1, 1};
    // The same roll with the sign of each die turned round; a 0 stays 0.
    const std::vector<int> negated{0, -1, 1, -1};

    // (game type, tutorial, expected): peers of a network game must roll the same dice whatever
    // each device's option says.
    for (auto [type, tutorial, expected] :
         {std::tuple{GameType::Solitaire, false, negated}, std::tuple{GameType::Hotseat, false, negated},
          std::tuple{GameType::Solitaire, true, plain}, std::tuple{GameType::Lan, false, plain},
          std::tuple{GameType::Direct, false, plain}, std::tuple{GameType::Online, false, plain}}) {
        session.GameState().GameType = type;
        session.GameState().IsTutorial = tutorial;
        // Without this the second case would roll from index 4 and could not be compared with the
        // same four dice.
        session.GameState().RndIdx = 0;
        EXPECT_EQ(session.GetDiceRoll(4), expected) << ToInt(type) << " tutorial " << tutorial;
    }
}

} // namespace
} // namespace zelk

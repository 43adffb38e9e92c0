// The dice tester draws exactly as the game's shared random stream does, counts what it rolls,
// and its developer run stops by itself after 100 rolls, one a frame; the debug settings panel
// reports only whole-number seeds.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "model/options.h"
#include "session/session.h"
#include "ui/screens/debug/random_tester.h"

namespace zelk {

TEST_F(MenuWindow, TheDiceTesterRollsTheGamesDiceAndItsDeveloperRunStopsAtAHundred) {
    Open(GameScreen::Id::StartMenu);
    Session* session = Manager->CreateSession();
    session->InitializeGameState(SetupOptions{});
    session->GameState().Seed = 424242;
    session->GameState().RndIdx = 0;
    RandomTester::TickCount = [] { return 424242U; };
    RandomTester tester;
    ASSERT_TRUE(tester.ConsumerMode());
    tester.OnStartStopTesting();
    tester.OnStartStopTesting(); // the counts go on across presses
    EXPECT_EQ(tester.TotalRolls(), 2 * RandomTester::DiceShown);
    EXPECT_EQ(tester.MinusCount() + tester.BlankCount() + tester.PlusCount(), tester.TotalRolls());
    int expected[3] = {0, 0, 0};
    for (int i = 0; i < tester.TotalRolls(); ++i)
        ++expected[session->GetRandom(-1, 2) + 1];
    EXPECT_EQ(tester.MinusCount(), expected[0]);
    EXPECT_EQ(tester.BlankCount(), expected[1]);
    EXPECT_EQ(tester.PlusCount(), expected[2]);

    tester.SetConsumerMode(false);
    tester.OnStartStopTesting(); // a developer run starts its counts afresh
    EXPECT_TRUE(tester.RollsActive());
    EXPECT_EQ(tester.TotalRolls(), 0);
    Run(0.5);
    EXPECT_GT(tester.TotalRolls(), 10);
    EXPECT_LT(tester.TotalRolls(), RandomTester::MaxRollCount);
    Run(3);
    EXPECT_EQ(tester.TotalRolls(), RandomTester::MaxRollCount);
    EXPECT_FALSE(tester.RollsActive());
    RandomTester::TickCount = nullptr;
}

TEST(GameDebugSettings, OnlyAWholeNumberSeedIsReported) {
    GameDebugSettings panel;
    std::vector<int> seeds;
    panel.SeedChanged = [&seeds](int seed) { seeds.push_back(seed); };
    for (const char* entry : {"123", "12a", "", " 77 ", "x"}) {
        panel.setProperty("seedEntry", QString::fromLatin1(entry));
        panel.OnChangeSeedText();
    }
    EXPECT_EQ(seeds, (std::vector<int>{123, 77}));
    bool closed = false;
    panel.Closed = [&closed] { closed = true; };
    panel.setVisible(true);
    panel.OnClose();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(panel.isVisible());
}

} // namespace zelk

/*
 * Checks the order in which a PlaySequencer starts its nodes, and that this order survives being
 * read out and set again. Scripted nodes append their names to one shared log as they start, so
 * comparing the log with a list proves both order and completeness. Work goes in by staging or
 * enqueueing and AdvanceIfReady sets it going. A waiting node holds back everything behind it
 * until the test ends it by hand and advances again.
 */
#include "play/play_sequencer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelk {
namespace {

// A node that writes its name when it starts, stages and enqueues what it is told, and ends at
// once unless told to wait.
struct Step : PlayStateNode {
    Step(std::vector<std::string>& log, std::string name, bool waits = false)
        : Log(log), Name(std::move(name)), Waits(waits) {}

    void Start() override {
        Log.push_back(Name);
        for (auto& node : ToStage)
            StageState(node);
        for (auto& node : ToEnqueue)
            EnqueueState(node);
        // Ending comes last, so the nodes staged and enqueued above are already handed over when
        // this one finishes.
        if (!Waits)
            End();
    }
    std::string StateName() const override { return Name; }

    // A reference to the fixture's log, so a step must not start after the fixture is gone.
    std::vector<std::string>& Log;
    std::string Name;
    bool Waits;
    std::vector<std::shared_ptr<PlayStateNode>> ToStage;
    std::vector<std::shared_ptr<PlayStateNode>> ToEnqueue;
};

struct PlaySequencerTest : ::testing::Test {
    std::vector<std::string> log;
    std::shared_ptr<Step> MakeStep(std::string name, bool waits = false) {
        return std::make_shared<Step>(log, std::move(name), waits);
    }
};

TEST_F(PlaySequencerTest, StagedWorkRunsDepthFirstBeforeWhatWasQueued) {
    PlaySequencer sequencer;
    auto node = MakeStep("N", true);
    // A stages A1 while B is already staged behind A, and A1 must still run before B.
    auto a = MakeStep("A");
    a->ToStage = {MakeStep("A1")};
    node->ToStage = {a, MakeStep("B")};
    node->ToEnqueue = {MakeStep("AdvanceTurn")};
    sequencer.EnqueueState(node);
    sequencer.EnqueueState(MakeStep("Q"));
    sequencer.AdvanceIfReady();
    EXPECT_EQ(log, std::vector<std::string>{"N"});
    node->End();
    sequencer.AdvanceIfReady();
    // Q entered the queue before N started and AdvanceTurn only during N's start, so Q goes first.
    EXPECT_EQ(log, (std::vector<std::string>{"N", "A", "A1", "B", "Q", "AdvanceTurn"}));
}

TEST_F(PlaySequencerTest, SavedStackAndQueueRestoreTheSameOrderOfWork) {
    PlaySequencer saved;
    auto current = MakeStep("Current", true);
    current->ToStage = {MakeStep("A"), MakeStep("B"), MakeStep("C")};
    saved.EnqueueState(current);
    saved.EnqueueState(MakeStep("Q1"));
    saved.EnqueueState(MakeStep("Q2"));
    saved.AdvanceIfReady();

    auto names = [](const PlaySequencer::Nodes& nodes) {
        std::vector<std::string> result;
        for (const auto& node : nodes)
            result.push_back(node->StateName());
        return result;
    };
    PlaySequencer::Nodes staged = saved.GetStagedStates();
    PlaySequencer::Nodes queued = saved.GetSequenceStates();
    // Staged nodes are listed next to run first, which is also the order SetStagedStates takes
    // below.
    EXPECT_EQ(names(staged), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(names(queued), (std::vector<std::string>{"Q1", "Q2"}));

    // Read back into a fresh sequencer, as the save-game reader does, with fresh nodes.
    log.clear();
    PlaySequencer loaded;
    auto restored = MakeStep("Current", true);
    // The restored node is made current directly instead of being enqueued, so the test gives it
    // its sequencer by hand.
    restored->SetSequencer(&loaded);
    restored->SetRequiresRestart(true);
    loaded.SetCurrentState(restored);
    PlaySequencer::Nodes newStaged, newQueued;
    for (const auto& node : staged)
        newStaged.push_back(MakeStep(node->StateName()));
    for (const auto& node : queued)
        newQueued.push_back(MakeStep(node->StateName()));
    loaded.EnqueueState(MakeStep("Stale")); // whatever was there before is discarded
    loaded.SetStagedStates(newStaged);
    loaded.SetSequenceStates(newQueued);
    EXPECT_EQ(names(loaded.GetStagedStates()), (std::vector<std::string>{"A", "B", "C"}));
    // The restored node has nothing in ToStage, so its restart logs "Current" again without
    // staging A, B and C a second time.
    loaded.ActivateAndRestart();
    restored->End();
    loaded.AdvanceIfReady();
    EXPECT_EQ(log, (std::vector<std::string>{"Current", "A", "B", "C", "Q1", "Q2"}));
}

TEST_F(PlaySequencerTest, EmptyListsLeaveEmptyStackAndQueue) {
    PlaySequencer sequencer;
    sequencer.StageState(MakeStep("S"));
    sequencer.EnqueueState(MakeStep("Q"));
    sequencer.SetStagedStates({});
    sequencer.SetSequenceStates({});
    EXPECT_TRUE(sequencer.GetStagedStates().empty());
    EXPECT_TRUE(sequencer.GetSequenceStates().empty());
    // S or Q would log its name here if setting an empty list had left it in place.
    sequencer.AdvanceIfReady();
    EXPECT_TRUE(log.empty());
}

TEST_F(PlaySequencerTest, EndGameLeavesANodeThatDoesNotOverrideItCurrent) {
    PlaySequencer sequencer;
    auto node = MakeStep("Waiting", true);
    sequencer.EnqueueState(node);
    sequencer.AdvanceIfReady();
    // Step inherits EndGame, and the inherited one must not end the node.
    sequencer.CurrentState()->EndGame();
    EXPECT_EQ(sequencer.CurrentState(), node);
}

} // namespace
} // namespace zelk

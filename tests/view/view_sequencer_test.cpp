// The view flow's intent delivery and its holds: intents wait for a node, are offered by exact type,
// stop at the node that ends, and a hold unlocks the node it was taken on, whoever is current later.
#include <gtest/gtest.h>

#include "base/log.h"
#include "view/local_intents.h"
#include "view/view_sequencer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zelk {
namespace {

// A node that logs the intents it takes and ends on `Done` (and at once when `instant`).
class Recorder : public ViewStateNode {
public:
    Recorder(std::string name, std::vector<std::string>& log, bool instant = false)
        : _name(std::move(name)), _log(log), _instant(instant) {}
    void Start() override {
        _log.push_back(_name + " start");
        if (_instant) {
            End();
            return;
        }
        RegisterHandlers(
            [this](const Local::SelectTargetCard& pick) {
                _log.push_back(_name + " target " + std::to_string(pick.CardId));
            },
            [this](const Local::Done&) {
                _log.push_back(_name + " done");
                End();
            });
    }
    void Cleanup() override { _log.push_back(_name + " cleanup"); }

private:
    std::string _name;
    std::vector<std::string>& _log;
    bool _instant;
};

// A show node: takes no intents.
class Show : public ViewStateNode {
public:
    void Start() override {}
};

class ViewFlow : public testing::Test {
protected:
    void SetUp() override {
        _listener = Log::AddListener([this](LogLevel, const std::string& line) { Lines.push_back(line); });
    }
    void TearDown() override { Log::RemoveListener(_listener); }

    ViewSequencer Sequencer;
    std::vector<std::string> Events;
    std::vector<std::string> Lines;

private:
    int _listener = 0;
};

TEST_F(ViewFlow, IsTheInstanceWhileItLives) {
    EXPECT_EQ(ViewSequencer::Instance(), &Sequencer);
    ViewSequencer::DiscardInstance();
    EXPECT_EQ(ViewSequencer::Instance(), nullptr);
}

TEST_F(ViewFlow, IntentsWaitForANodeAndStopAtTheOneThatEnds) {
    // Dispatched before any node is current: kept.
    Sequencer.Dispatch(Local::SelectTargetCard(4));
    Sequencer.HandleIncomingMessages();
    EXPECT_EQ(Sequencer.PendingMessages(), 1U);

    Sequencer.EnqueueState(std::make_shared<Recorder>("first", Events));
    Sequencer.EnqueueState(std::make_shared<Recorder>("second", Events));
    Sequencer.AdvanceIfReady();
    // Two intents in one frame behind the first: Done ends "first", the pick waits for "second".
    Sequencer.Dispatch(Local::Done());
    Sequencer.Dispatch(Local::SelectTargetCard(7));
    Sequencer.HandleIncomingMessages();
    EXPECT_EQ(Sequencer.PendingMessages(), 1U);
    Sequencer.AdvanceIfReady();
    Sequencer.HandleIncomingMessages();
    EXPECT_EQ(Events, (std::vector<std::string>{"first start", "first target 4", "first done",
                                                "first cleanup", "second start", "second target 7"}));
    EXPECT_EQ(Sequencer.PendingMessages(), 0U);
}

TEST_F(ViewFlow, ShowNodesLogAndDropIntents) {
    Sequencer.EnqueueState(std::make_shared<Show>());
    Sequencer.AdvanceIfReady();
    Sequencer.Dispatch(Local::SelectTargetCard(2));
    Sequencer.Dispatch(Local::CancelBack());
    Sequencer.HandleIncomingMessages();
    EXPECT_EQ(Sequencer.PendingMessages(), 0U);
    ASSERT_GE(Lines.size(), 2U);
    EXPECT_NE(Lines[Lines.size() - 2].find("Unhandled message: SelectTargetCard"), std::string::npos);
    EXPECT_NE(Lines.back().find("Unhandled message: CancelBack"), std::string::npos);
}

TEST_F(ViewFlow, AHeldNodeAskedToEndPassesLaterIntentsOnAndEndsOnTheLastRelease) {
    auto prompt = std::make_shared<Recorder>("prompt", Events);
    Sequencer.EnqueueState(prompt);
    Sequencer.EnqueueState(std::make_shared<Recorder>("next", Events));
    Sequencer.AdvanceIfReady();
    ViewHold zoom = Sequencer.Hold("Card Zoom");
    ViewHold dialog = Sequencer.Hold("Overlay Dialog");
    EXPECT_EQ(prompt->LockReasons(), (std::vector<std::string>{"Card Zoom", "Overlay Dialog"}));

    // Held, it still takes intents until one ends it.
    Sequencer.Dispatch(Local::SelectTargetCard(2));
    Sequencer.Dispatch(Local::Done());
    Sequencer.Dispatch(Local::SelectTargetCard(3));
    Sequencer.HandleIncomingMessages();
    EXPECT_EQ(Sequencer.CurrentState(), prompt); // asked to end, held: still current
    EXPECT_EQ(Events.back(), "prompt done");
    // Done with its choice, it takes no more: the pick waits for the next node.
    Sequencer.HandleIncomingMessages();
    EXPECT_EQ(Sequencer.PendingMessages(), 1U);

    zoom.Release();
    zoom.Release(); // a second release of the same hold does nothing
    EXPECT_EQ(prompt->Lockers(), 1);
    dialog = ViewHold(); // moving over a hold releases it
    EXPECT_EQ(Events.back(), "prompt cleanup");
    Sequencer.AdvanceIfReady();
    EXPECT_EQ(Events.back(), "next start");
    Sequencer.HandleIncomingMessages();
    EXPECT_EQ(Events.back(), "next target 3");
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "prompt target 3"), 0);
}

TEST_F(ViewFlow, AHoldReleasesItsOwnNodeNotTheCurrentOne) {
    auto first = std::make_shared<Recorder>("first", Events);
    auto second = std::make_shared<Recorder>("second", Events);
    Sequencer.EnqueueState(first);
    Sequencer.EnqueueState(second);
    Sequencer.AdvanceIfReady();
    auto hold = std::make_unique<ViewHold>(Sequencer.Hold("Card Zoom"));
    first->End();
    EXPECT_EQ(Sequencer.CurrentState(), first);
    hold.reset(); // the card holding it died: the hold goes with it
    Sequencer.AdvanceIfReady();
    EXPECT_EQ(Sequencer.CurrentState(), second);
    // A hold taken on "second" and never released would stop the flow; nothing else unlocks it.
    {
        ViewHold other = Sequencer.Hold("Card Zoom");
        EXPECT_EQ(second->Lockers(), 1);
    }
    EXPECT_EQ(second->Lockers(), 0);
    // With no node current a hold is empty.
    second->End();
    ViewHold none = Sequencer.Hold("Card Zoom");
    EXPECT_FALSE(none.Held());
}

TEST_F(ViewFlow, InstantNodesRunInOneFrameUpToTheAnimatedOne) {
    auto waiting = std::make_shared<Recorder>("wait", Events);
    Sequencer.EnqueueState(std::make_shared<Recorder>("focus", Events, true));
    Sequencer.EnqueueState(waiting);
    Sequencer.EnqueueState(std::make_shared<Recorder>("counter", Events, true));
    Sequencer.EnqueueState(std::make_shared<Recorder>("animated", Events));
    waiting->End(); // its play node took the answer before it showed: skipped
    Sequencer.AdvanceIfReady();
    EXPECT_EQ(Events, (std::vector<std::string>{"focus start", "focus cleanup", "counter start",
                                                "counter cleanup", "animated start"}));
}

} // namespace
} // namespace zelk

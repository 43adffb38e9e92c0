/*
 * Drives a StateSequencer with scripted nodes and checks in what order they start, end and are
 * reported. Waiting work sits in a queue and on a stack of staged nodes; the stack moves in front
 * of the queue when the current node ends, or on an advance that finds the queue empty. Ending a
 * node does not start the next one: that takes AdvanceIfReady, which also goes on past nodes that
 * are canceled or end inside their own Start. The fixture keeps the nodes' own calls and the
 * observers' reports in separate journals.
 */
#include "flow/state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelk {
namespace {

using Journal = std::vector<std::string>;

// A node that writes what happens to it and runs a script in its `Start`.
class Probe : public State<Probe> {
public:
    Probe(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}

    std::function<void(Probe&)> OnStart;

    // The entry comes before the script, so a script that ends its own node still leaves start
    // ahead of cleanup in the journal.
    void Start() override {
        _journal.push_back("start " + _name);
        if (OnStart)
            OnStart(*this);
    }
    std::string StateName() const override { return _name; }

    using State::EnqueueState;
    using State::RegisterHandlers;
    using State::StageState;

protected:
    // Runs in place of Start for a node flagged with SetRequiresRestart, so OnStart is not called
    // there.
    void Restart() override { _journal.push_back("restart " + _name); }
    void Cleanup() override { _journal.push_back("cleanup " + _name); }

private:
    std::string _name;
    Journal& _journal;
};

class Subprobe : public Probe {
public:
    using Probe::Probe;
};

struct Ping : IMessage {
    int Value = 0;
};
struct LoudPing : Ping {};
struct Pong : IMessage {};

class StateMachine : public ::testing::Test {
protected:
    StateMachine() {
        // The message is empty for an ordinary start, which leaves the bare name; a canceled node
        // W is recorded as "W not started".
        Sequencer.AddObserver([this](const std::string& name, const std::string& message) {
            Seen.push_back(message.empty() ? name : name + " " + message);
        });
    }

    std::shared_ptr<Probe> Make(std::string name) { return std::make_shared<Probe>(std::move(name), Log); }
    std::shared_ptr<Probe> Queue(std::string name) {
        auto node = Make(std::move(name));
        Sequencer.EnqueueState(node);
        return node;
    }
    std::vector<std::string> QueueNames() const {
        std::vector<std::string> names;
        for (const auto& node : Sequencer.CurrentQueue())
            names.push_back(node->StateName());
        return names;
    }

    Journal Log;  // what the nodes did
    Journal Seen; // what the observers heard
    // Declared last so that it is destroyed first, while the journals its nodes and observer write
    // to still exist.
    StateSequencer<Probe> Sequencer;
};

// Traces the order over nested staging. When N ends, its staged A and B go ahead of the queued Q
// and C. When A ends, its A1 goes ahead of B, giving A1, B, Q, C.
TEST_F(StateMachine, StagedWorkRunsDepthFirstBeforeQueuedWork) {
    auto n = Queue("N");
    Queue("Q");
    Sequencer.AdvanceIfReady();
    ASSERT_EQ(Sequencer.CurrentState(), n);

    auto a = Make("A");
    a->OnStart = [this](Probe& self) {
        self.StageState(Make("A1")); // A1 stays current
        self.End();
    };
    n->StageState(a);
    n->StageState(Make("B"));
    n->EnqueueState(Make("C"));
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"Q", "C"}));

    Sequencer.AdvanceIfReady(); // nothing starts while N is current, however much is waiting
    EXPECT_EQ(Sequencer.CurrentState(), n);

    n->End();
    EXPECT_EQ(Sequencer.CurrentState(), nullptr);
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"A", "B", "Q", "C"}));

    Sequencer.AdvanceIfReady(); // A ends inside Start: A1 starts in the same call and stays
    EXPECT_EQ(Sequencer.CurrentState()->StateName(), "A1");
    for (int i = 0; i < 3; ++i) {
        Sequencer.EndCurrentState();
        Sequencer.AdvanceIfReady();
    }
    Sequencer.EndCurrentState();
    EXPECT_EQ(Log, (Journal{"start N", "cleanup N", "start A", "cleanup A", "start A1", "cleanup A1",
                            "start B", "cleanup B", "start Q", "cleanup Q", "start C", "cleanup C"}));
    EXPECT_EQ(Seen, (Journal{"N", "A", "A1", "B", "Q", "C"}));
}

// An advance lifts the stack into the queue only when the queue is empty. T is staged while S2
// waits, so it stays on the stack until S2 ends and then goes ahead of Z.
TEST_F(StateMachine, NodesStagedWhileIdleRunFirstStagedFirstOrWaitForTheNextEnd) {
    Sequencer.StageState(Make("S1"));
    Sequencer.StageState(Make("S2"));
    Sequencer.AdvanceIfReady(); // empty queue: the stack moves in front
    EXPECT_EQ(Sequencer.CurrentState()->StateName(), "S1");
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"S2"}));
    Sequencer.EndCurrentState();

    // With a queue the staged nodes stay on the stack and follow the next node that ends.
    Sequencer.StageState(Make("T"));
    EXPECT_EQ(Sequencer.PeekState()->StateName(), "S2");
    Sequencer.AdvanceIfReady();
    EXPECT_EQ(Sequencer.CurrentState()->StateName(), "S2");
    Queue("Z");
    Sequencer.EndCurrentState();
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"T", "Z"}));
}

TEST_F(StateMachine, PeekLooksOnlyAtTheQueue) {
    Sequencer.StageState(Make("S"));
    EXPECT_EQ(Sequencer.PeekState(), nullptr);
    auto q = Queue("Q");
    EXPECT_EQ(Sequencer.PeekState(), q);
}

// The canceled node is reported as not started, and neither Start nor Cleanup runs on it; the one
// advance goes on to X.
TEST_F(StateMachine, AnEndBeforeStartCancelsAndTheNextStartsInTheSameCall) {
    auto waiting = Queue("W");
    Queue("X");
    waiting->End();
    EXPECT_TRUE(waiting->IsCanceled());
    Sequencer.AdvanceIfReady();
    EXPECT_EQ(Sequencer.CurrentState()->StateName(), "X");
    EXPECT_EQ(Log, (Journal{"start X"}));
    EXPECT_EQ(Seen, (Journal{"W not started", "X"}));
}

// Locks taken through the sequencer and on the node share one list of reasons, and an unlock drops
// the newest. End on a node with two locks leaves it current; the end takes effect at the second
// unlock, after which the staged node stands at the front of the queue.
TEST_F(StateMachine, AHeldNodeEndsAtItsLastUnlock) {
    auto held = Queue("H");
    Queue("after");
    Sequencer.AdvanceIfReady();
    Sequencer.LockState("Card Zoom");
    held->Lock("Overlay Dialog");
    held->StageState(Make("staged"));
    EXPECT_EQ(held->LockReasons(), (std::vector<std::string>{"Card Zoom", "Overlay Dialog"}));

    held->End();
    EXPECT_EQ(Sequencer.CurrentState(), held);
    Sequencer.UnlockState();
    EXPECT_EQ(Sequencer.CurrentState(), held);
    EXPECT_EQ(held->LockReasons(), (std::vector<std::string>{"Card Zoom"}));
    held->Unlock();
    EXPECT_EQ(Sequencer.CurrentState(), nullptr);
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"staged", "after"}));
    EXPECT_EQ(Log, (Journal{"start H", "cleanup H"}));

    std::vector<std::string> errors;
    // Log before :: names the class, not the fixture's journal, because lookup there skips data
    // members.
    int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error)
            errors.push_back(line);
    });
    held->Unlock();
    Log::RemoveListener(listener);
    EXPECT_EQ(errors, (std::vector<std::string>{"unlocking state H when lock count is 0"}));
    EXPECT_EQ(held->Lockers(), 0);
}

// F ends again while G is current. Its Cleanup runs a second time, so a Cleanup must bear being
// repeated, but G stays current.
TEST_F(StateMachine, ASecondEndCleansUpAgainButLeavesTheSequencerAlone) {
    auto first = Queue("F");
    Sequencer.AdvanceIfReady();
    first->End();
    auto second = Queue("G");
    Sequencer.AdvanceIfReady();
    first->End();
    EXPECT_EQ(Sequencer.CurrentState(), second);
    EXPECT_EQ(Log, (Journal{"start F", "cleanup F", "start G", "cleanup F"}));
}

// The search starts at the front of the queue and passes over plain probes; the stack is not
// searched. The match is removed and returned but not marked as canceled.
TEST_F(StateMachine, CancelEnqueuedTakesTheNearestMatchOfTheQueueOnly) {
    Queue("plain");
    auto near = std::make_shared<Subprobe>("near", Log);
    auto far = std::make_shared<Subprobe>("far", Log);
    Sequencer.EnqueueState(near);
    Sequencer.EnqueueState(far);
    Sequencer.StageState(std::make_shared<Subprobe>("staged", Log));

    EXPECT_EQ(Sequencer.CancelEnqueuedState<Subprobe>(), near);
    EXPECT_EQ(QueueNames(), (std::vector<std::string>{"plain", "far"}));
    EXPECT_EQ(Sequencer.CancelEnqueuedState<Subprobe>(), far);
    EXPECT_EQ(Sequencer.CancelEnqueuedState<Subprobe>(), nullptr);
    EXPECT_EQ(Sequencer.CurrentStack().size(), 1U);
    EXPECT_FALSE(near->IsCanceled());
}

// A message is looked up by its exact type with no fallback to a base class, although a handler
// taking const Ping& could bind a LoudPing.
TEST_F(StateMachine, MessagesGoToTheHandlerOfTheirExactType) {
    auto node = Queue("M");
    std::vector<int> pings;
    int pongs = 0;
    node->OnStart = [&](Probe& self) {
        self.RegisterHandlers([&](const Ping& ping) { pings.push_back(ping.Value); },
                              [&](const Pong&) { ++pongs; });
    };
    Ping ping;
    ping.Value = 7;
    EXPECT_FALSE(Sequencer.HandleMessage(ping)); // nothing current
    EXPECT_FALSE(node->HandleMessage(ping));     // not registered yet

    Sequencer.AdvanceIfReady();
    EXPECT_TRUE(Sequencer.HandleMessage(ping));
    EXPECT_TRUE(Sequencer.HandleMessage(Pong{}));
    EXPECT_FALSE(Sequencer.HandleMessage(LoudPing{})); // a subclass of a handled type is not handled
    EXPECT_EQ(pings, (std::vector<int>{7}));
    EXPECT_EQ(pongs, 1);

    node->RegisterHandlers([&](const LoudPing&) { pings.push_back(-1); }); // replaces the table
    EXPECT_FALSE(Sequencer.HandleMessage(ping));
    EXPECT_TRUE(Sequencer.HandleMessage(LoudPing{}));
    EXPECT_EQ(pings, (std::vector<int>{7, -1}));
}

// A node held by nothing but the sequencer ends in its own handler and still runs on afterwards.
class SelfEnding : public State<SelfEnding> {
public:
    explicit SelfEnding(std::vector<int>& out) : _out(out) {}
    void Start() override { RegisterHandlers(&SelfEnding::OnPing); }
    // End makes the sequencer let go of the node, so whoever calls the handler must hold the node
    // until this returns. Going through the member _afterEnd forces the node's own memory to be
    // used after End.
    void OnPing(const Ping& ping) {
        End();
        _afterEnd.push_back(ping.Value); // the node must still be alive here
        _out = _afterEnd;
    }

private:
    std::vector<int>& _out;
    std::vector<int> _afterEnd;
};

TEST(StateLifetime, ANodeOutlivesItsOwnEndAndItsSequencer) {
    std::vector<int> out;
    {
        StateSequencer<SelfEnding> sequencer;
        sequencer.EnqueueState(std::make_shared<SelfEnding>(out));
        sequencer.AdvanceIfReady();
        Ping ping;
        ping.Value = 3;
        EXPECT_TRUE(sequencer.HandleMessage(ping));
        EXPECT_EQ(sequencer.CurrentState(), nullptr);

        // The same when the message reaches the node by a plain pointer (a view's callback).
        sequencer.EnqueueState(std::make_shared<SelfEnding>(out));
        sequencer.AdvanceIfReady();
        // The plain pointer holds no share, so HandleMessage on the node itself has to keep it
        // alive during the call.
        SelfEnding* node = sequencer.CurrentState().get();
        ping.Value = 4;
        EXPECT_TRUE(node->HandleMessage(ping));
        EXPECT_EQ(sequencer.CurrentState(), nullptr);
    }
    // Each node fills its own list and assigns it whole, so the second run replaces {3} with {4}.
    EXPECT_EQ(out, (std::vector<int>{4}));

    // A node kept by its maker and ended after its sequencer is gone only cleans up.
    Journal log;
    auto kept = std::make_shared<Probe>("kept", log);
    {
        StateSequencer<Probe> sequencer;
        sequencer.EnqueueState(kept);
        sequencer.AdvanceIfReady();
        EXPECT_EQ(kept->Sequencer(), &sequencer);
    }
    // The link is cleared when the sequencer is destroyed. Otherwise End would follow a pointer to
    // a dead object.
    EXPECT_EQ(kept->Sequencer(), nullptr);
    kept->End();
    EXPECT_EQ(log, (Journal{"start kept", "cleanup kept"}));
}

// A restored node bypasses the queue, so the test links it to the sequencer by hand before making
// it current. ActivateAndRestart then runs Restart and tells the observers.
TEST_F(StateMachine, ARestoredNodeResumesThroughRestart) {
    auto restored = Make("R");
    restored->SetSequencer(&Sequencer);
    restored->SetRequiresRestart(true);
    Sequencer.SetCurrentState(restored);
    EXPECT_TRUE(Seen.empty()); // setting the current node tells nobody
    Sequencer.ActivateAndRestart();
    EXPECT_TRUE(restored->IsActiveState());

    auto later = Queue("L");
    later->SetRequiresRestart(true);
    Sequencer.EndCurrentState();
    Sequencer.AdvanceIfReady();
    EXPECT_EQ(Log, (Journal{"restart R", "cleanup R", "restart L"}));
    EXPECT_EQ(Seen, (Journal{"R", "L"}));
}

TEST_F(StateMachine, ObserversCanBeRemoved) {
    int calls = 0;
    int id = Sequencer.AddObserver([&](const std::string&, const std::string&) { ++calls; });
    Queue("one");
    Sequencer.AdvanceIfReady();
    Sequencer.RemoveObserver(id);
    Sequencer.EndCurrentState();
    Queue("two");
    Sequencer.AdvanceIfReady();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Seen.size(), 2U);
}

TEST_F(StateMachine, ObserversMayChangeTheListWhileTheyAreCalled) {
    // The first removes itself and the third, and adds a fourth: the second and the fourth still hear
    // this start, the removed ones hear no more, and the list order is kept.
    std::vector<std::string> heard;
    // The ids are declared first because the first observer captures them by reference; they get
    // their values before any start calls it.
    int first = 0, third = 0;
    first = Sequencer.AddObserver([&](const std::string& name, const std::string&) {
        heard.push_back("first " + name);
        Sequencer.RemoveObserver(first);
        Sequencer.RemoveObserver(third);
        Sequencer.AddObserver(
            [&](const std::string& node, const std::string&) { heard.push_back("fourth " + node); });
    });
    Sequencer.AddObserver(
        [&](const std::string& name, const std::string&) { heard.push_back("second " + name); });
    third = Sequencer.AddObserver(
        [&](const std::string& name, const std::string&) { heard.push_back("third " + name); });
    Queue("one");
    Sequencer.AdvanceIfReady();
    Sequencer.EndCurrentState();
    Queue("two");
    Sequencer.AdvanceIfReady();
    EXPECT_EQ(heard, (std::vector<std::string>{"first one", "second one", "fourth one", "second two",
                                               "fourth two"}));
    EXPECT_EQ(Seen, (Journal{"one", "two"}));
}

// The default name comes from the object's dynamic type without its namespaces, so a LoudPing seen
// through an IMessage pointer still gives LoudPing.
TEST(StateName, IsTheBareClassName) {
    std::vector<int> out;
    EXPECT_EQ(SelfEnding(out).StateName(), "SelfEnding");
    EXPECT_EQ(LogUtil::GetShortName(static_cast<const IMessage*>(nullptr)), "(null)");
    LoudPing loud;
    EXPECT_EQ(LogUtil::GetShortName(static_cast<const IMessage*>(&loud)), "LoudPing");
}

// EXPECT_DEATH runs its statement in a child process and matches the text against its error
// output, so the sequencer here survives each check and serves the next.
TEST(StateMachineDeathTest, ANullNodeStopsTheProgram) {
    StateSequencer<Probe> sequencer;
    EXPECT_DEATH(sequencer.EnqueueState(nullptr), "null node");
    EXPECT_DEATH(sequencer.StageState(nullptr), "null node");
    // Goes straight into the queue, past the check in EnqueueState, so that the check made by
    // AdvanceIfReady is reached.
    sequencer.CurrentQueue().push_back(nullptr);
    EXPECT_DEATH(sequencer.AdvanceIfReady(), "Current state is null");
}

} // namespace
} // namespace zelk

// The play screen's record for bug reports: node starts, the queue and stack, delivered moves, and
// the check on target slots that fill after the opening table.
#include <gtest/gtest.h>

#include "app/sequencer_observer.h"
#include "base/log.h"
#include "flow/messages.h"
#include "play/play_sequencer.h"
#include "session/bridge.h"
#include "session/session.h"

namespace zelk {
namespace {

struct Named : PlayStateNode {
    explicit Named(std::string name) : Name(std::move(name)) {}
    std::string StateName() const override { return Name; }
    void Start() override {}
    std::string Name;
};

TEST(SequencerObserver, RecordsStartsHoldingsMovesAndSuddenCards) {
    Session session;
    session.InitializeGameState(SetupOptions{});
    session.InitializeSolitaireHost();
    SequencerObserver observer(session);

    PlaySequencer& play = session.PlaySequencer();
    play.EnqueueState(std::make_shared<Named>("First"));
    play.EnqueueState(std::make_shared<Named>("Second"));
    play.AdvanceIfReady();
    observer.Update();
    EXPECT_EQ(observer.Play.Data.ActiveState, "First");
    EXPECT_EQ(observer.Play.Data.History, std::vector<std::string>{"First"});
    EXPECT_EQ(observer.Play.Data.Queue, std::vector<std::string>{"Second"});

    session.Bridge()->ReleaseForPlay(); // as play starts
    session.Bridge()->BroadcastMessage(std::make_shared<Acknowledged>());
    session.Bridge()->HandleIncomingMessages();
    EXPECT_EQ(observer.Messages,
              std::vector<std::string>{std::string(MessageIdName(MessageId::Acknowledged))});

    std::vector<std::string> errors;
    int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error)
            errors.push_back(line);
    });
    GameState& game = session.GameState();
    game.AddTargetState(TargetRow::Upper, 0); // the opening table: no error
    observer.Update();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(observer.UpperRowCards[0].empty());
    game.AddTargetState(TargetRow::Upper, 1); // a row growing after the opening table
    observer.Update();
    Log::RemoveListener(listener);
    EXPECT_EQ(errors, std::vector<std::string>{"Card in upper row slot 1 is suddenly not empty."});

    BugReportSources sources;
    observer.Feed(sources);
    EXPECT_EQ(sources.PlayState().ActiveState, "First");
    EXPECT_EQ(sources.ViewState().ActiveState, "");
    observer.Detach();
    session.Cleanup();
}

} // namespace
} // namespace zelk

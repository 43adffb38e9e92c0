/*
 * Sends moves through a session's bridge and checks who receives them, in which order and in which
 * frame. BroadcastMessage only queues a payload here; Session::Update delivers it, so the checks
 * depend on how many updates have run. DeliveryTest begins with play already released, while
 * HandOverTest begins with a guest whose bridge still holds play moves back. WaitForPass records
 * the seats of the passes it takes, and the observer's list also shows payloads that no node
 * handled.
 */
#include "session/bridge.h"

#include "session/session.h"
#include "session/staging_roles.h"
#include "session_fixture.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using testing::LogCapture;
using testing::ScopedTables;
using testing::WaitForPass;

// The seat has to be set here, because the loopback does not fill it in: a Passed sent without one
// arrives with -1.
std::shared_ptr<Passed> PassFrom(int seat) {
    auto move = std::make_shared<Passed>();
    move->SetPlayerIdx(seat);
    return move;
}

// A local game in play, with a node current that takes `Passed`.
struct DeliveryTest : ::testing::Test {
    // Declared before the session, so the tables are built first and destroyed last.
    ScopedTables tables;
    Session session;
    std::shared_ptr<WaitForPass> node = std::make_shared<WaitForPass>();
    std::vector<std::string> seen;

    // Players and characters are filled in before ResumeInitialize, which starts from an existing
    // game state. The node is only queued here and becomes current with the first update.
    // ReleaseForPlay is called by hand because these tests never call StartGame.
    void SetUp() override {
        session.GameState().GameType = GameType::Hotseat;
        session.GameState().NumberOfPlayers = 2;
        session.GameState().Players.resize(2);
        for (Player& player : session.GameState().Players)
            player.Characters = {Character(CharacterId::Ilvaro), Character(CharacterId::Azurak)};
        session.ResumeInitialize();
        session.PlaySequencer().EnqueueState(node);
        session.Bridge()->ReleaseForPlay();
        session.Bridge()->AddObserver(
            [this](const IPayload& payload) { seen.emplace_back(payload.TypeName()); });
    }
    // Looks the bridge up on every call, so it must not be used once Cleanup has removed the
    // bridge.
    Bridge& bridge() { return *session.Bridge(); }
};

TEST_F(DeliveryTest, LoopbackMovesArriveOneAFrameInBroadcastOrder) {
    bridge().BroadcastMessage(PassFrom(0));
    bridge().BroadcastMessage(PassFrom(1));
    EXPECT_TRUE(node->Taken.empty()); // not before the next update
    // This one update both makes the queued node current and delivers the first pass, which leaves
    // seat 1 for the next frame.
    session.Update();
    EXPECT_EQ(node->Taken, std::vector<int>{0});
    session.Update();
    EXPECT_EQ(node->Taken, (std::vector<int>{0, 1}));
    // An extra frame with nothing queued shows that no move is applied twice.
    session.Update();
    EXPECT_EQ(node->Taken.size(), 2U);
    EXPECT_EQ(seen, (std::vector<std::string>{"Passed", "Passed"}));
}

TEST_F(DeliveryTest, TheLoopbackKeepsTheSendersIndex) {
    bridge().BroadcastMessage(std::make_shared<Passed>());
    session.Update();
    EXPECT_EQ(node->Taken, std::vector<int>{-1});
}

TEST_F(DeliveryTest, UnhandledPayloadsAreDroppedWithAWarningAndTheNextOneIsApplied) {
    LogCapture log;
    bridge().BroadcastMessage(std::make_shared<StuntCanceled>());
    bridge().BroadcastMessage(PassFrom(1));
    bridge().BroadcastMessage(PassFrom(0));
    // A dropped payload does not use up the frame. This single update drops StuntCanceled, goes on
    // to the pass from seat 1 and stops there, so one of the three payloads is still queued.
    session.Update();
    // The warning names the move with its fields.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Unhandled message: StuntCanceled " + StuntCanceled().ToJson()));
    EXPECT_EQ(node->Taken, std::vector<int>{1});
    EXPECT_EQ(bridge().IncomingCount(), 1U);
    // The observer saw the dropped one too.
    EXPECT_EQ(seen, (std::vector<std::string>{"StuntCanceled", "Passed"}));
}

TEST_F(DeliveryTest, StagingPayloadsStopAtTheRole) {
    // A node that would take a staging payload never sees one the host role answers for.
    struct Greedy : PlayStateNode {
        void Start() override {
            RegisterHandlers([this](const GameCanceled&) { ++Taken; });
        }
        int Taken = 0;
    };
    session.Update(); // `node` is current now and stays so
    auto greedy = std::make_shared<Greedy>();
    // Ending the first node lets the next update make the greedy one current before any staging
    // payload is sent.
    node->End();
    session.PlaySequencer().EnqueueState(greedy);
    session.Update();
    int raised = 0;
    Connection heard = bridge().Host()->GameCanceled.Connect([&](const GameCanceled&) { ++raised; });
    bridge().BroadcastMessage(std::make_shared<GameCanceled>());
    bridge().BroadcastMessage(std::make_shared<PlayerSelectedCharacter>()); // no subscriber: still taken
    bridge().BroadcastMessage(std::make_shared<SpectatorJoinSuccess>());    // taken without effect
    LogCapture log;
    // Three payloads are queued, so three updates are enough even at one a frame.
    for (int frame = 0; frame < 3; ++frame)
        session.Update();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(greedy->Taken, 0);
    // An empty log shows that the two payloads without effect counted as handled; a dropped one
    // would have left a warning.
    EXPECT_TRUE(log.Lines.empty());
}

TEST_F(DeliveryTest, ObserversComeFirstThenHostThenGuestThenThePlayNode) {
    std::vector<std::string> order;
    struct Probe : PlayStateNode {
        explicit Probe(std::vector<std::string>& log) : Order(log) {}
        void Start() override {
            // The probe handles both types, so a missing "node" entry for ReadyToStart means the
            // host stopped it, not that the node could not take it.
            RegisterHandlers([this](const ReadyToStart&) { Order.emplace_back("node"); },
                             [this](const Passed&) { Order.emplace_back("node"); });
        }
        std::vector<std::string>& Order;
    };
    session.Update();
    node->End();
    session.PlaySequencer().EnqueueState(std::make_shared<Probe>(order));
    session.Update();
    bridge().AddObserver([&](const IPayload&) { order.emplace_back("observer"); });
    Connection host =
        bridge().Host()->ReadyToStart.Connect([&](const ReadyToStart&) { order.emplace_back("host"); });
    auto ready = std::make_shared<ReadyToStart>();
    ready->SetPlayerIdx(1);
    bridge().BroadcastMessage(ready);
    bridge().BroadcastMessage(PassFrom(0));
    // One update for each of the two payloads. ReadyToStart ends at the host, while Passed is
    // nothing the host answers for and goes on to the node.
    session.Update();
    session.Update();
    EXPECT_EQ(order, (std::vector<std::string>{"observer", "host", "observer", "node"}));

    // A guest role comes after the host: with only a guest, it takes what it answers for.
    bridge().InitializeGuest();
    EXPECT_EQ(bridge().Host(), nullptr);
    order.clear();
    Connection guest =
        bridge().Guest()->ReadyToStart.Connect([&](const ReadyToStart&) { order.emplace_back("guest"); });
    bridge().BroadcastMessage(ready);
    session.Update();
    EXPECT_EQ(order, (std::vector<std::string>{"observer", "guest"}));
}

TEST_F(DeliveryTest, WithoutAPublishedSequencerMovesAreDropped) {
    session.Update();
    bridge().BroadcastMessage(PassFrom(0));
    session.Cleanup(); // unpublishes the sequencer; the old bridge object is gone with it
    EXPECT_EQ(PlaySequencer::Instance(), nullptr);

    // A bridge delivering while no session is current offers moves to no node.
    StandaloneBridge orphan;
    orphan.BroadcastMessage(PassFrom(0));
    LogCapture log;
    // Called directly because no session owns this bridge and so no update would run it.
    orphan.HandleIncomingMessages();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Unhandled message: Passed " + PassFrom(0)->ToJson()));
    // A password never reaches the log.
    auto join = std::make_shared<Join>();
    join->Password = "sesame";
    join->Name = "Wren";
    orphan.BroadcastMessage(join);
    orphan.HandleIncomingMessages();
    // Cleared on a copy, so the queued payload keeps its password and the expected line shows the
    // empty field the log must contain.
    Join shown = *join;
    shown.Password.clear();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Unhandled message: Join " + shown.ToJson()));
    for (const auto& [level, line] : log.Lines)
        EXPECT_EQ(line.find("sesame"), std::string::npos) << line;
    // The pass sent before Cleanup was still queued, since no update ran in between, and it went
    // away without reaching the node.
    EXPECT_TRUE(node->Taken.empty());
}

TEST_F(DeliveryTest, ShutdownDropsRolesAndObservers) {
    bridge().Shutdown();
    EXPECT_EQ(bridge().Host(), nullptr);
    bridge().BroadcastMessage(PassFrom(0));
    // Cleared after the broadcast, so the check below counts only what the update itself delivers.
    seen.clear();
    session.Update();
    EXPECT_TRUE(seen.empty());
}

// A slower device is still loading when the first moves arrive.
struct HandOverTest : ::testing::Test {
    ScopedTables tables;
    Session session;

    void SetUp() override {
        session.InitializeGameState(testing::SetupFor(GameType::Lan, 2));
        for (Player& player : session.GameState().Players)
            player.Characters = {Character(CharacterId::Ilvaro), Character(CharacterId::Azurak)};
        // Neither StartGame nor ReleaseForPlay follows, so each test begins with the bridge
        // holding.
        session.InitializeInetDirectGuest(std::make_unique<StandaloneBridge>(), 1);
    }
};

TEST_F(HandOverTest, MovesBeforeTheStartOfPlayWaitAndThenComeInOrder) {
    Bridge& bridge = *session.Bridge();
    EXPECT_TRUE(bridge.HoldingForPlay());
    bridge.BroadcastMessage(PassFrom(0));
    bridge.BroadcastMessage(PassFrom(1));
    auto gone = std::make_shared<PlayerDisconnected>();
    gone->SetPlayerIdx(0);
    gone->Name = "Ada";
    bridge.BroadcastMessage(gone);
    // Queued last, yet it must overtake the three held payloads. If the hold blocked the whole
    // queue, a guest still loading would never hear of the cancellation.
    bridge.BroadcastMessage(std::make_shared<GameCanceled>()); // staging still reaches the role
    int canceled = 0;
    std::vector<int> disconnected;
    Connection c1 = bridge.Guest()->GameCanceled.Connect([&](const GameCanceled&) { ++canceled; });
    Connection c2 = bridge.Guest()->Disconnected.Connect(
        [&](int seat, const std::string&) { disconnected.push_back(seat); });
    LogCapture log;
    // Five updates for four payloads, so whatever is left over is being held and not merely
    // waiting for its frame.
    for (int frame = 0; frame < 5; ++frame)
        session.Update();
    EXPECT_EQ(canceled, 1);
    EXPECT_TRUE(disconnected.empty());
    EXPECT_EQ(bridge.HeldCount(), 3U);
    EXPECT_TRUE(log.Lines.empty()) << log.Lines.front().second;

    // The play screen starts the game; its first node waits for the moves.
    auto node = std::make_shared<WaitForPass>();
    session.PlaySequencer().EnqueueState(node);
    session.StartGame();                  // also queues the set-up stand-in behind `node`
    bridge.BroadcastMessage(PassFrom(0)); // arrives after the held ones
    // Four payloads at one a frame: pass 0, pass 1, the disconnect, then the late pass 0. The
    // disconnect goes to the guest role, so the node sees only 0, 1, 0.
    for (int frame = 0; frame < 4; ++frame)
        session.Update();
    EXPECT_EQ(node->Taken, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(disconnected, std::vector<int>{0});
}

TEST_F(HandOverTest, OnlineLobbiesHearDisconnectsUntilTheyHandOver) {
    // A session of its own, because the fixture's session is already set up as a LAN guest.
    Session online;
    online.InitializeGameState(testing::SetupFor(GameType::Online, 2));
    online.InitializeGameServerHost(std::make_unique<StandaloneBridge>());
    Bridge& bridge = *online.Bridge();
    std::vector<int> disconnected;
    Connection heard = bridge.Host()->Disconnected.Connect(
        [&](int seat, const std::string&) { disconnected.push_back(seat); });
    auto gone = std::make_shared<PlayerDisconnected>();
    gone->SetPlayerIdx(1);
    bridge.BroadcastMessage(gone);
    // Before HandOver a disconnect is delivered on the next update, unlike at the LAN guest above,
    // where it waits for play.
    online.Update();
    EXPECT_EQ(disconnected, std::vector<int>{1});

    online.HandOver();
    bridge.BroadcastMessage(gone);
    online.Update();
    // Still one entry: after HandOver the second disconnect is held until StartGame, and the
    // update after that raises the count to two.
    EXPECT_EQ(disconnected.size(), 1U);
    online.StartGame();
    online.Update();
    EXPECT_EQ(disconnected, (std::vector<int>{1, 1}));
}

} // namespace
} // namespace zelk

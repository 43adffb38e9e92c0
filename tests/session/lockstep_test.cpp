// Two peers of one networked game in one process, each made current in turn.
#include "session/bridge.h"
#include "session/session.h"
#include "session_fixture.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using testing::ScopedTables;

// Stamps its own moves with this seat, queues them for itself and hands the peer a copy, as the
// network bridges do.
class LinkedBridge : public Bridge {
public:
    explicit LinkedBridge(int seat) : _seat(seat) {}

    void Link(LinkedBridge* peer) { _peer = peer; }
    std::uint32_t BroadcastMessage(std::shared_ptr<IPayload> payload) override {
        payload->SetPlayerIdx(_seat);
        std::shared_ptr<IPayload> copy = payload->Clone();
        QueueIncoming(std::move(payload));
        if (_peer)
            _peer->QueueIncoming(std::move(copy));
        return 0;
    }

private:
    int _seat;
    LinkedBridge* _peer = nullptr;
};

// Rolls two dice for every pass of the active seat; a pass from anyone else is refused.
struct RollOnPass : PlayStateNode {
    void Start() override {
        RegisterHandlers([this](const Passed& move) {
            Session& session = *Session::Instance();
            if (!session.AcceptFromActivePlayer(move))
                return;
            Rolls.push_back(session.GetDiceRoll(2));
        });
    }
    std::vector<std::vector<int>> Rolls;
};

TEST(Lockstep, PeersApplyTheSameMovesAndRollTheSameDice) {
    ScopedTables tables;
    Session host;
    host.SetPlainRandom(std::make_shared<testing::ScriptedRandom>());
    host.InitializeGameState(testing::SetupFor(GameType::Lan, 2));
    auto hostBridge = std::make_unique<LinkedBridge>(0);
    LinkedBridge* hostLink = hostBridge.get();
    host.InitializeInetDirectHost(std::move(hostBridge), 0);
    host.GameState().ActivePlayerIdx = 0;
    host.GameState().ActiveCharacterIdx = 0;

    Session guest;
    guest.InitializeFromReceivedGameState(host.GameState());
    guest.UpdateFromReceivedGameState(host.GameState());
    guest.GameState().ActivePlayerIdx = 0;
    auto guestBridge = std::make_unique<LinkedBridge>(1);
    LinkedBridge* guestLink = guestBridge.get();
    guest.InitializeInetDirectGuest(std::move(guestBridge), 1);
    hostLink->Link(guestLink);
    guestLink->Link(hostLink);

    auto hostNode = std::make_shared<RollOnPass>();
    auto guestNode = std::make_shared<RollOnPass>();
    host.PlaySequencer().EnqueueState(hostNode);
    guest.PlaySequencer().EnqueueState(guestNode);

    // The host plays before the guest has started: its moves wait there.
    host.MakeCurrent();
    host.StartGame();
    host.Bridge()->BroadcastMessage(std::make_shared<Passed>());
    guest.MakeCurrent();
    guest.Bridge()->BroadcastMessage(std::make_shared<Passed>()); // not the guest's turn
    host.MakeCurrent();
    host.Bridge()->BroadcastMessage(std::make_shared<Passed>());
    for (int frame = 0; frame < 4; ++frame) {
        host.MakeCurrent();
        host.Update();
    }
    guest.MakeCurrent();
    guest.StartGame();
    for (int frame = 0; frame < 4; ++frame)
        guest.Update();

    ASSERT_EQ(hostNode->Rolls.size(), 2U);
    EXPECT_EQ(guestNode->Rolls, hostNode->Rolls);
    EXPECT_EQ(guest.GameState().RndIdx, host.GameState().RndIdx);
    EXPECT_EQ(guest.GameState().Seed, host.GameState().Seed);
}

} // namespace
} // namespace zelk

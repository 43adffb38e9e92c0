// The direct bridge over real loopback connections: a host, two seated guests and a spectator.
#include "net/inet_direct_client.h"
#include "net/inet_direct_server.h"
#include "net/net_bridge.h"
#include "net_fixture.h"

#include "flow/messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zelk {
namespace {

struct Seen {
    MessageId Id;
    int PlayerIdx;
    std::string Name; // of a PlayerDisconnected
    std::vector<int> TargetIds;
};

// One device: its transport's bridge and what its observer saw.
struct Device {
    std::unique_ptr<NetBridge> Bridge;
    std::vector<Seen> Log;

    void Watch() {
        Bridge->AddObserver([this](const IPayload& payload) {
            Seen seen{payload.Id(), payload.PlayerIdx(), "", {}};
            if (auto* lost = dynamic_cast<const PlayerDisconnected*>(&payload))
                seen.Name = lost->Name;
            if (auto* play = dynamic_cast<const PlayHandCard*>(&payload))
                seen.TargetIds = play->TargetIds;
            Log.push_back(seen);
        });
    }
};

std::shared_ptr<IPayload> Play(int target) {
    return std::make_shared<PlayHandCard>(CharacterId::TobrinOstrevan, 3, target);
}

class DirectBridge : public testing::Test {
protected:
    void SetUp() override {
        _clock.start();
        Server.ListenAddress = QHostAddress::LocalHost;
        ASSERT_TRUE(Server.StartHost(0, 0));
        std::vector<std::string> ids;
        auto connected = Server.OnInetPlayerConnected.Connect(
            [&](const std::string& id, const std::string&) { ids.push_back(id); });
        std::size_t joined = 0;
        for (InetDirectClient* client : {&Ada, &Bo, &Watcher}) {
            client->ConnectToHost("127.0.0.1", Server.Port(), "guest");
            ++joined; // one at a time, so that the ids come in this order
            ASSERT_TRUE(Until([&] {
                return client->Status() == InetDirectClient::ClientStatus::Authenticated &&
                       ids.size() == joined;
            }));
        }
        AdaId = ids[0];
        BoId = ids[1];
        WatcherId = ids[2];
        // What the lobby does on the three joins and at the start.
        ASSERT_TRUE(Server.AdmitClient(AdaId, 1));
        ASSERT_TRUE(Server.AdmitClient(BoId, 2));
        ASSERT_TRUE(Server.AdmitClient(WatcherId, -1));
        Server.GameStarting();

        std::vector<std::string> names{"Hostess", "Ada", "Bo"};
        Host.Bridge = std::make_unique<NetBridge>(
            Server, std::map<std::string, int>{{"HOST", 0}, {AdaId, 1}, {BoId, 2}}, names, 0);
        AdaDevice.Bridge = std::make_unique<NetBridge>(Ada, 1, names);
        BoDevice.Bridge = std::make_unique<NetBridge>(Bo, 2, names);
        WatcherDevice.Bridge = std::make_unique<NetBridge>(Watcher, -1, names);
        for (Device* device : Devices())
            device->Watch();
    }

    std::vector<Device*> Devices() { return {&Host, &AdaDevice, &BoDevice, &WatcherDevice}; }

    // One frame of every device: its transport first, then its session's delivery.
    void Frame() {
        double now = static_cast<double>(_clock.elapsed()) / 1000.0;
        Server.Update(now);
        for (InetDirectClient* client : {&Ada, &Bo, &Watcher})
            client->Update(now);
        for (Device* device : Devices())
            if (device->Bridge)
                device->Bridge->HandleIncomingMessages();
    }
    bool Until(const std::function<bool()>& done) {
        return test::PumpUntil(done, [this] { Frame(); });
    }
    void For(int milliseconds) {
        test::PumpFor(milliseconds, [this] { Frame(); });
    }

    InetDirectServer Server;
    InetDirectClient Ada, Bo, Watcher;
    std::string AdaId, BoId, WatcherId;
    Device Host, AdaDevice, BoDevice, WatcherDevice;

private:
    QElapsedTimer _clock;
};

TEST_F(DirectBridge, StampsRelaysAndOrdersMovesOnEveryDevice) {
    Host.Bridge->BroadcastMessage(Play(1));
    Host.Bridge->BroadcastMessage(Play(2));
    AdaDevice.Bridge->BroadcastMessage(Play(3));
    ASSERT_TRUE(Until([&] {
        for (Device* device : Devices())
            if (device->Log.size() < 3)
                return false;
        return true;
    }));
    For(50);
    for (Device* device : Devices()) {
        ASSERT_EQ(device->Log.size(), 3u);
        // The host's two moves in broadcast order, each under seat 0, and Ada's under seat 1.
        std::vector<int> hostMoves;
        for (const Seen& seen : device->Log)
            if (seen.PlayerIdx == 0)
                hostMoves.push_back(seen.TargetIds.at(0));
            else
                EXPECT_EQ(seen.PlayerIdx, 1);
        EXPECT_EQ(hostMoves, (std::vector<int>{1, 2}));
    }
    // Ada applied her move when she sent it and got no copy back.
    EXPECT_EQ(AdaDevice.Log[0].TargetIds, std::vector<int>{3});
}

TEST_F(DirectBridge, DropsMovesFromSeatlessConnectionsAndUnknownIds) {
    WatcherDevice.Bridge->BroadcastMessage(Play(9)); // the spectator plays along: only it sees that
    Bo.SendMessage(NetMessage(static_cast<MessageId>(77), 0, -1, "{}")); // no such record: dropped
    BoDevice.Bridge->BroadcastMessage(Play(4));
    ASSERT_TRUE(Until([&] { return Host.Log.size() == 1 && AdaDevice.Log.size() == 1; }));
    For(80);
    ASSERT_EQ(Host.Log.size(), 1u);
    EXPECT_EQ(Host.Log[0].PlayerIdx, 2);
    ASSERT_EQ(AdaDevice.Log.size(), 1u);
    EXPECT_EQ(AdaDevice.Log[0].TargetIds, std::vector<int>{4});
    ASSERT_EQ(WatcherDevice.Log.size(), 2u); // its own, then Bo's relayed
    EXPECT_EQ(WatcherDevice.Log[1].PlayerIdx, 2);
}

TEST_F(DirectBridge, TurnsLostSeatsIntoOneDisconnectAndLostSpectatorsIntoNothing) {
    WatcherDevice.Bridge->Shutdown();
    For(100);
    EXPECT_TRUE(Host.Log.empty());
    EXPECT_TRUE(AdaDevice.Log.empty());

    AdaDevice.Bridge->Shutdown();
    ASSERT_TRUE(Until([&] { return Host.Log.size() == 1 && BoDevice.Log.size() == 1; }));
    For(50);
    for (Device* device : {&Host, &BoDevice}) {
        ASSERT_EQ(device->Log.size(), 1u);
        EXPECT_EQ(device->Log[0].Id, MessageId::PlayerDisconnected);
        EXPECT_EQ(device->Log[0].PlayerIdx, 1);
        EXPECT_EQ(device->Log[0].Name, "Ada");
    }

    // The host goes: Bo's device hears of its own loss once, and nothing is sent anywhere.
    Host.Bridge->Shutdown();
    EXPECT_FALSE(Server.IsListening());
    ASSERT_TRUE(Until([&] { return BoDevice.Log.size() == 2; }));
    For(50);
    ASSERT_EQ(BoDevice.Log.size(), 2u);
    EXPECT_EQ(BoDevice.Log[1].PlayerIdx, 2);
    EXPECT_EQ(BoDevice.Log[1].Name, "Bo");
}

TEST_F(DirectBridge, AHostStampsTheSeatItHoldsAndALostSpectatorNamesNobody) {
    // A host in the last seat, its guests before it (the old bridge goes without closing anything).
    Host.Bridge =
        std::make_unique<NetBridge>(Server, std::map<std::string, int>{{"HOST", 2}, {AdaId, 1}, {BoId, 0}},
                                    std::vector<std::string>{"Bo", "Ada", "Hostess"}, 2);
    Host.Log.clear();
    Host.Watch();
    Host.Bridge->BroadcastMessage(Play(5));
    ASSERT_TRUE(Until([&] { return Host.Log.size() == 1 && AdaDevice.Log.size() == 1; }));
    EXPECT_EQ(Host.Log[0].PlayerIdx, 2);
    EXPECT_EQ(AdaDevice.Log[0].PlayerIdx, 2);

    // The spectator loses the host: one loss, under no seat and no name.
    Server.BootAllConnections();
    ASSERT_TRUE(Until([&] { return WatcherDevice.Log.size() == 2; }));
    EXPECT_EQ(WatcherDevice.Log[1].Id, MessageId::PlayerDisconnected);
    EXPECT_EQ(WatcherDevice.Log[1].PlayerIdx, -1);
    EXPECT_EQ(WatcherDevice.Log[1].Name, "");
}

} // namespace
} // namespace zelk

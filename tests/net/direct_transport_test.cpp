#include "net/inet_direct_client.h"
#include "net/inet_direct_server.h"
#include "net_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zelk {
namespace {

using test::PumpFor;
using test::PumpUntil;
using test::RawPeer;
using test::Request;

// What one guest object saw.
struct GuestLog {
    std::vector<std::string> ConnectFailed;
    std::vector<std::string> AuthenticationFailed;
    int Authenticated = 0;
    int Disconnected = 0;
    std::vector<NetMessage> Received;
};

class Guest {
public:
    InetDirectClient Client;
    GuestLog Seen;
    std::string Id; // the host's id for this client, once it has joined

    Guest() {
        _connections.push_back(Client.OnConnectFailed.Connect(
            [this](const std::string& r) { Seen.ConnectFailed.push_back(r); }));
        _connections.push_back(Client.OnAuthenticationFailed.Connect(
            [this](const std::string& r) { Seen.AuthenticationFailed.push_back(r); }));
        _connections.push_back(Client.OnAuthenticated.Connect([this] { ++Seen.Authenticated; }));
        _connections.push_back(Client.OnDisconnected.Connect([this] { ++Seen.Disconnected; }));
        _connections.push_back(
            Client.OnReceiveFromServer.Connect([this](const NetMessage& m) { Seen.Received.push_back(m); }));
    }

private:
    std::vector<Connection> _connections;
};

class DirectTransport : public testing::Test {
protected:
    void SetUp() override {
        _clock.start();
        Server.ListenAddress = QHostAddress::LocalHost;
        _connections.push_back(Server.OnInetPlayerConnected.Connect(
            [this](const std::string& id, const std::string& name) { Connected.emplace_back(id, name); }));
        _connections.push_back(Server.OnInetPlayerDisconnected.Connect(
            [this](const std::string& id, const std::string&) { Disconnected.push_back(id); }));
        _connections.push_back(Server.OnReceiveFromClient.Connect(
            [this](const std::string& id, const NetMessage& m) { Received.emplace_back(id, m); }));
    }

    void Start(int maxPlayers = 0) { ASSERT_TRUE(Server.StartHost(0, maxPlayers)) << Server.LastError(); }

    // Every frame moves the clock by a fiftieth of a second and updates every transport.
    // The frame clock: real time plus whatever a test skipped ahead.
    double Now() const { return static_cast<double>(_clock.elapsed()) / 1000.0 + Skipped; }
    void Frame() {
        Server.Update(Now());
        for (Guest* guest : Guests)
            guest->Client.Update(Now());
    }
    bool Until(const std::function<bool()>& done) {
        return PumpUntil(done, [this] { Frame(); });
    }
    void For(int milliseconds) {
        PumpFor(milliseconds, [this] { Frame(); });
    }

    Guest& AddGuest(const std::string& name) {
        _guests.push_back(std::make_unique<Guest>());
        Guest& guest = *_guests.back();
        Guests.push_back(&guest);
        guest.Client.ConnectToHost("127.0.0.1", Server.Port(), name);
        return guest;
    }
    // A guest that has passed the handshake, its Id set to its client id on the host.
    Guest& JoinedGuest(const std::string& name) {
        std::size_t before = Connected.size();
        Guest& guest = AddGuest(name);
        EXPECT_TRUE(Until([&] { return guest.Seen.Authenticated == 1 && Connected.size() > before; }));
        if (Connected.size() > before)
            guest.Id = Connected.back().first;
        return guest;
    }

    InetDirectServer Server;
    double Skipped = 0;
    std::vector<Guest*> Guests;
    std::vector<std::pair<std::string, std::string>> Connected;
    std::vector<std::string> Disconnected;
    std::vector<std::pair<std::string, NetMessage>> Received;

private:
    std::vector<std::unique_ptr<Guest>> _guests;
    std::vector<Connection> _connections;
    QElapsedTimer _clock;
};

NetMessage Move(int n) {
    return NetMessage(MessageId::PlayHandCard, static_cast<std::uint32_t>(n), -1,
                      "{\"n\":" + std::to_string(n) + "}");
}

TEST_F(DirectTransport, CarriesMessagesBothWaysInOrderAndKeepsAlivesToItself) {
    Start();
    Guest& guest = JoinedGuest("Ada");
    ASSERT_EQ(Connected.size(), 1u);
    EXPECT_EQ(Connected[0].second, "Ada");
    ASSERT_TRUE(Server.AdmitClient(guest.Id, 0));

    for (int i = 0; i < 3; ++i)
        guest.Client.SendMessage(Move(i));
    Server.SendMessageToAllClients(Move(10));
    Server.SendMessageToClient(guest.Id, Move(11));
    ASSERT_TRUE(Until([&] { return Received.size() == 3 && guest.Seen.Received.size() == 2; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Received[i].first, guest.Id);
        EXPECT_EQ(Received[i].second, Move(i));
    }
    EXPECT_EQ(guest.Seen.Received[0], Move(10));
    EXPECT_EQ(guest.Seen.Received[1], Move(11));

    // Six idle seconds: both sides send keep-alives, neither owner sees one, nobody expires.
    for (int step = 0; step < 60; ++step) {
        Skipped += 0.1;
        For(2);
    }
    EXPECT_EQ(Received.size(), 3u);
    EXPECT_EQ(guest.Seen.Received.size(), 2u);
    EXPECT_TRUE(Disconnected.empty());
    EXPECT_EQ(guest.Seen.Disconnected, 0);

    // A guest that leaves is reported once and is gone from the table.
    guest.Client.Disconnect();
    ASSERT_TRUE(Until([&] { return !Disconnected.empty(); }));
    For(50);
    EXPECT_EQ(Disconnected, std::vector<std::string>{guest.Id});
    EXPECT_TRUE(Server.AuthenticatedClients().empty());
    EXPECT_EQ(guest.Seen.Disconnected, 0); // the guest's own cancel reports nothing
}

TEST_F(DirectTransport, AGuestThatWasNeverAdmittedSeesNoBroadcastAndIsClosedAtTheStart) {
    Start();
    Guest& player = JoinedGuest("Player");
    Guest& outsider = JoinedGuest("Outsider"); // gave a wrong password: the lobby refused it
    Guest& spectator = JoinedGuest("Watcher");
    ASSERT_TRUE(Server.AdmitClient(player.Id, 1));
    ASSERT_TRUE(Server.AdmitClient(spectator.Id, -1));
    EXPECT_FALSE(Server.AdmitClient(outsider.Id, 7)); // no such seat
    EXPECT_EQ(Server.SeatOfClient(player.Id), 1);
    EXPECT_EQ(Server.SeatOfClient(spectator.Id), std::nullopt);

    Server.SendMessageToAllClients(Move(1));
    Server.SendMessageToClient(outsider.Id,
                               NetMessage(MessageId::JoinFailed, 0, 0, R"({"Error":"bad_auth"})"));
    ASSERT_TRUE(Until([&] {
        return player.Seen.Received.size() == 1 && outsider.Seen.Received.size() == 1 &&
               spectator.Seen.Received.size() == 1;
    }));
    EXPECT_EQ(outsider.Seen.Received[0].Id, MessageId::JoinFailed); // only what was meant for it

    Server.GameStarting();
    Server.SendMessageToAllClients(NetMessage(MessageId::StartGame, 0, 0, R"({"GameState":{}})"));
    ASSERT_TRUE(Until([&] { return outsider.Seen.Disconnected == 1 && player.Seen.Received.size() == 2; }));
    EXPECT_EQ(Disconnected, std::vector<std::string>{outsider.Id});
    EXPECT_EQ(outsider.Seen.Received.size(), 1u); // never the game

    // In play, moves from a connection without a seat are dropped; the seated player's arrive.
    spectator.Client.SendMessage(Move(5));
    player.Client.SendMessage(Move(6));
    ASSERT_TRUE(Until([&] { return Received.size() == 1; }));
    For(50);
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].first, player.Id);

    // Nobody new can connect after the start.
    RawPeer late;
    EXPECT_FALSE(late.Connect(Server.Port()));
}

TEST_F(DirectTransport, AFullGameRefusesTheNextGuestAndServesTheOthers) {
    Start(2);
    Guest& first = JoinedGuest("One");
    Guest& second = JoinedGuest("Two");
    Guest& third = AddGuest("Three");
    ASSERT_TRUE(Until([&] { return !third.Seen.AuthenticationFailed.empty(); }));
    EXPECT_EQ(third.Seen.AuthenticationFailed, std::vector<std::string>{"server_full"});
    EXPECT_FALSE(third.Client.IsLive()); // closed before it was reported
    EXPECT_EQ(Connected.size(), 2u);
    EXPECT_EQ(third.Seen.Disconnected, 0);

    ASSERT_TRUE(Server.AdmitClient(first.Id, 0));
    ASSERT_TRUE(Server.AdmitClient(second.Id, 1));
    Server.SendMessageToAllClientsExcept(Move(3), first.Id);
    second.Client.SendMessage(Move(4));
    ASSERT_TRUE(Until([&] { return second.Seen.Received.size() == 1 && Received.size() == 1; }));
    EXPECT_TRUE(first.Seen.Received.empty());

    // A seat freed makes room again.
    first.Client.Disconnect();
    ASSERT_TRUE(Until([&] { return Disconnected.size() == 1; }));
    Guest& again = AddGuest("Three again");
    ASSERT_TRUE(Until([&] { return again.Seen.Authenticated == 1; }));
}

TEST_F(DirectTransport, RefusesTheBareProtocolNumberAndAcceptsTheOthers) {
    Start();
    struct Case {
        int Protocol;
        bool Accepted;
    };
    for (Case c : {Case{123, false}, Case{-1, false}, Case{0, true}, Case{2, true}, Case{255, true}}) {
        RawPeer peer;
        ASSERT_TRUE(peer.Connect(Server.Port()));
        peer.Send(Request("p", c.Protocol));
        ASSERT_TRUE(Until([&] { return peer.Received.endsWith('}'); })) << c.Protocol;
        std::string reply = peer.Received.toStdString();
        if (c.Accepted) {
            EXPECT_EQ(reply, R"({"ok":true,"error":""})") << c.Protocol;
        } else {
            EXPECT_EQ(reply, R"({"ok":false,"error":"invalid_protocol"})") << c.Protocol;
            EXPECT_TRUE(Until([&] { return peer.Closed(); })) << c.Protocol;
        }
    }
}

TEST_F(DirectTransport, TakesAHandshakeAndAFrameArrivingOneByteAtATime) {
    Start();
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(Server.Port()));
    QByteArray bytes =
        QByteArray::fromStdString(R"({"playerName":"Brace } and \" quote","password":"","protocol":1})");
    bytes += test::Frame(Move(7));
    for (char byte : bytes) {
        peer.Send(QByteArray(1, byte));
        For(1);
    }
    ASSERT_TRUE(Until([&] { return Connected.size() == 1 && Received.size() == 1; }));
    EXPECT_EQ(Connected[0].second, "Brace } and \" quote");
    EXPECT_EQ(Received[0].second, Move(7));
}

TEST_F(DirectTransport, GuestTakesAReplyAndFramesArrivingOneByteAtATime) {
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost, 0));
    QTcpSocket* link = nullptr;
    QObject::connect(&host, &QTcpServer::newConnection, [&] { link = host.nextPendingConnection(); });
    Guest guest;
    Guests.push_back(&guest);
    guest.Client.ConnectToHost("127.0.0.1", host.serverPort(), "Slow");
    ASSERT_TRUE(Until([&] { return link != nullptr && link->bytesAvailable() > 0; }));

    QByteArray bytes =
        QByteArray(R"({"ok":true,"error":""})") + test::Frame(NetMessage::KeepAlive()) + test::Frame(Move(3));
    for (char byte : bytes) {
        link->write(QByteArray(1, byte));
        link->flush();
        For(1);
    }
    ASSERT_TRUE(Until([&] { return guest.Seen.Received.size() == 1; }));
    EXPECT_EQ(guest.Seen.Authenticated, 1);
    EXPECT_EQ(guest.Seen.Received[0], Move(3)); // the keep-alive stayed inside

    // The host dies mid-frame: one disconnect, nothing half-read delivered.
    link->write(test::Frame(Move(4)).left(6));
    link->flush();
    For(20);
    link->abort();
    ASSERT_TRUE(Until([&] { return guest.Seen.Disconnected == 1; }));
    For(50);
    EXPECT_EQ(guest.Seen.Disconnected, 1);
    EXPECT_EQ(guest.Seen.Received.size(), 1u);
    Guests.clear();
}

TEST_F(DirectTransport, ClosesOnGarbageAndOversizedFramesAndKeepsServingOthers) {
    Start();
    Guest& steady = JoinedGuest("Steady");
    ASSERT_TRUE(Server.AdmitClient(steady.Id, 0));

    // Garbage instead of a handshake: closed, never reported.
    RawPeer garbage;
    ASSERT_TRUE(garbage.Connect(Server.Port()));
    garbage.Send(QByteArray("\x07 not a record", 14));
    ASSERT_TRUE(Until([&] { return garbage.Closed(); }));

    // A bare text that is balanced but no JSON: closed as well, not waited on.
    RawPeer broken;
    ASSERT_TRUE(broken.Connect(Server.Port()));
    broken.Send("{nonsense}");
    ASSERT_TRUE(Until([&] { return broken.Closed(); }));

    // An authenticated peer announcing a frame longer than the format allows.
    RawPeer oversized;
    ASSERT_TRUE(oversized.Connect(Server.Port()));
    oversized.Send(Request("Big", 1));
    ASSERT_TRUE(Until([&] { return Connected.size() == 2; }));
    oversized.Send(QByteArray("\x01\x01\x00\x00", 4));
    ASSERT_TRUE(Until([&] { return oversized.Closed() && Disconnected.size() == 1; }));
    EXPECT_EQ(Disconnected[0], Connected[1].first);

    // A frame whose body is no record.
    RawPeer junk;
    ASSERT_TRUE(junk.Connect(Server.Port()));
    junk.Send(Request("Junk", 1));
    ASSERT_TRUE(Until([&] { return Connected.size() == 3; }));
    junk.Send(test::AsBytes(*PackText("[1,2,3]", FrameProtocol::Framed)));
    ASSERT_TRUE(Until([&] { return Disconnected.size() == 2; }));

    // The host refuses to write a body that a reader would refuse, and the connection stays.
    Server.SendMessageToClient(steady.Id, NetMessage(MessageId::GameState, 0, 0, std::string(70000, 'x')));
    // The largest legal frame reaches the guest whole.
    std::string largest(frames::MaxPacketSize - 60, 'y');
    NetMessage big(MessageId::GameState, 0, 0, largest);
    ASSERT_LE(ToJson(big).size(), frames::MaxPacketSize);
    Server.SendMessageToClient(steady.Id, big);
    steady.Client.SendMessage(big);
    ASSERT_TRUE(Until([&] { return steady.Seen.Received.size() == 1 && Received.size() == 1; }));
    EXPECT_EQ(steady.Seen.Received[0].Payload, largest);
    EXPECT_EQ(Received[0].second.Payload, largest);
    EXPECT_EQ(Disconnected.size(), 2u);
}

TEST_F(DirectTransport, ExpiresSilentPeersOnBothSides) {
    Start();
    Guest& guest = JoinedGuest("Quiet host's guest");
    ASSERT_TRUE(Server.AdmitClient(guest.Id, 0));

    // A raw guest that authenticates and then says nothing, keep-alives included.
    RawPeer silent;
    ASSERT_TRUE(silent.Connect(Server.Port()));
    silent.Send(Request("Silent", 1));
    ASSERT_TRUE(Until([&] { return Connected.size() == 2; }));
    std::string silentId = Connected[1].first;

    // Fifteen seconds pass in steps: the object guest and the host keep each other alive.
    for (int step = 0; step < 30; ++step) {
        Skipped += 0.5;
        For(3);
    }
    EXPECT_TRUE(Disconnected.empty());
    Skipped += 6; // past twenty seconds since the silent guest's last bytes
    ASSERT_TRUE(Until([&] { return !Disconnected.empty(); }));
    For(30);
    EXPECT_EQ(Disconnected, std::vector<std::string>{silentId});
    EXPECT_TRUE(Until([&] { return silent.Closed(); }));
    EXPECT_EQ(guest.Seen.Disconnected, 0);

    // An authenticated guest whose host falls silent is disconnected, reported once.
    Server.StopHost(false);
    for (int step = 0; step < 3; ++step) {
        // Only the guest runs its frames now: the host is frozen.
        Skipped += 8;
        PumpFor(20, [&] { guest.Client.Update(Now()); });
    }
    EXPECT_EQ(guest.Seen.Disconnected, 1);
}

TEST_F(DirectTransport, AGuestGivesUpOnAMuteHostWithTimedOut) {
    // A host that accepts the connection but never answers the handshake.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
    Guests.push_back(nullptr);
    Guest waiting;
    Guests.back() = &waiting;
    waiting.Client.ConnectToHost("127.0.0.1", mute.serverPort(), "Waiting");
    For(50);
    EXPECT_EQ(waiting.Client.Status(), InetDirectClient::ClientStatus::Connected);
    Skipped += 21;
    ASSERT_TRUE(Until([&] { return !waiting.Seen.ConnectFailed.empty(); }));
    For(50);
    EXPECT_EQ(waiting.Seen.ConnectFailed, std::vector<std::string>{"TimedOut"});
    EXPECT_FALSE(waiting.Client.IsLive());
    Guests.clear();
}

TEST_F(DirectTransport, ReportsAPeerKilledMidStreamOnceAndGoesOn) {
    Start();
    Guest& steady = JoinedGuest("Steady");
    ASSERT_TRUE(Server.AdmitClient(steady.Id, 0));

    RawPeer doomed;
    ASSERT_TRUE(doomed.Connect(Server.Port()));
    doomed.Send(Request("Doomed", 1));
    ASSERT_TRUE(Until([&] { return Connected.size() == 2; }));
    QByteArray frame = test::Frame(Move(9));
    doomed.Send(frame.left(frame.size() / 2));
    For(20);
    doomed.Socket.abort();
    ASSERT_TRUE(Until([&] { return Disconnected.size() == 1; }));
    For(50);
    EXPECT_EQ(Disconnected, std::vector<std::string>{Connected[1].first});
    EXPECT_TRUE(Received.empty());

    // The host goes away under its guest: the guest is told once.
    steady.Client.SendMessage(Move(1));
    ASSERT_TRUE(Until([&] { return Received.size() == 1; }));
    Server.StopHost(true);
    ASSERT_TRUE(Until([&] { return steady.Seen.Disconnected == 1; }));
    For(50);
    EXPECT_EQ(steady.Seen.Disconnected, 1);
    EXPECT_TRUE(steady.Seen.ConnectFailed.empty());
    EXPECT_EQ(Disconnected.size(), 1u); // booting reports nothing
}

TEST_F(DirectTransport, AHeldPortIsAFailure) {
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    EXPECT_FALSE(Server.StartHost(other.serverPort(), 0));
    EXPECT_EQ(Server.LastError(), "AddressInUse");
    EXPECT_FALSE(Server.IsListening());

    Start();
    EXPECT_TRUE(Server.StartHost(Server.Port(), 0)); // again while listening: still fine
}

TEST_F(DirectTransport, GuestReportsEachFailureByItsStage) {
    Start();
    // Nothing listens on a port just freed.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    int freePort = probe.serverPort();
    probe.close();
    Guest& refused = AddGuest("Nobody home");
    refused.Client.Disconnect();
    refused.Client.ConnectToHost("127.0.0.1", freePort, "Nobody home");
    ASSERT_TRUE(Until([&] { return !refused.Seen.ConnectFailed.empty(); }));
    EXPECT_EQ(refused.Seen.ConnectFailed, std::vector<std::string>{"ConnectionRefused"});

    // A live connection refuses a second connect and is left alone.
    Guest& guest = JoinedGuest("Busy");
    guest.Client.ConnectToHost("127.0.0.1", Server.Port(), "Again");
    ASSERT_TRUE(Until([&] { return !guest.Seen.ConnectFailed.empty(); }));
    EXPECT_EQ(guest.Seen.ConnectFailed, std::vector<std::string>{"BadState"});
    EXPECT_EQ(guest.Client.Status(), InetDirectClient::ClientStatus::Authenticated);

    // Sends before the handshake ended go nowhere.
    Guest& early = AddGuest("Early");
    early.Client.SendMessage(Move(1));
    ASSERT_TRUE(Until([&] { return early.Seen.Authenticated == 1; }));
    ASSERT_TRUE(Server.AdmitClient(guest.Id, 0));
    For(50);
    EXPECT_TRUE(Received.empty());

    // A host that answers with garbage: "invalid_host".
    QTcpServer liar;
    ASSERT_TRUE(liar.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&liar, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = liar.nextPendingConnection();
        socket->write("\x05garbage");
    });
    Guest& fooled = AddGuest("Fooled");
    fooled.Client.Disconnect();
    fooled.Client.ConnectToHost("127.0.0.1", liar.serverPort(), "Fooled");
    ASSERT_TRUE(Until([&] { return !fooled.Seen.AuthenticationFailed.empty(); }));
    EXPECT_EQ(fooled.Seen.AuthenticationFailed, std::vector<std::string>{"invalid_host"});
    EXPECT_FALSE(fooled.Client.IsLive());

    // A cancel while connecting closes and reports nothing; the next connect, by name, works.
    Guest& fickle = AddGuest("Fickle");
    fickle.Client.Disconnect();
    EXPECT_FALSE(fickle.Client.IsLive());
    fickle.Client.ConnectToHost("localhost", Server.Port(), "Fickle");
    ASSERT_TRUE(Until([&] { return fickle.Seen.Authenticated == 1; }));
    For(50);
    EXPECT_TRUE(fickle.Seen.ConnectFailed.empty());
    EXPECT_EQ(fickle.Seen.Authenticated, 1);
}

} // namespace
} // namespace zelk

// The direct lobby over real loopback connections: a host's lobby and guests' lobbies in one
// process, each device with its own session made current while it runs.
#include "flow/messages.h"
#include "model/game_state.h"
#include "net/inet_direct_client.h"
#include "net/inet_direct_server.h"
#include "net/lan_discovery.h"
#include "net/net_bridge.h"
#include "session/session.h"
#include "ui/lobby/client_staging.h"
#include "ui/lobby/lobby_seats.h"
#include "ui/lobby/server_staging.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelk {
namespace {

// What a guest's lobby reported, one line an event.
struct Guest {
    // Every callback captures `this`, so a Guest must stay at one address for its whole life.
    // AddGuest ensures this by building it on the heap. The callbacks only append text, so one
    // vector shows both what arrived and in which order.
    explicit Guest(std::string playerName) : Name(std::move(playerName)) {
        Staging = std::make_unique<ClientStaging>(&Transport);
        auto& s = *Staging;
        // The suffix makes an exact match on "failed bad_auth" also a check that the transport was
        // already closed. With the connection still live, the line would read "failed bad_auth
        // (still open)" and match nothing the tests expect.
        Subscriptions.push_back(s.ConnectFailed.Connect([this](const std::string& r) {
            // A refused join has closed the connection before it is told.
            Events.push_back("failed " + r + (Transport.IsLive() ? " (still open)" : ""));
        }));
        Subscriptions.push_back(s.Disconnected.Connect([this] { Events.emplace_back("disconnected"); }));
        Subscriptions.push_back(s.JoinedGame.Connect(
            [this](int seat, const GameState&) { Events.push_back("joined " + std::to_string(seat)); }));
        Subscriptions.push_back(
            s.JoinedAsSpectator.Connect([this](const GameState&) { Events.emplace_back("spectating"); }));
        Subscriptions.push_back(s.RemotePlayerJoinedGame.Connect([this](int seat, const std::string& name) {
            Events.push_back("seat " + std::to_string(seat) + " " + name);
        }));
        Subscriptions.push_back(s.RemotePlayerCanceledJoinGame.Connect(
            [this](int seat) { Events.push_back("left " + std::to_string(seat)); }));
        // The line reads seat/slot, then the character's number. "character 1/0 -1" means that
        // seat 1, slot 0 now holds nobody, since Undefined is written as -1.
        Subscriptions.push_back(
            s.RemotePlayerSelectedCharacter.Connect([this](int seat, int slot, CharacterId id) {
                Events.push_back("character " + std::to_string(seat) + "/" + std::to_string(slot) + " " +
                                 std::to_string(ToInt(id)));
            }));
        // Only the number of variants is kept, not which ones. A correction to an empty selection
        // in seat 1, slot 0 therefore reads "variants 1/0 0".
        Subscriptions.push_back(s.RemotePlayerSelectedCharacterVariants.Connect(
            [this](int seat, int slot, CharacterId, const std::vector<int>& variants) {
                Events.push_back("variants " + std::to_string(seat) + "/" + std::to_string(slot) + " " +
                                 std::to_string(variants.size()));
            }));
        Subscriptions.push_back(s.RemotePlayerReadyToStart.Connect(
            [this](int seat) { Events.push_back("ready " + std::to_string(seat)); }));
        Subscriptions.push_back(s.RemotePlayerCancelReadyToStart.Connect(
            [this](int seat) { Events.push_back("unready " + std::to_string(seat)); }));
        Subscriptions.push_back(s.StartGame.Connect([this] { Events.emplace_back("start"); }));
    }

    // This matches a whole line anywhere in the list, ignoring order and repeats. Tests that care
    // about order, or about nothing else having arrived, compare Events itself.
    bool Saw(const std::string& line) const {
        return std::find(Events.begin(), Events.end(), line) != Events.end();
    }

    std::string Name;
    Session Game; // made before the staging needs one, and current while this guest runs
    InetDirectClient Transport;
    // Staging holds a pointer to Transport. It is declared after Transport so that it is destroyed
    // first.
    std::unique_ptr<ClientStaging> Staging;
    std::vector<std::string> Events;
    std::vector<Connection> Subscriptions;
};

// One host and any number of guests run on a single thread, advanced together by Frame. Nothing
// moves between them unless a test calls Frame, directly or through Until, For or Join.
class DirectLobby : public testing::Test {
protected:
    void SetUp() override {
        Server.ListenAddress = QHostAddress::LocalHost;
        Discovery.IPv4BindAddress = QHostAddress::LocalHost;
        Discovery.UseIPv6 = false;
        // The host's session is made current before its staging is built, the same order that
        // Guest's members follow.
        HostGame.MakeCurrent();
        Lobby = std::make_unique<ServerStaging>(&Server, &Discovery);
        Lobby->Initialize("1.0");
    }
    void TearDown() override {
        // The lobby goes while Server and Discovery, which it points to, are still alive. The
        // guests are still there at this point and are destroyed later with the fixture's members.
        Lobby->Shutdown();
        Lobby.reset();
    }

    // A game of `players` seats with empty slots, hosted on a free port.
    void Host(int players, NetworkHostOptions options = {}) {
        SetupOptions setup;
        setup.GameType = GameType::Direct;
        setup.NumberOfPlayers = players;
        // The game state is built in the host's session first, because the lobby is then given a
        // pointer to that very record and must have it before hosting starts.
        HostGame.MakeCurrent();
        HostGame.InitializeGameState(setup);
        Lobby->SetGameState(&HostGame.GameState());
        // This overrides whatever port the caller put in the options. Port 0 lets the system
        // choose a free one, and Connect reads the result from Server.Port(), so parallel test
        // runs do not collide.
        options.HostedGamePort = 0;
        // A failed ASSERT returns from Host only, not from the test that called it, and it
        // requires Host to return void.
        ASSERT_TRUE(Lobby->StartHosting(options));
        // Relayed is never cleared, so it gathers ids over the whole test. Its last entry tells
        // which message the lobby heard most recently.
        Received.push_back(Lobby->OnMessageReceivedFromPlayer.Connect(
            [this](const IPayload& payload) { Relayed.push_back(payload.Id()); }));
    }

    // The returned reference survives later AddGuest calls, because the vector may move its
    // pointers but not the guests they own. It ends when Guests is cleared.
    Guest& AddGuest(const std::string& name) {
        Guests.push_back(std::make_unique<Guest>(name));
        return *Guests.back();
    }

    // This only begins the connection; the outcome appears in guest.Events during later frames.
    // The guest's session is left current until the next Frame switches back to the host's.
    void Connect(Guest& guest, const std::string& password = "", bool spectator = false) {
        guest.Game.MakeCurrent();
        guest.Staging->Connect("127.0.0.1", Server.Port(), password, guest.Name, spectator);
    }

    // One frame on every device.
    void Frame() {
        // Now is simulated time in seconds, advancing by 0.016 a frame whatever the real clock
        // says. The sockets run on real time, so the call below gives Qt up to 2 ms to deliver
        // their events.
        Now += 0.016;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        HostGame.MakeCurrent();
        Server.Update(Now);
        Lobby->PumpMessageQueue(Now);
        PumpBridge(HostGame);
        // Each guest's session is made current before its transport and staging run, so that what
        // they do falls on that guest's own game and not on the host's or the previous guest's.
        for (auto& guest : Guests) {
            guest->Game.MakeCurrent();
            guest->Transport.Update(Now);
            guest->Staging->Update();
            PumpBridge(guest->Game);
        }
        // The host's session is current again on return, so test bodies can call the lobby
        // straight after Until or For.
        HostGame.MakeCurrent();
    }

    // What the session does with its bridge each frame, without starting play.
    static void PumpBridge(Session& session) {
        // A session may have no bridge yet, as with a guest whose join was refused, so null is
        // skipped.
        if (Bridge* bridge = session.Bridge()) {
            bridge->UnpackMessages();
            bridge->HandleIncomingMessages();
        }
    }

    // The limit is in real milliseconds, since loopback delivery takes real time. The condition is
    // tested before the first frame and again after each one, ahead of the time check, so success
    // on the last frame still counts. Tests also use the condition to update transports that Frame
    // does not know about.
    bool Until(const std::function<bool()>& done, int timeoutMs = 4000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            Frame();
        }
        return true;
    }
    // The wait is measured in simulated time: For(0.3) runs 19 frames, as 18 of them reach only
    // 0.288. It suits checks that nothing arrives, where there is no event for Until to wait on.
    void For(double seconds) {
        double until = Now + seconds;
        while (Now < until)
            Frame();
    }

    // The seat is the one the test expects, not one it asks for; the lobby chooses. Being given
    // another seat shows up as a timeout and a false result.
    bool Join(Guest& guest, int seat, const std::string& password = "") {
        Connect(guest, password);
        return Until([&] { return guest.Saw("joined " + std::to_string(seat)); });
    }

    // This is the same object the lobby was given in SetGameState, so tests can read what the
    // lobby stored and can also prepare a state for it.
    GameState& Record() { return HostGame.GameState(); }

    // A lobby message as a misbehaving guest would send it, bypassing the staging's own checks.
    static void SendRaw(Guest& guest, const IPayload& payload) {
        guest.Transport.SendMessage(NetMessage(payload.Id(), 0, 0, payload.ToJson()));
    }

    double Now = 0;
    Session HostGame;
    InetDirectServer Server;
    LanDiscovery Discovery;
    // Declared after Server and Discovery because it keeps pointers to both.
    std::unique_ptr<ServerStaging> Lobby;
    std::vector<std::unique_ptr<Guest>> Guests;
    std::vector<MessageId> Relayed;
    std::vector<Connection> Received;
};

TEST_F(DirectLobby, SeatsFillLowestFirstAndANewcomerHearsEveryTakenSeat) {
    Host(4);
    ASSERT_EQ(Lobby->LocalUser_Join("Hostess", {}), 0);
    // The host is ready before anyone connects, so a newcomer can learn of it only from what the
    // lobby sends on joining.
    Lobby->LocalUser_Ready();
    Guest& ada = AddGuest("Ada");
    ASSERT_TRUE(Join(ada, 1));
    Guest& bo = AddGuest("Bo");
    ASSERT_TRUE(Join(bo, 2));
    // Bo's own seat is the last line a newcomer gets, so waiting for it means the full list is
    // there to compare.
    ASSERT_TRUE(Until([&] { return bo.Saw("seat 2 Bo"); }));
    // The order matters: the guest's own seat number first, then the taken seats from the lowest
    // up, with a ready line straight after the seat it belongs to. Ada is not ready, so she has no
    // such line.
    std::vector<std::string> expected{"joined 2", "seat 0 Hostess", "ready 0", "seat 1 Ada", "seat 2 Bo"};
    EXPECT_EQ(bo.Events, expected);
    EXPECT_TRUE(Until([&] { return ada.Saw("seat 2 Bo"); })) << "the others hear of the newcomer";
    EXPECT_EQ(Lobby->CurrentPlayerCount(), 3);

    // Seat 1 leaves: the next guest takes it, not seat 3.
    ada.Staging->Disconnect();
    // Bo hears of the departure through the host, so by now the host has freed the seat and the
    // count below can be read at once.
    ASSERT_TRUE(Until([&] { return bo.Saw("left 1"); }));
    EXPECT_EQ(Lobby->CurrentPlayerCount(), 2);
    Guest& cy = AddGuest("Cy");
    // Seats 1 and 3 are both free here, so joining as 1 shows that the lowest is taken.
    EXPECT_TRUE(Join(cy, 1));
}

TEST_F(DirectLobby, PasswordsAreComparedTrimmedAndARefusedGuestHearsNothingMore) {
    struct Case {
        std::string Stored, Given;
        bool Spectator, AllowSpectators;
        std::string Outcome;
    };
    // An empty stored password admits whatever the guest gives. Otherwise both sides are trimmed
    // and then compared with case, so "  moth" passes and "Moth" does not. The host takes no seat
    // in this test, which is why an accepted player gets seat 0.
    std::vector<Case> cases{
        {"", "anything", false, false, "joined 0"},
        {"moth", "moth", false, false, "joined 0"},
        {" moth ", "moth", false, false, "joined 0"}, // blanks around the host's password
        {"moth", "  moth", false, false, "joined 0"},
        {"moth", "", false, false, "failed bad_auth"},
        {"moth", "Moth", false, false, "failed bad_auth"},
        {"", "", true, false, "failed bad_auth"}, // no spectators allowed
        {"", "", true, true, "spectating"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored + "/" + c.Given);
        Lobby->StopHosting(true);
        NetworkHostOptions options;
        options.Password = c.Stored;
        // Both passwords get the same stored text, so Given is tested against it in either role.
        // In the two spectator rows it is empty, leaving AllowSpectators alone to decide the
        // outcome.
        options.SpectatorPassword = c.Stored;
        options.AllowSpectators = c.AllowSpectators;
        Host(2, options);
        // The previous case's guest goes before the new one is added, so each case starts with one
        // guest and an empty event list.
        Guests.clear();
        Guest& guest = AddGuest("Guest");
        Connect(guest, c.Given, c.Spectator);
        ASSERT_TRUE(Until([&] { return !guest.Events.empty(); }));
        // Only the first line is compared, because a guest who gets in goes on to hear about the
        // seats.
        EXPECT_EQ(guest.Events.front(), c.Outcome);
    }
}

TEST_F(DirectLobby, ARefusedGuestIsClosedAndNeverSeesTheLobbyOrTheGame) {
    NetworkHostOptions options;
    options.Password = "moth";
    Host(2, options);
    ASSERT_EQ(Lobby->LocalUser_Join("Hostess", {}), 0);
    // A guest that never gives the password stays connected at the transport for a moment.
    Guest& outsider = AddGuest("Outsider");
    Connect(outsider, "wrong");
    ASSERT_TRUE(Until([&] { return outsider.Saw("failed bad_auth"); }));
    EXPECT_FALSE(outsider.Transport.IsLive()) << "closed before the refusal was reported";

    Guest& ada = AddGuest("Ada");
    ASSERT_TRUE(Join(ada, 1, "moth"));
    Lobby->LocalUser_SelectCharacter(CharacterId::TobrinOstrevan, 0);
    // Ada hearing the host's choice proves that the lobby has sent it out. Without that wait, the
    // outsider's silence checked below would prove nothing.
    ASSERT_TRUE(Until([&] { return ada.Saw("character 0/0 0"); }));
    EXPECT_EQ(outsider.Events.size(), 1U);
}

TEST_F(DirectLobby, AFullGameRefusesTheNextPlayer) {
    Host(2);
    ASSERT_EQ(Lobby->LocalUser_Join("Hostess", {}), 0);
    Guest& ada = AddGuest("Ada");
    ASSERT_TRUE(Join(ada, 1));
    Guest& late = AddGuest("Late");
    Connect(late);
    ASSERT_TRUE(Until([&] { return !late.Events.empty(); }));
    // The first line is checked, so a guest who was briefly seated and then removed would fail
    // here too.
    EXPECT_EQ(late.Events.front(), "failed server_full");
    EXPECT_EQ(Lobby->CurrentPlayerCount(), 2);
}

TEST_F(DirectLobby, GuestChoicesAreCheckedAndBadOnesCorrected) {
    Host(2); // two slots a seat
    ASSERT_EQ(Lobby->LocalUser_Join("Hostess", {}), 0);
    // The host's slot is filled directly in the record, so that the first case below asks for a
    // character someone already holds.
    Record().Players[0].Characters[0].Id = CharacterId::TobrinOstrevan;
    ASSERT_TRUE(Lobby->LocalUser_SelectCharacter(CharacterId::TobrinOstrevan, 0));
    Guest& ada = AddGuest("Ada");
    ASSERT_TRUE(Join(ada, 1));
    ada.Events.clear();

    struct Case {
        CharacterId Character;
        int Slot;
        std::string Answer; // what the sender hears back; "" for nothing
        CharacterId Stored; // the slot afterwards
    };
    // The rows run in order against one record and build on each other. The fourth puts
    // IdrelleVantosk in slot 0, and that is what makes the fifth, the same character for slot 1, a
    // conflict.
    std::vector<Case> cases{
        {CharacterId::TobrinOstrevan, 0, "character 1/0 -1", CharacterId::Undefined}, // held by the host
        // No such character: the request does not even read, and is dropped.
        {static_cast<CharacterId>(999), 0, "", CharacterId::Undefined},
        {static_cast<CharacterId>(-7), 1, "", CharacterId::Undefined},
        {CharacterId::IdrelleVantosk, 0, "", CharacterId::IdrelleVantosk},            // accepted
        {CharacterId::IdrelleVantosk, 1, "character 1/1 -1", CharacterId::Undefined}, // in its other slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.Character));
        ada.Events.clear();
        // The request goes around the guest's own staging, so the answer and the stored slot show
        // the host's checks alone.
        SendRaw(ada, SelectCharacter(c.Character, c.Slot));
        // Some rows expect no answer at all, so the test waits a fixed time instead of waiting for
        // an event.
        For(0.3);
        if (c.Answer.empty())
            EXPECT_TRUE(ada.Events.empty());
        else
            EXPECT_EQ(ada.Events, std::vector<std::string>{c.Answer});
        EXPECT_EQ(Record().Players[1].Characters[static_cast<std::size_t>(c.Slot)].Id, c.Stored);
    }

    // A slot the seat does not have is dropped, not used as an index.
    ada.Events.clear();
    SendRaw(ada, SelectCharacter(CharacterId::CaedmarDunmoral, 5));
    SendRaw(ada, SelectCharacterVariants(CharacterId::CaedmarDunmoral, -1, {0}));
    For(0.3);
    EXPECT_TRUE(ada.Events.empty());

    // Variants of a character the slot does not hold, or numbers its deck lacks, come back corrected.
    SendRaw(ada, SelectCharacterVariants(CharacterId::CaedmarDunmoral, 0, {0}));
    // Slot 0 still holds IdrelleVantosk from the table. The message before this names the wrong
    // character, while this one names the right character with numbers its deck lacks. Each is
    // answered with an empty selection.
    SendRaw(ada, SelectCharacterVariants(CharacterId::IdrelleVantosk, 0, {40, 41}));
    ASSERT_TRUE(Until([&] { return ada.Events.size() == 2; }));
    EXPECT_EQ(ada.Events, (std::vector<std::string>{"variants 1/0 0", "variants 1/0 0"}));
    EXPECT_TRUE(Record().Players[1].Characters[0].SelectedVariants.empty());
}

TEST_F(DirectLobby, AGuestTakesNoLobbyTrafficBeforeItHasJoined) {
    // A bare host that speaks out of turn: the transport only, no lobby behind it.
    InetDirectServer rogue;
    rogue.ListenAddress = QHostAddress::LocalHost;
    ASSERT_TRUE(rogue.StartHost(0, 0));
    std::string id;
    // The id of the connected client is needed to address anything to it, so the sends below must
    // wait until this callback has run.
    auto connected =
        rogue.OnInetPlayerConnected.Connect([&](const std::string& c, const std::string&) { id = c; });
    Guest& guest = AddGuest("Guest");
    guest.Game.MakeCurrent();
    guest.Staging->Connect("127.0.0.1", rogue.Port(), "", "Guest", false);
    ASSERT_TRUE(Until([&] {
        // Frame updates only the fixture's own Server, so this second host has to be driven from
        // inside the condition.
        rogue.Update(Now);
        return !id.empty();
    }));
    auto send = [&](const IPayload& payload) {
        rogue.SendMessageToClient(id, NetMessage(payload.Id(), 0, 0, payload.ToJson()));
    };
    // This message and the two after it are well formed but come before any join. If the guest
    // acted on one, a character, ready or start line would stand in Events ahead of the refusal.
    send(PlayerSelectedCharacter(CharacterId::TobrinOstrevan, 0, 0));
    ReadyToStart ready;
    ready.SetPlayerIdx(3);
    send(ready);
    zelk::StartGame start;
    send(start);
    // A record no lobby can use: three seats and no players in it.
    JoinSuccess hollow;
    // The record claims three seats while its player list is empty, so seat 0, which the guest is
    // told to take, does not exist in it.
    hollow.GameState.NumberOfPlayers = 3;
    hollow.SetPlayerIdx(0);
    send(hollow);
    ASSERT_TRUE(Until([&] {
        rogue.Update(Now);
        return !guest.Events.empty();
    }));
    // The bad record was sent last, so the refusal being the only line shows that the three
    // earlier messages were dropped. The missing "(still open)" shows that the guest had closed
    // the connection.
    EXPECT_EQ(guest.Events, std::vector<std::string>{"failed invalid_host"});
    EXPECT_EQ(guest.Game.Bridge(), nullptr);
}

TEST_F(DirectLobby, TheGuestDropsSeatsAndSlotsTheGameDoesNotHave) {
    Host(3);
    Guest& ada = AddGuest("Ada");
    ASSERT_TRUE(Join(ada, 0));
    ada.Events.clear();
    // What a host could send wrongly: the lobby's own sends are checked too, so go through the transport.
    for (const std::string& client : Server.AuthenticatedClients()) {
        auto send = [&](const IPayload& payload) {
            Server.SendMessageToClient(client, NetMessage(payload.Id(), 0, 0, payload.ToJson()));
        };
        // The arguments are character, slot, seat, so this names seat 7 in a game of three.
        send(PlayerSelectedCharacter(CharacterId::TobrinOstrevan, 0, 7));
        send(PlayerSelectedCharacter(CharacterId::TobrinOstrevan, 1, 0)); // three seats: one slot each
        send(PlayerSelectedCharacter(static_cast<CharacterId>(500), 0, 0));
        send(PlayerSelectedCharacterVariants(CharacterId::TobrinOstrevan, 0, {99}, 0));
        PlayerCanceledJoin left;
        left.SetPlayerIdx(-3);
        send(left);
        // The valid message goes last. Once its line arrives, the guest has already been through
        // the bad ones, and any it had accepted would stand before it. Slot 0 of seat 2 gives
        // "character 2/0 1".
        send(PlayerSelectedCharacter(CharacterId::IdrelleVantosk, 0, 2)); // this one fits
    }
    ASSERT_TRUE(Until([&] { return !ada.Events.empty(); }));
    For(0.2);
    EXPECT_EQ(ada.Events, std::vector<std::string>{"character 2/0 1"});
}

TEST_F(DirectLobby, TheHandOverClosesOutsidersAndALossInPlayReachesTheGame) {
    NetworkHostOptions options;
    options.Password = "moth";
    options.AllowSpectators = true;
    Host(3, options);
    ASSERT_EQ(Lobby->LocalUser_Join("Hostess", {}), 0);
    Guest& ada = AddGuest("Ada");
    ASSERT_TRUE(Join(ada, 1, "moth"));
    Guest& bo = AddGuest("Bo");
    ASSERT_TRUE(Join(bo, 2, "moth"));
    Guest& watcher = AddGuest("Watcher");
    // The spectator gives no password although the players' one is set, because the spectator
    // password was left at its default. This is also the last join before the start, which the
    // final check on Relayed depends on.
    Connect(watcher, "", true);
    ASSERT_TRUE(Until([&] { return watcher.Saw("spectating"); }));
    // Connected at the transport, never joined.
    InetDirectClient lurker;
    // The lurker is a bare transport client with no staging, so it reaches Authenticated without
    // ever asking the lobby for a seat. Frame does not know it, so each wait that needs it calls
    // its Update.
    lurker.ConnectToHost("127.0.0.1", Server.Port(), "Lurker");
    ASSERT_TRUE(Until([&] {
        lurker.Update(Now);
        return lurker.Status() == InetDirectClient::ClientStatus::Authenticated;
    }));
    std::vector<MessageId> lurkerHeard;
    // Listening begins before StartGame, so a start message or game record sent to the lurker
    // would be caught.
    auto heard =
        lurker.OnReceiveFromServer.Connect([&](const NetMessage& m) { lurkerHeard.push_back(m.Id); });

    ASSERT_TRUE(Lobby->StartGame(0));
    EXPECT_TRUE(Lobby->HandedOver());
    ASSERT_TRUE(Until([&] {
        lurker.Update(Now);
        return ada.Saw("start") && bo.Saw("start") && watcher.Saw("start") && !lurker.IsLive();
    }));
    EXPECT_TRUE(lurkerHeard.empty()) << "an outsider never hears the game";
    ASSERT_NE(ada.Game.Bridge(), nullptr);
    // A player's local index is the seat it was given in the lobby, while a spectator has no seat
    // and gets -1.
    EXPECT_EQ(ada.Game.CurrentLocalPlayerIdx, 1);
    EXPECT_EQ(watcher.Game.CurrentLocalPlayerIdx, -1);
    // Every slot was filled at the hand-over and the guests hold the host's record.
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(ada.Game.GameState().Players[static_cast<std::size_t>(seat)].Characters[0].Id,
                  Record().Players[static_cast<std::size_t>(seat)].Characters[0].Id);

    // The lobby takes nothing more; Bo's loss becomes the game's.
    std::vector<int> lost;
    HostGame.Bridge()->ReleaseForPlay(); // as the play screen does when it starts
    HostGame.Bridge()->AddObserver([&](const IPayload& payload) {
        if (payload.Id() == MessageId::PlayerDisconnected)
            lost.push_back(payload.PlayerIdx());
    });
    // Bo's transport is cut directly, without going through the staging, as a lost connection
    // would be. The host must then report it through the bridge with Bo's seat, 2.
    bo.Transport.Disconnect();
    ASSERT_TRUE(Until([&] { return !lost.empty(); }));
    EXPECT_EQ(lost, std::vector<int>{2});
    // The last message the lobby heard is still the watcher's join, so Bo's disconnection went to
    // the game and not to the lobby.
    EXPECT_EQ(Relayed.back(), MessageId::SpectatorJoinedGame) << "the lobby heard nothing after the start";
}

TEST_F(DirectLobby, APortHeldByAnotherProgramFailsHosting) {
    QTcpServer squatter;
    // The system picks the port and the squatter keeps it, so the clash is certain without relying
    // on a fixed number. Host() cannot be used here, because it replaces the port with 0 and
    // asserts that hosting succeeds.
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
    SetupOptions setup;
    setup.GameType = GameType::Direct;
    setup.NumberOfPlayers = 2;
    HostGame.InitializeGameState(setup);
    Lobby->SetGameState(&HostGame.GameState());
    NetworkHostOptions options;
    options.HostedGamePort = squatter.serverPort();
    EXPECT_FALSE(Lobby->StartHosting(options));
    EXPECT_EQ(Lobby->LastError(), "AddressInUse");
    EXPECT_FALSE(Lobby->IsHosting());
}

TEST_F(DirectLobby, ALanGameWhoseDiscoveryPortIsHeldIsNotHosted) {
    QUdpSocket squatter; // holds the port without sharing it
    ASSERT_TRUE(squatter.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    // Only the discovery port is taken; the game port below is left for the system to choose. The
    // failure can therefore come from discovery alone.
    Discovery.ServerPort = squatter.localPort();
    SetupOptions setup;
    setup.GameType = GameType::Lan;
    setup.NumberOfPlayers = 2;
    HostGame.InitializeGameState(setup);
    Lobby->SetGameState(&HostGame.GameState());
    NetworkHostOptions options;
    options.HostedGamePort = 0;
    EXPECT_FALSE(Lobby->StartHosting(options));
    EXPECT_EQ(Lobby->LastError(), "DiscoveryUnavailable");
    // A LAN game that cannot be discovered must not leave the game server listening either.
    EXPECT_FALSE(Server.IsListening());
}

TEST_F(DirectLobby, ALanGameAdvertisesItsSeatsAndCharacters) {
    SetupOptions setup;
    setup.GameType = GameType::Lan;
    setup.NumberOfPlayers = 2;
    HostGame.InitializeGameState(setup);
    Lobby->SetGameState(&HostGame.GameState());
    Discovery.ServerPort = 0; // any free port: nobody searches here
    NetworkHostOptions options;
    options.HostedGameName = "Lanterns";
    options.HostedGamePort = 0;
    ASSERT_TRUE(Lobby->StartHosting(options));
    ASSERT_EQ(Lobby->LocalUser_Join("Hostess", {}), 0);
    ZELKServerAdvertisementInfo info;
    // The advertisement is read back from its JSON, so the values below are what a searching
    // device would decode. An empty result from FromJson means that it read without error.
    ASSERT_TRUE(FromJson(Discovery.Advertisement().Payload, info).Empty());
    EXPECT_EQ(info.CurrentPlayers, 1) << "the host's own seat counts";
    // Two seats of two slots give four entries, although no character has been chosen yet.
    EXPECT_EQ(info.CharacterIds.size(), 4U);
    EXPECT_EQ(Discovery.Advertisement().GameName, "Lanterns");
    EXPECT_EQ(Discovery.Advertisement().GameId.size(), 36U);
    Lobby->StopHosting(true);
    EXPECT_FALSE(Discovery.IsAdvertising());
}

TEST(LobbyRules, RecordsFromPeersAreCheckedBeforeUse) {
    GameState game;
    game.BookId = BookId::Amberfall;
    game.NumberOfPlayers = 2;
    // The starting record is the smallest consistent one for two players: two seats with two slots
    // each. Every step below breaks one thing and repairs it before the next, so each refusal has
    // a single cause.
    game.Players.resize(2);
    for (Player& player : game.Players)
        player.Characters.resize(2);
    EXPECT_TRUE(LobbyRules::ValidLobbyRecord(game));
    game.Players[1].Characters[1].SelectedVariants = {99};
    EXPECT_FALSE(LobbyRules::ValidLobbyRecord(game)) << "a variant the deck lacks";
    game.Players[1].Characters[1].SelectedVariants.clear();
    game.Players[1].Characters.pop_back();
    EXPECT_FALSE(LobbyRules::ValidLobbyRecord(game)) << "a seat short of a slot";
    game.Players[1].Characters.resize(2);
    game.NumberOfPlayers = 3;
    EXPECT_FALSE(LobbyRules::ValidLobbyRecord(game)) << "more seats than players";

    // The host's rule conflicts on exact ids only; the pickers' also on related forms.
    game.NumberOfPlayers = 2;
    game.Players[0].Characters[0].Id = CharacterId::TobrinOstrevan;
    // The last two arguments are seat and slot. TobrinOstrevan sits in seat 0, slot 0, so seat 1
    // is refused while the same slot may choose him again.
    EXPECT_FALSE(LobbyRules::IsCharacterAvailableForPlayer(game, CharacterId::TobrinOstrevan, 1, 0));
    EXPECT_TRUE(LobbyRules::IsCharacterAvailableForPlayer(game, CharacterId::TobrinOstrevan, 0, 0))
        << "its own slot";
    // Undefined empties a slot, so it cannot conflict with another seat. Random below is likewise
    // free to every picker, as it names no particular character.
    EXPECT_TRUE(LobbyRules::IsCharacterAvailableForPlayer(game, CharacterId::Undefined, 1, 0));
    EXPECT_FALSE(lobby::IsCharacterFreeForPicker(game, CharacterId::TobrinOstrevan, 1, 1));
    EXPECT_TRUE(lobby::IsCharacterFreeForPicker(game, CharacterId::Random, 1, 1));
}

} // namespace
} // namespace zelk

// The online lobby's two stagings against a real zelk-service: a host and guests, each with its
// own session and client in this process, gather, choose, get ready and start; refusals, forged
// choices, a cancelled game and an unreachable service each end in their report. Every wait is
// bounded.
#include "base/log.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "net/online_services.h"
#include "net/relay_bridge.h"
#include "online_fixture.h"
#include "session/session.h"
#include "ui/lobby/online_guest_staging.h"
#include "ui/lobby/online_host_staging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace zelk {
namespace {

// One device with a session of its own; every call on its staging runs with its session current.
struct Peer {
    // The newest peer's session is left current, so after building a host, Ivo and Jun it is
    // Jun's. A test therefore makes the right session current before it calls a staging directly.
    explicit Peer(const ServiceSettings& service) : Link(service) { Play.MakeCurrent(); }
    // Leaves this session current, so after a run over several peers the last one in the list is
    // the current one.
    void Frame() {
        Play.MakeCurrent();
        Play.Update();
    }
    Device Link;
    Session Play;
};

// A host's device with its staging and a record of the signals it raised. The maps are keyed by
// seat and keep the latest value, so a second guest in a seat replaces the first one's name.
struct HostPeer : Peer {
    HostPeer(const ServiceSettings& service, int seats) : Peer(service) {
        SetupOptions setup;
        setup.GameType = GameType::Online;
        setup.NumberOfPlayers = seats;
        // The base constructor has already made this session current. The state is built for the
        // wanted number of seats before the staging is handed it.
        Play.InitializeGameState(setup);
        Staging.Initialize(Link.Server.get());
        Staging.SetGameState(Play.GameState());
        Events.push_back(Staging.GameCreated.Connect([this](const std::string& id, int) { GameId = id; }));
        Events.push_back(
            Staging.GameCanceled.Connect([this](const std::string& why) { Canceled.push_back(why); }));
        Events.push_back(Staging.PlayerJoinedGame.Connect(
            [this](int seat, const std::string& name, const std::vector<bool>&) { Joined[seat] = name; }));
        Events.push_back(Staging.PlayerCanceledJoin.Connect(
            [this](int seat, const std::string& name) { Left[seat] = name; }));
        // Readiness is one flag for each seat that both signals write, so it shows the latest word
        // and not how often it changed.
        Events.push_back(Staging.PlayerReadyToStart.Connect([this](int seat) { Ready[seat] = true; }));
        Events.push_back(
            Staging.PlayerCanceledReadyToStart.Connect([this](int seat) { Ready[seat] = false; }));
    }
    void Create(const OnlineGameOptions& options, const std::string& name) {
        Play.MakeCurrent();
        Staging.CreateGame(options, name, std::vector<bool>(17, true));
    }
    OnlineHostStaging Staging;
    std::vector<Connection> Events;
    std::string GameId;
    std::vector<std::string> Canceled;
    std::map<int, std::string> Joined, Left;
    std::map<int, bool> Ready;
};

// A guest's device. Unlike the host it builds no game state of its own here; Seat stays -1 until
// JoinedGame is raised, which is how the tests tell a completed join from a pending one.
struct GuestPeer : Peer {
    explicit GuestPeer(const ServiceSettings& service) : Peer(service) {
        Staging.Initialize(Link.Server.get());
        Events.push_back(Staging.JoinedGame.Connect([this](int seat, const GameState&) { Seat = seat; }));
        Events.push_back(Staging.JoinedAsSpectator.Connect([this](const GameState&) { Spectating = true; }));
        Events.push_back(
            Staging.ConnectFailed.Connect([this](const std::string& why) { Failed.push_back(why); }));
        Events.push_back(
            Staging.GameCanceled.Connect([this](const std::string& why) { Canceled.push_back(why); }));
        // Counted and not just flagged, so that a test can ask for exactly one start.
        Events.push_back(Staging.StartGame.Connect([this] { ++Started; }));
        Events.push_back(Staging.RemotePlayerReadyToStart.Connect([this](int seat) { Ready[seat] = true; }));
        Events.push_back(Staging.RemotePlayerJoinedGame.Connect(
            [this](int seat, const std::string& name) { Names[seat] = name; }));
        Events.push_back(
            Staging.RemotePlayerSelectedCharacter.Connect([this](int seat, int slot, CharacterId id) {
                Chosen[{seat, slot}] = id;
            }));
    }
    void Join(const std::string& id, const std::string& password, const std::string& name,
              bool spectator = false) {
        Play.MakeCurrent();
        Staging.Connect(id, password, name, spectator);
    }
    // Reads this guest's own session whichever one is current. The tests ask only after the guest
    // has its seat, since seat and slot index the state directly.
    CharacterId At(int seat, int slot) {
        return Play.GameState()
            .Players[static_cast<std::size_t>(seat)]
            .Characters[static_cast<std::size_t>(slot)]
            .Id;
    }
    OnlineGuestStaging Staging;
    std::vector<Connection> Events;
    int Seat = -1;
    bool Spectating = false;
    int Started = 0;
    std::vector<std::string> Failed, Canceled;
    std::map<int, bool> Ready;
    std::map<int, std::string> Names;
    std::map<std::pair<int, int>, CharacterId> Chosen;
};

class OnlineLobbyTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running. Every test gets a fresh service
        // with an empty data folder, so the users are added anew each time.
        ASSERT_NE(service.Port, 0) << "zelk-service did not start";
        // Each passphrase is the user name followed by "'s passphrase"; LogIn builds it the same
        // way, so the two have to change together.
        service.AddUser("hana", "hana's passphrase");
        service.AddUser("ivo", "ivo's passphrase");
        service.AddUser("jun", "jun's passphrase");
        service.AddUser("kai", "kai's passphrase");
    }
    // Logs every peer in and runs until `done`, each peer's frame in turn.
    bool Run(const std::vector<Peer*>& peers, const std::function<bool()>& done, int milliseconds = 20000) {
        // Only the listed peers get link updates and session frames. Leaving a peer out makes it
        // stand still while the others go on, which a test below uses for a busy host.
        std::vector<GameServer*> servers;
        servers.reserve(peers.size());
        for (Peer* peer : peers)
            servers.push_back(peer->Link.Server.get());
        return Pump(done, servers, milliseconds, [&] {
            for (Peer* peer : peers)
                peer->Frame();
        });
    }
    // Logs each peer in as the user in the same place of `users`, one after the other.
    testing::AssertionResult LogIn(const std::vector<Peer*>& peers, const std::vector<std::string>& users) {
        for (std::size_t i = 0; i < peers.size(); ++i) {
            Device& link = peers[i]->Link;
            // Waiting for a count of exactly one means a peer can be logged in through here only
            // once. `users` needs an entry for every peer, or `at` throws.
            link.Server->Login(users.at(i), users.at(i) + "'s passphrase");
            if (!link.PumpUntil([&] { return link.LoggedIn == 1; }, 20000))
                return testing::AssertionFailure() << users.at(i) << " was not logged in";
        }
        return testing::AssertionSuccess();
    }
    // Has `host` create its game and runs every peer until the service has given the game its id.
    bool Open(const std::vector<Peer*>& peers, HostPeer& host, const OnlineGameOptions& options,
              const std::string& name) {
        // The host has to be among `peers`, or its link gets no updates and the id never arrives.
        // GameId has to be empty beforehand, or the wait ends at once.
        host.Create(options, name);
        return Run(peers, [&] { return !host.GameId.empty(); });
    }
    Service service;
};

TEST_F(OnlineLobbyTest, GuestsGatherChooseGetReadyAndStartWithTheHostsRecord) {
    HostPeer host(service.Settings(), 3);
    GuestPeer ivo(service.Settings()), jun(service.Settings());
    std::vector<Peer*> all{&host, &ivo, &jun};
    ASSERT_TRUE(LogIn(all, {"hana", "ivo", "jun"}));

    OnlineGameOptions options;
    options.PrivateGame = true;
    options.Password = "lantern";
    ASSERT_TRUE(Open(all, host, options, "Hana"));
    EXPECT_EQ(host.GameId.size(), 6u);
    EXPECT_EQ(host.Staging.LocalPlayerIdx(), 0);

    // Ivo joins without a name; the host picks a character and gets ready before Jun arrives.
    ivo.Join(host.GameId, "lantern", "");
    // Guest and host learn of the join separately, so both are waited for. The host's side is
    // tested by the presence of the entry, because the name itself is empty here.
    ASSERT_TRUE(Run(all, [&] { return ivo.Seat == 1 && host.Joined.count(1); }));
    EXPECT_EQ(host.Joined[1], "");
    EXPECT_EQ(host.Staging.PlayerName(1), "Player-2");
    EXPECT_EQ(ivo.Names[0], "Hana"); // the service announces the host to a newcomer
    host.Play.MakeCurrent();
    // The choice is written into the session's state first and then announced through the staging;
    // the other announced choices in these tests keep the same order.
    host.Play.GameState().Players[0].Characters[0].Id = CharacterId::IdrelleVantosk;
    ASSERT_TRUE(host.Staging.SelectCharacter(0, CharacterId::IdrelleVantosk));
    host.Staging.ReadyToStart();
    ASSERT_TRUE(Run(all, [&] { return ivo.At(0, 0) == CharacterId::IdrelleVantosk && ivo.Ready[0]; }));

    // The two halves put together are the same id again, so Jun joins the same game as Ivo.
    jun.Join(host.GameId.substr(0, 3) + std::string(host.GameId.substr(3)), "lantern", "Jun");
    ASSERT_TRUE(Run(all, [&] { return jun.Seat == 2 && ivo.Names.count(2); }));
    // The newcomer sees the host's choice and readiness.
    ASSERT_TRUE(Run(all, [&] { return jun.Ready[0]; }));
    EXPECT_EQ(jun.At(0, 0), CharacterId::IdrelleVantosk);

    // Ivo asks for the host's character: the host corrects him, nothing changes anywhere.
    ivo.Play.MakeCurrent();
    EXPECT_FALSE(ivo.Staging.SelectCharacter(0, CharacterId::IdrelleVantosk)); // refused on the spot
    // The staging refused the choice locally and sent nothing useful to test, so the same request
    // is put on the bridge directly to reach the host's own check.
    ivo.Play.Bridge()->BroadcastMessage(std::make_shared<SelectCharacter>(CharacterId::IdrelleVantosk, 0));
    // Forged requests: a slot the seat lacks, a character that is no deck, variants outside the deck.
    ivo.Play.Bridge()->BroadcastMessage(std::make_shared<SelectCharacter>(CharacterId::Grumbold, 1));
    ivo.Play.Bridge()->BroadcastMessage(std::make_shared<SelectCharacter>(static_cast<CharacterId>(99), 0));
    ivo.Play.Bridge()->BroadcastMessage(
        std::make_shared<SelectCharacterVariants>(CharacterId::Undefined, 0, std::vector<int>{42}));
    // Then a sound choice.
    ivo.Play.GameState().Players[1].Characters[0].Id = CharacterId::Grumbold;
    // Sent last on the same bridge, this choice also marks the end of the refused requests: once
    // it has arrived, the checks below can show that the earlier ones changed nothing.
    ASSERT_TRUE(ivo.Staging.SelectCharacter(0, CharacterId::Grumbold));
    ASSERT_TRUE(Run(all, [&] {
        return host.Play.GameState().Players[1].Characters[0].Id == CharacterId::Grumbold &&
               jun.At(1, 0) == CharacterId::Grumbold;
    }));
    EXPECT_EQ(host.Play.GameState().Players[0].Characters[0].Id, CharacterId::IdrelleVantosk);
    // The variant request named 42, so an empty list shows that it was not taken over.
    EXPECT_TRUE(host.Play.GameState().Players[1].Characters[0].SelectedVariants.empty());
    EXPECT_EQ(jun.At(0, 0), CharacterId::IdrelleVantosk);
    ASSERT_NE(host.Staging.Advertisement(), nullptr);
    // The count includes the host. The character list has one entry for each of the three seats,
    // in seat order, with Undefined for Jun, who has not chosen.
    EXPECT_EQ(host.Staging.Advertisement()->CurrentPlayers, 3);
    EXPECT_EQ(host.Staging.Advertisement()->CharacterIds,
              (std::vector<CharacterId>{CharacterId::IdrelleVantosk, CharacterId::Grumbold,
                                        CharacterId::Undefined}));

    ivo.Play.MakeCurrent();
    ivo.Staging.ReadyToStart();
    jun.Play.MakeCurrent();
    jun.Staging.ReadyToStart();
    // Readiness has to reach the host from both guests and each guest from the other, hence four
    // flags.
    ASSERT_TRUE(Run(all, [&] { return host.Ready[1] && host.Ready[2] && jun.Ready[1] && ivo.Ready[2]; }));

    host.Play.MakeCurrent();
    // Jun is ready but still has no character, so the start itself has to fill seat 2.
    host.Staging.StartGame();
    ASSERT_TRUE(Run(all, [&] { return ivo.Started == 1 && jun.Started == 1; }));
    EXPECT_EQ(ivo.Play.CurrentLocalPlayerIdx, 1);
    EXPECT_EQ(jun.Play.CurrentLocalPlayerIdx, 2);
    // Each guest is compared with the host seat by seat. The test against Undefined matters for
    // seat 2, where two equally empty slots would otherwise pass as a match.
    for (GuestPeer* guest : {&ivo, &jun})
        for (int seat = 0; seat < 3; ++seat) {
            EXPECT_NE(guest->At(seat, 0), CharacterId::Undefined);
            EXPECT_EQ(guest->At(seat, 0),
                      host.Play.GameState().Players[static_cast<std::size_t>(seat)].Characters[0].Id);
        }
    EXPECT_EQ(ivo.Play.GameState().Seed, host.Play.GameState().Seed);
    // The game was opened with a password, but the record a guest holds must not carry it.
    EXPECT_TRUE(ivo.Play.GameState().Password.Value.empty());
}

TEST_F(OnlineLobbyTest, WhatTheOthersSayBeforeANewcomersRecordIsAppliedAfterIt) {
    HostPeer host(service.Settings(), 3);
    GuestPeer ivo(service.Settings()), jun(service.Settings());
    std::vector<Peer*> all{&host, &ivo, &jun};
    ASSERT_TRUE(LogIn(all, {"hana", "ivo", "jun"}));
    ASSERT_TRUE(Open(all, host, OnlineGameOptions{}, ""));
    ivo.Join(host.GameId, "", "Ivo");
    ASSERT_TRUE(Run(all, [&] { return ivo.Seat == 1 && host.Joined.count(1); }));

    std::vector<std::string> warnings;
    // Collects every line above plain information, to show that messages arriving early are not
    // reported as errors.
    const int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info)
            warnings.push_back(line);
    });
    // The service seats Jun, but the host is busy and has not heard of it yet: meanwhile the host
    // and Ivo choose, and Ivo gets ready. All of it reaches Jun ahead of the host's record.
    jun.Join(host.GameId, "", "Jun");
    // The host is left out of this run, so its session handles nothing. The staging's own index is
    // asked because the service has already given the seat, while Seat waits for the host's
    // record.
    ASSERT_TRUE(Run({&ivo, &jun}, [&] { return jun.Staging.LocalPlayerIdx() == 2; }));
    host.Play.MakeCurrent();
    host.Play.GameState().Players[0].Characters[0].Id = CharacterId::IdrelleVantosk;
    ASSERT_TRUE(host.Staging.SelectCharacter(0, CharacterId::IdrelleVantosk));
    ivo.Play.MakeCurrent();
    ivo.Play.GameState().Players[1].Characters[0].Id = CharacterId::Grumbold;
    ASSERT_TRUE(ivo.Staging.SelectCharacter(0, CharacterId::Grumbold));
    ivo.Staging.ReadyToStart();
    const auto idle = [] { return false; };
    // The condition never holds, so this simply runs for 500 ms and gives the early messages time
    // to reach Jun. Seat is still -1 afterwards because the join is not complete without the host.
    Run({&ivo, &jun}, idle, 500);
    EXPECT_EQ(jun.Seat, -1);

    // With the host running again its record reaches Jun. The seat is tested first, so Jun's state
    // is read only once it is there.
    ASSERT_TRUE(
        Run(all, [&] { return jun.Seat == 2 && host.Ready[1] && jun.At(1, 0) == CharacterId::Grumbold; }));
    // A little more time lets a late message undo something or raise a warning before the results
    // are checked.
    Run(all, idle, 300);
    // The listener writes to the local list, so it is removed before that list goes out of scope.
    Log::RemoveListener(listener);
    EXPECT_EQ(jun.At(0, 0), CharacterId::IdrelleVantosk);
    EXPECT_TRUE(jun.Ready[1]); // the host had not heard Ivo's readiness when it sent the record
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST_F(OnlineLobbyTest, TheStartFillsAGuestsOpenSlotsWithCharactersItsDevicePermits) {
    HostPeer host(service.Settings(), 2);
    GuestPeer ivo(service.Settings());
    std::vector<Peer*> all{&host, &ivo};
    ASSERT_TRUE(LogIn(all, {"hana", "ivo"}));
    ASSERT_TRUE(Open(all, host, OnlineGameOptions{}, ""));
    // Everything is forbidden except two characters, and this is set before joining so that it is
    // in place when Ivo takes the seat.
    ivo.Staging.CharacterPermissions.assign(17, false);
    ivo.Staging.CharacterPermissions[ToInt(CharacterId::Azurak)] = true;
    ivo.Staging.CharacterPermissions[ToInt(CharacterId::Grumbold)] = true;
    ivo.Join(host.GameId, "", "Ivo");
    ASSERT_TRUE(Run(all, [&] { return ivo.Seat == 1 && host.Joined.count(1); }));

    host.Play.MakeCurrent();
    // In a game for two each seat has two slots. The host fills its own pair directly in the state
    // and Ivo's pair stays open.
    host.Play.GameState().Players[0].Characters[0].Id = CharacterId::TobrinOstrevan;
    host.Play.GameState().Players[0].Characters[1].Id = CharacterId::Ilvaro;
    host.Staging.StartGame();
    ASSERT_TRUE(Run(all, [&] { return ivo.Started == 1; }));
    // Two open slots and two permitted characters leave one possible result, each character once.
    // Which slot gets which is not fixed, so the pair is sorted before it is compared.
    std::vector<CharacterId> dealt{ivo.At(1, 0), ivo.At(1, 1)};
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, (std::vector<CharacterId>{CharacterId::Grumbold, CharacterId::Azurak}));
}

TEST_F(OnlineLobbyTest, LeavingCancelingAndRefusalsEachEndInTheirReport) {
    HostPeer host(service.Settings(), 2);
    GuestPeer ivo(service.Settings()), jun(service.Settings());
    std::vector<Peer*> all{&host, &ivo, &jun};
    ASSERT_TRUE(LogIn(all, {"hana", "ivo", "jun"}));
    OnlineGameOptions options;
    options.Password = "lantern";
    ASSERT_TRUE(Open(all, host, options, "Hana"));

    // A wrong password is refused by the service and leaves the guest idle.
    jun.Join(host.GameId, "wrong", "Jun");
    // The refusal has to leave the only guest seat free; Ivo takes seat 1 right after it.
    ASSERT_TRUE(Run(all, [&] { return !jun.Failed.empty(); }));
    EXPECT_EQ(jun.Failed, std::vector<std::string>{"bad_auth"});
    EXPECT_FALSE(jun.Staging.IsConnecting());

    // A guest who leaves the lobby frees the seat under its remembered name.
    ivo.Join(host.GameId, "lantern", "");
    ASSERT_TRUE(Run(all, [&] { return ivo.Seat == 1; }));
    ivo.Play.MakeCurrent();
    ivo.Staging.CancelConnect();
    // The presence of the entry is the signal that the host heard of the leaving; afterwards the
    // host alone is counted.
    ASSERT_TRUE(Run(all, [&] { return host.Left.count(1); }));
    EXPECT_EQ(host.Left[1], "Player-2");
    EXPECT_EQ(host.Staging.CurrentPlayerCount(), 1);

    // Jun takes the seat; then the host leaves: the guest hears the cancel and closes its link.
    jun.Failed.clear();
    jun.Join(host.GameId, "lantern", "Jun");
    ASSERT_TRUE(Run(all, [&] { return jun.Seat == 1; }));
    host.Play.MakeCurrent();
    host.Staging.Shutdown(true);
    ASSERT_TRUE(Run(all, [&] { return !jun.Canceled.empty(); }));
    EXPECT_EQ(jun.Canceled, std::vector<std::string>{"host_left"});
    EXPECT_FALSE(jun.Staging.IsConnected());
    // The staging gives up the game at once, but the link closes over further frames, so its
    // status is waited for separately.
    ASSERT_TRUE(Run(
        all, [&] { return jun.Link.Server->LinkStatus() == GameServer::ConnectionStatus::Disconnected; }));
    EXPECT_TRUE(jun.Failed.empty());
}

TEST_F(OnlineLobbyTest, APublicGameSendsNoPasswordAndANamelessPrivateOneStaysUnlisted) {
    HostPeer open(service.Settings(), 2), hidden(service.Settings(), 2);
    GuestPeer ivo(service.Settings());
    std::vector<Peer*> all{&open, &hidden, &ivo};
    ASSERT_TRUE(LogIn(all, {"hana", "kai", "ivo"}));

    OnlineGameOptions options;
    // The password is set on purpose although the game is public; the join without one at the end
    // shows that it was not applied.
    options.PrivateGame = false;
    options.Password = "left over from a private game";
    open.Create(options, "");
    OnlineGameOptions nameless;
    nameless.PrivateGame = true;
    hidden.Create(nameless, "");
    ASSERT_TRUE(Run(all, [&] { return !open.GameId.empty() && !hidden.GameId.empty(); }));

    // The search goes through Ivo's client, so it can start only after his login.
    InternetDiscovery discovery(*ivo.Link.Server);
    std::vector<std::string> listed;
    Connection heard =
        discovery.OnServerInformation.Connect([&](const std::vector<InternetAdvertiseMessage>& games) {
            // Each answer replaces the list and adds an empty string as an end mark. An answer
            // without games thus still leaves one entry and ends the wait, and one with the public
            // game gives its id followed by the mark.
            listed.clear();
            for (const auto& game : games)
                listed.push_back(game.game_id);
            listed.emplace_back("");
        });
    discovery.DiscoverServers("", std::nullopt, 0, 0);
    ASSERT_TRUE(Run(all, [&] {
        // Run knows nothing of the discovery, so the condition, which is evaluated once a round,
        // also moves it on by a fixed step.
        discovery.Update(0.016);
        return !listed.empty();
    }));
    // Equality with the whole list also shows that the nameless private game is absent, though it
    // was open before the search began.
    EXPECT_EQ(listed, (std::vector<std::string>{open.GameId, ""}));
    discovery.StopDiscovery();

    // The public game takes a guest without the password its host once typed.
    ivo.Join(open.GameId, "", "Ivo");
    ASSERT_TRUE(Run(all, [&] { return ivo.Seat == 1; }));
}

TEST(OnlineLobbyOfflineTest, AnUnreachableServiceIsReportedOnceToHostAndGuest) {
    ServiceSettings nowhere;
    // Nothing is expected to listen on this port, so no service is started and the test needs no
    // fixture.
    nowhere.ServiceUrl = "https://127.0.0.1:1";
    nowhere.AccountUrl = "https://127.0.0.1:1/account/";
    HostPeer host(nowhere, 2);
    GuestPeer guest(nowhere);
    host.Create(OnlineGameOptions{}, "Hana");
    guest.Join("ABCDEF", "", "Ivo");
    std::vector<GameServer*> servers{host.Link.Server.get(), guest.Link.Server.get()};
    auto frame = [&] {
        host.Frame();
        guest.Frame();
    };
    ASSERT_TRUE(Pump([&] { return !host.Canceled.empty() && !guest.Failed.empty(); }, servers, 20000, frame));
    // Runs on for half a second after both reports, so that a repeated one would show up; the
    // lists are then compared with exactly one entry.
    Pump([] { return false; }, servers, 500, frame);
    EXPECT_EQ(host.Canceled, std::vector<std::string>{"connect_failed"});
    EXPECT_EQ(guest.Failed, std::vector<std::string>{"connect_failed"});
    EXPECT_FALSE(guest.Staging.IsConnecting());
}

} // namespace
} // namespace zelk

// The clients, processes and timers of these tests need a Qt application object, so it is made
// before any test runs and lives until the last one has ended.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The direct host and join screens in the game's window, on the stepped clock, against guests and
// hosts over loopback sockets; and their pictures at the three sizes when ZELK_SCREENSHOT_DIR names
// a folder.
#include "../screens/menu_fixture.h"
#include "picture_samples.h"

#include "app/asset_bundle_wrangler.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "net/inet_direct_client.h"
#include "net/inet_direct_server.h"
#include "net/lan_messages.h"
#include "platform/game_clock.h"
#include "session/bridge.h"
#include "session/session.h"
#include "ui/lobby/direct_host_screen.h"
#include "ui/lobby/direct_join_screen.h"
#include "ui/lobby/lan_games_panel.h"
#include "ui/lobby/lobby_scenes.h"
#include "ui/lobby/server_staging.h"

#include <QtCore/QDir>
#include <QtCore/QThreadPool>
#include <QtGui/QImage>
#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace zelk {
namespace {

using GameScreen::Id;

// A port nobody listens on right now.
int FreePort() {
    // Port 0 lets the system choose. The probe closes when it goes out of scope, which leaves the
    // port free for the caller to listen on.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Drives the real screens in a window while the test plays the other side of the connection: a
// guest transport for the host screen, or a whole lobby run through Pump for the join screen.
// Everything advances on the stepped clock, so nothing arrives unless Until or Run moves it on.
// The game record lives in the current session, which the screens and the tests both look at.
class LobbyWindow : public MenuWindow {
protected:
    void SetUp() override {
        MenuWindow::SetUp();
        RegisterLobbyScenes(); // in place of the stand-ins
        Manager->LoadPortraits(AssetsFolder() + "/AssetBundles/portraits.rcc");
        Art = std::make_unique<AssetBundleWrangler>(AssetsFolder() + "/AssetBundles");
    }
    void TearDown() override {
        // Pictures still decoding read from the bundles: let them finish before the bundles go.
        QThreadPool::globalInstance()->waitForDone();
        // The test's guest goes while the window still exists; the bundles go after the window,
        // whose pictures read from them.
        Guest.reset();
        MenuWindow::TearDown();
        Art.reset();
        // Not every test has a session left at this point, so the pointer is checked. Cleaning up
        // keeps one test's game out of the next.
        if (Session* session = Session::Instance())
            session->Cleanup();
    }

    // CreateSession also makes the new session the current one, so the record filled in here is
    // the one that the host screen works on.
    void NewGame(GameType type, int players) {
        Session* session = Manager->CreateSession();
        SetupOptions setup;
        setup.GameType = type;
        setup.NumberOfPlayers = players;
        setup.BookId = BookId::Coldlantern;
        session->InitializeGameState(setup);
    }

    // Looked up anew on each call, because Open replaces the screen. The result is null when
    // another screen is showing.
    StagingOnlineDirectScreen* Host() const { return Screen()->findChild<StagingOnlineDirectScreen*>(); }
    JoinInternetDirectGame* Join() const { return Screen()->findChild<JoinInternetDirectGame*>(); }

    // Opens the host screen on a form that can host on a free port.
    void OpenHost(int players, QSize size = {1920, 1080}) {
        // The session and the options come before Open: the screen takes its game from the one and
        // its form's first values from the other.
        NewGame(GameType::Direct, players);
        Manager->GetOptions().NetworkHostOptions.HostedGameName = "Lanterns at Dusk";
        Manager->GetOptions().NetworkHostOptions.PlayerName = "Hostess";
        Manager->GetOptions().NetworkHostOptions.HostedGamePort = Port;
        Open(Id::StagingOnlineDirect, size);
        ASSERT_NE(Host(), nullptr);
    }

    // Steps the clock, and the test's own guest transport with it, until `done` or 5 s.
    bool Until(const std::function<bool()>& done) {
        // 300 steps of 0.016 make 4.8 s of the stepped clock. In each step the window runs first,
        // then the test's own lobby, then its guest, so an answer sent late in one step is seen by
        // the window in the next.
        for (int i = 0; i < 300; ++i) {
            if (done())
                return true;
            Run(0.016);
            if (Pump)
                Pump();
            if (Guest)
                Guest->Update(GameClock::Instance().Now());
        }
        // Asked once more, since the last step may have brought what was awaited.
        return done();
    }

    // A guest written by the test: joins the host at `Port` and says what it is told.
    bool JoinGuest(const std::string& name) {
        Guest = std::make_unique<InetDirectClient>();
        Guest->Update(GameClock::Instance().Now()); // its clock starts now
        // Connected before ConnectToHost, so that no message can arrive unheard.
        received =
            Guest->OnReceiveFromServer.Connect([this](const NetMessage& m) { GuestHeard.push_back(m.Id); });
        Guest->ConnectToHost("127.0.0.1", Port, name);
        // Joining has two stages. The transport must first be authenticated; after that the guest
        // sends its Join message, and the host answers with JoinSuccess once it has given out a
        // seat.
        if (!Until([&] { return Guest->Status() == InetDirectClient::ClientStatus::Authenticated; }))
            return false;
        // The namespace is needed here: inside this class plain Join means the member function
        // that finds the join screen.
        zelk::Join join;
        join.Name = name;
        Say(join);
        return Until(
            [&] { return std::count(GuestHeard.begin(), GuestHeard.end(), MessageId::JoinSuccess) > 0; });
    }
    // Sends in the guest's name, so JoinGuest must have made the transport first.
    void Say(const IPayload& payload) {
        Guest->SendMessage(NetMessage(payload.Id(), 0, 0, payload.ToJson()));
    }

    void Shoot(const QString& name) {
        // Without a folder no picture is taken and the clock does not move, so a test must not
        // count on Shoot to let time pass.
        if (Folder.isEmpty())
            return;
        // Gives fades and dialogs time to finish, so that the picture shows the screen at rest.
        Run(0.6);
        QImage picture = Window->grabWindow();
        QDir().mkpath(Folder);
        // The size is part of the name, for example lobby-host-form-1024x768.png, so the rounds of
        // the picture test do not overwrite each other.
        QString file = QDir(Folder).filePath(
            QStringLiteral("lobby-%1-%2x%3.png").arg(name).arg(Window->width()).arg(Window->height()));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    }

    // The test framework builds a new fixture for each test, so each starts with a port of its
    // own.
    int Port = FreePort();
    std::function<void()> Pump; // a lobby of the test's own, run with the clock
    std::unique_ptr<AssetBundleWrangler> Art;
    std::unique_ptr<InetDirectClient> Guest;
    // The kinds of message the guest was sent, in order of arrival. Tests wait on it by counting.
    std::vector<MessageId> GuestHeard;
    Connection received;
    QString Folder = qEnvironmentVariable("ZELK_SCREENSHOT_DIR");
};

TEST_F(LobbyWindow, TheHostFormEnablesHostingOnlyForUsableValues) {
    OpenHost(2);
    StagingOnlineDirectScreen& host = *Host();
    struct Case {
        QString Game, Player, Port;
        bool Enabled;
    };
    // Names need three characters after trimming: "Ann" passes, while " An " counts as two. Ports
    // run from 1 to 65534, so both edges are tried from either side, along with an empty text and
    // one that is only partly a number.
    const Case cases[] = {
        {"Dusk", "Ann", "5728", true}, {"Du", "Ann", "5728", false},    {"Dusk", " An ", "5728", false},
        {"Dusk", "Ann", "0", false},   {"Dusk", "Ann", "65535", false}, {"Dusk", "Ann", "65534", true},
        {"Dusk", "Ann", "1", true},    {"Dusk", "Ann", "", false},      {"Dusk", "Ann", "12a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Game.toStdString() + "/" + c.Player.toStdString() + "/" + c.Port.toStdString());
        // All three fields are set for each row, so no row depends on the values of the one
        // before.
        host.OnGameNameChange(c.Game);
        host.OnPlayerNameChange(c.Player);
        host.OnHostedPortChange(c.Port);
        EXPECT_EQ(host.StartHostingEnabled(), c.Enabled);
    }
    // Names are trimmed in the options, while a password keeps its blanks, since there each
    // character counts.
    host.OnGameNameChange("  Dusk  ");
    EXPECT_EQ(host.HostOptions().HostedGameName, "Dusk");
    host.OnPasswordChange(" moth ");
    EXPECT_EQ(host.HostOptions().Password.Value, " moth ") << "passwords are kept as typed";
}

TEST_F(LobbyWindow, NamesTypedIntoTheFormKeepTheirSpaces) {
    // The form keeps a trimmed copy of each name; it must not write that back while the player
    // types, or every space is lost the moment it is typed.
    OpenHost(2);
    for (auto [field, typed] :
         {std::pair{"gameNameField", " Lantern Table"}, {"playerNameField", "Hostess Two "}}) {
        SCOPED_TRACE(field);
        Tap(field);
        // Selects the text already in the field, so that the first key typed replaces it.
        QTest::keyClick(Window, Qt::Key_A, Qt::ControlModifier);
        // Keys go in one at a time because the form reacts after each. A blank at the start, in
        // the middle or at the end would each be lost at a different moment.
        for (const char* c = typed; *c; ++c)
            QTest::keyClick(Window, *c);
        EXPECT_EQ(Find(field)->property("text").toString(), typed);
    }
    EXPECT_EQ(Host()->HostOptions().HostedGameName, "Lantern Table");
    EXPECT_EQ(Host()->HostOptions().PlayerName, "Hostess Two");
}

TEST_F(LobbyWindow, APortInUseIsToldAndTheFormStays) {
    QTcpServer squatter;
    // Has to listen before the screen tries, and on all addresses, so that the host's attempt
    // meets it whichever address it uses.
    ASSERT_TRUE(squatter.listen(QHostAddress::Any, static_cast<quint16>(Port)));
    OpenHost(2);
    Tap("startHosting");
    // Hosting that fails must not leave the screen half in the lobby: it stays on the form, and
    // closing the notice brings the player back to it.
    EXPECT_FALSE(Host()->InLobby());
    EXPECT_EQ(Host()->CurrentDialog(), LobbyScreen::Dialog::Notice);
    EXPECT_EQ(Host()->DialogTitle(), LobbyScreen::Ui("Lobby-Port-In-Use-Title"));
    Tap("dialogConfirm");
    EXPECT_EQ(Host()->CurrentDialog(), LobbyScreen::Dialog::None);
    EXPECT_NE(Find("hostForm"), nullptr);
}

TEST_F(LobbyWindow, HostingAgainStartsFromEmptySlots) {
    OpenHost(3);
    StagingOnlineDirectScreen& host = *Host();
    Tap("startHosting");
    ASSERT_TRUE(host.InLobby());
    ASSERT_EQ(host.LocalSeat(), 0);
    host.OnCharacterButton(0, 0);
    host.OnCharacterSelected(CharacterId::IdrelleVantosk, {});
    // Shows that the choice really reached the game record. Without it the empty slots checked at
    // the end would prove nothing.
    EXPECT_EQ(Session::Instance()->GameState().Players[0].Characters[0].Id, CharacterId::IdrelleVantosk);
    Run(0.5); // the picker fades out
    Back();   // leaves the lobby for the form
    ASSERT_FALSE(host.InLobby());
    Tap("startHosting");
    ASSERT_TRUE(host.InLobby());
    // The session is the same one as before, so hosting again has to clear the record itself. All
    // the players are looked at, not just the host's seat.
    for (const Player& player : Session::Instance()->GameState().Players)
        EXPECT_EQ(player.Characters[0].Id, CharacterId::Undefined);
}

TEST_F(LobbyWindow, AfterTheStartTheLobbyTakesNoInputAndALossReachesTheGame) {
    OpenHost(2);
    StagingOnlineDirectScreen& host = *Host();
    Tap("startHosting");
    ASSERT_TRUE(host.InLobby());
    Shoot("host-waiting");
    ASSERT_TRUE(JoinGuest("Bryn"));
    ASSERT_TRUE(Until([&] { return host.CurrentPlayerCount() == 2; }));
    // Both sides must be ready before the host can go on: the guest says so by message, the host
    // through its own button, and the button to go on opens when the message has arrived.
    Say(ReadyToStart());
    host.OnToggleReady(true);
    ASSERT_TRUE(Until([&] { return host.OnwardEnabled(); }));
    Shoot("host-ready");
    host.OnOnwardButton();
    // The handover shows at once, while StartGame reaches the guest only as the clock runs. The
    // back button and the back key are tried in between, when leaving would still cut the guest
    // off.
    ASSERT_TRUE(host.HandedOver());
    // Back during the fade boots nobody.
    host.OnBackButton();
    Manager->HandleBackKey();
    ASSERT_TRUE(
        Until([&] { return std::count(GuestHeard.begin(), GuestHeard.end(), MessageId::StartGame) > 0; }));
    // The guest has its start message and its connection is still up, so neither way back has
    // thrown it out.
    EXPECT_TRUE(Guest->IsLive());
    Bridge* bridge = Session::Instance()->Bridge();
    ASSERT_NE(bridge, nullptr);
    // Both counts are added, because a message may move from one queue to the other when it is
    // unpacked. The sum is taken before the guest leaves, so that growth can only come from later.
    std::size_t before = bridge->HeldCount() + bridge->IncomingCount();
    Guest->Disconnect();
    // The transport has to notice the loss first; the bridge can have nothing to report before
    // that.
    ASSERT_TRUE(Until([&] { return InetDirectServer::Instance()->AuthenticatedClients().empty(); }));
    Run(0.1);
    bridge->UnpackMessages(); // as the session does once a frame
    EXPECT_GT(bridge->HeldCount() + bridge->IncomingCount(), before) << "the loss is the game's";
}

TEST_F(LobbyWindow, AJoinThatFailsEndsInItsDialogAndLeadsBackToTheForm) {
    // Set before Open, since the form takes its first values from the options.
    Manager->GetOptions().NetworkGuestOptions.LastServerAddress = "127.0.0.1";
    Manager->GetOptions().NetworkGuestOptions.LastServerPort = Port; // nobody listens
    Manager->GetOptions().NetworkGuestOptions.PlayerName = "Bryn";
    Open(Id::JoinDirectGame);
    JoinInternetDirectGame& join = *Join();
    Shoot("join-form");
    struct Case {
        QString Address, Port, Name;
        bool Enabled;
    };
    // The address must not be empty or hold a blank, but may be a host name or an IPv6 address.
    // Ports and names follow the same limits as on the host form: " Br " trims to two characters
    // and is refused.
    const Case cases[] = {
        {"127.0.0.1", "5728", "Bryn", true}, {"127.0.0.1", "5728", " Br ", false},
        {"127.0.0.1", "0", "Bryn", false},   {"127.0.0.1", "65535", "Bryn", false},
        {"127.0.0.1", "x", "Bryn", false},   {"host.example", "65534", "Bryn", true},
        {"bad host", "5728", "Bryn", false}, {"", "5728", "Bryn", false},
        {"fd00::2", "1", "Bryn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Address.toStdString() + "/" + c.Port.toStdString());
        join.OnAddressChange(c.Address);
        join.OnPortChange(c.Port);
        join.OnPlayerNameChange(c.Name);
        EXPECT_EQ(join.ConnectEnabled(), c.Enabled);
    }
    // Replaces what the last row left in the form. The name from that row, "Bryn", is valid and
    // stays.
    join.OnAddressChange("127.0.0.1");
    join.OnPortChange(QString::number(Port));
    Tap("connect");
    ASSERT_TRUE(Until([&] { return join.CurrentDialog() == LobbyScreen::Dialog::Failed; }));
    EXPECT_EQ(join.DialogText(), LobbyScreen::Ui("Dialog-Guest-ConnectFailed-ConnectionRefused"));
    Shoot("join-failed");
    Back(); // the back key answers the dialog first
    EXPECT_EQ(join.CurrentDialog(), LobbyScreen::Dialog::None);
    EXPECT_EQ(Active(), Id::JoinDirectGame);
    // A failed attempt must give the form back, or the player could not correct the address and
    // try again.
    EXPECT_TRUE(join.FieldsEditable());

    // The connecting dialog names address and port; a typed name that the lookup does not find is
    // told with the name.
    join.OnAddressChange(" localhost ");
    // Calling the method directly leaves the attempt pending, because the real refusal is
    // delivered only when the clock runs. That gives room to look at the connecting text and then
    // to report a failure of another kind.
    join.ConnectDisconnect(); // as the button does, without running the clock
    EXPECT_EQ(join.ConnectingHost(), "localhost port " + QString::number(Port));
    // Reports the failed lookup straight to the staging object, so the test needs no name server.
    // The text then has its {0} filled with the host name, trimmed of the blanks typed around it.
    join.Staging().ConnectFailed("HostNotFound"); // before the refusal can arrive
    ASSERT_EQ(join.CurrentDialog(), LobbyScreen::Dialog::Failed);
    EXPECT_EQ(join.DialogText(),
              LobbyScreen::Ui("Dialog-Guest-ConnectFailed-HostNotFound-Body").replace("{0}", "localhost"));
    Back();
}

// The join screen says how the game was reached: by its typed address, or from the local network's
// list of games.
TEST_F(LobbyWindow, TheJoinScreenIsTitledForTheWayTheGameWasReached) {
    Open(Id::JoinDirectGame);
    EXPECT_EQ(Find("screenTitle")->property("text").toString(), LobbyScreen::Ui("Lobby-Join-Direct-Title"));
    Manager->CreateSession();
    GameHostInformation picked;
    picked.Name = "Lantern Table";
    picked.Endpoints = {{"127.0.0.1", Port}};
    // The pick has to be in place before the screen opens. Opening the same screen without one, as
    // above, gives the title for a typed address.
    Manager->LanHostSelection = picked;
    Open(Id::JoinDirectGame);
    EXPECT_EQ(Find("screenTitle")->property("text").toString(), LobbyScreen::Ui("Lobby-Join-Lan-Title"));
    // Cleared, so that a join screen opened later is not taken for one reached from the list.
    Manager->LanHostSelection.reset();
}

TEST_F(LobbyWindow, AGuestJoinsSeesTheSeatsAndLosesTheHost) {
    // The host: a lobby of the test's own, over its own transport and record.
    Session hostGame;
    SetupOptions setup;
    setup.GameType = GameType::Direct;
    setup.NumberOfPlayers = 3;
    setup.BookId = BookId::Coldlantern;
    hostGame.InitializeGameState(setup);
    // Declared before the lobby, which keeps a pointer to it, so the lobby is destroyed first. The
    // host's game record above outlives both in the same way.
    InetDirectServer server;
    server.ListenAddress = QHostAddress::LocalHost;
    ServerStaging lobby(&server, nullptr);
    lobby.Initialize("1.0");
    lobby.SetGameState(&hostGame.GameState());
    NetworkHostOptions options;
    options.HostedGamePort = Port;
    ASSERT_TRUE(lobby.StartHosting(options));
    // The host's own player takes seat 0, which is why the guest is expected in seat 1 below.
    ASSERT_EQ(lobby.LocalUser_Join("Hostess", {}), 0);
    // The transport is updated before the lobby handles its queue, so that what has just arrived
    // is dealt with in the same step.
    Pump = [&] {
        server.Update(GameClock::Instance().Now());
        lobby.PumpMessageQueue(GameClock::Instance().Now());
    };

    Manager->CreateSession(); // the guest's, current from here on
    Manager->GetOptions().NetworkGuestOptions.LastServerAddress = "127.0.0.1";
    Manager->GetOptions().NetworkGuestOptions.LastServerPort = Port;
    Manager->GetOptions().NetworkGuestOptions.PlayerName = "Bryn";
    Open(Id::JoinDirectGame);
    JoinInternetDirectGame& join = *Join();
    Tap("connect");
    ASSERT_TRUE(Until([&] { return join.InLobby(); }));
    EXPECT_EQ(join.LocalSeat(), 1);
    // Being in the lobby and knowing the seats are two things: the host's seat shows as taken only
    // after its message has come. Three rows are expected although one seat stays empty, as the
    // game is for three.
    ASSERT_TRUE(Until([&] { return join.Rows().size() == 3 && join.Rows()[0].toMap()["taken"].toBool(); }));
    EXPECT_EQ(join.Rows()[0].toMap()["name"].toString(), "Hostess");
    Shoot("join-lobby");
    // Ends the session from the host's side. The guest learns of it over the connection, so Pump
    // has to go on running until the dialog shows.
    lobby.StopHosting(true); // the host goes away
    ASSERT_TRUE(Until([&] { return join.CurrentDialog() == LobbyScreen::Dialog::Disconnected; }));
    Shoot("join-lost");
    Run(0.5); // the dialog pops in
    Tap("dialogConfirm");
    EXPECT_FALSE(join.InLobby());
    EXPECT_NE(Find("connectForm"), nullptr);
    // Pump refers to the server and the lobby, which are locals of this test, so it is cleared
    // while they still exist.
    Pump = nullptr;
    lobby.Shutdown();
}

TEST_F(LobbyWindow, PeersNamesShowAsTypedInTheSeatsAndTheLanList) {
    OpenHost(2);
    Tap("startHosting");
    ASSERT_TRUE(Host()->InLobby());
    // The name holds markup characters and a tab. The markup must appear as plain text and not be
    // interpreted, and the tab is shown as a blank.
    ASSERT_TRUE(JoinGuest("<Bryn> & Co\tFerry"));
    ASSERT_TRUE(
        Until([&] { return Host()->Rows().size() == 2 && Host()->Rows()[1].toMap()["taken"].toBool(); }));
    const QString shown = "<Bryn> & Co Ferry";
    EXPECT_EQ(Host()->Rows()[1].toMap()["name"].toString(), shown);
    Run(0.1);
    Window->grabWindow(); // the rows are made when the window draws
    // Walks the tree of visual items, where rows made from a list are found. The function is
    // stored under its own name so that it can call itself for the children, and it stops at the
    // first match.
    std::function<bool(QQuickItem*)> drawn = [&](QQuickItem* item) {
        if (item->objectName() == "seatName" && item->property("text").toString() == shown)
            return true;
        const QList<QQuickItem*> children = item->childItems();
        return std::any_of(children.begin(), children.end(), drawn);
    };
    EXPECT_TRUE(drawn(Window->contentItem())) << "no seat row shows the name as typed";
    // Closes the connection and then steps back twice, out of the lobby and then off the host
    // form, before another screen is opened.
    Guest.reset();
    Back();
    Back();
    Settle();

    Open(Id::JoinInternetGame);
    auto* lan = Screen()->findChild<LANGamesPanel*>();
    ASSERT_NE(lan, nullptr);
    ZELKServerAdvertisementInfo info;
    info.Book = BookId::Coldlantern;
    info.NumberOfPlayers = 2;
    // Handed straight to the panel in place of a real announcement, so the test does not depend on
    // broadcasts in the network.
    lan->OnServerInformationReceived("game-1", "<b>Dusk</b>", "0.1.0", 5728, ToJson(info), "192.0.2.7");
    lan->OnServerToggle("game-1");
    ASSERT_EQ(lan->Games().size(), 1);
    EXPECT_EQ(lan->Games()[0].toMap()["name"].toString(), "<b>Dusk</b>");
    EXPECT_EQ(lan->HostInfoName(), "<b>Dusk</b>");

    // The host falls silent: its row goes, the pick and its details stay.
    lan->Expire(LANGamesPanel::RealTime() + 3600);
    EXPECT_TRUE(lan->Games().isEmpty());
    // The details are kept apart from the list, so a player who has picked a game does not lose it
    // when the host misses its announcements for a while.
    EXPECT_EQ(lan->SelectedGame(), "game-1");
    EXPECT_EQ(lan->HostInfoName(), "<b>Dusk</b>");
    EXPECT_EQ(lan->HostAddresses(), QStringList{"192.0.2.7, port 5728"});
}

TEST_F(LobbyWindow, Pictures) {
    if (Folder.isEmpty())
        GTEST_SKIP() << "set ZELK_SCREENSHOT_DIR to take the pictures";
    for (QSize size : {QSize(1920, 1080), QSize(1024, 768), QSize(844, 390)}) {
        SCOPED_TRACE(size.width());
        // A new port for each size, so that a round does not have to wait for the last one's port
        // to be released.
        Port = FreePort();
        OpenHost(4, size);
        Shoot("host-form");
        Tap("startHosting");
        ASSERT_TRUE(JoinGuest("Bryn of the Long Lantern Road"));
        // Opens the picker for the first slot of seat 0; the choice made after the picture closes
        // it again.
        Host()->OnCharacterButton(0, 0);
        Run(0.5);
        Shoot("host-picker");
        Host()->OnCharacterSelected(CharacterId::IdrelleVantosk, {});
        // The guest chooses and reports ready by message, so that the lobby picture shows a filled
        // seat next to the empty ones.
        Say(SelectCharacter(CharacterId::TobrinOstrevan, 0));
        Say(ReadyToStart());
        Run(0.5);
        Shoot("host-lobby");
        Host()->OnOnwardButton(); // nobody is ready in seats 3 and 4: nothing happens
        // Takes the guest and the host's lobby down before the other screens are shown, so that
        // each size starts from the same state.
        Guest.reset();
        Back();
        Back();
        Settle();

        Open(Id::JoinDirectGame, size);
        Shoot("join-form");
        Open(Id::JoinInternetGame, size);
        auto* lan = Screen()->findChild<LANGamesPanel*>();
        ASSERT_NE(lan, nullptr);
        // Fills the list with made-up games, so that the picture does not depend on what is
        // running in the network.
        samples::LanGames(*lan);
        Shoot("browser-lan");
    }
}

} // namespace
} // namespace zelk

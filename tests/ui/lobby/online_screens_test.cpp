// The online host and join screens and the game browser's online tabs in the game's window, on
// the stepped clock, against a real zelk-service on 127.0.0.1 and a second device run by the test;
// and their pictures at the three sizes, with the account section, the bug report and the news,
// when ZELK_SCREENSHOT_DIR names a folder.
#include "../../online/online_fixture.h"
#include "../screens/menu_fixture.h"
#include "picture_samples.h"

#include "app/asset_bundle_wrangler.h"
#include "base/file.h"
#include "model/game_state.h"
#include "net/online_services.h"
#include "session/session.h"
#include "ui/lobby/game_browser_screen.h"
#include "ui/lobby/lobby_scenes.h"
#include "ui/lobby/online_games_panels.h"
#include "ui/lobby/online_guest_staging.h"
#include "ui/lobby/online_host_screen.h"
#include "ui/lobby/online_host_staging.h"
#include "ui/lobby/online_join_screen.h"
#include "ui/screens/options/bug_report_dialog.h"
#include "ui/screens/options/options_overlay.h"

#include <QtCore/QDir>
#include <QtCore/QThreadPool>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace zelk {
namespace {

using GameScreen::Id;

// Fixture that runs two devices in one process. The window's device is Mine, whose session belongs
// to Manager; the other is Other, whose session is OtherGame and is driven by calls from the test.
// Both talk to the same service. One session is current at a time, so work for the other device
// goes through AsOther, and waiting goes through Until, which keeps both sides moving.
class OnlineWindow : public MenuWindow {
protected:
    void SetUp() override {
        MenuWindow::SetUp();
        ASSERT_NE(service.Port, 0) << "zelk-service did not start";
        RegisterLobbyScenes();
        Manager->LoadPortraits(AssetsFolder() + "/AssetBundles/portraits.rcc");
        Art = std::make_unique<AssetBundleWrangler>(AssetsFolder() + "/AssetBundles");
        service.AddUser("hana", "hana's passphrase");
        service.AddUser("ivo", "ivo's passphrase");
        // The other device first: the window's client is made last and is the process's.
        Other = std::make_unique<Device>(service.Settings());
        Mine = std::make_unique<Device>(service.Settings());
        // Built on a reference to Mine's server, so it must be destroyed before Mine, as TearDown
        // does.
        Search = std::make_unique<InternetDiscovery>(*Mine->Server);
        Search->UpdateInterval = 0.5;
    }
    // The order matters. Pool work is finished while the objects it may use still exist, then the
    // window goes, then the other device's stagings before the session and server they were given.
    // Search goes before Mine because it was built on Mine's server, and the two devices go last.
    void TearDown() override {
        QThreadPool::globalInstance()->waitForDone();
        Engine.reset();
        Window = nullptr;
        OtherHost.reset();
        OtherGuest.reset();
        OtherGame.reset();
        Search.reset();
        MenuWindow::TearDown();
        Art.reset();
        Mine.reset();
        Other.reset();
    }

    // The passphrase is derived from the name: "hana" gives "hana's passphrase". Only the two
    // accounts added in SetUp can therefore log in here.
    void LogIn(Device& device, const std::string& name) {
        device.Server->Login(name, name + "'s passphrase");
        ASSERT_TRUE(Until([&] { return device.LoggedIn == 1; }));
    }
    // Gives the window a fresh session with an online game already set up. The hosting tests call
    // it before they open the staging screen.
    void NewGame(int players) {
        Session* session = Manager->CreateSession();
        SetupOptions setup;
        setup.GameType = GameType::Online;
        setup.NumberOfPlayers = players;
        setup.BookId = BookId::Coldlantern;
        session->InitializeGameState(setup);
    }
    // The other device's own session, made current only while it runs.
    Session& OtherSession() {
        // Made on first use. The window's session is made current again straight after the
        // construction, so asking for the reference alone does not leave the other session
        // current.
        if (!OtherGame) {
            OtherGame = std::make_unique<Session>();
            MineCurrent();
        }
        return *OtherGame;
    }
    // Does nothing when Manager has no session, and then the other device's session would stay
    // current after AsOther. That is why the guest tests create a window session before anything
    // else.
    void MineCurrent() {
        if (Session* mine = Manager->CurrentSession())
            mine->MakeCurrent();
    }
    // The call must be short and must not wait. Until steps the window's frames, which need the
    // window's session to be current, and its own use of AsOther would switch back to that session
    // halfway through the outer call.
    template <class F>
    void AsOther(F&& f) {
        OtherSession().MakeCurrent();
        f();
        MineCurrent();
    }
    // Steps the window and runs both devices until `done` or 20 s of real time.
    bool Until(const std::function<bool()>& done, int milliseconds = 20000) {
        // One timer measures the whole wait against the limit. The other is restarted on each pass
        // and gives the real length of that pass, so a pass of 25 ms is handed to the clients as
        // 0.025 s.
        QElapsedTimer clock, frame;
        clock.start();
        frame.start();
        // The condition is tested before the time limit, so one that already holds returns true
        // without a step, and one met during the last pass still counts even if that pass ran past
        // the limit.
        while (!done()) {
            if (clock.elapsed() > milliseconds)
                return false;
            // Logins happen before a screen is opened, when there may be no driver to step. Qt's
            // event loop then runs on its own, for up to 16 ms a pass, so that network replies
            // still arrive.
            if (Driver)
                Run(0.016);
            else
                QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
            // The clients' keep-alive and time-outs run on the wall clock, as in the game.
            const double seconds = static_cast<double>(frame.restart()) / 1000.0;
            Mine->Server->Update(seconds);
            Other->Server->Update(seconds);
            Search->Update(seconds);
            if (OtherGame && (OtherHost || OtherGuest))
                AsOther([&] { OtherGame->Update(); });
            // The play screen here is a stand-in: the session's frames are the test's once play begins.
            if (Session* mine = Manager->CurrentSession(); mine && Window && Active() == Id::Play)
                mine->Update();
        }
        return true;
    }
    // Without a folder this returns before the extra 0.6 s of window time, so no test may count on
    // a picture to let something settle. With one, "host-form" at full size is saved as
    // online-host-form-1920x1080.png.
    void Shoot(const QString& name) {
        if (Folder.isEmpty())
            return;
        Run(0.6);
        QImage picture = Window->grabWindow();
        QDir().mkpath(Folder);
        QString file = QDir(Folder).filePath(
            QStringLiteral("online-%1-%2x%3.png").arg(name).arg(Window->width()).arg(Window->height()));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    }

    // Looked up afresh on each call, since opening another screen replaces the old one. The result
    // is null while the window shows something else.
    StagingOnlineScreen* Host() const { return Screen()->findChild<StagingOnlineScreen*>(); }
    JoinOnlineGameScreen* Join() const { return Screen()->findChild<JoinOnlineGameScreen*>(); }

    // The window hosts a game of `players` seats; true once the service has made it.
    bool HostInWindow(int players, QSize size = {1920, 1080}, bool privateGame = true) {
        NewGame(players);
        // The options are filled in before the screen is opened. The password here is the one the
        // tests hand to GuestJoins, so the two have to stay the same.
        OnlineGameOptions& options = Manager->GetOptions().OnlineGameOptions;
        options.PrivateGame = privateGame;
        options.Password = "lantern";
        options.PlayerName = "Hana";
        options.HostedGameName = "Lanterns at Dusk";
        Open(Id::StagingOnline, size);
        // A missing screen is reported as a failure here, because the wait below would call
        // through the null pointer.
        if (!Host())
            return false;
        Shoot("host-form");
        Tap("startHosting");
        return Until([&] { return Host()->InLobby(); });
    }
    // The other device joins the window's game as a guest.
    bool GuestJoins(const std::string& id, const std::string& password) {
        // Replaces any guest staging left from before. The assignment also makes Until start
        // updating the other session, which the connection wait below needs.
        OtherGuest = std::make_unique<OnlineGuestStaging>();
        AsOther([&] {
            OtherGuest->Initialize(Other->Server.get());
            OtherGuest->Connect(id, password, "Ivo of the Long Lantern Road", false);
        });
        return Until([&] { return OtherGuest->IsConnected(); });
    }

    // Declared before the devices and so destroyed after them: members go in reverse order, and
    // the clients never outlive the service they talk to.
    Service service;
    std::unique_ptr<Device> Other, Mine;
    std::unique_ptr<InternetDiscovery> Search;
    std::unique_ptr<AssetBundleWrangler> Art;
    // Null until the first AsOther or OtherSession call. Tests that read it directly do so after
    // such a call.
    std::unique_ptr<Session> OtherGame;
    std::unique_ptr<OnlineHostStaging> OtherHost;
    std::unique_ptr<OnlineGuestStaging> OtherGuest;
    // Read once for each test. Empty when the variable is not set, which turns Shoot into a no-op
    // and skips the Pictures test.
    QString Folder = qEnvironmentVariable("ZELK_SCREENSHOT_DIR");
};

TEST_F(OnlineWindow, TheHostShowsTheCodeSeatsTheGuestAndStartsWhenAllAreReady) {
    LogIn(*Mine, "hana");
    LogIn(*Other, "ivo");
    ASSERT_TRUE(HostInWindow(2));
    // A missing id becomes an empty string, so the length check below fails cleanly where
    // dereferencing the empty optional would be undefined.
    const std::string id = Host()->Staging().GameId().value_or("");
    ASSERT_EQ(id.size(), 6u);
    EXPECT_EQ(Host()->GameIdText().toStdString(), id);
    EXPECT_EQ(Host()->LocalSeat(), 0);
    ASSERT_TRUE(GuestJoins(id, "lantern"));
    ASSERT_TRUE(Until([&] { return Host()->CurrentPlayerCount() == 2; }));
    EXPECT_EQ(Host()->Rows().value(1).toMap().value("name").toString(), "Ivo of the Long Lantern Road");

    // Every slot taken by someone other than the protagonist: the start button is on all the same
    // (as in the direct lobby), and pressing it says why the game cannot start.
    Host()->OnCharacterButton(0, 0);
    Host()->OnCharacterSelected(CharacterId::Ilvaro, {});
    Host()->OnCharacterButton(0, 1);
    Host()->OnCharacterSelected(CharacterId::Azurak, {});
    // The guest names only its own slots, 0 and 1. The host files them under seat 1, which is why
    // the wait below looks at Players[1].
    AsOther([&] {
        OtherGuest->SelectCharacter(0, CharacterId::Grumbold);
        OtherGuest->SelectCharacter(1, CharacterId::IdrelleVantosk);
    });
    // A reference into the window's session, read again further down, so that session must not be
    // replaced while the test runs.
    const GameState& table = Manager->CurrentSession()->GameState();
    // Waits for the second of the guest's two choices to reach the host's record before anyone
    // declares themselves ready.
    ASSERT_TRUE(Until([&] { return table.Players[1].Characters[1].Id == CharacterId::IdrelleVantosk; }));
    Tap("readyButton");
    AsOther([&] { OtherGuest->ReadyToStart(); });
    ASSERT_TRUE(Until([&] { return Host()->OnwardEnabled(); }));
    Tap("startGame");
    EXPECT_EQ(Host()->CurrentDialog(), LobbyScreen::Dialog::Tobrin);
    EXPECT_FALSE(Host()->HandedOver());
    Run(0.5);
    Tap("dialogConfirm");

    // A slot left to chance again: everybody is still ready, and the start fades to play.
    AsOther([&] { OtherGuest->SelectCharacter(1, CharacterId::Undefined); });
    ASSERT_TRUE(Until([&] { return table.Players[1].Characters[1].Id == CharacterId::Undefined; }));
    ASSERT_TRUE(Host()->OnwardEnabled());
    Tap("startGame");
    Settle();
    EXPECT_EQ(Active(), Id::Play);
    // The window is on the play screen now, so Until updates both sessions itself. The guest's
    // session learns that it sits in seat 1, while the window's keeps seat 0.
    ASSERT_TRUE(Until([&] { return OtherGame->CurrentLocalPlayerIdx == 1; }));
    EXPECT_EQ(Manager->CurrentSession()->CurrentLocalPlayerIdx, 0);
}

TEST_F(OnlineWindow, AHostWhoCannotReachTheServiceIsToldAndGoesBackToSetUp) {
    // Killed after SetUp has checked that it started, so the clients hold the settings of a
    // service that no longer answers.
    service.Kill();
    NewGame(3);
    Open(Id::StagingOnline);
    ASSERT_NE(Host(), nullptr);
    Tap("startHosting");
    ASSERT_TRUE(Until([&] { return Host()->CurrentDialog() == LobbyScreen::Dialog::Failed; }));
    EXPECT_FALSE(Host()->IsHosting());
    Host()->OnConfirmDialog();
    Settle();
    EXPECT_EQ(Active(), Id::SetupGame);
}

TEST_F(OnlineWindow, AGuestFindsAPrivateGameByItsCodeJoinsAndHearsTheStart) {
    Manager->CreateSession(); // the window's, current whenever the other device is not
    LogIn(*Mine, "ivo");
    LogIn(*Other, "hana");
    // The other device hosts a private game of two.
    OtherHost = std::make_unique<OnlineHostStaging>();
    AsOther([&] {
        SetupOptions setup;
        setup.GameType = GameType::Online;
        setup.NumberOfPlayers = 2;
        setup.BookId = BookId::Coldlantern;
        OtherGame->InitializeGameState(setup);
        OtherHost->Initialize(Other->Server.get());
        OtherHost->SetGameState(OtherGame->GameState());
        OnlineGameOptions options;
        options.Password = "lantern";
        OtherHost->CreateGame(options, "Hana", std::vector<bool>(17, true));
    });
    // The id is an optional that stays empty until the game has been created on the service.
    ASSERT_TRUE(Until([&] { return OtherHost->GameId().has_value(); }));
    const QString code = QString::fromStdString(*OtherHost->GameId());

    // Set before the browser opens, so that it comes up on the private tab, as checked below.
    Manager->GetOptions().SetupOptions.GameType = GameType::Online;
    Manager->GetOptions().NetworkGuestOptions.PrivateGame = true;
    Open(Id::JoinInternetGame);
    auto* browser = Screen()->findChild<JoinInternetGameScreen*>();
    auto* panel = Screen()->findChild<PrivateGamePanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(browser->CurrentTab(), JoinInternetGameScreen::Tab::Private);
    ASSERT_NE(InternetDiscovery::Instance(), nullptr);
    EXPECT_TRUE(static_cast<bool>(InternetDiscovery::Instance()->Log.Sink))
        << "the search's failures reach the network log";
    // Five of the six characters are not enough to search. The full code is, even typed in lower
    // case.
    panel->OnSearchValueChange(code.left(5).toLower());
    EXPECT_FALSE(panel->SearchEnabled());
    panel->OnSearchValueChange(code.toLower());
    ASSERT_TRUE(panel->SearchEnabled());
    panel->OnReturnKey(); // searches, in upper case
    ASSERT_TRUE(Until([&] { return panel->GameShown(); }));
    EXPECT_EQ(panel->Game().value("id").toString(), code);
    // The game's password is "lantern" without spaces, so the join below succeeds only if the
    // surrounding spaces are dropped on the way.
    panel->OnPasswordChange(" lantern ");
    panel->OnPlayerNameChange("Ivo");
    Shoot("browser-private");
    panel->OnReturnKey(); // the game shows: connects
    Settle();
    ASSERT_EQ(Active(), Id::JoinOnlineGame);
    EXPECT_FALSE(static_cast<bool>(InternetDiscovery::Instance()->Log.Sink)); // the browser is gone
    EXPECT_EQ(Manager->GetOptions().NetworkGuestOptions.GameId, code.toStdString());
    ASSERT_TRUE(Until([&] { return Join() && Join()->InLobby(); }));
    EXPECT_EQ(Join()->LocalSeat(), 1);
    EXPECT_EQ(Join()->Rows().value(0).toMap().value("name").toString(), "Hana");

    // A choice goes to the host, who takes it into its record.
    Join()->OnCharacterButton(1, 0);
    Run(0.3);
    Join()->OnCharacterSelected(CharacterId::Grumbold, {});
    ASSERT_TRUE(
        Until([&] { return OtherGame->GameState().Players[1].Characters[0].Id == CharacterId::Grumbold; }));
    Shoot("join-lobby");

    AsOther([&] { OtherHost->StartGame(); });
    // The join screen may already have been replaced when the wait looks, so its absence counts as
    // the hand-over too.
    ASSERT_TRUE(Until([&] { return Join() == nullptr || Join()->HandedOver(); }));
    Settle();
    EXPECT_EQ(Active(), Id::Play);
    EXPECT_EQ(Manager->CurrentSession()->CurrentLocalPlayerIdx, 1);
}

TEST_F(OnlineWindow, AWrongPasswordAndAHostWhoLeavesEachEndInTheirDialog) {
    Manager->CreateSession();
    LogIn(*Mine, "ivo");
    LogIn(*Other, "hana");
    OtherHost = std::make_unique<OnlineHostStaging>();
    AsOther([&] {
        SetupOptions setup;
        setup.GameType = GameType::Online;
        setup.NumberOfPlayers = 3;
        OtherGame->InitializeGameState(setup);
        OtherHost->Initialize(Other->Server.get());
        OtherHost->SetGameState(OtherGame->GameState());
        OnlineGameOptions options;
        options.Password = "lantern";
        OtherHost->CreateGame(options, "Hana", std::vector<bool>(17, true));
    });
    ASSERT_TRUE(Until([&] { return OtherHost->GameId().has_value(); }));
    // Held across both attempts: it refers to Manager's options, not to the session that leaving
    // destroys. The game id set here serves the second attempt as well, and only the password
    // changes.
    NetworkGuestOptions& guest = Manager->GetOptions().NetworkGuestOptions;
    guest.GameId = *OtherHost->GameId();
    guest.Password = "wrong";
    Open(Id::JoinOnlineGame);
    ASSERT_TRUE(Until([&] { return Join()->CurrentDialog() == LobbyScreen::Dialog::Failed; }));
    // The reason for the refusal is part of the text's key, so this checks that a bad password
    // gets its own message and not a general one.
    EXPECT_EQ(Join()->DialogText(), LobbyScreen::Ui("Dialog-Guest-ConnectFailed-bad_auth"));
    Back();
    Settle();
    EXPECT_EQ(Active(), Id::JoinInternetGame);

    Manager->CreateSession(); // leaving destroyed the last one
    guest.Password = "lantern";
    Open(Id::JoinOnlineGame);
    ASSERT_TRUE(Until([&] { return Join()->InLobby(); }));
    // The guest is already in the lobby by now, so losing the host ends in the Disconnected
    // dialog, where the refused connection above ended in Failed.
    AsOther([&] { OtherHost->Shutdown(true); });
    ASSERT_TRUE(Until([&] { return Join()->CurrentDialog() == LobbyScreen::Dialog::Disconnected; }));
    EXPECT_FALSE(Join()->InLobby());
    // The link to the service closes separately from the dialog, so it gets a wait of its own.
    ASSERT_TRUE(
        Until([&] { return Mine->Server->LinkStatus() == GameServer::ConnectionStatus::Disconnected; }));
}

TEST_F(OnlineWindow, Pictures) {
    if (Folder.isEmpty())
        GTEST_SKIP() << "set ZELK_SCREENSHOT_DIR to take the pictures";
    LogIn(*Other, "ivo");
    LogIn(*Mine, "hana");
    QDir(service.Folder()).mkpath("news");
    ASSERT_TRUE(WriteWholeFile(
        QDir(service.Folder()).filePath("news/en.json").toStdString(),
        R"({"Items": [{"Summary": "The night market opens on the old bridge this week: new lanterns, new foes.", "Details": "Every evening this week the market stalls stay lit until the last bell. <b>Three new foes</b> wait in the fog."},
                                             {"Summary": "Thornveil is open.", "Details": "A new book to play."}]})"));
    // Matches the name of the file written above, news/en.json.
    Mine->Server->Locale = [] { return std::string("en"); };
    for (QSize size : {QSize(1920, 1080), QSize(1024, 768), QSize(844, 390)}) {
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(HostInWindow(3, size));
        // Two of the three seats are taken, so the picture shows both filled seats and an open
        // one.
        ASSERT_TRUE(GuestJoins(*Host()->Staging().GameId(), "lantern"));
        Until([&] { return Host()->CurrentPlayerCount() == 2; });
        Shoot("host-lobby");
        // The guest leaves and its staging is dropped before the host backs out, so each size
        // starts with a new guest and a new game.
        AsOther([&] { OtherGuest->Shutdown(false); });
        OtherGuest.reset();
        Back();
        Back();
        Settle();

        Manager->GetOptions().SetupOptions.GameType = GameType::Online;
        Manager->GetOptions().NetworkGuestOptions.PrivateGame = false;
        Open(Id::JoinInternetGame, size);
        auto* panel = Screen()->findChild<PublicGamesPanel*>();
        ASSERT_NE(panel, nullptr);
        // The list is filled with samples, so the picture does not depend on which games the
        // service has.
        samples::PublicGames(*panel);
        Shoot("browser-public");

        // Clears what the previous size fetched, so that each round loads and shows the news
        // again.
        News::Reset();
        Open(Id::StartMenu, size);
        News::GetNews(false);
        Until([&] { return Find("newsSummary") != nullptr; }, 5000);
        Shoot("news");
        Tap("newsMore");
        Shoot("news-details");
        Tap("newsClose");
        Tap("options");
        OptionsOverlay* overlay = OptionsOverlay::Existing(Window);
        ASSERT_NE(overlay, nullptr);
        overlay->SelectSection(OptionsOverlay::Network);
        Shoot("account-signed-in");
        overlay->OnCloseButton();
        Run(0.3);

        // In a game: the report-a-problem form.
        Session* session = Manager->CreateSession();
        SetupOptions setup;
        setup.BookId = BookId::Amberfall;
        session->InitializeGameState(setup);
        Open(Id::StartMenu, size);
        overlay = OptionsOverlay::ForWindow(Window);
        overlay->Init(true, OptionsOverlay::Graphics);
        Run(0.3);
        Tap("optionsReportBug");
        overlay->BugReport()->OnBugReportTextChanged("The lantern card stayed lit after the foe was gone.");
        Shoot("bug-report");
        overlay->BugReport()->OnCancelBugReport();
        overlay->OnCloseButton();
        Manager->DestroySession();
        Run(0.3);
    }
}

} // namespace
} // namespace zelk

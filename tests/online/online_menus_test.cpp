// The menus' online parts against a real zelk-service: the options' account section through
// sign-in, two-factor, refusal and sign-out, the bug report form with its number, the start menu's
// button for a refused saved sign-in, and its news panel paging through the service's items. Every
// wait is bounded.
#include "app/bug_reporter.h"
#include "base/file.h"
#include "net/online_services.h"
#include "online_fixture.h"
#include "service/authenticator_code.h"
#include "ui/screens/options/bug_report_dialog.h"
#include "ui/screens/options/network_section.h"
#include "ui/screens/start/news_display.h"
#include "ui/screens/start/start_menu_screen.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

namespace zelk {
namespace {

using Section = OptionsSectionNetwork;

class OnlineMenus : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(service.Port, 0) << "zelk-service did not start"; }
    Service service;
};

TEST_F(OnlineMenus, TheAccountSectionSignsInAndOutAndTellsARefusal) {
    service.AddUser("mira", "mira's passphrase");
    Device device(service.Settings());
    Section section(nullptr, device.Server.get());
    section.Setup(false);
    section.Show();
    ASSERT_EQ(section.Panel(), Section::LoginPanel);

    // The form's rules: four characters of name, seven of password.
    struct Form {
        const char* User;
        int Password;
        bool Usable;
    };
    for (Form form : {Form{"abc", 20, false}, Form{"abcd", 6, false}, Form{"abcd", 7, true}}) {
        section.OnUsernameOrPasswordChanged(form.User, form.Password);
        EXPECT_EQ(section.SignInUsable(), form.Usable) << form.User << " " << form.Password;
    }
    // Return with a three-character name only logs.
    section.OnUsernameOrPasswordChanged("abc", 9);
    section.OnReturnKey("secret-ish", "", true, false, false);
    EXPECT_EQ(section.Panel(), Section::LoginPanel);

    // A wrong password: the progress panel, for at least half a second, then the notice and the form.
    int cleared = 0;
    QObject::connect(&section, &Section::clearPassword, [&] { ++cleared; });
    section.OnUsernameOrPasswordChanged("mira", 12);
    section.OnReturnKey("wrong pass!", "", true, false, false);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(section.InputsUsable());
    ASSERT_TRUE(device.PumpUntil([&] { return section.Panel() == Section::ProgressPanel; }));
    QElapsedTimer shown;
    shown.start();
    ASSERT_TRUE(device.PumpUntil(
        [&] { return section.Panel() == Section::LoginPanel && section.LoginFailedShown(); }));
    EXPECT_GE(shown.elapsed(), 450);
    EXPECT_TRUE(section.InputsUsable());
    EXPECT_EQ(section.UserName(), "mira");
    EXPECT_TRUE(section.HandleBackButton()); // the back key closes the notice first
    EXPECT_FALSE(section.LoginFailedShown());
    EXPECT_FALSE(section.HandleBackButton());

    // The right one signs in; signing out returns to the form.
    section.OnUsernameOrPasswordChanged("mira", 17);
    section.OnLoginButton("mira's passphrase");
    ASSERT_TRUE(device.PumpUntil([&] { return section.Panel() == Section::LoggedInPanel; }));
    EXPECT_EQ(section.UserNameDisplay(), "mira");
    EXPECT_TRUE(section.SignOutUsable());
    section.OnLogoutButton();
    EXPECT_FALSE(section.SignOutUsable());
    ASSERT_TRUE(device.PumpUntil([&] {
        return section.Panel() == Section::LoginPanel &&
               device.Server->CurrentState() == GameServer::LoginState::LoggedOut;
    }));
    EXPECT_TRUE(section.UserNameDisplay().isEmpty());
    section.Hide();
}

TEST_F(OnlineMenus, TheSecondStepTakesSixCharactersAndAWrongCodeIsRefused) {
    const QString secret = service.AddUser("noor", "noor's passphrase", true);
    ASSERT_FALSE(secret.isEmpty());
    Device device(service.Settings());
    Section section(nullptr, device.Server.get());
    section.Setup(false);
    section.Show();
    section.OnUsernameOrPasswordChanged("noor", 17);
    section.OnLoginButton("noor's passphrase");
    ASSERT_TRUE(device.PumpUntil([&] { return section.Panel() == Section::TwofactorPanel; }));
    for (auto [code, usable] : {std::pair{"12345", false}, {"1234567", false}, {"123456", true}}) {
        section.On2FACodeChanged(code);
        EXPECT_EQ(section.ConfirmUsable(), usable) << code;
    }
    // A wrong code ends the login with the notice.
    section.OnConfirm2FAButton(TotpCode(secret) == "000000" ? "111111" : "000000");
    ASSERT_TRUE(device.PumpUntil(
        [&] { return section.Panel() == Section::LoginPanel && section.LoginFailedShown(); }));
    section.OnConfirmLoginFailed();

    section.OnUsernameOrPasswordChanged("noor", 17);
    section.OnLoginButton("noor's passphrase");
    ASSERT_TRUE(device.PumpUntil([&] { return section.Panel() == Section::TwofactorPanel; }));
    section.On2FACodeChanged(TotpCode(secret));
    section.OnReturnKey("", TotpCode(secret), false, false, true);
    ASSERT_TRUE(device.PumpUntil([&] { return section.Panel() == Section::LoggedInPanel; }));
    EXPECT_FALSE(section.LoginFailedShown());
}

TEST_F(OnlineMenus, ABugReportGoesThroughAndAnAbandonedOneStaysSilent) {
    QTemporaryDir folder;
    BugReporter reporter(folder.path());
    Device device(service.Settings());
    device.Server->Start();
    ASSERT_TRUE(device.PumpUntil([&] { return device.Server->HasLoadedConfig(); }));

    BugReportDialog dialog;
    std::vector<bool> closed;
    Connection heard = dialog.OnClose.Connect([&](bool submitted) { closed.push_back(submitted); });
    dialog.Open();
    dialog.OnBugReportTextChanged(QString(29, QLatin1Char('x')));
    EXPECT_FALSE(dialog.SubmitUsable());
    dialog.OnBugReportTextChanged("The lantern card stayed lit after the foe was gone.");
    EXPECT_TRUE(dialog.SubmitUsable());

    // Sent, then given up on before the answer: the answer changes nothing, the text stays.
    dialog.OnConfirmBugReport();
    EXPECT_TRUE(dialog.Transmitting());
    dialog.BackButtonHandler();
    EXPECT_EQ(closed, std::vector<bool>{false});
    device.PumpUntil([] { return false; }, 1500);
    EXPECT_FALSE(dialog.Shown());
    EXPECT_TRUE(dialog.ResultText().isEmpty());

    // The next report is told its own number.
    dialog.Open();
    EXPECT_FALSE(dialog.Transmitting());
    EXPECT_TRUE(dialog.SubmitUsable()); // the description was kept
    dialog.OnConfirmBugReport();
    ASSERT_TRUE(device.PumpUntil([&] { return dialog.ConfirmShown(); }));
    // Only a success empties the description; the texts need the string tables, absent here.
    EXPECT_TRUE(dialog.Description().isEmpty());
    EXPECT_FALSE(dialog.SubmitUsable());
    dialog.OnConfirmBugReport();
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_FALSE(dialog.Shown());

    // With the service gone the form tells the failure and keeps the words.
    service.Kill();
    dialog.Open();
    dialog.OnBugReportTextChanged("A second report while the service is away from us.");
    dialog.OnConfirmBugReport();
    ASSERT_TRUE(device.PumpUntil([&] { return dialog.ConfirmShown(); }, 20000));
    EXPECT_FALSE(dialog.Description().isEmpty());
}

TEST_F(OnlineMenus, ARefusedSavedSignInShowsTheStartMenusButtonUntilTheNextSignIn) {
    service.AddUser("oona", "oona's passphrase");
    Device device(service.Settings());
    device.Server->Login("oona", "oona's passphrase");
    ASSERT_TRUE(device.PumpUntil([&] { return device.LoggedIn == 1; }));

    // The next start-up finds a saved sign-in the service no longer takes: the refusal is raised,
    // then the client falls back to signed out, and the button must outlast that fall.
    device.Keys.Write("refresh", "no-longer-valid");
    device.Server = std::make_unique<GameServer>(service.Settings(), &device.Store, &device.Keys);
    std::vector<std::string> refused;
    Connection heard =
        device.Server->RefreshFailed.Connect([&](const std::string& reason) { refused.push_back(reason); });
    StartMenuScreen menu;
    menu.componentComplete();
    device.Server->Start();
    ASSERT_TRUE(device.PumpUntil([&] {
        return !refused.empty() && device.Server->CurrentState() == GameServer::LoginState::LoggedOut;
    }));
    EXPECT_EQ(refused, std::vector<std::string>{"fatal"});
    EXPECT_TRUE(menu.NetworkButtonShown());

    // Signing in again hides it; signing out keeps it hidden.
    device.Server->Login("oona", "oona's passphrase");
    ASSERT_TRUE(device.PumpUntil([&] { return device.Server->IsLoggedIn(); }));
    EXPECT_FALSE(menu.NetworkButtonShown());
    device.Server->Logout();
    ASSERT_TRUE(device.PumpUntil([&] { return !device.Server->IsLoggedIn(); }));
    EXPECT_FALSE(menu.NetworkButtonShown());
}

TEST_F(OnlineMenus, TheNewsPanelPagesThroughTheServicesItems) {
    QDir(service.Folder()).mkpath("news");
    ASSERT_TRUE(WriteWholeFile(
        QDir(service.Folder()).filePath("news/en.json").toStdString(),
        R"({"Items": [{"Summary": "Night market on the bridge", "Details": "See <link=\"https://example.org/market\">the map</link>."},
                                             {"Summary": "A new book", "Details": "Thornveil opens."}]})"));
    Device device(service.Settings());
    device.Server->Locale = [] { return std::string("en"); };
    News::Reset();
    NewsDisplay display;
    display.componentComplete();
    News::GetNews(false);
    ASSERT_TRUE(device.PumpUntil([&] { return display.SummaryActive() && display.CountShown(); }));
    EXPECT_EQ(display.SummaryText(), "Night market on the bridge");
    EXPECT_EQ(display.CountText(), "1/2");
    EXPECT_FALSE(display.PreviousShown());
    EXPECT_TRUE(display.NextShown());

    // Paging squeezes the summary text only; the box stays.
    display.OnNextItem();
    ASSERT_TRUE(device.PumpUntil([&] { return display.CountText() == "2/2"; }));
    EXPECT_TRUE(display.SummaryActive());
    EXPECT_EQ(display.SummaryText(), "A new book");
    EXPECT_TRUE(display.PreviousShown());
    EXPECT_FALSE(display.NextShown());

    // An answer without items leaves the panel as it was: the same item, the same list under it.
    ASSERT_TRUE(
        WriteWholeFile(QDir(service.Folder()).filePath("news/en.json").toStdString(), R"({"Items": []})"));
    News::GetNews(true);
    ASSERT_TRUE(device.PumpUntil([] { return News::Cached() && News::Cached()->Items.empty(); }));
    EXPECT_EQ(display.SummaryText(), "A new book");
    EXPECT_EQ(display.CountText(), "2/2");
    display.OnPreviousItem();
    ASSERT_TRUE(device.PumpUntil([&] { return display.CountText() == "1/2"; }));

    // The details fold the summary away first; the toggle hides meanwhile.
    display.OnExpandDetails();
    ASSERT_TRUE(device.PumpUntil([&] { return display.DetailsActive() && display.DetailsScale() == 1; }));
    EXPECT_FALSE(display.SummaryActive());
    EXPECT_FALSE(display.ToggleShown());
    // Showing an item from the details closes them and opens its summary.
    display.ShowItem(0);
    ASSERT_TRUE(device.PumpUntil([&] { return display.SummaryActive() && display.SummaryScaleY() == 1; }));
    EXPECT_FALSE(display.DetailsActive());
    EXPECT_EQ(display.SummaryText(), "Night market on the bridge");

    // Closing raises the event once; closing again with nothing shown raises none.
    std::vector<bool> toggled;
    Connection heard = display.DisplayToggled.Connect([&](bool on) { toggled.push_back(on); });
    display.OnToggleNewsDisplay(false);
    ASSERT_TRUE(device.PumpUntil([&] { return !toggled.empty(); }));
    display.OnToggleNewsDisplay(false);
    device.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(toggled, std::vector<bool>{false});
    // An index outside the list hides the panel.
    display.ShowItem(5);
    EXPECT_FALSE(display.PanelActive());

    // One item: no paging at all.
    display.Show({NewsItem{"Only this", "", "", ""}});
    ASSERT_TRUE(device.PumpUntil([&] { return display.SummaryActive() && display.SummaryScaleY() == 1; }));
    EXPECT_FALSE(display.CountShown());
    EXPECT_FALSE(display.NextShown());
    EXPECT_FALSE(display.PreviousShown());
}

} // namespace
} // namespace zelk

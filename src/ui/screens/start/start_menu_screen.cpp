/*
 * Runs the start menu: it turns the entries chosen in the scene into screen changes, submenus and
 * dialogs, and follows the saved game, the sign-in and the news. What shows is held in plain
 * flags, and one `Changed` signal tells the scene to read them again. `componentComplete` reads
 * the first state from the app and the game server and connects to their signals, which keep the
 * flags up to date from then on. `Choose` is the way in by name, and `BackButtonHandler` undoes
 * one layer at a time.
 */
#include "start_menu_screen.h"

#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtGui/QDesktopServices>

#include "app/app_frame.h"
#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "app/sound_libraries.h"
#include "base/log.h"
#include "base/signal.h"
#include "net/game_server.h"
#include "net/online_services.h"
#include "platform/settings.h"
#include "ui/screens/options/options_overlay.h"

namespace zelk {

// May stay empty: `StartTutorial` tests it before the call and otherwise does nothing.
std::function<void()> StartMenuScreen::TutorialStarter;
// Can be replaced, but must not be set empty, because `ViewStrategyGuide` calls it without a test.
// It returns whether the page was opened; false is logged there.
std::function<bool(const QString&)> StartMenuScreen::OpenUrl = [](const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
};

namespace {
void FadeTo(GameScreen::Id screen) {
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(screen);
}
} // namespace

// Defined above the constructor because `make_unique` needs the complete type. The screen owns the
// connections, as their callbacks reach back into it.
struct StartMenuScreen::Listeners {
    Connection LoggedIn, LoginRefreshed, LoginFailed, RefreshFailed, LoggedOut, ConfigReceived, News;
    bool NewsShown = false;
};

StartMenuScreen::StartMenuScreen(QObject* parent)
    : QObject(parent), _listeners(std::make_unique<Listeners>()) {}

StartMenuScreen::~StartMenuScreen() {
    // The handler captured `this`, so it must be gone before the screen is. A token of zero counts
    // as no handler registered.
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
}

void StartMenuScreen::componentComplete() {
    AppManager* app = AppManager::Instance();
    if (app && app->GetOptions().EnableMusic)
        if (MusicLibrary* music = MusicLibrary::Instance())
            music->PlayTrack(MusicId::TrailerMusic, false);
    if (app) {
        _backToken = app->AddBackButtonHandler([this] { BackButtonHandler(); });
        _showLoadMenu = app->SaveExists();
        _resumeFailedShown = app->ResumeFailed();
        connect(app, &AppManager::ResumeFailedChanged, this, &StartMenuScreen::OnResumeFailedChanged);
        // This only ever lowers the flag: a save that appears while the menu is open does not
        // bring up the choice.
        connect(app, &AppManager::SaveExistsChanged, this, [this, app] {
            // A failed resume keeps its file: the choice stays until the player discards it.
            if (!app->SaveExists())
                SetFlag(_showLoadMenu, false);
        });
    }
    if (GameServer* server = GameServer::Instance()) {
        // News is asked for once the service is known, and again after a sign-in until some has come.
        auto askForNews = [this] {
            if (!_listeners->NewsShown)
                News::GetNews(false);
        };
        // Connected before any request below, so an answer cannot arrive unheard. An empty answer
        // leaves `NewsShown` false, and the next sign-in asks again; once items have come, the
        // flag stays up.
        _listeners->News = News::NewsReceived().Connect([this](const std::vector<NewsItem>& items) {
            Log::Info("Received {0} news items", items.size());
            _listeners->NewsShown = _listeners->NewsShown || !items.empty();
        });
        // When a saved sign-in is about to be refreshed, the request waits: the `LoginRefreshed`
        // or `RefreshFailed` handler makes it, whichever way the refresh ends.
        _listeners->ConfigReceived = server->ConfigReceived.Connect([](bool willRefresh) {
            if (!willRefresh)
                News::GetNews(false);
        });
        _listeners->LoggedIn =
            server->LoggedIn.Connect([this, askForNews](const std::string& user, const std::string&) {
                Log::Info("Logged in as {0}", user);
                OnLoggedIn(user);
                askForNews();
            });
        _listeners->LoginRefreshed =
            server->LoginRefreshed.Connect([this, askForNews](const std::string& user, const std::string&) {
                Log::Info("Refreshed login: {0}", user);
                OnLoggedIn(user);
                askForNews();
            });
        _listeners->LoginFailed = server->LoginFailed.Connect(
            [](const std::string& reason) { Log::Info("Login failed: {0}", reason); });
        _listeners->RefreshFailed =
            server->RefreshFailed.Connect([this, askForNews](const std::string& reason) {
                OnRefreshFailed(reason);
                askForNews();
            });
        // Covers a service that was ready before this screen connected and so may not announce
        // itself again. With the configuration loaded but a refresh still running, nothing is
        // asked here, since the outcome of the refresh does it.
        if (server->IsLoggedIn() || (server->HasLoadedConfig() && !server->IsRefreshing()))
            News::GetNews(false);
        // Only a sign-in that ends: the state also falls back to LoggedOut right after a refused
        // saved sign-in has raised RefreshFailed, and must not hide the button shown for it.
        _listeners->LoggedOut = server->LoggedOut.Connect([this] {
            Log::Info("Logged out");
            OnLoggedOut();
        });
    }
    // The flags above were written directly, so the scene needs this one signal to read them.
    emit Changed();
}

// `flag` is one of the screen's own members. The signal goes out only on a real change; methods
// that change several members at once write them directly and emit once instead.
void StartMenuScreen::SetFlag(bool& flag, bool value) {
    if (flag == value)
        return;
    flag = value;
    emit Changed();
}

void StartMenuScreen::OnResumeFailedChanged() {
    AppManager* app = AppManager::Instance();
    SetFlag(_resumeFailedShown, app && app->ResumeFailed());
    // After a failure the choice for the saved game follows the file again, so the player can
    // retry or discard it. When the failure is merely cleared, the choice is left as it is.
    if (app && app->ResumeFailed())
        SetFlag(_showLoadMenu, app->SaveExists());
}

// ---- the menu ----

void StartMenuScreen::Choose(const QString& name) {
    // Maps the names the scene sends to member functions. A new menu entry needs a row here, spelt
    // exactly as the scene sends it, since the comparison is case-sensitive; an unknown name only
    // logs a warning.
    struct Action {
        const char* Name;
        void (StartMenuScreen::*Run)();
    };
    static constexpr Action actions[] = {
        {"playAlone", &StartMenuScreen::StartSinglePlayerGame},
        {"playTogether", &StartMenuScreen::PickMultiplayerGame},
        {"learn", &StartMenuScreen::ShowGuideMenu},
        {"options", &StartMenuScreen::ViewOptions},
        {"hotseat", &StartMenuScreen::StartHotseatMultiplayer},
        {"realTime", &StartMenuScreen::PickRealTimeMultiplayer},
        {"hostLan", &StartMenuScreen::CreateRealtimeLanGame},
        {"hostOnline", &StartMenuScreen::CreateRealtimeInternetGame},
        {"joinOnline", &StartMenuScreen::JoinInternetGame},
        {"joinDirect", &StartMenuScreen::JoinDirectGame},
        {"tutorial", &StartMenuScreen::StartTutorial},
        {"manual", &StartMenuScreen::ViewManual},
        {"cards", &StartMenuScreen::ViewCardBrowser},
        {"guide", &StartMenuScreen::ViewStrategyGuide},
        {"credits", &StartMenuScreen::ViewCredits},
        {"backFromJoin", &StartMenuScreen::BackFromJoin},
        {"backFromGuide", &StartMenuScreen::BackFromGuide},
    };
    for (const Action& action : actions)
        if (name == QLatin1String(action.Name)) {
            (this->*action.Run)();
            return;
        }
    Log::Warning("The start menu has no entry named {0}", name.toStdString());
}

void StartMenuScreen::StartSinglePlayerGame() {
    FadeTo(GameScreen::Id::SetupGame);
}

void StartMenuScreen::PickMultiplayerGame() {
    _showMultiplayerMenu = true;
    // Depth 1 is the first page of the multiplayer menu and depth 2 the real-time page below it.
    _menuDepth = 1;
    emit Changed();
}

void StartMenuScreen::PickRealTimeMultiplayer() {
    _menuDepth = 2;
    emit Changed();
}

void StartMenuScreen::StartHotseatMultiplayer() {
    FadeTo(GameScreen::Id::SetupGame);
}

void StartMenuScreen::CreateRealtimeLanGame() {
    FadeTo(GameScreen::Id::SetupGame);
}

void StartMenuScreen::CreateRealtimeInternetGame() {
    FadeTo(GameScreen::Id::SetupGame);
}

void StartMenuScreen::JoinInternetGame() {
    FadeTo(GameScreen::Id::JoinInternetGame);
}

void StartMenuScreen::JoinDirectGame() {
    FadeTo(GameScreen::Id::JoinDirectGame);
}

void StartMenuScreen::BackFromJoin() {
    // Goes up one page: from 2 to 1 the menu stays open, from 1 to 0 it closes. The lower bound
    // keeps a surplus call from making the depth negative.
    _menuDepth = std::max(0, _menuDepth - 1);
    if (_menuDepth == 0)
        _showMultiplayerMenu = false;
    emit Changed();
}

void StartMenuScreen::ShowGuideMenu() {
    SetFlag(_showGuideMenu, true);
}

void StartMenuScreen::BackFromGuide() {
    SetFlag(_showGuideMenu, false);
}

void StartMenuScreen::ViewManual() {
    FadeTo(GameScreen::Id::Manual);
}

void StartMenuScreen::ViewCardBrowser() {
    FadeTo(GameScreen::Id::CardBrowser);
}

void StartMenuScreen::ViewCredits() {
    FadeTo(GameScreen::Id::Credits);
}

bool StartMenuScreen::StrategyGuideAvailable() const {
    // A missing setting and one of blanks alone both count as no guide. Whether the text is a web
    // address is checked only when the guide is opened.
    return !Settings::Instance().Get<QString>(StrategyGuideKey, QString()).trimmed().isEmpty();
}

// The names must match rows in the table of `Choose`, while the keys name the texts. The list is
// built afresh on each call, so it follows the present state of the tutorial and the guide
// setting.
QVariantList StartMenuScreen::GuideEntries() const {
    struct Entry {
        const char* Name;
        const char* Key;
        bool Shown = true;
    };
    // Rows that leave `Shown` out are always listed, so the list keeps at least the manual, cards,
    // credits and back.
    const Entry entries[] = {
        {.Name = "tutorial", .Key = "Menu-Tutorial", .Shown = TutorialAvailable()},
        {.Name = "manual", .Key = "Menu-Manual"},
        {.Name = "cards", .Key = "Menu-Card-Browser"},
        {.Name = "guide", .Key = "Menu-Strategy-Guide", .Shown = StrategyGuideAvailable()},
        {.Name = "credits", .Key = "Menu-Credits"},
        {.Name = "backFromGuide", .Key = "Button-Back"},
    };
    QVariantList list;
    for (const Entry& entry : entries) {
        if (!entry.Shown)
            continue;
        QVariantMap item;
        item["name"] = QString::fromLatin1(entry.Name);
        item["key"] = QString::fromLatin1(entry.Key);
        list << item;
    }
    return list;
}

void StartMenuScreen::ViewStrategyGuide() {
    QString url = Settings::Instance().Get<QString>(StrategyGuideKey, QString()).trimmed();
    // Only web pages: the setting must not be able to open a local file or run a program.
    QUrl parsed(url);
    // `QUrl` lowers the case of the scheme, so HTTPS in capitals passes too. An address typed
    // without a scheme is refused, as is an empty one, which is not a valid `QUrl`.
    if (!parsed.isValid() ||
        (parsed.scheme() != QLatin1String("https") && parsed.scheme() != QLatin1String("http"))) {
        Log::Warning("The strategy guide's address is not a web page: {0}", url.toStdString());
        return;
    }
    if (!OpenUrl(url))
        Log::Warning("Cannot open the strategy guide at {0}", url.toStdString());
}

void StartMenuScreen::ViewOptions() {
    if (OptionsOverlay* overlay = OptionsOverlay::ForScreen())
        overlay->Init(false, OptionsOverlay::Graphics);
}

void StartMenuScreen::ViewStatistics() {
    SetFlag(_statsShown, true);
}

void StartMenuScreen::HideStatistics() {
    SetFlag(_statsShown, false);
}

void StartMenuScreen::StartTutorial() {
    if (TutorialStarter)
        TutorialStarter();
}

void StartMenuScreen::ResumeGame() {
    if (AppManager* app = AppManager::Instance())
        app->ResumeGame(GameToLoad::Autosave);
}

void StartMenuScreen::DiscardSave() {
    if (AppManager* app = AppManager::Instance()) {
        // The file goes first, then the app's record of the failure. Both flags are then lowered
        // directly, so the dialogs close even without an app.
        app->DeleteGame();
        app->ClearResumeFailed();
    }
    _showLoadMenu = false;
    _resumeFailedShown = false;
    emit Changed();
}

void StartMenuScreen::DismissResumeFailed() {
    // Only the message goes; the saved game and the choice to load it stay.
    if (AppManager* app = AppManager::Instance())
        app->ClearResumeFailed();
    SetFlag(_resumeFailedShown, false);
}

void StartMenuScreen::ExitGame() {
    // Only asks; the program ends in `ReallyExitGame`.
    SetFlag(_exitDialogShown, true);
}

void StartMenuScreen::CancelExit() {
    SetFlag(_exitDialogShown, false);
}

void StartMenuScreen::ReallyExitGame() {
    AppFrame::Instance().Quit();
}

void StartMenuScreen::OnNetworkIconPressed() {
    // The saved sign-in has run out: straight to the account section.
    if (OptionsOverlay* overlay = OptionsOverlay::ForScreen())
        overlay->InitForSection(OptionsOverlay::Network, true);
}

void StartMenuScreen::BackButtonHandler() {
    // The first layer found open takes the key, so one press closes one thing. From the real-time
    // page with no saved-game choice, the first press goes to depth 1, the second closes the
    // multiplayer menu, the third asks about leaving and the fourth takes that question away.
    if (_resumeFailedShown) {
        DismissResumeFailed();
        return;
    }
    if (_statsShown) {
        HideStatistics();
        return;
    }
    if (_showMultiplayerMenu) {
        BackFromJoin();
        return;
    }
    if (_showGuideMenu) {
        BackFromGuide();
        return;
    }
    if (_exitDialogShown) {
        CancelExit();
        return;
    }
    if (!_showLoadMenu)
        ExitGame();
    // While the saved game's choice is shown, the back key leaves it be.
}

// ---- sign-in ----

void StartMenuScreen::OnLoggedIn(const std::string&) {
    // Reached by a new sign-in and a refreshed one alike; either makes the button of a failed
    // refresh pointless.
    SetFlag(_networkButtonShown, false);
}

void StartMenuScreen::OnRefreshFailed(const std::string& reason) {
    // Any other reason leaves the button as it is. The news is asked for in both cases, by the
    // handler that calls this.
    if (reason == "fatal") {
        Log::Info("Refresh failed");
        SetFlag(_networkButtonShown, true);
    }
}

void StartMenuScreen::OnLoggedOut() {
    SetFlag(_networkButtonShown, false);
}

} // namespace zelk

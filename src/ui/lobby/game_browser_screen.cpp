/*
 * Picks a tab from the stored options once QML has completed the object, and shows at most one of
 * three panels through Select, where the tab handlers end too. Each handler writes its choice to
 * the options first, so a later Setup reopens the same tab. The search log sink and the back key
 * handler outlast the call that installs them, and the destructor releases both.
 */
#include "ui/lobby/game_browser_screen.h"

#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "net/net_log.h"
#include "net/online_services.h"
#include "text/game_log.h"
#include "ui/lobby/direct_host_screen.h"
#include "ui/lobby/lan_games_panel.h"

namespace zelk {

JoinInternetGameScreen::JoinInternetGameScreen(QObject* parent) : QObject(parent) {}

JoinInternetGameScreen::~JoinInternetGameScreen() {
    DetachSearchLog();
    // The handler captures this, so it has to go before the object does; a token of 0 means none
    // was registered.
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
}

// The flag makes a second call do nothing: after OnBackButton has detached, the destructor leaves
// alone any sink set in the meantime.
void JoinInternetGameScreen::DetachSearchLog() {
    if (!_searchLogAttached)
        return;
    _searchLogAttached = false;
    if (InternetDiscovery* discovery = InternetDiscovery::Instance())
        discovery->Log.Sink = nullptr;
}

void JoinInternetGameScreen::componentComplete() {
    Setup();
}

void JoinInternetGameScreen::Setup() {
    AppManager* app = AppManager::Instance();
    if (app)
        app->LanHostSelection.reset();
    Tab wanted = Tab::Lan;
    // Online with PrivateGame false opens Public, with true Private; without the online tabs the
    // browser falls back to Lan.
    if (app && _onlineTabs && app->GetOptions().SetupOptions.GameType == GameType::Online)
        wanted = app->GetOptions().NetworkGuestOptions.PrivateGame ? Tab::Private : Tab::Public;
    // Has to be known before Select runs, because Select keeps all the panels hidden while there
    // is no network.
    _networkUnavailable = !NetworkReachable();
    // What the online search reports (its failures) goes to the network log while the browser is up;
    // the LAN panel attaches its own discovery's.
    if (InternetDiscovery* discovery = InternetDiscovery::Instance(); discovery && _onlineTabs) {
        discovery->Log.Sink = GameNetworkLogSink();
        _searchLogAttached = true;
    }
    Select(wanted);
    if (_networkUnavailable)
        GameLog::NetworkLog("Network is not reachable.");
    if (app && !_backToken)
        _backToken = app->AddBackButtonHandler([this] { BackButtonHandler(); });
    Q_EMIT Changed();
}

// Hiding the LAN panel does not end its search, so its rows keep being refreshed while another tab
// is in front. The panel pointers are null until the scene sets them.
void JoinInternetGameScreen::Select(Tab tab) {
    _tab = tab;
    if (_lanPanel)
        _lanPanel->SetShown(tab == Tab::Lan && !_networkUnavailable);
    if (_publicPanel)
        _publicPanel->SetShown(tab == Tab::Public && !_networkUnavailable);
    if (_privatePanel)
        _privatePanel->SetShown(tab == Tab::Private && !_networkUnavailable);
    Q_EMIT Changed();
}

// A tab being switched off is ignored; the one switched on does the work.
void JoinInternetGameScreen::OnTabLANServers(bool isOn) {
    if (!isOn)
        return;
    if (AppManager* app = AppManager::Instance()) {
        app->GetOptions().SetupOptions.GameType = GameType::Lan;
        app->GetOptions().NetworkGuestOptions.PrivateGame = true;
    }
    Select(Tab::Lan);
}

void JoinInternetGameScreen::OnTabPublicServers(bool isOn) {
    if (!isOn || !_onlineTabs)
        return;
    if (AppManager* app = AppManager::Instance()) {
        app->GetOptions().SetupOptions.GameType = GameType::Online;
        app->GetOptions().NetworkGuestOptions.PrivateGame = false;
    }
    Select(Tab::Public);
}

void JoinInternetGameScreen::OnTabPrivateServers(bool isOn) {
    if (!isOn || !_onlineTabs)
        return;
    if (AppManager* app = AppManager::Instance()) {
        app->GetOptions().SetupOptions.GameType = GameType::Online;
        app->GetOptions().NetworkGuestOptions.PrivateGame = true;
    }
    Select(Tab::Private);
}

void JoinInternetGameScreen::OnBackButton() {
    // The LAN search ends with the browser, whichever tab is shown.
    if (_lanPanel)
        _lanPanel->StopSearch();
    if (_publicPanel)
        _publicPanel->OnBackButton();
    if (_privatePanel)
        _privatePanel->OnBackButton();
    DetachSearchLog();
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(GameScreen::Id::StartMenu);
}

void JoinInternetGameScreen::BackButtonHandler() {
    OnBackButton();
}

} // namespace zelk

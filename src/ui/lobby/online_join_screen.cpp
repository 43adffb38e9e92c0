/*
 * Takes a guest from the options the game browser left to a seat or a spectator's place, and from
 * there to the play screen. `Start` hands the game's code to `InternalConnect`, which subscribes
 * to the staging before it connects; from then on the staging's signals move the screen on.
 * `_isConnecting` and `_isConnected` hold the progress and decide what the back button and the
 * dialogs' button do. `Frame` pumps the session, and that is how answers arrive after the connect
 * call has returned. Once the start signal marks the screen as handed over, neither `Frame` nor
 * the destructor touches the session or the staging again.
 */
#include "ui/lobby/online_join_screen.h"

#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "model/game_state.h"
#include "net/game_server.h"
#include "session/session.h"
#include "text/game_log.h"
#include "ui/lobby/direct_host_screen.h"
#include "ui/lobby/direct_join_screen.h"

namespace zelk {

namespace {

// Does nothing when no wrangler exists.
void FadeTo(GameScreen::Id screen) {
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(screen);
}

std::string Trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

} // namespace

JoinOnlineGameScreen::JoinOnlineGameScreen(QObject* parent) : LobbyScreen(parent) {}

// The subscriptions go first, so that nothing the shutdown raises reaches a screen that is being
// destroyed. After a hand-over the started game still uses the link, so the staging is left alone.
JoinOnlineGameScreen::~JoinOnlineGameScreen() {
    _events.clear();
    if (!HandedOver() && _started)
        _staging.Shutdown(false);
}

// Both early returns leave `_started` false, so the destructor does not shut down a staging that
// was never initialized.
void JoinOnlineGameScreen::Start() {
    if (AppManager* app = AppManager::Instance())
        _options = app->GetOptions().NetworkGuestOptions;
    SetInLobby(false);
    // -1 stands for no seat. It reads as spectating only together with being in the lobby, so the
    // order of these two calls keeps `Spectating` false here.
    SetLocalSeat(-1);
    if (!NetworkReachable()) {
        GameLog::NetworkLog("Network is not reachable.");
        ShowDialog(Dialog::NetworkUnavailable, Ui("Lobby-Network-Unavailable-Title"),
                   Ui("Lobby-Network-Unavailable-Body"));
        return;
    }
    if (!GameServer::Instance()) {
        ShowDialog(Dialog::Failed, Ui("Dialog-Guest-ConnectFailed-Title"),
                   Ui("Dialog-Guest-ConnectFailed-Body"));
        return;
    }
    _started = true;
    _staging.Initialize();
    // Watching and playing have separate passwords; the one that fits the chosen role is sent,
    // without surrounding blanks.
    const std::string password =
        Trimmed(_options.Spectator ? _options.SpectatorPassword.Value : _options.Password.Value);
    InternalConnect(Trimmed(_options.GameId), password, Trimmed(_options.PlayerName), _options.Spectator);
}

// Clearing first keeps one handler per signal when a connect follows an earlier one.
void JoinOnlineGameScreen::Subscribe() {
    _events.clear();
    _events.push_back(_staging.ConnectFailed.Connect([this](const std::string& reason) {
        GameLog::NetworkLog("Connection failed.");
        _events.clear();
        // With both flags down, the button of the failure dialog leads to `Leave` and not to
        // `CancelConnect`, and `InternalConnect` does not cover this dialog with the connecting
        // one.
        _isConnected = _isConnecting = false;
        GameLog::NetworkLog("Connect failed: {0}", reason);
        ShowDialog(Dialog::Failed, Ui("Dialog-Guest-ConnectFailed-Title"),
                   Ui(JoinInternetDirectGame::ReasonKey(reason)));
    }));
    _events.push_back(_staging.Disconnected.Connect([this] { Lost("Disconnected from host."); }));
    // The game is gone on the service: the staging has closed the link; the player hears of it.
    _events.push_back(_staging.GameCanceled.Connect([this](const std::string& reason) {
        GameLog::NetworkLog("Game canceled: {0}", reason);
        Lost("The host ended the game.");
    }));
    _events.push_back(_staging.JoinedGame.Connect([this](int seat, const GameState&) {
        GameLog::NetworkLog("Joined game as player {0}", seat);
        _isConnected = true;
        _isConnecting = false;
        // Readiness of an earlier lobby must not show; seats that are ready are marked again by
        // the ready signal.
        _ready.fill(false);
        SetLocalSeat(seat);
        SetLocalReady(false);
        SetInLobby(true);
        HideDialog();
        Refresh();
    }));
    _events.push_back(_staging.JoinedAsSpectator.Connect([this](const GameState&) {
        GameLog::NetworkLog("Joined as spectator.");
        _isConnected = true;
        _isConnecting = false;
        _ready.fill(false);
        // No seat while in the lobby is what makes `Spectating` true.
        SetLocalSeat(-1);
        SetInLobby(true);
        HideDialog();
        Refresh();
    }));
    // The mark is cleared so that the next guest in this seat does not appear ready.
    _events.push_back(_staging.RemotePlayerCanceledJoinGame.Connect([this](int seat) {
        if (seat >= 0 && seat < 5)
            _ready[static_cast<std::size_t>(seat)] = false;
        Refresh();
    }));
    _events.push_back(_staging.RemotePlayerReadyToStart.Connect([this](int seat) {
        // The own seat is skipped because `ViewOfSeat` takes its readiness from `LocalReady`.
        if (seat >= 0 && seat < 5 && seat != LocalSeat())
            _ready[static_cast<std::size_t>(seat)] = true;
        Refresh();
    }));
    _events.push_back(_staging.RemotePlayerCancelReadyToStart.Connect([this](int seat) {
        if (seat >= 0 && seat < 5 && seat != LocalSeat())
            _ready[static_cast<std::size_t>(seat)] = false;
        Refresh();
    }));
    // Accepts whatever arguments the three signals carry and ignores them, since the seats' names
    // are read from the staging again when the view is built.
    auto refresh = [this](auto&&...) { Refresh(); };
    _events.push_back(_staging.RemotePlayerJoinedGame.Connect(refresh));
    _events.push_back(_staging.RemotePlayerSelectedCharacter.Connect(refresh));
    _events.push_back(_staging.RemotePlayerSelectedCharacterVariants.Connect(refresh));
    _events.push_back(_staging.StartGame.Connect([this] {
        _events.clear();
        if (AppManager* app = AppManager::Instance())
            app->LanHostSelection.reset();
        // Must come before the fade: from here on `Frame` stops updating the session and the
        // destructor keeps the staging running.
        SetHandedOver();
        FadeTo(GameScreen::Id::Play);
    }));
}

// `_isConnecting` is raised before the staging is called, because a signal may arrive while
// `Connect` is still running. The second look at the flag then shows the connecting dialog only if
// the attempt is still open. `Start` has already made sure that a `GameServer` exists.
void JoinOnlineGameScreen::InternalConnect(const std::string& gameId, const std::string& password,
                                           const std::string& name, bool spectator) {
    if (_isConnecting || _isConnected) {
        GameLog::NetworkLog("Already {0}", _isConnecting ? "connecting" : "connected");
        return;
    }
    _isConnecting = true;
    Subscribe();
    GameLog::NetworkLog("Opening connection to game {0}", gameId);
    _staging.Connect(gameId, password, name, spectator);
    if (_isConnecting)
        ShowConnecting(QString::fromStdString(GameServer::Instance()->GameServerURL()));
}

// Common end for a lost link and a canceled game. Dropping the subscriptions keeps a second signal
// about the same loss from opening another dialog.
void JoinOnlineGameScreen::Lost(const char* log) {
    GameLog::NetworkLog(log);
    _events.clear();
    _isConnected = _isConnecting = false;
    SetLocalReady(false);
    SetLocalSeat(-1);
    SetInLobby(false);
    ShowDialog(Dialog::Disconnected, Ui("Lobby-Disconnected-Title"), Ui("Lobby-Disconnected-Body"));
}

QString JoinOnlineGameScreen::BackLabel() const {
    return Ui(_isConnected ? "Join-Direct-Disconnect-Label" : "Menu");
}

// The own name comes from the options, the others' from the staging. There an absent or empty name
// means a free seat, and a free seat is never shown as ready.
LobbyScreen::SeatView JoinOnlineGameScreen::ViewOfSeat(int seat) const {
    SeatView view;
    if (!InLobby() || seat < 0 || seat >= 5)
        return view;
    if (seat == LocalSeat()) {
        view.Taken = true;
        view.Name = Trimmed(_options.PlayerName);
        view.Ready = LocalReady();
        return view;
    }
    const std::string name = _staging.GetPlayerName(seat).value_or(std::string());
    view.Taken = !name.empty();
    view.Name = name;
    view.Ready = view.Taken && _ready[static_cast<std::size_t>(seat)];
    return view;
}

// The variants belong to the character, so they are sent after it and not at all when the staging
// turns the character down.
bool JoinOnlineGameScreen::SubmitCharacter(int slot, CharacterId characterId,
                                           const std::vector<int>& variants) {
    if (!_staging.SelectCharacter(slot, characterId))
        return false;
    _staging.SelectCharacterVariants(slot, characterId, variants);
    return true;
}

void JoinOnlineGameScreen::SubmitReady(bool ready) {
    if (ready)
        _staging.ReadyToStart();
    else
        _staging.CancelReadyToStart();
}

// The subscriptions are dropped before the staging cancels, so a signal raised by the cancel
// cannot replace the dialog shown here.
void JoinOnlineGameScreen::CancelConnect() {
    _isConnected = _isConnecting = false;
    _events.clear();
    _staging.CancelConnect();
    ShowDialog(Dialog::Failed, Ui("Dialog-Guest-ConnectFailed-Title"),
               Ui("Dialog-Guest-ConnectFailed-Cancel"));
}

// Leaves `_started` set, so the destructor still shuts the staging down.
void JoinOnlineGameScreen::Disconnect() {
    _staging.CancelConnect();
    _events.clear();
    _isConnected = _isConnecting = false;
    if (AppManager* app = AppManager::Instance())
        app->LanHostSelection.reset();
    FadeTo(GameScreen::Id::JoinInternetGame);
}

// Clearing `_started` keeps the destructor from shutting the staging down a second time.
void JoinOnlineGameScreen::Leave() {
    _staging.Shutdown(true);
    _started = false;
    FadeTo(GameScreen::Id::JoinInternetGame);
}

void JoinOnlineGameScreen::Back() {
    if (_isConnected)
        Disconnect();
    else if (_isConnecting)
        CancelConnect();
    else
        Leave();
}

void JoinOnlineGameScreen::DialogConfirmed(Dialog dialog) {
    // The connecting dialog's button gives up; every other dialog leads back to the browser.
    if (dialog == Dialog::Connecting && _isConnecting)
        CancelConnect();
    else
        Leave();
}

// While the screen fades out after the hand-over, the game's messages must not be delivered from
// here.
void JoinOnlineGameScreen::Frame() {
    if (HandedOver())
        return;
    if (Session* session = Session::Instance())
        session->Update();
}

} // namespace zelk

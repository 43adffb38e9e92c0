/*
 * Takes the host from a form, through a lobby, to the start of an online game. StartHosting gives
 * the form's options and the session's game record to _staging, whose answers come back as signals
 * that Subscribe connects and that are delivered while Frame updates the session. Those handlers
 * keep _joined, _names and _currentPlayerCount, from which ViewOfSeat builds the rows of the other
 * seats. _isHosting decides what Back does: it stops hosting first, and leaves for set-up only
 * when no hosting is under way. Once OnOnwardButton has handed the game over, neither Frame nor
 * the destructor touches the link.
 */
#include "ui/lobby/online_host_screen.h"

#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "model/game_state.h"
#include "net/game_server.h"
#include "session/session.h"
#include "text/game_log.h"
#include "ui/lobby/direct_host_screen.h"

namespace zelk {

namespace {

void FadeTo(GameScreen::Id screen) {
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(screen);
}

// Bounds an index into _joined and _names, which have five entries whatever the size of the game.
// The join and leave handlers also test NumberOfPlayers.
bool Seat(int seat) {
    return seat >= 0 && seat < 5;
}

} // namespace

StagingOnlineScreen::StagingOnlineScreen(QObject* parent) : LobbyScreen(parent) {}

StagingOnlineScreen::~StagingOnlineScreen() {
    // The connections go first, so that no signal raised during Shutdown reaches a screen that is
    // being destroyed.
    _events.clear();
    // Leaving without a start ends the game on the service; after a start the link is the game's.
    if (_isHosting && !HandedOver())
        _staging.Shutdown(true);
}

void StagingOnlineScreen::Start() {
    InitUI();
}

void StagingOnlineScreen::InitUI() {
    if (AppManager* app = AppManager::Instance())
        _options = app->GetOptions().OnlineGameOptions;
    _isHosting = false;
    _currentPlayerCount = 0;
    _joined.fill(false);
    for (std::string& name : _names)
        name.clear();
    // -1 stands for no seat; GameCreated or JoinSuccess puts the real one in its place.
    SetLocalSeat(-1);
    SetLocalReady(false);
    SetInLobby(false);
    if (!Game()) {
        Log::Error("The online host lobby has no game to host");
        // With this flag the dialog's button runs Back, and since _isHosting is false here, Back
        // leaves for set-up instead of returning to the form.
        _leaveToSetup = true;
        ShowDialog(Dialog::Notice, Ui("Dialog-OnlineHost-CreateFailed-Title"), Ui("Lobby-Host-Failed-Body"));
    } else if (!NetworkReachable()) {
        GameLog::NetworkLog("Network is not reachable.");
        _leaveToSetup = true;
        ShowDialog(Dialog::NetworkUnavailable, Ui("Lobby-Network-Unavailable-Title"),
                   Ui("Lobby-Network-Unavailable-Body"));
    } else {
        HideDialog();
    }
    Q_EMIT FormChanged();
    Refresh();
}

// ---- the form ----

void StagingOnlineScreen::OnGameNameChange(const QString& text) {
    // The form edits only this screen's copy of the options. StartHosting writes it to the app and
    // saves it, so edits made without hosting are not kept.
    _options.HostedGameName = text.trimmed().toStdString();
    Q_EMIT FormChanged();
}

void StagingOnlineScreen::OnPlayerNameChange(const QString& text) {
    _options.PlayerName = text.trimmed().toStdString();
    Q_EMIT FormChanged();
}

void StagingOnlineScreen::OnPasswordChange(const QString& text) {
    _options.Password = text.toStdString();
    Q_EMIT FormChanged();
}

void StagingOnlineScreen::OnSpectatorToggle(bool isOn) {
    _options.AllowSpectators = isOn;
    Q_EMIT FormChanged();
}

void StagingOnlineScreen::OnSpectatorPasswordChange(const QString& text) {
    _options.SpectatorPassword = text.toStdString();
    Q_EMIT FormChanged();
}

std::string StagingOnlineScreen::HostName() const {
    if (!_options.PlayerName.empty())
        return _options.PlayerName;
    GameServer* server = GameServer::Instance();
    return server && server->IsLoggedIn() ? server->DisplayName() : std::string();
}

void StagingOnlineScreen::Subscribe() {
    // Dropping the old connections keeps a second round of hosting from running each handler twice
    // per signal.
    _events.clear();
    _events.push_back(_staging.GameCreated.Connect([this](const std::string& id, int seat) {
        GameLog::NetworkLog("Game {0} created. Local player is {1}", id, seat);
        _joined.fill(false);
        // The host counts as the first player but is not marked in _joined, because ViewOfSeat and
        // the join handler treat the local seat apart.
        _currentPlayerCount = 1;
        _ownName = _options.PrivateGame ? HostName() : std::string();
        SetLocalSeat(seat);
        SetLocalReady(false);
        SetInLobby(true);
        HideDialog();
        Q_EMIT FormChanged();
        Refresh();
    }));
    _events.push_back(_staging.GameCanceled.Connect([this](const std::string& reason) {
        GameLog::NetworkLog("Game canceled: {0}", reason);
        if (reason == "connect_failed")
            ShowDialog(Dialog::Failed, Ui("Dialog-Guest-ConnectFailed-Title"),
                       Ui("Dialog-Guest-ConnectFailed-Body"));
        else
            ShowDialog(Dialog::Failed, Ui("Dialog-OnlineHost-CreateFailed-Title"),
                       Ui("Dialog-OnlineHost-CreateFailed-Body-Permissions"));
        StopHosting(true);
        // Confirming leaves for the set-up screen: the game is gone on the service.
        _leaveToSetup = true;
    }));
    _events.push_back(_staging.Disconnected.Connect([this] {
        ShowDialog(Dialog::Disconnected, Ui("Lobby-Disconnected-Title"), Ui("Lobby-Disconnected-Body"));
    }));
    _events.push_back(_staging.JoinSuccess.Connect([this](int seat) {
        GameLog::NetworkLog("Join success. Player id {0}", seat);
        SetLocalSeat(seat);
    }));
    _events.push_back(_staging.PlayerJoinedGame.Connect(
        [this](int seat, const std::string& name, const std::vector<bool>&) {
            GameLog::NetworkLog("Player {0} joined the game.", seat);
            GameState* game = Game();
            // Seats count from 0, so a game of three takes seats 0 to 2 and a join for seat 3 is
            // dropped here.
            if (!game || !Seat(seat) || seat >= game->NumberOfPlayers) {
                GameLog::NetworkLog("Ignoring join request from player {0} - game full", seat);
                return;
            }
            _names[static_cast<std::size_t>(seat)] = name;
            // A repeated join for a marked seat renews the name without being counted again, so
            // the count stays at one plus the marked seats.
            if (!_joined[static_cast<std::size_t>(seat)] && seat != LocalSeat()) {
                GameLog::NetworkLog("Adding player {0} to the game", seat);
                ++_currentPlayerCount;
                _joined[static_cast<std::size_t>(seat)] = true;
            }
            Refresh();
        }));
    _events.push_back(_staging.PlayerCanceledJoin.Connect([this](int seat, const std::string&) {
        if (seat == LocalSeat()) {
            GameLog::NetworkLog("Ignoring cancel join from local player {0}.", seat);
            return;
        }
        GameLog::NetworkLog("Player {0} canceled join", seat);
        GameState* game = Game();
        // Only a marked seat may lower the count; otherwise a leave reported twice would take two
        // players off.
        if (!game || !Seat(seat) || seat >= game->NumberOfPlayers || !_joined[static_cast<std::size_t>(seat)])
            return;
        // Tested before the count goes down: in a game of four, a count of 4 here means that this
        // leave opens the first free seat.
        if (_currentPlayerCount == game->NumberOfPlayers)
            GameLog::NetworkLog("Game is no longer full - can accept more players.");
        _joined[static_cast<std::size_t>(seat)] = false;
        _names[static_cast<std::size_t>(seat)].clear();
        --_currentPlayerCount;
        Refresh();
    }));
    // The lambda takes any arguments and ignores them, so it fits signals with different
    // signatures. Refresh reads the current state instead.
    auto refresh = [this](auto&&...) { Refresh(); };
    _events.push_back(_staging.PlayerSelectedCharacter.Connect(refresh));
    _events.push_back(_staging.PlayerSelectedCharacterVariants.Connect(refresh));
    _events.push_back(_staging.PlayerReadyToStart.Connect(refresh));
    _events.push_back(_staging.PlayerCanceledReadyToStart.Connect(refresh));
}

void StagingOnlineScreen::StartHosting() {
    if (_isHosting) {
        GameLog::NetworkLog("Already hosting.");
        return;
    }
    GameState* game = Game();
    if (!game)
        return;
    // Tested before _isHosting is set, so a failure leaves the form up for another try. The
    // service address shown below also relies on this client existing.
    if (!GameServer::Instance()) {
        ShowDialog(Dialog::Failed, Ui("Dialog-Guest-ConnectFailed-Title"),
                   Ui("Dialog-Guest-ConnectFailed-Body"));
        return;
    }
    _isHosting = true;
    // A new lobby starts from empty slots, whatever an earlier one left in the record.
    ResetSlots();
    // The staging's CreateGame gives up without a bridge and a record, so Initialize and
    // SetGameState must both come before it.
    _staging.Initialize();
    _staging.SetGameState(*game);
    // These four values are taken from the record, so the saved options agree with the game that
    // is really hosted.
    _options.BookDeck = game->BookId;
    _options.Difficulty = game->Difficulty;
    _options.NumberOfPlayers = game->NumberOfPlayers;
    _options.TableTalk = game->TableTalkMode;
    if (AppManager* app = AppManager::Instance()) {
        app->GetOptions().OnlineGameOptions = _options;
        app->SaveOptions();
    }
    // Connected before CreateGame, so that the answer finds its handlers in place.
    Subscribe();
    std::vector<bool> permissions;
    if (AppManager* app = AppManager::Instance())
        permissions = app->LocalCharacterPermissions();
    _staging.CreateGame(_options, _options.PrivateGame ? HostName() : std::string(), permissions);
    ShowConnecting(QString::fromStdString(GameServer::Instance()->GameServerURL()));
    Q_EMIT FormChanged();
}

// Returns the screen to its form. Shutdown must see _isHosting still true, so the flag falls only
// afterwards; a call while nothing is hosted just resets the seats and the view.
void StagingOnlineScreen::StopHosting(bool alsoBootPlayers) {
    GameLog::NetworkLog("Stop hosting: {0}", alsoBootPlayers ? "True" : "False");
    if (_isHosting)
        _staging.Shutdown(alsoBootPlayers);
    _isHosting = false;
    _events.clear();
    _currentPlayerCount = 0;
    _joined.fill(false);
    SetLocalSeat(-1);
    SetLocalReady(false);
    SetInLobby(false);
    Q_EMIT FormChanged();
    Refresh();
}

// ---- the lobby ----

QString StagingOnlineScreen::GameIdText() const {
    const auto& id = _staging.GameId();
    return id ? QString::fromStdString(*id) : Ui("Staging-Online-Network-GameId-Waiting");
}

LobbyScreen::SeatView StagingOnlineScreen::ViewOfSeat(int seat) const {
    SeatView view;
    if (!InLobby() || !Seat(seat))
        return view;
    // The local row is built from the screen's own name and readiness; the other rows need _joined
    // and the staging, and a free seat never shows as ready.
    if (seat == LocalSeat()) {
        view.Taken = true;
        view.Name = _ownName;
        view.Ready = LocalReady();
        return view;
    }
    view.Taken = _joined[static_cast<std::size_t>(seat)];
    view.Name = _names[static_cast<std::size_t>(seat)];
    view.Ready = view.Taken && _staging.SeatReady(seat);
    return view;
}

bool StagingOnlineScreen::SubmitCharacter(int slot, CharacterId characterId,
                                          const std::vector<int>& variants) {
    // Variants are sent only once the staging has accepted the character, so a refused choice
    // sends nothing at all.
    if (!_staging.SelectCharacter(slot, characterId))
        return false;
    _staging.SelectCharacterVariants(slot, characterId, variants);
    return true;
}

void StagingOnlineScreen::SubmitReady(bool ready) {
    if (ready)
        _staging.ReadyToStart();
    else
        _staging.CancelReadyToStart();
    Refresh();
}

bool StagingOnlineScreen::SeatReady(int seat) const {
    return seat == LocalSeat() ? LocalReady() : _staging.SeatReady(seat);
}

void StagingOnlineScreen::OnOnwardButton() {
    if (!CheckStart())
        return;
    // The screen stops listening before the start goes out. SetHandedOver must follow StartGame
    // and come before the screen is destroyed, or the destructor would shut down the link that the
    // game now uses.
    _events.clear();
    _staging.StartGame();
    SetHandedOver();
    FadeTo(GameScreen::Id::Play);
}

void StagingOnlineScreen::Back() {
    if (_isHosting) {
        StopHosting(true);
        return;
    }
    if (AppManager* app = AppManager::Instance())
        app->DestroySession();
    FadeTo(GameScreen::Id::SetupGame);
}

// Back does two different things here. After a failed creation _isHosting is already false, so it
// destroys the session and goes to set-up; after a lost link it is still true, so only hosting
// ends and the form returns.
void StagingOnlineScreen::DialogConfirmed(Dialog dialog) {
    if (_leaveToSetup) {
        _leaveToSetup = false;
        Back();
        return;
    }
    // Confirming a lost link, or giving up on connecting, stops hosting and shows the form again.
    if (dialog == Dialog::Disconnected || dialog == Dialog::Connecting)
        Back();
}

void StagingOnlineScreen::Frame() {
    // After the hand-over this screen may still be fading out, and another Update from here would
    // take messages meant for play.
    if (HandedOver())
        return;
    if (Session* session = Session::Instance())
        session->Update();
}

} // namespace zelk

/*
 * Runs the hosting form and the lobby behind it on one `ServerStaging`. `Start` creates the
 * staging and `InitUI` loads a copy of the stored host options, which the form handlers edit.
 * `StartHosting` saves that copy, opens the lobby and connects `OnMessageReceived`. From then on
 * `Frame` pumps the staging, whose messages refresh the rows and, for a passive host, may lead
 * through `TryAutoStart` to the start. Seats live in the staging and are read from it on demand.
 * The message connection is cut before the staging stops or starts the game, so the screen does
 * not react to messages raised on the way.
 */
#include "ui/lobby/direct_host_screen.h"

#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "net/inet_direct_server.h"
#include "net/net_addresses.h"
#include "platform/game_clock.h"
#include "session/session.h"
#include "text/game_log.h"
#include "ui/lobby/direct_transports.h"

#include <QtCore/QCoreApplication>

namespace zelk {

namespace {

// The lobby lists no more of this device's addresses than these.
constexpr int ShownHostAddresses = 3;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

void FadeTo(GameScreen::Id screen) {
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(screen);
}

// The whole trimmed text as a port number; 0 (refused) for anything else.
int ParsePort(const QString& text) {
    // " 7777 " gives 7777 and "77a" gives 0. A signed "-5" comes back as -5, so callers still have
    // to test the range.
    bool ok = false;
    int port = text.trimmed().toInt(&ok);
    return ok ? port : 0;
}

// A version fixed at build time wins; otherwise the one the Qt application object carries at run
// time is used.
std::string AppVersion() {
#ifdef ZELK_VERSION
    return ZELK_VERSION;
#else
    return QCoreApplication::applicationVersion().toStdString();
#endif
}

} // namespace

bool NetworkReachable() {
    // Link-local addresses count here, while `HostAddresses` leaves them out. A device with
    // nothing else can therefore open the lobby and still see an empty address list.
    for (const QHostAddress& address : EnumerateActiveInterfaceAddresses())
        if (!address.isLoopback())
            return true;
    return false;
}

StagingOnlineDirectScreen::StagingOnlineDirectScreen(QObject* parent) : LobbyScreen(parent) {}

StagingOnlineDirectScreen::~StagingOnlineDirectScreen() {
    // The connected callback holds `this`, so it goes before the staging is stopped and can no
    // longer call into a screen being destroyed. `_staging` is still null if `Start` never ran.
    _messages.Disconnect();
    if (!_staging)
        return;
    // Leaving without a start sends every guest away; after a start the connections are the game's.
    if (_staging->IsHosting() && !_staging->HandedOver())
        _staging->StopHosting(true);
    _staging->Shutdown();
}

void StagingOnlineDirectScreen::Start() {
    DirectTransports::Ensure();
    // The staging is made here and not in the constructor, so getters that may run earlier, such
    // as `CurrentPlayerCount` and `ViewOfSeat`, test it for null.
    _staging = std::make_unique<ServerStaging>();
    InitUI();
}

void StagingOnlineDirectScreen::InitUI() {
    // This is a copy: edits in the form reach the stored options through `SaveOptions`, which
    // `StartHosting` calls. Leaving the form without hosting drops them.
    if (AppManager* app = AppManager::Instance())
        _options = app->GetOptions().NetworkHostOptions;
    _portText = QString::number(_options.HostedGamePort);
    _staging->Initialize(AppVersion());
    _staging->SetGameState(Game());
    SetLocalSeat(-1);
    SetLocalReady(false);
    SetInLobby(false);
    _startAutomaticallyWhenReady = false;
    if (!Game()) {
        Log::Error("The host lobby has no game to host");
        // Set before the notice opens, so that confirming it calls `Back`. The lobby flag was
        // cleared above, hence `Back` goes on to the set-up screen instead of stopping a lobby.
        _leaveToSetup = true;
        ShowDialog(Dialog::Notice, Ui("Lobby-Port-In-Use-Title"), Ui("Lobby-Host-Failed-Body"));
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

QString StagingOnlineDirectScreen::GameName() const {
    return Q(_options.HostedGameName);
}

QString StagingOnlineDirectScreen::PlayerName() const {
    return Q(_options.PlayerName);
}

QString StagingOnlineDirectScreen::Password() const {
    return Q(_options.Password.Value);
}

QString StagingOnlineDirectScreen::SpectatorPassword() const {
    return Q(_options.SpectatorPassword.Value);
}

QString StagingOnlineDirectScreen::PassiveHostDescription() const {
    return Ui(_options.PassiveHost ? "Staging-Passive-Host-Enabled-Desc"
                                   : "Staging-Passive-Host-Disabled-Desc");
}

bool StagingOnlineDirectScreen::StartHostingEnabled() const {
    int port = ParsePort(_portText);
    // Names are measured as QString, in UTF-16 units and not UTF-8 bytes: "Bob" passes, while "éa"
    // is refused with two units although it takes three bytes. Accepted ports run from 1 to 65534.
    // A true result also guarantees a game, which `StartHosting` relies on when it uses `Game()`
    // untested.
    return Game() && !InLobby() && QString::fromStdString(_options.HostedGameName).size() > 2 &&
           QString::fromStdString(_options.PlayerName).size() > 2 && port > 0 && port < 65535;
}

void StagingOnlineDirectScreen::OnGameNameChange(const QString& text) {
    _options.HostedGameName = text.trimmed().toStdString();
    Q_EMIT FormChanged();
}

void StagingOnlineDirectScreen::OnPlayerNameChange(const QString& text) {
    _options.PlayerName = text.trimmed().toStdString();
    Q_EMIT FormChanged();
}

void StagingOnlineDirectScreen::OnHostedPortChange(const QString& text) {
    // The text is kept exactly as typed so the field does not change under the user. The number
    // beside it is 0 while the text is unreadable, and `StartHostingEnabled` parses the text
    // again.
    _portText = text;
    _options.HostedGamePort = ParsePort(text);
    Q_EMIT FormChanged();
}

void StagingOnlineDirectScreen::OnPasswordChange(const QString& text) {
    _options.Password = text.toStdString();
    Q_EMIT FormChanged();
}

void StagingOnlineDirectScreen::OnSpectatorToggle(bool isOn) {
    _options.AllowSpectators = isOn;
    Q_EMIT FormChanged();
}

void StagingOnlineDirectScreen::OnSpectatorPasswordChange(const QString& text) {
    _options.SpectatorPassword = text.toStdString();
    Q_EMIT FormChanged();
}

void StagingOnlineDirectScreen::OnPassiveHostToggle(bool isOn) {
    _options.PassiveHost = isOn;
    GameLog::NetworkLog("Set passive host to {0} from toggle", isOn);
    Q_EMIT FormChanged();
}

void StagingOnlineDirectScreen::SaveOptions() {
    if (AppManager* app = AppManager::Instance()) {
        // Replaces the whole stored set of host options, not single fields.
        app->GetOptions().NetworkHostOptions = _options;
        app->SaveOptions();
    }
}

bool StagingOnlineDirectScreen::DirectGame() const {
    GameState* game = Game();
    return game && game->GameType == GameType::Direct;
}

QStringList StagingOnlineDirectScreen::HostAddresses() const {
    QStringList addresses;
    for (const QHostAddress& address : EnumerateActiveInterfaceAddresses()) {
        // Addresses are taken in enumeration order: with five usable ones, the first three are
        // shown.
        if (address.isLoopback() || address.isLinkLocal())
            continue;
        addresses << Q(AddressText(address));
        if (addresses.size() == ShownHostAddresses)
            break;
    }
    return addresses;
}

void StagingOnlineDirectScreen::StartHosting() {
    if (InLobby()) {
        GameLog::NetworkLog("Already hosting.");
        return;
    }
    // Tested again because QML can invoke this method whatever the state of its button.
    if (!StartHostingEnabled())
        return;
    GameState* game = Game();
    // A new lobby starts from empty slots, whatever an earlier one left in the record.
    ResetSlots();
    // Saved before the port is opened, so the entries are kept even when hosting then fails.
    SaveOptions();
    _staging->SetGameState(game);
    // On failure nothing has been connected and the lobby flag is still false, so the form stays
    // usable for another try. Two errors have their own text; every other one gets the general
    // text.
    if (!_staging->StartHosting(_options)) {
        const std::string& error = _staging->LastError();
        ShowDialog(Dialog::Notice, Ui("Lobby-Port-In-Use-Title"),
                   Ui(error == "AddressInUse"           ? "Lobby-Port-In-Use-Body"
                      : error == "DiscoveryUnavailable" ? "Lobby-Discovery-In-Use-Body"
                                                        : "Lobby-Host-Failed-Body"));
        return;
    }
    // Connected before the local player joins, so a message raised by that join would reach the
    // screen.
    _messages =
        _staging->OnMessageReceivedFromPlayer.Connect([this](const IPayload& p) { OnMessageReceived(p); });
    // Taken once as the lobby opens. `OnPassiveHostToggle` changes the option but not this flag,
    // so a running lobby keeps the mode it began with.
    _startAutomaticallyWhenReady = _options.PassiveHost;
    SetLocalReady(false);
    if (_options.PassiveHost) {
        SetLocalSeat(-1);
    } else {
        std::vector<bool> permissions;
        if (AppManager* app = AppManager::Instance())
            permissions = app->LocalCharacterPermissions();
        SetLocalSeat(_staging->LocalUser_Join(_options.PlayerName, permissions));
    }
    // Comes after the local seat is set, since `ViewOfSeat` gives empty rows until this flag is
    // true.
    SetInLobby(true);
    Q_EMIT FormChanged();
}

// ---- the lobby ----

LobbyScreen::SeatView StagingOnlineDirectScreen::ViewOfSeat(int seat) const {
    SeatView view;
    if (!_staging || !InLobby())
        return view;
    const LobbySeats& seats = _staging->Seats();
    view.Taken = seats.Taken(seat);
    view.Name = seats.Name(seat);
    view.Ready = seats.Ready(seat);
    return view;
}

bool StagingOnlineDirectScreen::SubmitCharacter(int slot, CharacterId characterId,
                                                const std::vector<int>& variants) {
    // Variants are sent on only for an accepted character; after a refusal the staging is asked
    // nothing more.
    if (!_staging->LocalUser_SelectCharacter(characterId, slot))
        return false;
    _staging->LocalUser_SetCharacterVariants(characterId, slot, variants);
    return true;
}

void StagingOnlineDirectScreen::SubmitReady(bool ready) {
    if (ready) {
        // For a host with a seat the automatic start does nothing, because its flag is true for a
        // passive host alone. Such a host starts with the onward button.
        _staging->LocalUser_Ready();
        TryAutoStart();
    } else {
        _staging->LocalUser_CancelReady();
    }
    Refresh();
}

bool StagingOnlineDirectScreen::SeatReady(int seat) const {
    return _staging && _staging->Seats().Ready(seat);
}

// Stores nothing itself: the seat tests below just pick log lines, and the rows are read anew from
// the staging. A `ReadyToStart` can run through to `OnOnwardButton`, which disconnects `_messages`
// while this call is still on the stack; the closing `Refresh` then runs after the handover.
void StagingOnlineDirectScreen::OnMessageReceived(const IPayload& payload) {
    const int seat = payload.PlayerIdx();
    const GameState* game = Game();
    const bool inGame = game && seat >= 0 && seat < game->NumberOfPlayers;
    switch (payload.Id()) {
    case MessageId::PlayerJoinedGame:
        GameLog::NetworkLog("Player {0} joined the game.", seat);
        if (inGame)
            GameLog::NetworkLog("Adding player {0} to the game", seat);
        else
            GameLog::NetworkLog("Ignoring join request from player {0}", seat);
        break;
    case MessageId::PlayerCanceledJoin:
        if (seat == LocalSeat()) {
            GameLog::NetworkLog("Ignoring cancel join from local player {0}.", seat);
            break;
        }
        GameLog::NetworkLog("Player {0} canceled join", seat);
        // The staging lowers its count after telling the screen.
        if (inGame && CurrentPlayerCount() == game->NumberOfPlayers)
            GameLog::NetworkLog("Game is no longer full - can accept more players.");
        break;
    case MessageId::ReadyToStart: TryAutoStart(); break;
    case MessageId::CancelReadyToStart:
    case MessageId::PlayerSelectedCharacter:
    case MessageId::PlayerSelectedCharacterVariants:
    case MessageId::SpectatorJoinedGame:
    case MessageId::SpectatorLeftGame: break;
    default:
        GameLog::NetworkLog("Unhandled staging message {0}", std::string(MessageIdName(payload.Id())));
        break;
    }
    Refresh();
}

void StagingOnlineDirectScreen::TryAutoStart() {
    GameState* game = Game();
    // `HandedOver` prevents a second start when another ready message follows. The start takes the
    // same path as the button, so `CheckStart` has its say here too.
    if (!_startAutomaticallyWhenReady || HandedOver() || !game || !OnwardEnabled())
        return;
    OnOnwardButton();
}

void StagingOnlineDirectScreen::OnOnwardButton() {
    if (!CheckStart())
        return;
    _messages.Disconnect();
    // The local seat is -1 for a passive host.
    if (!_staging->StartGame(LocalSeat()))
        return;
    // From here on `Frame` stops pumping the staging, leaving later messages to the game. The
    // destructor asks the staging's own `HandedOver` whether guests must be sent away.
    SetHandedOver();
    FadeTo(GameScreen::Id::Play);
}

void StagingOnlineDirectScreen::StopHosting() {
    GameLog::NetworkLog("Stop hosting: {0}", true);
    // Cut first, so departures reported while the lobby closes do not come back into
    // `OnMessageReceived`. The staging object itself is kept, and `StartHosting` can open a new
    // lobby on it.
    _messages.Disconnect();
    _staging->StopHosting(true);
    SetLocalSeat(-1);
    SetLocalReady(false);
    SetInLobby(false);
    Q_EMIT FormChanged();
}

// Leaving takes two steps: the first returns from the lobby to the form, the second destroys the
// session and goes to the set-up screen.
void StagingOnlineDirectScreen::Back() {
    if (InLobby()) {
        StopHosting();
        return;
    }
    if (AppManager* app = AppManager::Instance())
        app->DestroySession();
    FadeTo(GameScreen::Id::SetupGame);
}

void StagingOnlineDirectScreen::DialogConfirmed(Dialog) {
    // Notices about a failed `StartHosting` leave this flag false, so confirming them just returns
    // to the form.
    if (_leaveToSetup) {
        _leaveToSetup = false;
        Back();
    }
}

void StagingOnlineDirectScreen::Frame() {
    if (HandedOver())
        return;
    DirectTransports::Ensure();
    _staging->PumpMessageQueue(GameClock::Instance().Now());
}

} // namespace zelk

/*
 * Connects a guest to a host and shows the lobby it joins. The target is either a typed address or
 * the endpoints of a host picked earlier, held in the app's `LanHostSelection`; both go through
 * `InternalConnect`. `Frame` updates the `ClientStaging`, whose events then drive the screen from
 * connecting to lobby, failure or start. `_isConnected` and `_isConnecting` follow those events
 * and decide what `Back` and the connect button do. `BrowserPick` reads the selection live, so the
 * selection must last until the screen is left or the game starts.
 */
#include "ui/lobby/direct_join_screen.h"

#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "model/game_state.h"
#include "text/game_log.h"
#include "ui/lobby/direct_host_screen.h"
#include "ui/lobby/direct_transports.h"

#include <QtCore/QRegularExpression>
#include <QtNetwork/QHostAddress>

namespace zelk {

namespace {

void FadeTo(GameScreen::Id screen) {
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(screen);
}

// Gives 0 unless the whole trimmed text is a number: " 7777 " gives 7777, "77x" gives 0. The range
// is left to the caller.
int ParsePort(const QString& text) {
    bool ok = false;
    int port = text.trimmed().toInt(&ok);
    return ok ? port : 0;
}

} // namespace

// The reasons that have a message text of their own. A reason added here needs a text under the
// key that `ReasonKey` builds.
const std::set<std::string>& JoinInternetDirectGame::KnownReasons() {
    static const std::set<std::string> reasons = {
        "TimedOut", "ConnectionRefused", "HostNotFound", "HostUnreachable", "NetworkUnreachable",
        "Cancel",   "invalid_protocol",  "server_full",  "bad_auth",        "InvalidAddress"};
    return reasons;
}

// "TimedOut" becomes "Dialog-Guest-ConnectFailed-TimedOut", while an unlisted reason such as
// "Other" falls back to the general "Dialog-Guest-ConnectFailed-Body".
std::string JoinInternetDirectGame::ReasonKey(const std::string& reason) {
    return KnownReasons().contains(reason) ? "Dialog-Guest-ConnectFailed-" + reason
                                           : "Dialog-Guest-ConnectFailed-Body";
}

// Judges the form of the text and looks nothing up, so it can run on each change of the form.
bool JoinInternetDirectGame::IsAddressText(const QString& text) {
    QString address = text.trimmed();
    if (address.isEmpty() || address.size() > 253)
        return false;
    // Numeric addresses are tried first because the pattern below has no colon and would turn away
    // IPv6 text such as "::1".
    if (QHostAddress().setAddress(address))
        return true;
    // A host name: labels of letters, digits and hyphens, not starting or ending with a hyphen.
    static const QRegularExpression name(
        QStringLiteral("^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-"
                       "9-]{0,61}[A-Za-z0-9])?)*\\.?$"));
    return name.match(address).hasMatch();
}

JoinInternetDirectGame::JoinInternetDirectGame(QObject* parent) : LobbyScreen(parent) {}

JoinInternetDirectGame::~JoinInternetDirectGame() {
    // Dropped before the connection is closed, so no event can reach a screen being destroyed.
    // After the handover the connection belongs to the game and stays open.
    Unsubscribe();
    if (_staging && !_staging->HandedOver())
        _staging->TerminateConnection();
}

bool JoinInternetDirectGame::BrowserPick() const {
    AppManager* app = AppManager::Instance();
    return app && app->LanHostSelection.has_value();
}

void JoinInternetDirectGame::Start() {
    DirectTransports::Ensure();
    _staging = std::make_unique<ClientStaging>();
    if (AppManager* app = AppManager::Instance())
        _options = app->GetOptions().NetworkGuestOptions;
    _address = QString::fromStdString(_options.LastServerAddress);
    _portText = QString::number(_options.LastServerPort);
    _playerName = QString::fromStdString(_options.PlayerName);
    _password = QString::fromStdString(_options.Password.Value);
    _isConnected = _isConnecting = false;
    // A snapshot for the title: `BrowserPick` turns false once the selection is reset on leaving
    // or starting, but the title should not change with it.
    _pickedFromList = BrowserPick();
    Q_EMIT Changed();
    if (!NetworkReachable()) {
        GameLog::NetworkLog("Network is not reachable.");
        // Makes `Back` leave the screen outright. The return below also keeps a picked host from
        // being tried without a network.
        _networkUnavailable = true;
        ShowDialog(Dialog::NetworkUnavailable, Ui("Lobby-Network-Unavailable-Title"),
                   Ui("Lobby-Network-Unavailable-Body"));
        return;
    }
    if (BrowserPick()) {
        GameLog::NetworkLog("Connecting to discovered LAN host.");
        _connectAddresses = AppManager::Instance()->LanHostSelection->Endpoints;
        _connectAddressIndex = 0;
        if (_connectAddresses.empty()) {
            GameLog::NetworkLog("No addresses for connection.");
            // "Other" is not among the known reasons, so the general failure text appears.
            ShowFailure("Other");
            return;
        }
        // A picked host is contacted at once, without waiting for the form, and may be joined as a
        // spectator.
        InternalConnect(_connectAddresses[0], _options.Spectator);
    }
    Q_EMIT FormChanged();
}

// ---- the form ----

bool JoinInternetDirectGame::ConnectEnabled() const {
    // The name is measured after trimming: "Bob" is long enough, " Bo " is not. Ports from 1 to
    // 65534 pass.
    int port = ParsePort(_portText);
    return FieldsEditable() && !InLobby() && _playerName.trimmed().size() > 2 && port > 0 && port < 65535 &&
           IsAddressText(_address);
}

QString JoinInternetDirectGame::Title() const {
    return Ui(_pickedFromList ? "Lobby-Join-Lan-Title" : "Lobby-Join-Direct-Title");
}

QString JoinInternetDirectGame::BackLabel() const {
    return Ui(InLobby() ? "Join-Direct-Disconnect-Label" : "Menu");
}

void JoinInternetDirectGame::OnAddressChange(const QString& text) {
    // Kept as typed; `Connect` trims it, so the field does not change while the player is still
    // writing.
    _address = text;
    Q_EMIT FormChanged();
}

void JoinInternetDirectGame::OnPortChange(const QString& text) {
    _portText = text;
    Q_EMIT FormChanged();
}

void JoinInternetDirectGame::OnPlayerNameChange(const QString& text) {
    _playerName = text;
    Q_EMIT FormChanged();
}

void JoinInternetDirectGame::OnPasswordChange(const QString& text) {
    _password = text;
    Q_EMIT FormChanged();
}

void JoinInternetDirectGame::ConnectDisconnect() {
    // A press during an attempt is ignored. Cancelling goes through the connecting dialog or
    // `Back`.
    if (HandedOver() || _isConnecting)
        return;
    if (_isConnected) {
        Disconnect();
        return;
    }
    Connect();
}

void JoinInternetDirectGame::Connect() {
    if (!ConnectEnabled())
        return;
    _options.PlayerName = _playerName.trimmed().toStdString();
    _options.Password = _password.trimmed().toStdString();
    _options.LastServerAddress = _address.trimmed().toStdString();
    _options.LastServerPort = ParsePort(_portText);
    if (AppManager* app = AppManager::Instance()) {
        // Only these four fields are written, which leaves other stored guest options, such as the
        // spectator choice, as they were.
        NetworkGuestOptions& stored = app->GetOptions().NetworkGuestOptions;
        stored.PlayerName = _options.PlayerName;
        stored.Password = _options.Password;
        stored.LastServerAddress = _options.LastServerAddress;
        stored.LastServerPort = _options.LastServerPort;
        app->SaveOptions();
    }
    _connectAddresses = {Endpoint{_options.LastServerAddress, _options.LastServerPort}};
    _connectAddressIndex = 0;
    // A typed address always joins as a player.
    InternalConnect(_connectAddresses[0], false);
}

// Also called from within `OnConnectFailedEvent` to try the next endpoint, so it has to set up
// everything an attempt needs: the connecting flag, empty seats with no names from an earlier
// host, and fresh subscriptions made before the connection is opened.
void JoinInternetDirectGame::InternalConnect(const Endpoint& endpoint, bool spectator) {
    GameLog::NetworkLog("Opening connection to {0} port {1}", endpoint.Address, endpoint.Port);
    _isConnecting = true;
    ClearSeats();
    Subscribe();
    ShowConnecting(
        QStringLiteral("%1 port %2").arg(QString::fromStdString(endpoint.Address)).arg(endpoint.Port));
    _staging->Connect(endpoint.Address, endpoint.Port, _options.Password.Value, _options.PlayerName,
                      spectator);
    Q_EMIT FormChanged();
}

void JoinInternetDirectGame::Subscribe() {
    // Each attempt subscribes again; without this, a second attempt would handle every event
    // twice.
    Unsubscribe();
    ClientStaging& s = *_staging;
    _subscriptions.push_back(
        s.ConnectFailed.Connect([this](const std::string& r) { OnConnectFailedEvent(r); }));
    _subscriptions.push_back(s.Disconnected.Connect([this] { OnDisconnectedEvent(); }));
    _subscriptions.push_back(
        s.JoinedGame.Connect([this](int seat, const GameState&) { OnJoinedGame(seat); }));
    _subscriptions.push_back(
        s.JoinedAsSpectator.Connect([this](const GameState&) { OnJoinedAsSpectator(); }));
    // The seat indexes the arrays directly here and in the handlers below, so the staging must
    // raise these events with seats inside the range.
    _subscriptions.push_back(s.RemotePlayerJoinedGame.Connect([this](int seat, const std::string& name) {
        _joined[static_cast<std::size_t>(seat)] = true;
        _names[static_cast<std::size_t>(seat)] = name;
        Refresh();
    }));
    // Readiness is cleared with the name, or the next player to take this seat would appear ready
    // from the start.
    _subscriptions.push_back(s.RemotePlayerCanceledJoinGame.Connect([this](int seat) {
        _joined[static_cast<std::size_t>(seat)] = false;
        _ready[static_cast<std::size_t>(seat)] = false;
        _names[static_cast<std::size_t>(seat)].clear();
        Refresh();
    }));
    // Nothing is stored for a choice; the event only asks for the rows to be shown again.
    _subscriptions.push_back(
        s.RemotePlayerSelectedCharacter.Connect([this](int, int, CharacterId) { Refresh(); }));
    _subscriptions.push_back(s.RemotePlayerSelectedCharacterVariants.Connect(
        [this](int, int, CharacterId, const std::vector<int>&) { Refresh(); }));
    _subscriptions.push_back(s.RemotePlayerReadyToStart.Connect([this](int seat) {
        GameLog::NetworkLog("Player {0} is ready to start", seat);
        // The local row takes its readiness from `LocalReady`, so an echo of our own message is
        // not recorded.
        if (seat != LocalSeat())
            _ready[static_cast<std::size_t>(seat)] = true;
        Refresh();
    }));
    _subscriptions.push_back(s.RemotePlayerCancelReadyToStart.Connect([this](int seat) {
        if (seat != LocalSeat())
            _ready[static_cast<std::size_t>(seat)] = false;
        Refresh();
    }));
    _subscriptions.push_back(s.StartGame.Connect([this] { OnStartGame(); }));
}

void JoinInternetDirectGame::Unsubscribe() {
    // No explicit disconnect is made: ending the subscriptions rests on `Connection` doing so when
    // it is destroyed.
    _subscriptions.clear();
}

void JoinInternetDirectGame::ClearSeats() {
    _joined.fill(false);
    _ready.fill(false);
    _names.fill(std::string());
}

// ---- what the staging reports ----

void JoinInternetDirectGame::OnConnectFailedEvent(const std::string& reason) {
    // Cleared first, because `InternalConnect` below sets the connecting flag again for the next
    // attempt.
    _isConnecting = _isConnected = false;
    // With three endpoints, failures move the index from 0 to 1 and then to 2; the third makes it
    // 3, which ends the tries. The player is told the reason of the last attempt, earlier ones are
    // passed over. A typed address never advances the index.
    if (BrowserPick() && ++_connectAddressIndex < _connectAddresses.size()) {
        const Endpoint& next = _connectAddresses[_connectAddressIndex];
        _address = QString::fromStdString(next.Address);
        _portText = QString::number(next.Port);
        InternalConnect(next, _options.Spectator);
        return;
    }
    GameLog::NetworkLog("Connect failed: {0}", reason);
    Unsubscribe();
    ShowFailure(reason);
    Q_EMIT FormChanged();
}

void JoinInternetDirectGame::ShowFailure(const std::string& reason) {
    // A typed name that does not resolve is told with the name, as the player typed it.
    if (!BrowserPick() && (reason == "HostNotFound" || reason == "InvalidAddress")) {
        // The address of the last attempt, trimmed, and not whatever the field holds now.
        const std::string& typed = _options.LastServerAddress;
        GameLog::NetworkLog("Invalid address {0}: {1}", typed,
                            reason == "HostNotFound" ? "not found" : "invalid");
        GameLog::NetworkLog("Failed to check address.");
        // These two reasons use a longer key with "-Body" at the end, for example
        // "Dialog-Guest-ConnectFailed-HostNotFound-Body", whose text has a place for the address.
        // `ReasonKey` does not build that form.
        ShowDialog(Dialog::Failed, Ui("Dialog-Guest-ConnectFailed-Title"),
                   Ui("Dialog-Guest-ConnectFailed-" + reason + "-Body")
                       .replace("{0}", QString::fromStdString(typed)));
        return;
    }
    ShowDialog(Dialog::Failed, Ui("Dialog-Guest-ConnectFailed-Title"), Ui(ReasonKey(reason)));
}

// A loss the player did not ask for: unlike `Disconnect`, it explains itself in a dialog, and a
// picked host is left only once that is confirmed.
void JoinInternetDirectGame::OnDisconnectedEvent() {
    GameLog::NetworkLog("Disconnected from host.");
    Unsubscribe();
    _isConnecting = _isConnected = false;
    SetLocalReady(false);
    SetLocalSeat(-1);
    SetInLobby(false);
    ShowDialog(Dialog::Disconnected, Ui("Lobby-Disconnected-Title"), Ui("Lobby-Disconnected-Body"));
    Q_EMIT FormChanged();
}

void JoinInternetDirectGame::OnJoinedGame(int playerIdx) {
    _isConnected = true;
    _isConnecting = false;
    // The seat is set before the lobby flag, so the rows know the local player as soon as they are
    // filled.
    SetLocalSeat(playerIdx);
    SetLocalReady(false);
    SetInLobby(true);
    HideDialog();
    Q_EMIT FormChanged();
}

void JoinInternetDirectGame::OnJoinedAsSpectator() {
    GameLog::NetworkLog("Joined as spectator.");
    // Seat -1 equals no row, so `ViewOfSeat` treats none of them as local, while the rest of the
    // join runs as for a player.
    OnJoinedGame(-1);
}

void JoinInternetDirectGame::OnStartGame() {
    SetHandedOver();
    Unsubscribe();
    if (AppManager* app = AppManager::Instance())
        app->LanHostSelection.reset();
    FadeTo(GameScreen::Id::Play);
}

// ---- the lobby ----

LobbyScreen::SeatView JoinInternetDirectGame::ViewOfSeat(int seat) const {
    SeatView view;
    if (!InLobby() || seat < 0 || seat >= lobby::MaxSeats)
        return view;
    auto index = static_cast<std::size_t>(seat);
    // Our own seat counts as taken even if no join event named it.
    view.Taken = _joined[index] || seat == LocalSeat();
    // Until a name has arrived for our seat, the one we joined with is shown.
    view.Name = seat == LocalSeat() && _names[index].empty() ? _options.PlayerName : _names[index];
    view.Ready = seat == LocalSeat() ? LocalReady() : _ready[index];
    return view;
}

bool JoinInternetDirectGame::SubmitCharacter(int slot, CharacterId characterId,
                                             const std::vector<int>& variants) {
    GameLog::NetworkLog("Character selected: {0}", ToInt(characterId));
    // The character goes out before its variants, and both are sent without waiting for an answer.
    _staging->SelectCharacter(slot, characterId);
    _staging->SelectCharacterVariants(slot, characterId, variants);
    return true; // the host corrects a refused choice by message
}

void JoinInternetDirectGame::SubmitReady(bool ready) {
    if (ready)
        _staging->ReadyToStart();
    else
        _staging->CancelReadyToStart();
}

// ---- leaving ----

void JoinInternetDirectGame::LeaveScreen() {
    _staging->TerminateConnection();
    Unsubscribe();
    // Must be read before the reset below; afterwards it would be false and a picked host would
    // lead to the start menu instead of `JoinInternetGame`.
    bool pick = BrowserPick();
    if (AppManager* app = AppManager::Instance()) {
        app->LanHostSelection.reset();
        app->DestroySession();
    }
    FadeTo(pick ? GameScreen::Id::JoinInternetGame : GameScreen::Id::StartMenu);
}

void JoinInternetDirectGame::Back() {
    // In these two cases one press leaves entirely, even from the lobby or during an attempt, and
    // `LeaveScreen` ends any connection. With a typed address, the first press returns to the form
    // and the next one leaves.
    if (_networkUnavailable || BrowserPick()) {
        LeaveScreen();
        return;
    }
    if (_isConnected) {
        Disconnect();
        return;
    }
    if (_isConnecting) {
        CancelConnect();
        return;
    }
    LeaveScreen();
}

void JoinInternetDirectGame::Disconnect() {
    _staging->Disconnect();
    Unsubscribe();
    _isConnected = _isConnecting = false;
    SetLocalReady(false);
    SetLocalSeat(-1);
    SetInLobby(false);
    // Read after the connection is down; for a picked host, disconnecting means leaving the screen
    // rather than returning to the form.
    if (BrowserPick()) {
        LeaveScreen();
        return;
    }
    Q_EMIT FormChanged();
}

void JoinInternetDirectGame::CancelConnect() {
    _isConnected = _isConnecting = false;
    // Unsubscribed before the staging cancels: a failure event from the cancelled attempt would
    // otherwise make `OnConnectFailedEvent` try the next endpoint of a picked host.
    Unsubscribe();
    _staging->CancelConnect();
    // A picked host gets the failure dialog, and confirming it leaves the screen. For a typed
    // address, closing the dialog is enough to show the form.
    if (BrowserPick())
        ShowFailure("Cancel");
    else
        HideDialog();
    Q_EMIT FormChanged();
}

void JoinInternetDirectGame::DialogConfirmed(Dialog dialog) {
    switch (dialog) {
    // The one button of the connecting dialog means cancel, not agreement.
    case Dialog::Connecting: CancelConnect(); return;
    case Dialog::NetworkUnavailable: LeaveScreen(); return;
    case Dialog::Failed:
    case Dialog::Disconnected:
        if (BrowserPick())
            LeaveScreen();
        return; // the form shows again
    default: return;
    }
}

void JoinInternetDirectGame::Frame() {
    // The staging raises its events from `Update`, so skipping it after the handover leaves
    // whatever follows the start to the game.
    if (HandedOver())
        return;
    DirectTransports::Ensure();
    _staging->Update();
}

} // namespace zelk

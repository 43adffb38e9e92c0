/*
 * Runs the lobby on the device that hosts a game its guests connect to directly. Signals from the
 * `InetDirectServer` are only queued; `PumpMessageQueue` works the queue off once per call, and
 * the handlers decide joins, choices and readiness, tell the other clients and pass the result to
 * the host's side through `OnMessageReceivedFromPlayer`. The seat table, the map from client to
 * seat, the permissions and the player count describe the same guests and have to change together.
 * A game state must be set before `StartHosting`. `StartGame` ends the lobby by giving the
 * connections, and the events still queued, to a `NetBridge`.
 */
#include "ui/lobby/server_staging.h"

#include "base/log.h"
#include "base/record.h"
#include "model/game_state.h"
#include "net/inet_direct_server.h"
#include "net/lan_discovery.h"
#include "net/lan_messages.h"
#include "net/net_bridge.h"
#include "net/net_log.h"
#include "session/session.h"
#include "text/game_log.h"

#include <QtCore/QUuid>

namespace zelk {

namespace {

// Time between a refusal and the closing of the connection, in the unit of the `now` given to
// `PumpMessageQueue`, so that the refusal can still reach the guest. A guest refused at 10.0 is
// closed by the first pump at 12.0 or later.
constexpr double RefusedCloseDelay = 2.0;
constexpr const char* ApplicationId = "ZELK";

// Text of nothing but blanks returns early, because there is no last character to measure to. For
// "  ab " the first kept index is 2 and the last 3, so two characters are copied.
std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// An empty stored password admits everyone; otherwise both sides are compared trimmed, since a
// guest's field trims what it sends.
bool PasswordPasses(const std::string& stored, const std::string& given) {
    std::string expected = Trimmed(stored);
    return expected.empty() || expected == Trimmed(given);
}

// Gives null when the payload cannot be read into the record; the callers then drop the message.
template <class P>
std::unique_ptr<P> Parse(const NetMessage& message) {
    auto record = std::make_unique<P>();
    if (!FromJson(message.Payload, *record).Empty())
        return nullptr;
    return record;
}

std::string Guid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

} // namespace

// Objects passed in take precedence over the process's instances. Either pointer may still be
// null, which is why the methods test them before use.
ServerStaging::ServerStaging(InetDirectServer* host, LanDiscovery* discovery)
    : _host(host ? host : InetDirectServer::Instance()),
      _discovery(discovery ? discovery : LanDiscovery::Instance()) {}

// The subscribed handlers capture `this`, so they have to be gone before the object is. The host
// itself is not stopped here.
ServerStaging::~ServerStaging() {
    Shutdown();
}

// Also directs the log lines of host and discovery to the game's network log until `Shutdown`
// takes the sinks away.
void ServerStaging::Initialize(std::string version) {
    _version = std::move(version);
    _seats.Reset();
    _isHosting = false;
    _handedOver = false;
    if (_host)
        _host->Log.Sink = GameNetworkLogSink();
    if (_discovery)
        _discovery->Log.Sink = GameNetworkLogSink();
}

// A second call while hosting reports success and keeps the options of the first. On failure
// `_lastError` holds the reason.
bool ServerStaging::StartHosting(const NetworkHostOptions& options) {
    if (_isHosting) {
        GameLog::NetworkLog("Already hosting.");
        return true;
    }
    _lastError.clear();
    if (!_host || !_gameState) {
        _lastError = "Other";
        return false;
    }
    _seats.Reset();
    _options = options;
    _handedOver = false;
    // Spectators use connections but no seats, so the number of players cannot serve as the limit
    // when they are allowed. Players beyond the seats are then refused by `HandleJoinAsPlayer`.
    int limit = options.AllowSpectators ? 0 : _gameState->NumberOfPlayers;
    if (!_host->StartHost(options.HostedGamePort, limit)) {
        _lastError = _host->LastError().empty() ? "Other" : _host->LastError();
        GameLog::NetworkLog("ERROR: Cannot host on port {0}: {1}", options.HostedGamePort, _lastError);
        return false;
    }
    // Has to be set before advertising is tried, because `StopHosting` returns at once while it is
    // false and the port would stay open after a failure.
    _isHosting = true;
    Subscribe();
    if (IsLan() && !StartAdvertising()) {
        // A LAN game nobody can find is no LAN game: close again and let the user know.
        StopHosting(true);
        _lastError = "DiscoveryUnavailable";
        return false;
    }
    return true;
}

// The handlers only append to the queue. The lobby therefore changes at one point of the frame,
// and `StartGame` can pass on what has not been handled yet.
void ServerStaging::Subscribe() {
    _connections.clear();
    _connections.push_back(
        _host->OnInetPlayerConnected.Connect([this](const std::string& id, const std::string& name) {
            _netEvents.push_back({NetworkEvent::MessageType::Connected, id, name, {}});
        }));
    _connections.push_back(
        _host->OnInetPlayerDisconnected.Connect([this](const std::string& id, const std::string&) {
            _netEvents.push_back({NetworkEvent::MessageType::Disconnected, id, "", {}});
        }));
    _connections.push_back(
        _host->OnReceiveFromClient.Connect([this](const std::string& id, const NetMessage& message) {
            _netEvents.push_back({NetworkEvent::MessageType::Receive, id, "", message});
        }));
}

void ServerStaging::Unsubscribe() {
    _connections.clear();
}

// Does nothing unless hosting. The subscriptions go before the host stops, so the disconnects this
// causes are not queued. Without `alsoBootPlayers` the seats, the map and the count stay as they
// are.
void ServerStaging::StopHosting(bool alsoBootPlayers) {
    if (!_isHosting)
        return;
    Unsubscribe();
    _netEvents.clear();
    _closingClients.clear();
    _ignoredClients.clear();
    if (alsoBootPlayers) {
        _currentPlayerCount = 0;
        _seats.Reset();
        _clientToPlayer.clear();
        _localPlayerIdx = -1;
    }
    if (_host)
        _host->StopHost(alsoBootPlayers);
    StopAdvertising();
    _isHosting = false;
}

void ServerStaging::Shutdown() {
    Unsubscribe();
    if (IsLan())
        StopAdvertising();
    // After the hand-over the host goes on serving the game, so its log keeps the sink; the
    // discovery is no longer needed and loses its sink in either case.
    if (_host && !_handedOver)
        _host->Log.Sink = nullptr;
    if (_discovery)
        _discovery->Log.Sink = nullptr;
}

// The time is stored even when nothing is pumped, since `Refuse` counts its delay from it.
void ServerStaging::PumpMessageQueue(double now) {
    _now = now;
    if (!_isHosting || _handedOver)
        return;
    // Events that arrive during the handling wait for the next call: with three queued and one
    // added meanwhile, three are handled now and the fourth next time. The other loop conditions
    // matter when a handler stops the hosting or starts the game, both of which empty the queue.
    std::size_t count = _netEvents.size();
    for (std::size_t i = 0; i < count && !_netEvents.empty() && !_handedOver; ++i) {
        // Moved out and removed before it is handled, because the handling may clear the queue.
        NetworkEvent event = std::move(_netEvents.front());
        _netEvents.pop_front();
        HandleEvent(event);
    }
    CloseDueClients(now);
}

// Every entry gets the same delay, so with a clock that does not run backwards the queue is
// ordered by closing time and the first entry that is not due ends the search.
void ServerStaging::CloseDueClients(double now) {
    while (!_closingClients.empty()) {
        const ClosingClient& front = _closingClients.front();
        if (front.CloseTime > now)
            return;
        // Copied, because `front` refers into the queue and is invalid after the pop.
        std::string id = front.ClientId;
        _closingClients.pop_front();
        if (_host)
            _host->CloseClientSession(id, false);
        // The client is ignored up to this point, so what it sends between refusal and closing has
        // no effect.
        _ignoredClients.erase(id);
    }
}

void ServerStaging::HandleEvent(NetworkEvent& event) {
    switch (event.MsgType) {
    case NetworkEvent::MessageType::Connected: break; // a seat comes only with `Join`
    case NetworkEvent::MessageType::Disconnected: HandleDisconnect(event.ClientId); break;
    case NetworkEvent::MessageType::Receive: HandleMessage(event.ClientId, event.Message); break;
    }
}

// `Join` is the only message taken from a client without a seat. For the others the seat is looked
// up from the connection, never read from the message, so a guest can act for its own seat only.
void ServerStaging::HandleMessage(const std::string& clientId, const NetMessage& message) {
    if (_ignoredClients.contains(clientId))
        return;
    switch (message.Id) {
    case MessageId::Join: {
        GameLog::NetworkLog("Join request from client {0} player {1}", clientId, -1);
        if (auto join = Parse<Join>(message))
            HandleJoin(clientId, *join);
        else
            GameLog::NetworkLog("Unreadable join request from client {0}", clientId);
        return;
    }
    case MessageId::SelectCharacter:
    case MessageId::SelectCharacterVariants:
    case MessageId::ReadyToStart:
    case MessageId::CancelReadyToStart: break;
    default:
        GameLog::NetworkLog("Received invalid message {0} from {1}", MessageIdName(message.Id), clientId);
        return;
    }
    // Spectators have no entry in the map, so their choices and ready messages end here.
    int seat = PlayerIdForClient(clientId);
    if (seat < 0)
        return;
    if (message.Id == MessageId::SelectCharacter) {
        if (auto request = Parse<SelectCharacter>(message))
            HandleSelectCharacter(clientId, seat, *request);
    } else if (message.Id == MessageId::SelectCharacterVariants) {
        if (auto request = Parse<SelectCharacterVariants>(message))
            HandleSelectVariants(clientId, seat, *request);
    } else {
        // Only the two ready messages are left at this point; their id says everything, so the
        // payload is not parsed.
        HandleReady(clientId, seat, message.Id == MessageId::ReadyToStart);
    }
}

// A client that already has a seat gets the same one again. Otherwise a free seat is taken and
// entered in the map; -1 means that none is free or that no game state is set. Neither the player
// count nor the name is settled here: the callers do both.
int ServerStaging::AssignPlayerIdx(const std::string& clientId) {
    if (auto found = _clientToPlayer.find(clientId); found != _clientToPlayer.end()) {
        GameLog::NetworkLog("Using existing ID {0} for client {1}", found->second, clientId);
        return found->second;
    }
    int seat = _gameState ? _seats.LowestFree(_gameState->NumberOfPlayers) : -1;
    if (seat < 0) {
        GameLog::NetworkLog("Failed to assign a player ID for client {0} - out of players?", clientId);
        return -1;
    }
    // The empty name is a placeholder until the caller sets the real one.
    _seats.Take(seat, "");
    _clientToPlayer[clientId] = seat;
    GameLog::NetworkLog("Assigning player idx {0} to client {1}", seat, clientId);
    return seat;
}

int ServerStaging::PlayerIdForClient(const std::string& clientId) const {
    auto found = _clientToPlayer.find(clientId);
    if (found == _clientToPlayer.end()) {
        GameLog::NetworkLog("No player ID for client {0}", clientId);
        return -1;
    }
    return found->second;
}

// The replay follows the success message, so the newcomer has the game state before it hears about
// single seats.
void ServerStaging::HandleJoin(const std::string& clientId, const Join& join) {
    std::string reason;
    bool joined = join.Spectator ? HandleJoinAsSpectator(clientId, join, reason)
                                 : HandleJoinAsPlayer(clientId, join, reason);
    if (!joined) {
        Refuse(clientId, reason);
        return;
    }
    Replay(clientId);
}

// The password is checked before a seat is taken, so a refused guest leaves no trace in the seat
// table. The game state is not tested for null below, since getting a seat already requires one.
bool ServerStaging::HandleJoinAsPlayer(const std::string& clientId, const Join& join, std::string& reason) {
    if (!PasswordPasses(_options.Password.Value, join.Password)) {
        reason = "bad_auth";
        return false;
    }
    // Must be read before `AssignPlayerIdx`, which adds the client to the map. A guest that sends
    // `Join` twice keeps its seat and is counted once.
    bool known = _clientToPlayer.contains(clientId);
    int seat = AssignPlayerIdx(clientId);
    if (seat < 0) {
        GameLog::NetworkLog("Failed to assign a player ID for client {0} - server full?", clientId);
        reason = "server_full";
        return false;
    }
    // A connection that ended meanwhile cannot be admitted; its disconnect event frees the seat.
    if (_host && !_host->AdmitClient(clientId, seat))
        GameLog::NetworkLog("Client {0} left before it could be seated", clientId);
    if (!known) {
        ++_currentPlayerCount;
        if (_currentPlayerCount == _gameState->NumberOfPlayers)
            GameLog::NetworkLog("Server is now full");
    }
    std::string name = lobby::SeatName(join.Name, seat);
    _seats.SetName(seat, name);
    // A join without permissions stores an empty list, which also replaces what a former guest of
    // this seat left behind.
    _characterPermissions[static_cast<std::size_t>(seat)] =
        join.CharacterPermissions().value_or(std::vector<bool>{});

    PlayerJoinedGame joined;
    joined.Name = name;
    joined.SerializedPermissions = join.SerializedPermissions;
    joined.SetPlayerIdx(seat);
    // The newcomer is left out because `Replay` tells it about its own seat along with the others.
    SendToAllExcept(joined, clientId);
    OnMessageReceivedFromPlayer(joined);

    JoinSuccess success;
    success.GameState = SharedGameState();
    success.SetPlayerIdx(seat);
    SendTo(clientId, success);
    UpdateAdvertisement();
    return true;
}

// A spectator gets no seat, no map entry and no place in the player count, so the advertisement
// does not change. Closed spectating and a wrong password give the same reason.
bool ServerStaging::HandleJoinAsSpectator(const std::string& clientId, const Join& join,
                                          std::string& reason) {
    if (!_options.AllowSpectators || !PasswordPasses(_options.SpectatorPassword.Value, join.Password)) {
        reason = "bad_auth";
        return false;
    }
    if (_clientToPlayer.contains(clientId)) {
        // A seated guest cannot turn spectator: its seat would be relayed for nobody.
        reason = "bad_auth";
        return false;
    }
    // -1 admits the connection without a seat.
    if (_host)
        _host->AdmitClient(clientId, -1);
    GameLog::NetworkLog("Client {0} added as spectator.", clientId);
    SpectatorJoinedGame joined;
    SendToAllExcept(joined, clientId);
    OnMessageReceivedFromPlayer(joined);
    SpectatorJoinSuccess success;
    success.GameState = SharedGameState();
    SendTo(clientId, success);
    return true;
}

// The connection stays open for a while so that the reason can arrive. Until it is closed the
// client is on the ignore list, and a further join on this connection is dropped.
void ServerStaging::Refuse(const std::string& clientId, const std::string& reason) {
    JoinFailed failed;
    failed.Error = reason;
    SendTo(clientId, failed);
    _closingClients.push_back({clientId, _now + RefusedCloseDelay});
    _ignoredClients.insert(clientId);
}

// Brings a new player or spectator up to date on the seats; the characters have already come with
// the game state. With seat 0 ready and seat 1 not, it receives the join of 0, the readiness of 0,
// then the join of 1. The join comes first so that readiness refers to a seat the receiver knows.
void ServerStaging::Replay(const std::string& clientId) {
    for (int seat = 0; seat < _gameState->NumberOfPlayers && seat < lobby::MaxSeats; ++seat) {
        if (!_seats.Taken(seat))
            continue;
        PlayerJoinedGame joined;
        joined.Name = _seats.Name(seat);
        joined.SetCharacterPermissions(_characterPermissions[static_cast<std::size_t>(seat)]);
        joined.SetPlayerIdx(seat);
        SendTo(clientId, joined);
        if (_seats.Ready(seat)) {
            ReadyToStart ready;
            ready.SetPlayerIdx(seat);
            SendTo(clientId, ready);
        }
    }
}

// The result decides who hears of it: an accepted choice goes to the other clients and the host's
// side, a correction to the asking client alone, and a dropped request only to the log.
void ServerStaging::HandleSelectCharacter(const std::string& clientId, int seat,
                                          const SelectCharacter& request) {
    switch (lobby::ApplyCharacterChoice(*_gameState, seat, request.Slot, request.Character)) {
    case lobby::ChoiceResult::Accepted: {
        GameLog::NetworkLog("Player {0} selected character {1} in slot {2}", seat, ToInt(request.Character),
                            request.Slot);
        PlayerSelectedCharacter selected(request.Character, request.Slot, seat);
        SendToAllExcept(selected, clientId);
        OnMessageReceivedFromPlayer(selected);
        // The advertisement lists the characters, so it has to follow each accepted choice.
        UpdateAdvertisement();
        return;
    }
    case lobby::ChoiceResult::Corrected: {
        GameLog::NetworkLog("Player {0} correcting back to character {1} in slot {2}", seat,
                            ToInt(request.Character), request.Slot);
        // This indexing relies on `Dropped` being the result for a slot the seat does not have.
        const Character& current = _gameState->Players[static_cast<std::size_t>(seat)]
                                       .Characters[static_cast<std::size_t>(request.Slot)];
        SendTo(clientId, PlayerSelectedCharacter(current.Id, request.Slot, seat));
        return;
    }
    case lobby::ChoiceResult::Dropped:
        GameLog::NetworkLog("Player {0} asked for slot {1}, which the seat does not have", seat,
                            request.Slot);
        return;
    }
}

// Works like the character choice, but leaves the advertisement alone because variants are not
// part of it.
void ServerStaging::HandleSelectVariants(const std::string& clientId, int seat,
                                         const SelectCharacterVariants& request) {
    switch (lobby::ApplyVariantChoice(*_gameState, seat, request.Slot, request.Character, request.Variants)) {
    case lobby::ChoiceResult::Accepted: {
        PlayerSelectedCharacterVariants selected(request.Character, request.Slot, request.Variants, seat);
        SendToAllExcept(selected, clientId);
        OnMessageReceivedFromPlayer(selected);
        return;
    }
    // The correction carries the character together with its variants, so the guest gets a
    // matching pair even if it had the wrong character in mind.
    case lobby::ChoiceResult::Corrected: {
        const Character& current = _gameState->Players[static_cast<std::size_t>(seat)]
                                       .Characters[static_cast<std::size_t>(request.Slot)];
        SendTo(clientId,
               PlayerSelectedCharacterVariants(current.Id, request.Slot, current.SelectedVariants, seat));
        return;
    }
    case lobby::ChoiceResult::Dropped:
        GameLog::NetworkLog("Player {0} sent variants for slot {1}, which the seat does not have", seat,
                            request.Slot);
        return;
    }
}

void ServerStaging::HandleReady(const std::string& clientId, int seat, bool ready) {
    // Kept in the seat table as well as sent, since `Replay` needs it for guests who join later.
    _seats.SetReady(seat, ready);
    if (ready) {
        ReadyToStart message;
        message.SetPlayerIdx(seat);
        SendToAllExcept(message, clientId);
        OnMessageReceivedFromPlayer(message);
    } else {
        CancelReadyToStart message;
        message.SetPlayerIdx(seat);
        SendToAllExcept(message, clientId);
        OnMessageReceivedFromPlayer(message);
    }
}

// A client without a map entry is reported as a leaving spectator. For a player the seat is freed
// before the others are told, and the advertisement comes last, when the count is right again.
void ServerStaging::HandleDisconnect(const std::string& clientId) {
    GameLog::NetworkLog("Player {0} disconnected", clientId);
    auto found = _clientToPlayer.find(clientId);
    if (found == _clientToPlayer.end()) {
        SpectatorLeftGame left;
        SendToAllExcept(left, clientId);
        OnMessageReceivedFromPlayer(left);
        return;
    }
    // Copied before the erase, which makes `found` invalid.
    int seat = found->second;
    GameLog::NetworkLog("Freeing up player idx {0}", seat);
    _clientToPlayer.erase(found);
    _seats.Free(seat);
    PlayerCanceledJoin canceled;
    canceled.SetPlayerIdx(seat);
    SendToAllExcept(canceled, clientId);
    OnMessageReceivedFromPlayer(canceled);
    // Compared before the count drops: with 4 of 4 players the line is logged and the count then
    // becomes 3.
    if (_currentPlayerCount == _gameState->NumberOfPlayers)
        GameLog::NetworkLog("Game is no longer full");
    --_currentPlayerCount;
    UpdateAdvertisement();
}

// The host takes its seat the same way as a guest, under a fixed client id, and so appears in the
// map, the count and the replay. Call it once per lobby, because the count rises with each call.
// -1 means that no seat could be given.
int ServerStaging::LocalUser_Join(const std::string& name, const std::vector<bool>& characterPermissions) {
    int seat = AssignPlayerIdx(lobby::HostClientId);
    if (seat < 0)
        return -1;
    ++_currentPlayerCount;
    _localPlayerIdx = seat;
    _seats.SetName(seat, lobby::SeatName(name, seat));
    _characterPermissions[static_cast<std::size_t>(seat)] = characterPermissions;
    PlayerJoinedGame joined;
    joined.Name = _seats.Name(seat);
    joined.SetCharacterPermissions(characterPermissions);
    joined.SetPlayerIdx(seat);
    SendToAll(joined);
    UpdateAdvertisement();
    return seat;
}

bool ServerStaging::IsCharacterAvailableForPlayer(CharacterId characterId, int playerIdx, int slot) const {
    return _gameState && LobbyRules::IsCharacterAvailableForPlayer(*_gameState, characterId, playerIdx, slot);
}

// The slot is checked before the character, and false means that nothing was sent. The choice is
// only announced here, not written to `_gameState`, which is where the advertisement reads the
// characters.
bool ServerStaging::LocalUser_SelectCharacter(CharacterId characterId, int slot) {
    GameLog::NetworkLog("Select character {0} in slot {1}", ToInt(characterId), slot);
    if (!_gameState || !LobbyRules::ValidSlot(*_gameState, _localPlayerIdx, slot) ||
        !IsCharacterAvailableForPlayer(characterId, _localPlayerIdx, slot))
        return false;
    SendToAll(PlayerSelectedCharacter(characterId, slot, _localPlayerIdx));
    UpdateAdvertisement();
    return true;
}

void ServerStaging::LocalUser_SetCharacterVariants(CharacterId characterId, int slot,
                                                   const std::vector<int>& variants) {
    GameLog::NetworkLog("Player {0} selected {1} variants for character {2} in slot {3}", _localPlayerIdx,
                        variants.size(), ToInt(characterId), slot);
    SendToAll(PlayerSelectedCharacterVariants(characterId, slot, variants, _localPlayerIdx));
}

void ServerStaging::LocalUser_Ready() {
    // Stored before it is sent, so a guest who joins later learns of it through `Replay`.
    _seats.SetReady(_localPlayerIdx, true);
    ReadyToStart ready;
    ready.SetPlayerIdx(_localPlayerIdx);
    SendToAll(ready);
}

void ServerStaging::LocalUser_CancelReady() {
    _seats.SetReady(_localPlayerIdx, false);
    CancelReadyToStart cancel;
    cancel.SetPlayerIdx(_localPlayerIdx);
    SendToAll(cancel);
}

// Returns false, with the lobby untouched, when not hosting, already handed over or without a
// session. Otherwise the order matters: the lobby stops listening, the bridge takes over and
// receives the leftover events, and only then do the guests get the start record, so their first
// answers find the bridge in place.
bool ServerStaging::StartGame(int localPlayerIdx) {
    Session* session = Session::Instance();
    if (!_isHosting || _handedOver || !_host || !session) {
        Log::Error("Cannot hand the lobby over: {0}", !session ? "no session" : "not hosting");
        return false;
    }
    // From here on `PumpMessageQueue` does nothing and `Shutdown` leaves the host's log sink in
    // place.
    _handedOver = true;
    Unsubscribe();
    auto bridge = std::make_unique<NetBridge>(*_host, _clientToPlayer, _seats.Names(), localPlayerIdx);
    // The pointer is moved into the session below, which leaves `bridge` empty; the reference
    // still reaches the object to pass the queued events on.
    NetBridge& handedTo = *bridge;
    session->InitializeInetDirectHost(
        std::move(bridge), localPlayerIdx,
        std::vector<std::vector<bool>>(_characterPermissions.begin(), _characterPermissions.end()));
    _host->GameStarting();
    // What the lobby had not taken yet belongs to the game now: a guest lost in this frame is a
    // lost player of the game.
    for (NetworkEvent& event : _netEvents) {
        // Connected events are skipped, because a connection alone has no seat. Messages from
        // refused clients are left out, but their disconnects are passed on.
        if (event.MsgType == NetworkEvent::MessageType::Disconnected)
            handedTo.QueueDisconnect(event.ClientId);
        else if (event.MsgType == NetworkEvent::MessageType::Receive &&
                 !_ignoredClients.contains(event.ClientId))
            handedTo.QueueReceived(event.ClientId, event.Message);
    }
    _netEvents.clear();
    _closingClients.clear();
    _ignoredClients.clear();
    // The qualification is needed because inside the class the plain name means this method and
    // not the record.
    zelk::StartGame start(SharedGameState());
    SendToAll(start);
    StopAdvertising();
    return true;
}

void ServerStaging::SendTo(const std::string& clientId, const IPayload& payload) {
    if (_host)
        _host->SendMessageToClient(clientId, NetMessage(payload.Id(), 0, 0, payload.ToJson()));
}

// Reaches the clients only. The local user's methods send through it without raising
// `OnMessageReceivedFromPlayer`, so their caller has to update its own side.
void ServerStaging::SendToAll(const IPayload& payload) {
    if (_host)
        _host->SendMessageToAllClients(NetMessage(payload.Id(), 0, 0, payload.ToJson()));
}

void ServerStaging::SendToAllExcept(const IPayload& payload, const std::string& clientId) {
    if (_host)
        _host->SendMessageToAllClientsExcept(NetMessage(payload.Id(), 0, 0, payload.ToJson()), clientId);
}

// The password is blanked in a copy, so the lobby's own state keeps it while no record that leaves
// carries it. Requires a game state.
GameState ServerStaging::SharedGameState() const {
    GameState shared = *_gameState;
    shared.Password = UnsavedText();
    return shared;
}

// False without a game state, so `Shutdown` can run before one was set.
bool ServerStaging::IsLan() const {
    return _gameState && _gameState->GameType == GameType::Lan;
}

// Needs a running host, because the port comes from it. Each call creates a new game id, so a
// lobby that is opened again is advertised as a different game.
bool ServerStaging::StartAdvertising() {
    if (!_discovery || !_host)
        return false;
    _gameId = Guid();
    if (!_discovery->AdvertiseServer(_version, ApplicationId, _gameId, _options.HostedGameName, _host->Port(),
                                     AdvertisementPayload())) {
        GameLog::NetworkLog(
            "ERROR: The game cannot be advertised on the local network: its discovery port is "
            "held by another program");
        return false;
    }
    return true;
}

// Does nothing unless a hosted LAN game is already being advertised, so the handlers can call it
// after a change without checking the kind of game.
void ServerStaging::UpdateAdvertisement() {
    if (_discovery && IsLan() && _isHosting && _discovery->IsAdvertising())
        _discovery->SetAdvertisePayload(AdvertisementPayload());
}

void ServerStaging::StopAdvertising() {
    if (_discovery && _discovery->IsAdvertising())
        _discovery->StopAdvertising();
}

// The characters form one flat list, seat after seat, with the same number of entries for each:
// with 3 slots, seat 1 slot 2 stands at index 1 * 3 + 2 = 5. A slot that a seat does not have is
// filled with `Undefined`; leaving it out would shift the entries behind it.
std::string ServerStaging::AdvertisementPayload() const {
    ZELKServerAdvertisementInfo info;
    info.Book = _gameState->BookId;
    info.NumberOfPlayers = _gameState->NumberOfPlayers;
    info.CurrentPlayers = _currentPlayerCount;
    int slotCount = lobby::SlotCount(*_gameState);
    for (int seat = 0; seat < _gameState->NumberOfPlayers; ++seat)
        for (int slot = 0; slot < slotCount; ++slot)
            info.CharacterIds.push_back(LobbyRules::ValidSlot(*_gameState, seat, slot)
                                            ? _gameState->Players[static_cast<std::size_t>(seat)]
                                                  .Characters[static_cast<std::size_t>(slot)]
                                                  .Id
                                            : CharacterId::Undefined);
    info.Difficulty = _gameState->Difficulty;
    info.TableTalkMode = _gameState->TableTalkMode;
    info.AllowsSpectators = _options.AllowSpectators;
    return ToJson(info);
}

} // namespace zelk

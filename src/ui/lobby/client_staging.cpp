/*
 * Runs a guest's side of a direct network game from connecting to a host until the game starts.
 * Callbacks of the transport only queue events in `_netEvents`; `Update` takes them out and passes
 * them to `Handle`, which follows the connection and sends the join request, and `Dispatch`, which
 * reads the host's messages, checks them against the session's game record and announces them to
 * the lobby. `Connect` has to come first, and `Update` has to be called repeatedly, or nothing
 * that arrives is acted on. `HandOver` ends the work here: it gives the transport and the events
 * still waiting to a `NetBridge`, and after that `_handedOver` keeps this object from sending or
 * closing anything.
 */
#include "ui/lobby/client_staging.h"

#include "app/app_manager.h"
#include "base/log.h"
#include "base/record.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "net/inet_direct_client.h"
#include "net/net_bridge.h"
#include "net/net_log.h"
#include "session/session.h"
#include "text/game_log.h"
#include "ui/lobby/lobby_seats.h"

#include <optional>

namespace zelk {

namespace {

// Any problem `FromJson` reports discards the whole record, so callers get either a fully read
// message or none, never a half-filled one.
template <class P>
std::optional<P> Parse(const NetMessage& message) {
    P record;
    if (!FromJson(message.Payload, record).Empty()) {
        GameLog::NetworkLog("Dropping unreadable {0} from the host", P::StaticName);
        return std::nullopt;
    }
    return record;
}

// Cuts blanks, tabs and line ends at both ends and keeps those inside. For " ab\n", first is 1 and
// last is 2, so two characters from index 1 give "ab"; a text of nothing but blanks gives an empty
// one.
std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// An existing session is reused before the app is asked for a new one. The result is null when
// there is neither a session nor an app, which `TakeJoinAnswer` turns into a refusal.
Session* TakeOrMakeSession() {
    if (Session* session = Session::Instance())
        return session;
    if (AppManager* app = AppManager::Instance())
        return app->CreateSession();
    return nullptr;
}

std::vector<bool> LocalPermissions() {
    if (AppManager* app = AppManager::Instance())
        return app->LocalCharacterPermissions();
    // With no app to ask, every character counts as permitted: one true entry per `CharacterId`.
    return std::vector<bool>(static_cast<std::size_t>(CountOf<CharacterId>()), true);
}

} // namespace

// A null `guest` falls back to the transport's own instance, and that may be null too, so the
// methods check `_guest` before using it.
ClientStaging::ClientStaging(InetDirectClient* guest) : _guest(guest ? guest : InetDirectClient::Instance()) {
    if (_guest)
        _guest->Log.Sink = GameNetworkLogSink();
}

ClientStaging::~ClientStaging() {
    DropAll();
    // After a hand-over the transport belongs to the running game, so its log sink has to outlive
    // this object.
    if (_guest && !_handedOver)
        _guest->Log.Sink = nullptr;
}

// Starts one attempt and returns at once; the outcome arrives later through `Update`. A call
// during a running attempt or an open connection is only logged, so the caller must cancel or
// disconnect first.
void ClientStaging::Connect(const std::string& hostAddress, int port, const std::string& password,
                            const std::string& playerName, bool spectator) {
    if (_isConnected || _isConnecting) {
        GameLog::NetworkLog("Already {0}.", _isConnected ? "connected" : "connecting");
        return;
    }
    if (!_guest) {
        Log::Error("There is no direct guest transport");
        return;
    }
    _isConnecting = true;
    _joined = false;
    _handedOver = false;
    _currentPlayerIdx = 0;
    _playerNames.fill(std::string());
    // Events left from an earlier attempt would otherwise be handled as if they belonged to this
    // one.
    _netEvents.clear();
    _password = Trimmed(password);
    _spectator = spectator;
    _playerName = playerName;
    // Subscribing comes before `ConnectToHost`, so that a result reported during that call is
    // queued as well.
    SubscribeAll();
    _guest->ConnectToHost(hostAddress, port, playerName);
}

// The callbacks do no work beyond queueing, so no lobby handler runs inside a transport call. They
// are held in two groups because the handshake ones end at authentication, while the link ones
// last until the connection ends or is handed over. Each captures `this`, so none may outlive this
// object.
void ClientStaging::SubscribeAll() {
    DropAll();
    using Type = NetworkEvent::MessageType;
    _handshakeConnections.push_back(_guest->OnConnectFailed.Connect([this](const std::string& reason) {
        _netEvents.push_back({Type::ConnectFailed, reason, {}});
    }));
    _handshakeConnections.push_back(_guest->OnAuthenticated.Connect([this] {
        _netEvents.push_back({Type::Authenticated, "", {}});
    }));
    _handshakeConnections.push_back(_guest->OnAuthenticationFailed.Connect([this](const std::string& reason) {
        _netEvents.push_back({Type::AuthenticationFailed, reason, {}});
    }));
    _linkConnections.push_back(_guest->OnReceiveFromServer.Connect([this](const NetMessage& message) {
        _netEvents.push_back({Type::Receive, "", message});
    }));
    _linkConnections.push_back(_guest->OnDisconnected.Connect([this] {
        _netEvents.push_back({Type::Disconnected, "", {}});
    }));
}

void ClientStaging::DropHandshakeSubscriptions() {
    _handshakeConnections.clear();
}

void ClientStaging::DropAll() {
    _handshakeConnections.clear();
    _linkConnections.clear();
}

void ClientStaging::CancelConnect() {
    // Also between the handshake and the join answer: the attempt is not over until the host answers.
    if (!_isConnecting && !(_isConnected && !_joined))
        return;
    // Unsubscribing before `Disconnect` keeps the closing from being queued as an event, so a
    // cancelled attempt announces neither `ConnectFailed` nor `Disconnected`.
    DropAll();
    _netEvents.clear();
    if (_guest)
        _guest->Disconnect();
    _isConnecting = _isConnected = false;
}

// Leaves an open connection without announcing `Disconnected`, since the subscriptions go before
// the transport is closed. An attempt still connecting is left alone; `CancelConnect` ends that.
void ClientStaging::Disconnect() {
    if (!_isConnected || _handedOver)
        return;
    DropAll();
    _netEvents.clear();
    if (_guest)
        _guest->Disconnect();
    _isConnecting = _isConnected = false;
    _joined = false;
}

// Unlike `Disconnect`, this closes the transport whatever the connection flags say, so it also
// ends an attempt still in progress. Events queued by the closing itself are thrown away with the
// rest.
void ClientStaging::TerminateConnection() {
    if (_handedOver)
        return; // the connection is the game's now
    if (_guest)
        _guest->Disconnect();
    DropAll();
    _netEvents.clear();
    _isConnecting = _isConnected = false;
    _joined = false;
}

void ClientStaging::Update() {
    // The count is fixed beforehand, so events queued while handling do not lengthen this pass.
    // The check for an empty queue is needed because a handler may clear it: with three events
    // waiting, a first one that leads to `Refused` empties the queue and the loop stops at the
    // second round.
    std::size_t count = _netEvents.size();
    for (std::size_t i = 0; i < count && !_netEvents.empty(); ++i) {
        // The event is moved out and removed before it is handled, because handling may clear the
        // queue and would destroy an event still lying in it.
        NetworkEvent event = std::move(_netEvents.front());
        _netEvents.pop_front();
        Handle(event);
    }
}

void ClientStaging::Handle(NetworkEvent& event) {
    using Type = NetworkEvent::MessageType;
    switch (event.MsgType) {
    case Type::ConnectFailed:
        GameLog::NetworkLog("Connect failed: {0}.", event.Reason);
        // Flags and subscriptions are reset before the announcement, so that a handler may call
        // `Connect` again at once; with `_isConnecting` still set, that call would be turned away.
        _isConnecting = _isConnected = false;
        DropAll();
        ConnectFailed(event.Reason);
        return;
    case Type::Authenticated: {
        // This has to be set before the join request below, as `Send` drops everything while not
        // connected.
        _isConnected = true;
        _isConnecting = false;
        DropHandshakeSubscriptions();
        zelk::Join join;
        join.SetCharacterPermissions(LocalPermissions());
        join.Password = _password;
        join.Spectator = _spectator;
        join.Name = _playerName;
        Send(join.Id(), join.ToJson());
        return;
    }
    case Type::AuthenticationFailed:
        GameLog::NetworkLog("Authentication failed: {0}.", event.Reason);
        Refused(event.Reason);
        return;
    case Type::Disconnected:
        GameLog::NetworkLog("Client disconnected");
        _isConnecting = _isConnected = false;
        _joined = false;
        DropAll();
        Disconnected();
        return;
    case Type::Receive: Dispatch(event.Message); return;
    }
}

// Ends the attempt for good: later events of the same connection are discarded, and the lobby
// hears of it through `ConnectFailed`, even when the link itself was already up.
void ClientStaging::Refused(const std::string& reason) {
    _isConnecting = _isConnected = false;
    _joined = false;
    DropAll();
    _netEvents.clear();
    // Closed first, so that a handler trying the next address finds the transport free.
    if (_guest)
        _guest->Disconnect();
    ConnectFailed(reason);
}

// False as well when there is no session, so a seat is accepted only against a game record that
// exists.
bool ClientStaging::IsSeat(int seat) const {
    Session* session = Session::Instance();
    return session && LobbyRules::ValidSeat(session->GameState(), seat);
}

// Checks the host's record before any session is touched, then fills the session from it. On
// false, `Refused` has already run and announced the failure, so callers just return.
bool ClientStaging::TakeJoinAnswer(const GameState& received) {
    if (!LobbyRules::ValidLobbyRecord(received)) {
        GameLog::NetworkLog("ERROR: The host sent a game record this lobby cannot use");
        Refused("invalid_host");
        return false;
    }
    Session* session = TakeOrMakeSession();
    if (!session) {
        Log::Error("No session to join the game with");
        Refused("Other");
        return false;
    }
    session->InitializeFromReceivedGameState(received);
    _joined = true;
    return true;
}

// A case that returns is finished with its message; one that breaks found it unreadable or unfit
// and ends at the log line at the bottom, with the connection kept. Only a bad join answer ends
// the attempt.
void ClientStaging::Dispatch(const NetMessage& message) {
    if (_handedOver)
        return;
    // Before the join answer only the answer itself means anything.
    bool answer = message.Id == MessageId::JoinSuccess || message.Id == MessageId::SpectatorJoinSuccess ||
                  message.Id == MessageId::JoinFailed;
    if (!_joined && !answer) {
        if (message.Id != MessageId::Error && message.Id != MessageId::CharactersSelected)
            GameLog::NetworkLog("Ignoring {0} before the host answered the join", MessageIdName(message.Id));
        return;
    }
    switch (message.Id) {
    case MessageId::JoinSuccess: {
        if (_joined)
            return;
        auto success = Parse<JoinSuccess>(message);
        if (!success) {
            Refused("invalid_host"); // an answer that cannot be read ends the attempt
            return;
        }
        int seat = success->PlayerIdx();
        // A game of 2 players accepts seats 0 and 1. The player count comes from the same message
        // and is not checked until `TakeJoinAnswer`, so `MaxSeats` limits the seat independently
        // of it.
        if (seat < 0 || seat >= success->GameState.NumberOfPlayers || seat >= lobby::MaxSeats) {
            GameLog::NetworkLog("ERROR: The host gave this device seat {0}, which the game does not have",
                                seat);
            Refused("invalid_host");
            return;
        }
        if (!TakeJoinAnswer(success->GameState))
            return;
        _currentPlayerIdx = seat;
        JoinedGame(seat, Session::Instance()->GameState());
        return;
    }
    case MessageId::SpectatorJoinSuccess: {
        if (_joined)
            return;
        auto success = Parse<SpectatorJoinSuccess>(message);
        if (!success) {
            Refused("invalid_host");
            return;
        }
        // A spectator has no seat; -1 stands for that and is what `HandOver` later passes to the
        // bridge and the session.
        _currentPlayerIdx = -1;
        GameLog::NetworkLog("Received join success! Local player ID is {0}", success->PlayerIdx());
        if (!TakeJoinAnswer(success->GameState))
            return;
        JoinedAsSpectator(Session::Instance()->GameState());
        return;
    }
    case MessageId::JoinFailed: {
        if (_joined)
            return;
        auto failed = Parse<JoinFailed>(message);
        Refused(failed ? failed->Error : "invalid_host");
        return;
    }
    case MessageId::PlayerJoinedGame: {
        auto joined = Parse<PlayerJoinedGame>(message);
        // The seat is checked before it becomes an index, since a negative number cast to `size_t`
        // would turn into a huge one.
        if (!joined || !IsSeat(joined->PlayerIdx()))
            break;
        _playerNames[static_cast<std::size_t>(joined->PlayerIdx())] = joined->Name;
        RemotePlayerJoinedGame(joined->PlayerIdx(), joined->Name);
        return;
    }
    case MessageId::PlayerCanceledJoin: {
        auto canceled = Parse<PlayerCanceledJoin>(message);
        if (!canceled || !IsSeat(canceled->PlayerIdx()))
            break;
        _playerNames[static_cast<std::size_t>(canceled->PlayerIdx())].clear();
        RemotePlayerCanceledJoinGame(canceled->PlayerIdx());
        return;
    }
    case MessageId::PlayerSelectedCharacter: {
        auto selected = Parse<PlayerSelectedCharacter>(message);
        GameState& game = Session::Instance()->GameState();
        if (!selected || !LobbyRules::ValidSlot(game, selected->PlayerIdx(), selected->Slot) ||
            !LobbyRules::ValidCharacter(selected->Character))
            break;
        Character& slot = game.Players[static_cast<std::size_t>(selected->PlayerIdx())]
                              .Characters[static_cast<std::size_t>(selected->Slot)];
        if (slot.Id != selected->Character)
            slot.SelectedVariants.clear(); // the old character's variants mean nothing to the new one
        // Assigned after the comparison above, which needs the old id. The same character arriving
        // twice therefore keeps its variants.
        slot.Id = selected->Character;
        RemotePlayerSelectedCharacter(selected->PlayerIdx(), selected->Slot, selected->Character);
        return;
    }
    case MessageId::PlayerSelectedCharacterVariants: {
        auto selected = Parse<PlayerSelectedCharacterVariants>(message);
        GameState& game = Session::Instance()->GameState();
        if (!selected || !LobbyRules::ValidSlot(game, selected->PlayerIdx(), selected->Slot) ||
            !LobbyRules::ValidCharacter(selected->Character) ||
            !LobbyRules::ValidVariants(selected->Character, selected->Variants))
            break;
        game.Players[static_cast<std::size_t>(selected->PlayerIdx())]
            .Characters[static_cast<std::size_t>(selected->Slot)]
            .SelectedVariants = selected->Variants;
        RemotePlayerSelectedCharacterVariants(selected->PlayerIdx(), selected->Slot, selected->Character,
                                              selected->Variants);
        return;
    }
    case MessageId::ReadyToStart: {
        auto ready = Parse<zelk::ReadyToStart>(message);
        if (!ready || !IsSeat(ready->PlayerIdx()))
            break;
        RemotePlayerReadyToStart(ready->PlayerIdx());
        return;
    }
    case MessageId::CancelReadyToStart: {
        auto cancel = Parse<zelk::CancelReadyToStart>(message);
        if (!cancel || !IsSeat(cancel->PlayerIdx()))
            break;
        RemotePlayerCancelReadyToStart(cancel->PlayerIdx());
        return;
    }
    case MessageId::SpectatorJoinedGame:
        if (auto joined = Parse<zelk::SpectatorJoinedGame>(message))
            SpectatorJoinedGame(joined->Name);
        return;
    case MessageId::SpectatorLeftGame:
        if (auto left = Parse<zelk::SpectatorLeftGame>(message))
            SpectatorLeftGame(left->Name);
        return;
    case MessageId::StartGame: {
        auto start = Parse<zelk::StartGame>(message);
        // The started game must have as many players as the lobby joined: in a lobby of 3, a
        // record for 2 is dropped and the lobby stays as it is.
        if (!start || !LobbyRules::ValidLobbyRecord(start->GameState) ||
            start->GameState.NumberOfPlayers != Session::Instance()->GameState().NumberOfPlayers) {
            GameLog::NetworkLog("ERROR: The host started a game this lobby cannot use");
            break;
        }
        HandOver(start->GameState);
        return;
    }
    case MessageId::Error:
    case MessageId::CharactersSelected: return;
    default: GameLog::NetworkLog("Received unhandled message {0}", MessageIdName(message.Id)); return;
    }
    GameLog::NetworkLog("Dropping {0} from the host: it does not fit the game", MessageIdName(message.Id));
}

// Moves the connection from the lobby to the game. The session gets the final record first, then
// the bridge, then the events still queued, and `StartGame` is announced last, when all of that is
// in place.
void ClientStaging::HandOver(const GameState& received) {
    Session* session = Session::Instance();
    session->UpdateFromReceivedGameState(received);
    std::vector<std::string> names(_playerNames.begin(), _playerNames.end());
    auto bridge = std::make_unique<NetBridge>(*_guest, _currentPlayerIdx, std::move(names));
    // Taken before the move below empties `bridge`; the queueing further down relies on the
    // session keeping the bridge alive.
    NetBridge& handedTo = *bridge;
    session->InitializeInetDirectGuest(std::move(bridge), _currentPlayerIdx);
    DropAll();
    _handedOver = true;
    // What came behind the start is the game's.
    for (NetworkEvent& event : _netEvents) {
        if (event.MsgType == NetworkEvent::MessageType::Receive)
            handedTo.QueueReceived("", event.Message);
        else if (event.MsgType == NetworkEvent::MessageType::Disconnected)
            handedTo.QueueDisconnect("");
    }
    _netEvents.clear();
    StartGame();
}

// Silently drops the message when there is no open connection or the game has taken it over.
void ClientStaging::Send(MessageId id, const std::string& payload) {
    if (_guest && _isConnected && !_handedOver)
        _guest->SendMessage(NetMessage(id, 0, 0, payload));
}

// Only asks the host. The local game record is not touched here; it changes in `Dispatch` when a
// `PlayerSelectedCharacter` message arrives.
void ClientStaging::SelectCharacter(int slot, CharacterId characterId) {
    if (!_isConnected)
        return;
    zelk::SelectCharacter request(characterId, slot);
    Send(request.Id(), request.ToJson());
}

void ClientStaging::SelectCharacterVariants(int slot, CharacterId characterId,
                                            const std::vector<int>& variants) {
    if (!_isConnected)
        return;
    zelk::SelectCharacterVariants request(characterId, slot, variants);
    Send(request.Id(), request.ToJson());
}

void ClientStaging::ReadyToStart() {
    if (!_isConnected)
        return;
    // The `zelk::` is needed because inside this class the bare name means the method, not the
    // message.
    zelk::ReadyToStart request;
    Send(request.Id(), request.ToJson());
}

void ClientStaging::CancelReadyToStart() {
    if (!_isConnected)
        return;
    zelk::CancelReadyToStart request;
    Send(request.Id(), request.ToJson());
}

} // namespace zelk

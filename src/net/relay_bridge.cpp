/*
 * Connects the local session to a game that runs through the game service. `CreateGame` and
 * `JoinGame` store a request and connect; the request is sent when the `Connected` event is
 * drained. Signals from `GameServer` become queued events, and `UnpackMessages` handles local
 * broadcasts first, then those events. Received envelopes pass through `HandleControlMessage`,
 * which keeps the seat maps, names and pending request up to date, before they are stamped with a
 * seat and queued for the session.
 */
#include "net/relay_bridge.h"

#include "base/log.h"
#include "flow/messages.h"
#include "net/game_server.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace zelk {

// Counts broadcasts over all bridges of the process. The number goes back to the caller and is not
// put in the envelope.
std::uint32_t GameServerBridge::_serialNumber = 0;

namespace {

// Guards each index into `PlayerNames` that comes from a message or a caller; -1, which means no
// seat, fails it.
bool ValidSeat(int seat) {
    return seat >= 0 && seat < 5;
}

} // namespace

GameServerBridge::GameServerBridge(GameServer& server, bool isHost) : _server(server), _isHost(isHost) {}

GameServerBridge::~GameServerBridge() {
    _subscriptions.clear();
}

// Clearing first lets a repeated create or join replace the handlers. Otherwise each envelope
// would be queued once per subscription.
void GameServerBridge::Subscribe() {
    _subscriptions.clear();
    _subscriptions.push_back(_server.MessageReceived.Connect(
        [this](const GameServerMessage& envelope) { OnReceiveMessage(envelope); }));
    _subscriptions.push_back(_server.Disconnected.Connect([this] { OnGameServerDisconnected(); }));
    _subscriptions.push_back(_server.Connected.Connect([this] { OnGameServerConnected(); }));
    _subscriptions.push_back(_server.ConnectFailed.Connect(
        [this](const std::string& reason) { OnGameServerConnectFailed(reason); }));
}

void GameServerBridge::CreateGame(const zelk::CreateGame& request) {
    if (!_isHost)
        return;
    // Copied because it is sent later, once the connection stands. A guest's call has already
    // returned above and changed nothing.
    _createGameRequest = std::make_unique<zelk::CreateGame>(request);
    _requestPending = false;
    // Subscribed before connecting, so a `Connected` or `ConnectFailed` raised early is not
    // missed.
    Subscribe();
    _server.ConnectToServer();
}

void GameServerBridge::JoinGame(const zelk::Join& request) {
    if (_isHost)
        return;
    _joinGameRequest = std::make_unique<zelk::Join>(request);
    _requestPending = false;
    Subscribe();
    _server.ConnectToServer();
}

// The handlers are still attached while the server disconnects, so a `Disconnected` raised during
// that call is queued for the next drain. Dropping the stored requests keeps a later connection
// from sending them.
void GameServerBridge::Disconnect() {
    _server.Disconnect();
    _subscriptions.clear();
    _createGameRequest.reset();
    _joinGameRequest.reset();
    _requestPending = false;
}

void GameServerBridge::AddPlayer(const std::string& clientId, int seat, const std::string& name) {
    _clientToPlayer[clientId] = seat;
    // The client is mapped whatever its seat, but a seat outside 0 to 4 has no name slot.
    if (ValidSeat(seat))
        PlayerNames[static_cast<std::size_t>(seat)] = name;
}

void GameServerBridge::RemovePlayer(const std::string& clientId) {
    _clientToPlayer.erase(clientId);
}

void GameServerBridge::SendToPlayer(int seat, const IPayload& payload) {
    if (!_isHost)
        return;
    // A seat without a known client is skipped silently.
    if (auto found = _playerToClient.find(seat); found != _playerToClient.end())
        _server.SendMessageToClient(found->second, payload);
}

std::uint32_t GameServerBridge::BroadcastMessage(std::shared_ptr<IPayload> payload) {
    // A guest's payload takes the local seat whatever it carried. The host may speak for another
    // seat: a payload marked 3 stays 3, and one marked -1 takes the host's own seat.
    if (!_isHost || payload->PlayerIdx() == -1)
        payload->SetPlayerIdx(_localPlayerIdx);
    const std::uint32_t serial = _serialNumber++;
    _outgoingMessages.emplace_back(std::string(MessageIdName(payload->Id())), payload->ToJson());
    return serial;
}

// The signal handlers do no more than queue. The session sees connection changes and messages in
// their order of arrival, during `UnpackMessages`.
void GameServerBridge::OnReceiveMessage(const GameServerMessage& envelope) {
    NetworkEvent event;
    event.ClientId = envelope.C;
    event.MsgType = NetworkEvent::MessageType::Received;
    event.Envelope = envelope;
    _netEvents.push_back(std::move(event));
}

void GameServerBridge::OnGameServerConnected() {
    _netEvents.push_back({"", NetworkEvent::MessageType::Connected, "", {}});
}

void GameServerBridge::OnGameServerDisconnected() {
    _netEvents.push_back({"", NetworkEvent::MessageType::Disconnected, "", {}});
}

void GameServerBridge::OnGameServerConnectFailed(const std::string& reason) {
    _netEvents.push_back({"", NetworkEvent::MessageType::ConnectFailed, reason, {}});
}

// Whether a local broadcast is also delivered to this device. The lobby messages listed here go to
// the others alone; anything not in the list comes back to the sender too.
bool GameServerBridge::SendToSelf(const GameServerMessage& envelope) {
    static constexpr std::array<std::string_view, 5> othersOnly{
        "GameAdvertisement", "PlayerSelectedCharacter", "PlayerSelectedCharacterVariants", "ReadyToStart",
        "CancelReadyToStart"};
    const bool toSelf = std::find(othersOnly.begin(), othersOnly.end(), envelope.I) == othersOnly.end();
    Log::Info("SendToSelf: {0} {1}", envelope.I, toSelf ? "True" : "False");
    return toSelf;
}

// Null for a name that has no id as well as for a payload that cannot be read; both are logged,
// and the callers skip the message.
std::unique_ptr<IPayload> GameServerBridge::UnpackMessage(const GameServerMessage& envelope) const {
    const MessageId id = MessageIdFromName(envelope.I);
    if (id == MessageId::Unspecified) {
        Log::Error("Unknown message {0}", envelope.I);
        return nullptr;
    }
    auto payload = NetMessageFactory::UnpackMessage(id, envelope.P);
    if (!payload)
        Log::Error("Unable to unpack message {0}", envelope.I);
    return payload;
}

void GameServerBridge::UnpackMessages() {
    // The count is fixed at the start, so what gets broadcast during the drain waits for the next
    // call.
    for (std::size_t count = _outgoingMessages.size(); count > 0 && !_outgoingMessages.empty(); --count) {
        GameServerMessage envelope = std::move(_outgoingMessages.front());
        _outgoingMessages.pop_front();
        std::shared_ptr<IPayload> payload = UnpackMessage(envelope);
        if (!payload) {
            Log::Error("Failed to unpack outgoing message {0}", envelope.I);
            continue;
        }
        // Stamped again because the seat may have changed since the broadcast was queued: an
        // answer to a join sets `_localPlayerIdx` during a drain.
        if (!_isHost)
            payload->SetPlayerIdx(_localPlayerIdx);
        // The session's queue and the server are given the same payload object, so it must not be
        // changed between these two steps.
        if (SendToSelf(envelope))
            QueueIncoming(payload);
        _server.BroadcastMessage(*payload);
    }

    for (std::size_t count = _netEvents.size(); count > 0 && !_netEvents.empty(); --count) {
        NetworkEvent event = std::move(_netEvents.front());
        _netEvents.pop_front();
        switch (event.MsgType) {
        case NetworkEvent::MessageType::Connected:
            if (_isHost && _createGameRequest) {
                // The host takes seat 0 at once, before the service has replied; `GameCreated`
                // then sets the seat it names.
                _localPlayerIdx = 0;
                PlayerNames[0] = _createGameRequest->PlayerName;
                // From here until an answer, a disconnect or a failed connection,
                // `HandleControlMessage` accepts the reply. The stored request is kept, so another
                // `Connected` sends it again.
                _requestPending = true;
                _server.SendRequest(*_createGameRequest);
            } else if (!_isHost && _joinGameRequest) {
                _requestPending = true;
                _server.SendRequest(*_joinGameRequest);
            }
            break;
        // The loss of this device's own connection, reported as a disconnect of its own seat.
        // Another player's loss arrives as a received `PlayerDisconnected` envelope instead.
        case NetworkEvent::MessageType::Disconnected: {
            _requestPending = false;
            auto lost = std::make_shared<PlayerDisconnected>();
            lost->SetPlayerIdx(_localPlayerIdx);
            if (ValidSeat(_localPlayerIdx))
                lost->Name = PlayerNames[static_cast<std::size_t>(_localPlayerIdx)];
            QueueIncoming(lost);
            break;
        }
        // The session hears the same reason in the form that fits its role: a cancelled game for
        // the host, a failed join for a guest.
        case NetworkEvent::MessageType::ConnectFailed:
            _requestPending = false;
            if (_isHost) {
                auto canceled = std::make_shared<GameCanceled>();
                canceled->Reason = "connect_failed";
                QueueIncoming(canceled);
            } else {
                auto failed = std::make_shared<JoinFailed>();
                failed->Error = "connect_failed";
                QueueIncoming(failed);
            }
            break;
        case NetworkEvent::MessageType::Received: HandleReceived(event); break;
        }
    }
}

void GameServerBridge::HandleReceived(const NetworkEvent& event) {
    const GameServerMessage& envelope = event.Envelope;
    // Runs first because it may enter the sender in `_clientToPlayer`, which the stamping below
    // reads.
    if (HandleControlMessage(event.ClientId, envelope))
        return;
    std::shared_ptr<IPayload> payload = UnpackMessage(envelope);
    if (!payload) {
        Log::Error("Failed to unpack incoming message payload of type {0} with payload {1}", envelope.I,
                   envelope.P);
        return;
    }
    auto mapped = _clientToPlayer.find(event.ClientId);
    if (_isHost) {
        // Only the host's map says who speaks for which seat.
        const int seat = mapped != _clientToPlayer.end() ? mapped->second : -1;
        // A wrong claim is logged but the message is not dropped: if the client of seat 2 claims
        // 4, it is delivered as 2. A client missing from the map is delivered as -1.
        if (payload->PlayerIdx() != -1 && payload->PlayerIdx() != seat)
            Log::Warning("Client {0} claimed seat {1}; its seat is {2}", event.ClientId, payload->PlayerIdx(),
                         seat);
        payload->SetPlayerIdx(seat);
    } else if (payload->PlayerIdx() == -1 && mapped != _clientToPlayer.end()) {
        // A guest keeps a seat the payload already carries, since the host may speak for others,
        // and uses its own map just to fill in -1.
        payload->SetPlayerIdx(mapped->second);
    }
    QueueIncoming(payload);
}

// Returns true when the envelope is finished with, and false when `HandleReceived` should still
// unpack and deliver it. Names not handled here fall through to false.
bool GameServerBridge::HandleControlMessage(const std::string& clientId, const GameServerMessage& envelope) {
    // On unreadable text this logs and returns false; the callers then return true, so the
    // envelope is consumed before any seat or name has changed.
    auto read = [&](auto& record) {
        if (FromJson(envelope.P, record).Empty())
            return true;
        Log::Error("Unable to unpack message {0}", envelope.I);
        Log::Error("Failed to unpack incoming message payload of type {0} with payload {1}", envelope.I,
                   envelope.P);
        return false;
    };
    const std::string& name = envelope.I;
    if (name == "JoinSuccess" || name == "GameCreated" || name == "SpectatorJoinSuccess") {
        // The answer to our own request, and only while we wait for it.
        const bool ours = _requestPending && (name == "GameCreated" ? _isHost : !_isHost);
        if (!ours) {
            Log::Warning("Ignored {0} from {1}: no request of ours waits for it", name, clientId);
            return true;
        }
        int seat = -1;
        if (name == "JoinSuccess") {
            JoinSuccess success;
            if (!read(success))
                return true;
            seat = success.PlayerIdx();
            Log::Info("Join success {0} as player {1}", envelope.C, seat);
        } else if (name == "GameCreated") {
            zelk::GameCreated created;
            if (!read(created))
                return true;
            seat = created.PlayerIdx();
        } else {
            SpectatorJoinSuccess success;
            if (!read(success))
                return true;
            // A spectator gets no seat, so the maps and `_localPlayerIdx` stay as they are.
            _requestPending = false;
            return false;
        }
        _requestPending = false;
        // Entered before returning false because the host stamps the same `GameCreated` from this
        // map right afterwards; without the entry its seat would become -1.
        _clientToPlayer[envelope.C] = seat;
        _localPlayerIdx = seat;
        return false;
    }
    // Ends a guest's wait; in either role the message still goes on to the session.
    if (name == "JoinFailed") {
        if (!_isHost)
            _requestPending = false;
        return false;
    }
    if (name == "SpectatorJoinedGame" || name == "PlayerJoinedGame") {
        int seat = -1;
        if (name == "SpectatorJoinedGame") {
            SpectatorJoinedGame joined;
            if (!read(joined))
                return true;
            seat = joined.PlayerIdx();
        } else {
            PlayerJoinedGame joined;
            if (!read(joined))
                return true;
            seat = joined.PlayerIdx();
            if (ValidSeat(seat))
                PlayerNames[static_cast<std::size_t>(seat)] = joined.Name;
        }
        // Both directions are needed: this one stamps what the client sends, the other finds the
        // client for `SendToPlayer`. If a seat value comes up again, the later client replaces the
        // earlier one there.
        _clientToPlayer[clientId] = seat;
        _playerToClient[seat] = clientId;
        return false;
    }
    if (name == "PlayerDisconnected") {
        auto found = _clientToPlayer.find(clientId);
        // A client not in the map, for example one whose loss was already handled, yields nothing.
        if (found == _clientToPlayer.end())
            return true;
        // Copied out first, because erasing the entry invalidates `found`.
        const int seat = found->second;
        _clientToPlayer.erase(found);
        _playerToClient.erase(seat);
        // Delivered for that seat, so the others stop waiting for a player who has gone.
        auto lost = std::make_shared<PlayerDisconnected>();
        lost->ClientId = clientId;
        lost->SetPlayerIdx(seat);
        if (ValidSeat(seat))
            lost->Name = std::exchange(PlayerNames[static_cast<std::size_t>(seat)], std::string());
        QueueIncoming(lost);
        // The replacement is already queued. Returning false would deliver the original as well,
        // and the host would stamp that one -1 now that the client is unmapped.
        return true;
    }
    // Advertisements are swallowed, so the session does not see them.
    if (name == "GameAdvertisement")
        return true;
    return false;
}

void GameServerBridge::Shutdown() {
    Log::Info("GameServerBridge: shutting down");
    // `_server` is a reference and cannot tell whether its object still exists, so the check comes
    // before it is used.
    if (GameServer::IsValid()) {
        if (_isHost)
            _server.EndGame();
        else
            _server.Disconnect();
    }
    // Cut after the server calls and before the base shutdown, so no later signal reaches the
    // queue.
    _subscriptions.clear();
    Bridge::Shutdown();
}

} // namespace zelk

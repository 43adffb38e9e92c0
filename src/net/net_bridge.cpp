/*
 * Carries game payloads between the local session and a direct TCP transport. Local moves are
 * serialized into one queue, while transport signals fill a second for messages and a third for
 * lost connections; `UnpackMessages` drains them in that order and delivers through
 * `QueueIncoming`. Even a local move goes through JSON and back before it is applied. One of
 * `_host` and `_guest` is set, matching `_serverMode`, until `Shutdown` clears it.
 */
#include "net/net_bridge.h"

#include "base/log.h"
#include "flow/messages.h"
#include "net/inet_direct_client.h"
#include "net/inet_direct_server.h"
#include "net/net_log.h"

namespace zelk {

// Shared by all bridges of the process and not restarted for a new game. Relays and disconnect
// notices draw from it too, so the serials returned to callers can have gaps.
std::uint32_t NetBridge::_serialNumber = 0;

namespace {
constexpr int BridgeAddress = -1; // the `ToAddress` of every envelope a bridge makes
}

// The transport is borrowed, not owned: `Send` and the handlers use the pointer until `Shutdown`
// clears it, so the transport has to live that long.
NetBridge::NetBridge(InetDirectServer& host, std::map<std::string, int> clientToPlayer,
                     std::vector<std::string> playerNames, int localPlayerIdx)
    : _serverMode(true),
      _host(&host),
      _clientToPlayer(std::move(clientToPlayer)),
      _playerNames(std::move(playerNames)),
      _localPlayerIdx(localPlayerIdx) {
    // Queued rather than handled here, because handling a guest's move sends through the same
    // transport that is still raising this event.
    _connections.push_back(
        host.OnReceiveFromClient.Connect([this](const std::string& id, const NetMessage& message) {
            _incomingMessages.push_back(ReceivedMessage{id, message});
        }));
    _connections.push_back(host.OnInetPlayerDisconnected.Connect(
        [this](const std::string& id, const std::string&) { _disconnects.push_back(id); }));
    host.Log.Sink = GameNetworkLogSink();
}

NetBridge::NetBridge(InetDirectClient& guest, int localPlayerIdx, std::vector<std::string> playerNames)
    : _serverMode(false),
      _guest(&guest),
      _playerNames(std::move(playerNames)),
      _localPlayerIdx(localPlayerIdx) {
    _connections.push_back(guest.OnReceiveFromServer.Connect([this](const NetMessage& message) {
        _incomingMessages.push_back(ReceivedMessage{"", message});
    }));
    _connections.push_back(guest.OnDisconnected.Connect([this] { _disconnects.emplace_back(""); }));
    guest.Log.Sink = GameNetworkLogSink();
}

// In guest mode there is a single sender, so the given id is replaced by the empty one that stands
// for the host.
void NetBridge::QueueReceived(const std::string& clientId, const NetMessage& message) {
    _incomingMessages.push_back(ReceivedMessage{ServerMode() ? clientId : std::string(), message});
}

void NetBridge::QueueDisconnect(const std::string& clientId) {
    _disconnects.push_back(ServerMode() ? clientId : std::string());
}

// Cuts the subscriptions, whose lambdas hold `this`. Stopping the transport and detaching its log
// sink is the work of `Shutdown`.
NetBridge::~NetBridge() {
    _connections.clear();
}

std::uint32_t NetBridge::BroadcastMessage(std::shared_ptr<IPayload> payload) {
    if (!payload)
        return 0;
    // The host's seat has to be set before `ToJson`, because this text is what the guests receive.
    // A guest's seat is set later, on the local copy alone.
    if (ServerMode())
        payload->SetPlayerIdx(_localPlayerIdx);
    return EnqueueOutgoingMessage(payload->Id(), BridgeAddress, payload->ToJson());
}

std::uint32_t NetBridge::EnqueueOutgoingMessage(MessageId id, int address, std::string payload) {
    std::uint32_t serial = _serialNumber++;
    _outgoingMessages.emplace_back(id, serial, address, std::move(payload));
    return serial;
}

std::unique_ptr<IPayload> NetBridge::UnpackMessage(const NetMessage& message) const {
    std::unique_ptr<IPayload> payload = NetMessageFactory::UnpackMessage(message.Id, message.Payload);
    if (!payload)
        Log::Error("Unable to unpack message {0}", static_cast<int>(message.Id));
    return payload;
}

void NetBridge::Send(const NetMessage& message) {
    if (_host)
        _host->SendMessageToAllClients(message);
    else if (_guest)
        _guest->SendMessage(message);
}

void NetBridge::UnpackMessages() {
    // The count is taken once, so a move broadcast while this loop runs waits for the next call.
    std::size_t outgoing = _outgoingMessages.size();
    for (std::size_t i = 0; i < outgoing && !_outgoingMessages.empty(); ++i) {
        NetMessage message = std::move(_outgoingMessages.front());
        _outgoingMessages.pop_front();
        std::unique_ptr<IPayload> payload = UnpackMessage(message);
        if (!payload)
            continue;
        if (!ServerMode())
            payload->SetPlayerIdx(_localPlayerIdx);
        QueueIncoming(std::move(payload));
        // The stored message goes out, not the payload just stamped, which is why a guest's text
        // reaches the host as it was serialized. A message that could not be unpacked was skipped
        // above, so it is neither applied nor sent.
        Send(message);
    }

    std::size_t incoming = _incomingMessages.size();
    for (std::size_t i = 0; i < incoming && !_incomingMessages.empty(); ++i) {
        ReceivedMessage received = std::move(_incomingMessages.front());
        _incomingMessages.pop_front();
        HandleReceived(received);
    }

    std::size_t disconnects = _disconnects.size();
    for (std::size_t i = 0; i < disconnects && !_disconnects.empty(); ++i) {
        std::string clientId = std::move(_disconnects.front());
        _disconnects.pop_front();
        HandleDisconnect(clientId);
    }
}

void NetBridge::HandleReceived(ReceivedMessage& received) {
    std::unique_ptr<IPayload> payload = UnpackMessage(received.Message);
    if (!payload)
        return;
    if (!ServerMode()) {
        QueueIncoming(std::move(payload));
        return;
    }
    auto seat = _clientToPlayer.find(received.ClientId);
    if (seat == _clientToPlayer.end() || seat->second < 0) {
        Log::Warning("Dropping {0} from client {1}: it holds no seat", payload->TypeName(),
                     received.ClientId);
        return;
    }
    // Overwrites whatever seat the guest wrote: a payload marked 0 from the client of seat 2 is
    // applied and relayed as 2.
    payload->SetPlayerIdx(seat->second);
    // Serialized after the stamp, so the other guests see the same seat, and before the move
    // below, which leaves `payload` null.
    NetMessage relay(payload->Id(), _serialNumber++, BridgeAddress, payload->ToJson());
    QueueIncoming(std::move(payload));
    // The sender is left out because it applied its own move when it sent it; a relay would apply
    // it twice.
    _host->SendMessageToAllClientsExcept(relay, received.ClientId);
}

void NetBridge::HandleDisconnect(const std::string& clientId) {
    int seat = _localPlayerIdx;
    if (ServerMode()) {
        auto found = _clientToPlayer.find(clientId);
        if (found == _clientToPlayer.end())
            return; // a spectator: nobody's seat is lost
        seat = found->second;
    }
    // In guest mode `seat` is still this device's own; the host has replaced it with the lost
    // client's.
    auto lost = std::make_shared<PlayerDisconnected>();
    lost->SetPlayerIdx(seat);
    lost->Name = NameOf(seat);
    if (ServerMode())
        _host->SendMessageToAllClients(
            NetMessage(lost->Id(), _serialNumber++, BridgeAddress, lost->ToJson()));
    QueueIncoming(std::move(lost));
}

std::string NetBridge::NameOf(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(_playerNames.size()))
        return "";
    return _playerNames[static_cast<std::size_t>(seat)];
}

// The subscriptions go first, so connections closed by the stop below are not queued as lost
// players. With the pointers cleared, a second call does nothing here but run the base shutdown,
// and `Send` becomes a no-op.
void NetBridge::Shutdown() {
    _connections.clear();
    if (_host) {
        _host->StopHost(true);
        _host->Log.Sink = nullptr;
        _host = nullptr;
    }
    if (_guest) {
        _guest->Disconnect();
        _guest->Log.Sink = nullptr;
        _guest = nullptr;
    }
    Bridge::Shutdown();
}

} // namespace zelk

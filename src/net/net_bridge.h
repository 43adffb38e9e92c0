// The bridge of LAN and direct games: every player's moves over the direct TCP transport, in one
// order on every device.
//
// Host mode works through `InetDirectServer`: the host's own moves are stamped with its seat, queued
// for itself and sent to every guest; a guest's move is stamped with the sender's seat from the
// lobby's client-to-seat map, queued and relayed to the other guests. A move from a connection
// without a seat (a spectator, or one the map does not know) is dropped: it is neither applied nor
// relayed. A lost seated guest becomes a `PlayerDisconnected` for its seat, applied here and sent to
// the others; a lost spectator yields nothing.
//
// Guest mode works through `InetDirectClient`: its own moves are applied at once under its seat and
// sent to the host unstamped (the host stamps them); the host's messages are applied as they come;
// the loss of the host becomes one `PlayerDisconnected` for this device's seat.
//
// The transports raise their events from their own per-frame `Update`; the bridge only queues them
// and turns them into payloads in `UnpackMessages`, which the base bridge calls once a frame. Each
// drain takes at most what its queue held when it began.
#pragma once

#include "base/signal.h"
#include "session/bridge.h"
#include "session/frames.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelk {

class InetDirectClient;
class InetDirectServer;

class NetBridge : public Bridge {
public:
    // Host mode. `clientToPlayer` is the lobby's map (the hosting device's own seat under "HOST"),
    // `playerNames` the seat names; `localPlayerIdx` is -1 for a host without a seat.
    NetBridge(InetDirectServer& host, std::map<std::string, int> clientToPlayer,
              std::vector<std::string> playerNames, int localPlayerIdx);
    // Guest mode.
    NetBridge(InetDirectClient& guest, int localPlayerIdx, std::vector<std::string> playerNames);
    ~NetBridge() override;

    std::uint32_t BroadcastMessage(std::shared_ptr<IPayload> payload) override;
    void UnpackMessages() override;
    void Shutdown() override;

    bool ServerMode() const { return _serverMode; }

    // What a lobby received before the hand-over and had not taken yet: handled as if it had come
    // from the transport after the bridge was made. A guest's lost host is the empty client id.
    void QueueReceived(const std::string& clientId, const NetMessage& message);
    void QueueDisconnect(const std::string& clientId);

private:
    struct ReceivedMessage {
        std::string ClientId; // empty in guest mode
        NetMessage Message;
    };

    std::uint32_t EnqueueOutgoingMessage(MessageId id, int address, std::string payload);
    std::unique_ptr<IPayload> UnpackMessage(const NetMessage& message) const;
    void Send(const NetMessage& message);
    void HandleReceived(ReceivedMessage& received);
    void HandleDisconnect(const std::string& clientId);
    std::string NameOf(int seat) const;

    static std::uint32_t _serialNumber;

    bool _serverMode;
    InetDirectServer* _host = nullptr;
    InetDirectClient* _guest = nullptr;
    std::map<std::string, int> _clientToPlayer;
    std::vector<std::string> _playerNames;
    int _localPlayerIdx;
    std::deque<NetMessage> _outgoingMessages;
    std::deque<ReceivedMessage> _incomingMessages;
    std::deque<std::string> _disconnects; // client ids; "" for the host in guest mode
    std::vector<Connection> _connections;
};

} // namespace zelk

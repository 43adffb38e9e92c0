// The bridge of online games: every player's moves through the game service's relay.
//
// Each payload this device broadcasts is queued as an envelope and, in the next `UnpackMessages`,
// rebuilt from that text, delivered to this device (five staging kinds excepted, which only the
// others hear) and sent to the service, which relays it to the other players. The game-server
// client's reports are only queued by the handlers and handled in `UnpackMessages`.
//
// The host holds the seat map: a payload from a known client is stamped with that client's seat,
// whatever seat it claims, and one from an unknown client speaks for no seat. `GameCreated` and
// `JoinSuccess` seat this device only while its own create or join request is waiting for its
// answer. A remote player's departure reaches the roles and the play node as a `PlayerDisconnected`
// for that player's seat; the end of this device's own link is one for its own seat.
#pragma once

#include "base/signal.h"
#include "net/service_records.h"
#include "session/bridge.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelk {

class CreateGame;
class GameServer;
class Join;
enum class MessageId : std::int32_t;

class GameServerBridge : public Bridge {
public:
    struct NetworkEvent {
        enum class MessageType { Connected = 0, Disconnected = 1, ConnectFailed = 2, Received = 3 };
        std::string ClientId;
        MessageType MsgType = MessageType::Received;
        std::string Reason;         // ConnectFailed
        GameServerMessage Envelope; // Received
    };

    GameServerBridge(GameServer& server, bool isHost);
    ~GameServerBridge() override;

    void CreateGame(const zelk::CreateGame& request);
    void JoinGame(const zelk::Join& request);
    void Disconnect();
    void CancelGame() {}
    void SetLocalPlayer(int seat) { _localPlayerIdx = seat; }
    void AddPlayer(const std::string& clientId, int seat, const std::string& name);
    void RemovePlayer(const std::string& clientId);
    void SendToPlayer(int seat, const IPayload& payload);

    std::uint32_t BroadcastMessage(std::shared_ptr<IPayload> payload) override;
    void UnpackMessages() override;
    void Shutdown() override;

    // The game-server client's reports; each only queues an event.
    void OnReceiveMessage(const GameServerMessage& envelope);
    void OnGameServerConnected();
    void OnGameServerDisconnected();
    void OnGameServerConnectFailed(const std::string& reason);

    bool IsHost() const { return _isHost; }
    int LocalPlayerIdx() const { return _localPlayerIdx; }
    const std::map<std::string, int>& ClientToPlayer() const { return _clientToPlayer; }
    const std::map<int, std::string>& PlayerToClient() const { return _playerToClient; }
    std::array<std::string, 5> PlayerNames;

    static bool SendToSelf(const GameServerMessage& envelope);

private:
    void Subscribe();
    std::unique_ptr<IPayload> UnpackMessage(const GameServerMessage& envelope) const;
    bool HandleControlMessage(const std::string& clientId, const GameServerMessage& envelope);
    void HandleReceived(const NetworkEvent& event);

    static std::uint32_t _serialNumber;

    GameServer& _server;
    bool _isHost;
    std::deque<GameServerMessage> _outgoingMessages;
    std::deque<NetworkEvent> _netEvents;
    std::map<std::string, int> _clientToPlayer;
    std::map<int, std::string> _playerToClient;
    int _localPlayerIdx = -1;
    std::unique_ptr<zelk::CreateGame> _createGameRequest;
    std::unique_ptr<zelk::Join> _joinGameRequest;
    bool _requestPending = false; // our create or join request was sent and is not answered yet
    std::vector<Connection> _subscriptions;
};

} // namespace zelk

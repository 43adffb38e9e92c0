// The authoritative lobby of a LAN or direct game, on the hosting device: it admits the guests that
// the direct TCP host has accepted, checks the join and spectator passwords, gives out seats, keeps
// names, character choices and ready flags, relays every change, keeps the LAN advertisement
// current and, at the start, hands the lobby over to the game session.
//
// A plain object: the host lobby screen makes one, pumps it once a frame and performs the local
// player's actions through it. The transport's callbacks only queue events; the pump handles at
// most what was queued when it began.
//
// Choices:
// - Only a guest that passed the password is admitted at the transport (`AdmitClient`), so only
//   admitted guests hear broadcasts; the hand-over closes every other connection.
// - Everything a guest sends is checked before it is used: seats, slots, characters and variants.
//   A refused choice is answered with the slot as it stands, never with an error.
// - Passwords are compared with their outer blanks trimmed on both sides, as guests send them.
// - After the hand-over the lobby takes nothing more: events still queued for it (a guest lost in
//   the same frame, say) go on to the game's bridge, so a loss always reaches the game.
// - A listener that cannot open (a port held by another program), or for a LAN game a discovery
//   port that cannot be opened, fails `StartHosting`: the lobby stays closed and the screen tells
//   the user.
#pragma once

#include "base/signal.h"
#include "flow/messages.h"
#include "model/options.h"
#include "session/frames.h"
#include "ui/lobby/lobby_seats.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zelk {

class GameState;
class InetDirectServer;
class LanDiscovery;
class NetBridge;

class ServerStaging {
public:
    struct NetworkEvent {
        enum class MessageType { Connected = 0, Disconnected = 1, Receive = 2 };
        MessageType MsgType = MessageType::Connected;
        std::string ClientId;
        std::string Name; // Connected: the handshake's player name
        NetMessage Message;
    };
    struct ClosingClient {
        std::string ClientId;
        double CloseTime = 0;
    };

    // The transports default to the instances of the app.
    explicit ServerStaging(InetDirectServer* host = nullptr, LanDiscovery* discovery = nullptr);
    ~ServerStaging();
    ServerStaging(const ServerStaging&) = delete;
    ServerStaging& operator=(const ServerStaging&) = delete;

    void Initialize(std::string version);
    // The record to work on (the current session's); it must outlive the lobby.
    void SetGameState(GameState* gameState) { _gameState = gameState; }
    // False, with the reason in `LastError`, when no listener could be opened.
    bool StartHosting(const NetworkHostOptions& options);
    void StopHosting(bool alsoBootPlayers);
    void Shutdown();
    // Once a frame, with the game clock's time in seconds.
    void PumpMessageQueue(double now);

    int LocalUser_Join(const std::string& name, const std::vector<bool>& characterPermissions);
    bool LocalUser_SelectCharacter(CharacterId characterId, int slot);
    void LocalUser_SetCharacterVariants(CharacterId characterId, int slot, const std::vector<int>& variants);
    void LocalUser_Ready();
    void LocalUser_CancelReady();
    // Hands the lobby over to the session; -1 for a host without a seat. False when there is no
    // session or the lobby is not hosting.
    bool StartGame(int localPlayerIdx);

    bool IsCharacterAvailableForPlayer(CharacterId characterId, int playerIdx, int slot) const;
    int AssignPlayerIdx(const std::string& clientId);
    int PlayerIdForClient(const std::string& clientId) const;

    bool IsHosting() const { return _isHosting; }
    bool HandedOver() const { return _handedOver; }
    int CurrentPlayerCount() const { return _currentPlayerCount; }
    int LocalPlayerIdx() const { return _localPlayerIdx; }
    const LobbySeats& Seats() const { return _seats; }
    const std::map<std::string, int>& ClientToPlayer() const { return _clientToPlayer; }
    const std::string& LastError() const { return _lastError; }
    const std::string& AdvertisedGameId() const { return _gameId; }

    // Raised with every payload relayed from or about a guest, after it went out.
    Signal<const IPayload&> OnMessageReceivedFromPlayer;

private:
    void Subscribe();
    void Unsubscribe();
    void HandleEvent(NetworkEvent& event);
    void HandleMessage(const std::string& clientId, const NetMessage& message);
    void HandleJoin(const std::string& clientId, const Join& join);
    bool HandleJoinAsPlayer(const std::string& clientId, const Join& join, std::string& reason);
    bool HandleJoinAsSpectator(const std::string& clientId, const Join& join, std::string& reason);
    void Refuse(const std::string& clientId, const std::string& reason);
    void Replay(const std::string& clientId);
    void HandleSelectCharacter(const std::string& clientId, int seat, const SelectCharacter& request);
    void HandleSelectVariants(const std::string& clientId, int seat, const SelectCharacterVariants& request);
    void HandleReady(const std::string& clientId, int seat, bool ready);
    void HandleDisconnect(const std::string& clientId);
    void CloseDueClients(double now);

    void SendTo(const std::string& clientId, const IPayload& payload);
    void SendToAll(const IPayload& payload);
    void SendToAllExcept(const IPayload& payload, const std::string& clientId);
    // The record as peers get it: the password left out.
    GameState SharedGameState() const;

    bool StartAdvertising();
    void UpdateAdvertisement();
    void StopAdvertising();
    std::string AdvertisementPayload() const;
    bool IsLan() const;

    InetDirectServer* _host;
    LanDiscovery* _discovery;
    int _currentPlayerCount = 0;
    GameState* _gameState = nullptr;
    NetworkHostOptions _options;
    bool _isHosting = false;
    bool _handedOver = false;
    std::array<std::vector<bool>, lobby::MaxSeats> _characterPermissions;
    std::map<std::string, int> _clientToPlayer;
    LobbySeats _seats;
    int _localPlayerIdx = -1;
    std::string _version;
    std::string _gameId;
    std::string _lastError;
    std::deque<NetworkEvent> _netEvents;
    std::deque<ClosingClient> _closingClients;
    std::set<std::string> _ignoredClients;
    double _now = 0;
    std::vector<Connection> _connections;
};

} // namespace zelk

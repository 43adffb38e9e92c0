// The guest's side of a LAN or direct lobby: it connects to the host's lobby through the direct TCP
// guest, asks to join as a player or a spectator, keeps the local picture of the lobby (the
// session's record and the seat names) current from the host's messages, sends the local player's
// choices and readiness, and at the start hands the open connection over to the game session.
//
// The transport's callbacks only queue events; `Update` (once a frame) handles at most what was
// queued when it began and raises the staging's own events from there.
//
// Choices:
// - Lobby traffic counts only once the host has answered our join: before that, seat, choice and
//   start messages are dropped, so a host cannot make a guest act for a game it never entered.
// - Every received seat, slot, character, variant list and game record is checked before it is
//   used; anything that does not fit the game is dropped with a log line.
// - A refused join closes the connection before `ConnectFailed` is raised, so a handler that tries
//   the next address at once finds the transport free. A cancel always closes, also after the
//   handshake and before the join answer.
// - Messages queued behind `StartGame` go on to the session's bridge, as does a loss in the same
//   frame, so the game hears everything the host sent after the start.
#pragma once

#include "base/signal.h"
#include "model/enums.h"
#include "session/frames.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace zelk {

class GameState;
class InetDirectClient;

class ClientStaging {
public:
    struct NetworkEvent {
        enum class MessageType {
            ConnectFailed = 0,
            Authenticated = 1,
            AuthenticationFailed = 2,
            Disconnected = 3,
            Receive = 4
        };
        MessageType MsgType = MessageType::ConnectFailed;
        std::string Reason;
        NetMessage Message;
    };

    explicit ClientStaging(InetDirectClient* guest = nullptr);
    ~ClientStaging();
    ClientStaging(const ClientStaging&) = delete;
    ClientStaging& operator=(const ClientStaging&) = delete;

    // `hostAddress` may be a numeric address or a host name (the transport resolves names).
    void Connect(const std::string& hostAddress, int port, const std::string& password,
                 const std::string& playerName, bool spectator);
    void CancelConnect();
    void Disconnect();
    void TerminateConnection();

    void SelectCharacter(int slot, CharacterId characterId);
    void SelectCharacterVariants(int slot, CharacterId characterId, const std::vector<int>& variants);
    void ReadyToStart();
    void CancelReadyToStart();

    // Once a frame.
    void Update();

    bool IsConnected() const { return _isConnected; }
    bool IsConnecting() const { return _isConnecting; }
    // The host has answered the join (as a player or a spectator).
    bool HasJoined() const { return _joined; }
    bool HandedOver() const { return _handedOver; }
    int CurrentPlayerIdx() const { return _currentPlayerIdx; }
    const std::array<std::string, 5>& PlayerNames() const { return _playerNames; }

    Signal<const std::string&> ConnectFailed;
    Signal<> Disconnected;
    Signal<int, const GameState&> JoinedGame;
    Signal<const GameState&> JoinedAsSpectator;
    Signal<int, const std::string&> RemotePlayerJoinedGame;
    Signal<int> RemotePlayerCanceledJoinGame;
    Signal<int, int, CharacterId> RemotePlayerSelectedCharacter;
    Signal<int, int, CharacterId, const std::vector<int>&> RemotePlayerSelectedCharacterVariants;
    Signal<int> RemotePlayerReadyToStart;
    Signal<int> RemotePlayerCancelReadyToStart;
    Signal<const std::string&> SpectatorJoinedGame;
    Signal<const std::string&> SpectatorLeftGame;
    Signal<> StartGame;

private:
    void SubscribeAll();
    void DropHandshakeSubscriptions();
    void DropAll();
    void Handle(NetworkEvent& event);
    void Dispatch(const NetMessage& message);
    void Refused(const std::string& reason);
    bool TakeJoinAnswer(const GameState& received);
    void HandOver(const GameState& received);
    void Send(MessageId id, const std::string& payload);
    bool IsSeat(int seat) const;

    InetDirectClient* _guest;
    bool _isConnected = false;
    bool _isConnecting = false;
    bool _joined = false;
    bool _handedOver = false;
    std::deque<NetworkEvent> _netEvents;
    int _currentPlayerIdx = 0;
    std::array<std::string, 5> _playerNames{};
    std::string _password;
    bool _spectator = false;
    std::string _playerName;
    std::vector<Connection> _handshakeConnections;
    std::vector<Connection> _linkConnections;
};

} // namespace zelk

// The guest's side of an online lobby, without pixels.
//
// It joins a game through the session's relay bridge, learns its seat from the service, keeps
// the other players' names and the table's characters in step with the host, sends this device's
// choices and readiness, and hands the game to the session when the host starts it. It hears only
// the guest role of the session's bridge; the join screen drives it and calls `Session::Update`
// once a frame, which is when its handlers run.
//
// Choices:
// - The host's word on a slot is final, but only for a seat and slot of the game, an enabled
//   character and that deck's variants: anything else is dropped before it touches the record. A
//   game record that does not describe a game of two to five seats with valid characters ends
//   the join ("invalid_protocol"), and a start record that does not fit the lobby's seats ends
//   the link.
// - The service seats a guest and tells the others at once, while the host sends the newcomer its
//   record only once it has heard of the seat: choices and readiness that arrive before that
//   record are held and applied after it, in their order.
// - A game the service cancels closes the link and is told through `GameCanceled`, so the
//   screen never sits in a lobby that is gone.
#pragma once

#include "base/signal.h"
#include "model/enums.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

class GameServer;
class GameServerBridge;
class GameState;

class OnlineGuestStaging {
public:
    OnlineGuestStaging() = default;
    ~OnlineGuestStaging();
    OnlineGuestStaging(const OnlineGuestStaging&) = delete;
    OnlineGuestStaging& operator=(const OnlineGuestStaging&) = delete;

    // Makes the current session (one is made when the app has none) an online guest session over
    // `server` (the process's client when none is given) and listens to its guest role.
    void Initialize(GameServer* server = nullptr);
    void Connect(const std::string& gameId, const std::string& password, const std::string& playerName,
                 bool spectator);
    void CancelConnect();
    void Shutdown(bool alsoKillSession);

    std::optional<std::string> GetPlayerName(int seat) const;
    bool SelectCharacter(int slot, CharacterId characterId);
    void SelectCharacterVariants(int slot, CharacterId characterId, const std::vector<int>& variants);
    void ReadyToStart();
    void CancelReadyToStart();

    bool IsConnecting() const { return _isConnecting; }
    bool IsConnected() const { return _isConnected; }
    int LocalPlayerIdx() const { return _localPlayerIdx; }
    const GameState* State() const { return _gameState; }
    bool IsCharacterAvailableForPlayer(CharacterId character, int seat, int slot) const;

    // The character flags sent with the join; by default every enabled deck.
    std::vector<bool> CharacterPermissions;

    Signal<const std::string& /*reason*/> ConnectFailed;
    Signal<> Disconnected;
    Signal<int, int, CharacterId> RemotePlayerSelectedCharacter;
    Signal<int, int, CharacterId, const std::vector<int>&> RemotePlayerSelectedCharacterVariants;
    Signal<int, const GameState&> JoinedGame;
    Signal<int, const std::string&> RemotePlayerJoinedGame;
    Signal<int> RemotePlayerCanceledJoinGame;
    Signal<int> RemotePlayerReadyToStart;
    Signal<int> RemotePlayerCancelReadyToStart;
    Signal<const GameState&> JoinedAsSpectator;
    Signal<const std::string&> SpectatorJoinedGame;
    Signal<const std::string&> SpectatorLeftGame;
    Signal<> StartGame;
    // The service ended the game (its reason): the link is closed.
    Signal<const std::string&> GameCanceled;

private:
    GameServerBridge* Bridge() const;
    void RegisterHandlers();
    void UnRegisterHandlers() { _handlers.clear(); }
    void Drop();
    void TakeCharacter(int seat, int slot, CharacterId character, bool checkAvailability);
    // Runs a lobby update now, or once the host's record has come while the join waits for it.
    void AfterRecord(std::function<void()> update);

    GameServer* _server = nullptr;
    bool _isConnecting = false;
    bool _isConnected = false;
    GameState* _gameState = nullptr;
    int _localPlayerIdx = -1;
    std::array<std::string, 5> _playerNames;
    std::vector<std::function<void()>> _beforeRecord;
    std::vector<Connection> _handlers;
};

} // namespace zelk

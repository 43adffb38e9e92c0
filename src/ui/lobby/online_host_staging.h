// The lobby of the device that hosts an online game, without pixels.
//
// The game service seats the guests, checks their passwords and relays everything; this object
// is the authority for the rest: which character each seat may hold (it accepts or corrects every
// guest request), the record a newcomer receives, the service's advertisement of the game, and
// the start, where it places the protagonist, fills the undecided slots and sends the final
// record to everybody. It hears the lobby through the host role of the session's relay bridge and
// tells the screen through its events; the screen drives it and calls `Session::Update` once a
// frame.
//
// Choices:
// - What a guest sends is checked before it is used: a seat outside the game, a slot the seat
//   does not have, a character that is no enabled deck or variants outside the deck are answered
//   by the correction that carries the slot as the host holds it.
// - Every record that leaves carries an empty password. A public game sends the service no
//   password and no host name (its guests are never asked for one); a private game always names
//   its host ("Player-1" when the player gave none), which keeps it off the public list.
// - A new character in a slot starts without the previous character's variants.
// - Each seat's character flags (the host's from the creation, a guest's from its join) go to the
//   host role, whose random assignment at the start keeps to them.
// - The service announces the host's own seat to nobody, so the count of players starts at one
//   with the game and rises with each guest.
#pragma once

#include "base/signal.h"
#include "model/enums.h"
#include "model/options.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

class GameAdvertisement;
class GameServer;
class GameServerBridge;
class GameState;
class IPayload;

class OnlineHostStaging {
public:
    OnlineHostStaging();
    ~OnlineHostStaging();
    OnlineHostStaging(const OnlineHostStaging&) = delete;
    OnlineHostStaging& operator=(const OnlineHostStaging&) = delete;

    // Makes the current session's bridge a fresh relay bridge in host mode over `server` (the
    // process's client when none is given) and listens to its host role.
    void Initialize(GameServer* server = nullptr);
    void SetGameState(GameState& state) { _gameState = &state; }
    void CreateGame(const OnlineGameOptions& options, const std::string& playerName,
                    const std::vector<bool>& characterPermissions);

    // The host's own choices; each does nothing while no game exists.
    bool SelectCharacter(int slot, CharacterId characterId);
    void SelectCharacterVariants(int slot, CharacterId characterId, const std::vector<int>& variants);
    void ReadyToStart();
    void CancelReadyToStart();
    // Settles the undecided slots and sends the start record to everybody.
    void StartGame();
    // Stops listening; with `terminateHost` also ends the game on the service and forgets it.
    void Shutdown(bool terminateHost);
    void UnRegisterHandlers();
    void CancelGame();

    const std::optional<std::string>& GameId() const { return _gameId; }
    int LocalPlayerIdx() const { return _localPlayerIdx; }
    bool IsConnected() const { return _isConnected; }
    int CurrentPlayerCount() const { return _currentPlayerCount; }
    bool SeatUsed(int seat) const { return ValidIndex(seat) && _usedPlayerIds[Index(seat)]; }
    bool SeatReady(int seat) const { return ValidIndex(seat) && _readyPlayers[Index(seat)]; }
    const std::string& PlayerName(int seat) const;
    // The advertisement as it was last sent.
    const GameAdvertisement* Advertisement() const { return _advertisement.get(); }

    Signal<const std::string& /*gameId*/, int /*localPlayerIdx*/> GameCreated;
    Signal<const std::string& /*reason*/> GameCanceled;
    Signal<int> JoinSuccess;
    Signal<> JoinFailed;
    Signal<> Disconnected;
    Signal<int, const std::string&, const std::vector<bool>&> PlayerJoinedGame;
    Signal<int, const std::string&> PlayerCanceledJoin;
    Signal<int, const std::string&> SpectatorJoinedGame;
    Signal<int, const std::string&> SpectatorLeftGame;
    Signal<int, int, CharacterId> PlayerSelectedCharacter;
    Signal<int, int, const std::vector<int>&> PlayerSelectedCharacterVariants;
    Signal<int> PlayerReadyToStart;
    Signal<int> PlayerCanceledReadyToStart;

private:
    static bool ValidIndex(int seat) { return seat >= 0 && seat < 5; }
    static std::size_t Index(int seat) { return static_cast<std::size_t>(seat); }
    GameServerBridge* Bridge() const;
    void RegisterHandlers();
    void Broadcast(std::shared_ptr<IPayload> payload);
    void SendAdvertisement();
    void ClearSeats();

    GameServer* _server = nullptr;
    GameState* _gameState = nullptr;
    OnlineGameOptions _options;
    std::optional<std::string> _gameId;
    int _localPlayerIdx = 0;
    bool _isConnected = false;
    int _currentPlayerCount = 0;
    std::array<bool, 5> _usedPlayerIds{};
    std::array<bool, 5> _readyPlayers{};
    std::array<std::string, 5> _playerNames;
    std::vector<bool> _hostPermissions; // the flags the game was created with, for the host's seat
    std::unique_ptr<GameAdvertisement> _advertisement;
    std::vector<Connection> _handlers;
};

} // namespace zelk

/*
 * Keeps the host's authoritative side of an online lobby: who sits where, who is ready, and which
 * characters the shared game record holds. Initialize gives the session a hosting bridge and hooks
 * onto its Host role; CreateGame sends the request, and the GameCreated answer opens the lobby.
 * Guests' messages are checked against the record, applied or corrected, broadcast, and then
 * passed to the screen as signals. The local player's choices go out through the same bridge.
 * _gameState must be set before CreateGame, and StartGame settles the record, sends it to the
 * guests and gives the session over to play.
 */
#include "ui/lobby/online_host_staging.h"

#include "base/log.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "net/game_server.h"
#include "net/relay_bridge.h"
#include "session/session.h"
#include "session/staging_roles.h"
#include "ui/lobby/lobby_rules.h"

namespace zelk {

namespace {

std::string SeatName(int seat) {
    return "Player-" + std::to_string(seat + 1);
}

// A copy of the record fit to leave the device.
GameState WithoutPassword(const GameState& state) {
    // Works on a copy, so the host's live record keeps its password.
    GameState copy = state;
    copy.Password = std::string();
    return copy;
}

} // namespace

OnlineHostStaging::OnlineHostStaging() = default;

OnlineHostStaging::~OnlineHostStaging() {
    // The handlers capture this object, so they must not outlive it.
    _handlers.clear();
}

// Looked up afresh on each call, because the session owns the bridge and may be gone or hold
// another kind. Callers have to expect null.
GameServerBridge* OnlineHostStaging::Bridge() const {
    Session* session = Session::Instance();
    return session ? dynamic_cast<GameServerBridge*>(session->Bridge()) : nullptr;
}

void OnlineHostStaging::ClearSeats() {
    _usedPlayerIds.fill(false);
    _readyPlayers.fill(false);
}

// Has to run before CreateGame. It forgets the previous game's seats and id, since a leftover id
// would make CreateGame answer that it is already hosting. Without a session or a client it stops
// early and registers nothing.
void OnlineHostStaging::Initialize(GameServer* server) {
    ClearSeats();
    _gameId.reset();
    _isConnected = false;
    _server = server ? server : GameServer::Instance();
    Session* session = Session::Instance();
    if (!session || !_server) {
        Log::Error("OnlineHostStaging: no session or no game-service client to host with");
        return;
    }
    session->InitializeGameServerHost(std::make_unique<GameServerBridge>(*_server, true));
    // The handlers hang on the new bridge's Host, so they can be connected only after the session
    // has received that bridge.
    RegisterHandlers();
}

void OnlineHostStaging::RegisterHandlers() {
    // Cleared first, so that registering again does not handle each message twice.
    _handlers.clear();
    GameServerBridge* relay = Bridge();
    if (!relay || !relay->Host())
        return;
    Host& host = *relay->Host();

    // Inside this class a plain GameCreated means the signal, so the message types need their
    // zelk:: prefix; the same goes for the handlers below. The seat, id and connected flag are set
    // before the signal, so its listeners find the lobby already usable.
    _handlers.push_back(host.GameCreated.Connect([this](const zelk::GameCreated& message) {
        _localPlayerIdx = message.PlayerIdx();
        _gameId = message.GameId;
        _isConnected = true;
        if (ValidIndex(_localPlayerIdx))
            _usedPlayerIds[Index(_localPlayerIdx)] = true;
        _currentPlayerCount = 1;
        // The permissions were put aside in CreateGame, because the host's seat is known only from
        // this answer.
        if (GameServerBridge* bridge = Bridge(); bridge && bridge->Host())
            bridge->Host()->SetCharacterPermissions(_localPlayerIdx, _hostPermissions);
        if (Session* session = Session::Instance())
            session->CurrentLocalPlayerIdx = _localPlayerIdx;
        GameCreated(message.GameId, _localPlayerIdx);
        SendAdvertisement();
    }));
    _handlers.push_back(host.GameCanceled.Connect([this](const zelk::GameCanceled& message) {
        Log::Info("Game canceled!");
        _isConnected = false;
        GameCanceled(message.Reason);
    }));
    _handlers.push_back(host.JoinSuccess.Connect([this](const zelk::JoinSuccess& message) {
        _localPlayerIdx = message.PlayerIdx();
        JoinSuccess(_localPlayerIdx);
    }));
    _handlers.push_back(host.JoinFailed.Connect([this](const zelk::JoinFailed&) { JoinFailed(); }));
    _handlers.push_back(host.Disconnected.Connect([this](int seat, const std::string&) {
        // The role reports a seat with the lost link; only the loss of the host's own link is
        // passed on as Disconnected.
        if (seat == _localPlayerIdx)
            Disconnected();
    }));
    _handlers.push_back(host.PlayerJoinedGame.Connect([this](const zelk::PlayerJoinedGame& message) {
        const int seat = message.PlayerIdx();
        if (!ValidIndex(seat) || !_gameState)
            return;
        // A seat already in use is not counted again when its player joins once more.
        if (!_usedPlayerIds[Index(seat)])
            ++_currentPlayerCount;
        if (_currentPlayerCount == _gameState->NumberOfPlayers)
            Log::Info("Server is now full");
        // An unnamed player in seat 2 is kept as "Player-3".
        _playerNames[Index(seat)] = message.Name.empty() ? SeatName(seat) : message.Name;
        _usedPlayerIds[Index(seat)] = true;
        // Readiness belongs to the player and not to the seat, so a newcomer never inherits it.
        _readyPlayers[Index(seat)] = false;
        const std::vector<bool> permissions = message.CharacterPermissions().value_or(std::vector<bool>{});
        if (GameServerBridge* bridge = Bridge()) {
            if (bridge->Host())
                bridge->Host()->SetCharacterPermissions(seat, permissions);
            // The record goes first, since a guest holds back lobby updates until it has one.
            bridge->SendToPlayer(seat, zelk::FullGameState(WithoutPassword(*_gameState)));
            // Readiness is kept in _readyPlayers, so the newcomer is told of it separately. If the
            // host in seat 0 is ready, seat 1 is not and seat 2 joins, seat 2 gets one
            // ReadyToStart, marked with seat 0.
            for (int other = 0; other < _gameState->NumberOfPlayers && other < 5; ++other) {
                if (other == seat || !_usedPlayerIds[Index(other)] || !_readyPlayers[Index(other)])
                    continue;
                zelk::ReadyToStart ready;
                ready.SetPlayerIdx(other);
                bridge->SendToPlayer(seat, ready);
            }
        }
        PlayerJoinedGame(seat, message.Name, permissions);
        SendAdvertisement();
    }));
    _handlers.push_back(host.PlayerCanceledJoin.Connect([this](const zelk::PlayerCanceledJoin& message) {
        const int seat = message.PlayerIdx();
        if (!ValidIndex(seat) || !_gameState)
            return;
        // The host's own seat never leaves through the service's word, and a free seat has nobody to lose.
        if (seat == _localPlayerIdx || !_usedPlayerIds[Index(seat)])
            return;
        if (_currentPlayerCount == _gameState->NumberOfPlayers)
            Log::Info("Server is no longer full");
        --_currentPlayerCount;
        // Copied before the seat is cleared, because the signal at the end still has to name the
        // player who left.
        const std::string name =
            _playerNames[Index(seat)].empty() ? SeatName(seat) : _playerNames[Index(seat)];
        _playerNames[Index(seat)].clear();
        _usedPlayerIds[Index(seat)] = false;
        _readyPlayers[Index(seat)] = false;
        SendAdvertisement();
        PlayerCanceledJoin(seat, name);
    }));
    _handlers.push_back(host.SpectatorJoinedGame.Connect([this](const zelk::SpectatorJoinedGame& message) {
        Log::Info("Client {0} added as spectator.", message.PlayerIdx());
        // A spectator gets the record like a guest, but takes no seat and does not change the
        // player count.
        if (GameServerBridge* bridge = Bridge(); bridge && _gameState)
            bridge->SendToPlayer(message.PlayerIdx(), zelk::FullGameState(WithoutPassword(*_gameState)));
        SpectatorJoinedGame(message.PlayerIdx(), message.Name);
    }));
    _handlers.push_back(host.SpectatorLeftGame.Connect([this](const zelk::SpectatorLeftGame& message) {
        SpectatorLeftGame(message.PlayerIdx(), message.Name);
    }));
    // The role has checked that the seat is the game's and the slot the seat's.
    _handlers.push_back(host.SelectCharacter.Connect([this](const zelk::SelectCharacter& message) {
        const int seat = message.PlayerIdx();
        const int slot = message.Slot;
        // A message for an impossible slot is dropped without an answer, as there is no valid slot
        // to send a correction for.
        if (!_gameState || !LobbyRules::ValidSlot(*_gameState, seat, slot))
            return;
        if (LobbyRules::ValidCharacter(message.Character) &&
            LobbyRules::IsCharacterAvailableForPlayer(*_gameState, message.Character, seat, slot)) {
            // Variants belong to a deck: a new character starts without the old one's.
            const bool same = LobbyRules::SlotCharacter(*_gameState, seat, slot) == message.Character;
            // The record is changed before anything is sent, so the broadcast and the
            // advertisement agree with it. Picking the character already in the slot keeps its
            // variants, while picking another one stores an empty list.
            LobbyRules::SetSlot(*_gameState, seat, slot, message.Character,
                                same ? LobbyRules::SlotVariants(*_gameState, seat, slot)
                                     : std::vector<int>{});
            Log::Info("Player {0} selected character {1} in slot {2}", seat, message.Character, slot);
            Broadcast(std::make_shared<zelk::PlayerSelectedCharacter>(message.Character, slot, seat));
            PlayerSelectedCharacter(seat, slot, message.Character);
            SendAdvertisement();
        } else {
            Log::Info("Player {0} correcting back to character {1} in slot {2}", seat, message.Character,
                      slot);
            // A refused choice is answered with the character the record still holds, which puts
            // right a guest that has already shown its own pick.
            Broadcast(std::make_shared<zelk::PlayerSelectedCharacter>(
                LobbyRules::SlotCharacter(*_gameState, seat, slot), slot, seat));
        }
    }));
    _handlers.push_back(
        host.SelectCharacterVariants.Connect([this](const zelk::SelectCharacterVariants& message) {
            const int seat = message.PlayerIdx();
            const int slot = message.Slot;
            if (!_gameState || !LobbyRules::ValidSlot(*_gameState, seat, slot))
                return;
            const CharacterId current = LobbyRules::SlotCharacter(*_gameState, seat, slot);
            // Variants count only for the character now in the slot. If a guest's variants for one
            // deck arrive after the slot has moved to another, they are refused and the current
            // deck's variants are sent back.
            if (message.Character == current && LobbyRules::ValidVariants(current, message.Variants)) {
                LobbyRules::SetSlotVariants(*_gameState, seat, slot, message.Variants);
                Broadcast(std::make_shared<zelk::PlayerSelectedCharacterVariants>(current, slot,
                                                                                  message.Variants, seat));
                PlayerSelectedCharacterVariants(seat, slot, message.Variants);
            } else {
                Broadcast(std::make_shared<zelk::PlayerSelectedCharacterVariants>(
                    current, slot, LobbyRules::SlotVariants(*_gameState, seat, slot), seat));
            }
        }));
    _handlers.push_back(host.ReadyToStart.Connect([this](const zelk::ReadyToStart& message) {
        const int seat = message.PlayerIdx();
        if (!ValidIndex(seat))
            return;
        _readyPlayers[Index(seat)] = true;
        PlayerReadyToStart(seat);
    }));
    _handlers.push_back(host.CancelReadyToStart.Connect([this](const zelk::CancelReadyToStart& message) {
        const int seat = message.PlayerIdx();
        if (!ValidIndex(seat))
            return;
        _readyPlayers[Index(seat)] = false;
        PlayerCanceledReadyToStart(seat);
    }));
}

void OnlineHostStaging::UnRegisterHandlers() {
    _handlers.clear();
}

void OnlineHostStaging::CreateGame(const OnlineGameOptions& options, const std::string& playerName,
                                   const std::vector<bool>& characterPermissions) {
    // The id arrives with the service's answer and is cleared by CancelGame, so this stops a
    // second game while one is open.
    if (_gameId) {
        Log::Info("Already hosting.");
        return;
    }
    GameServerBridge* bridge = Bridge();
    if (!bridge || !_gameState) {
        Log::Error("OnlineHostStaging: CreateGame before Initialize");
        return;
    }
    ClearSeats();
    _options = options;
    zelk::CreateGame request;
    request.Name = options.HostedGameName;
    // Book, seats, difficulty and table talk are read from the record and not from the options, so
    // the service is told about the game that will be played.
    request.BookDeck = ToInt(_gameState->BookId);
    request.NumberOfPlayers = _gameState->NumberOfPlayers;
    request.AllowSpectators = options.AllowSpectators;
    // A public game is listed for anyone to join: a password left in the options from an earlier
    // private game would lock out every guest, who are never asked for one.
    request.Password = options.PrivateGame ? options.Password.Value : std::string();
    request.SpectatorPassword = options.SpectatorPassword.Value;
    request.Difficulty = ToInt(_gameState->Difficulty);
    request.TableTalk = ToInt(_gameState->TableTalkMode);
    // The service lists a game whose host has neither name nor password: a private game always
    // names its host, so that it is found by its id only.
    request.PlayerName = !options.PrivateGame ? std::string() : playerName.empty() ? "Player-1" : playerName;
    request.SetCharacterPermissions(characterPermissions);
    _hostPermissions = characterPermissions;
    Log::Info("Creating game: {0}", options.HostedGameName);

    // Holds the fixed part of the listing. SendAdvertisement fills in the player count and the
    // characters each time, and sends nothing until this object exists.
    _advertisement = std::make_unique<GameAdvertisement>();
    _advertisement->Book = _gameState->BookId;
    _advertisement->NumberOfPlayers = _gameState->NumberOfPlayers;
    _advertisement->Difficulty = _gameState->Difficulty;
    _advertisement->TableTalkMode = _gameState->TableTalkMode;
    _advertisement->AllowsSpectators = options.AllowSpectators;
    bridge->CreateGame(request);
}

void OnlineHostStaging::Broadcast(std::shared_ptr<IPayload> payload) {
    // Without a bridge the message is dropped silently, so callers need no check of their own.
    if (GameServerBridge* bridge = Bridge())
        bridge->BroadcastMessage(std::move(payload));
}

void OnlineHostStaging::SendAdvertisement() {
    if (!_advertisement || !_gameState)
        return;
    _advertisement->CurrentPlayers = _currentPlayerCount;
    _advertisement->CharacterIds = LobbyRules::TableCharacters(*_gameState);
    // Sends a copy, because the payload is shared and a later update of _advertisement must not
    // alter one already passed on.
    Broadcast(std::make_shared<GameAdvertisement>(*_advertisement));
}

const std::string& OnlineHostStaging::PlayerName(int seat) const {
    // The result is a reference, so an invalid seat needs an empty string that outlives the call.
    static const std::string none;
    return ValidIndex(seat) ? _playerNames[Index(seat)] : none;
}

// Checks the host's own pick by the same availability rule as a guest's, then announces it; the
// slot in the record is not written here. False means that nothing was sent, and the screen then
// leaves the variants out too.
bool OnlineHostStaging::SelectCharacter(int slot, CharacterId characterId) {
    if (!_isConnected || !_gameState ||
        !LobbyRules::IsCharacterAvailableForPlayer(*_gameState, characterId, _localPlayerIdx, slot))
        return false;
    Broadcast(std::make_shared<zelk::PlayerSelectedCharacter>(characterId, slot, _localPlayerIdx));
    SendAdvertisement();
    return true;
}

void OnlineHostStaging::SelectCharacterVariants(int slot, CharacterId characterId,
                                                const std::vector<int>& variants) {
    if (!_isConnected)
        return;
    Broadcast(std::make_shared<zelk::PlayerSelectedCharacterVariants>(characterId, slot, variants,
                                                                      _localPlayerIdx));
    SendAdvertisement();
}

void OnlineHostStaging::ReadyToStart() {
    if (!_isConnected)
        return;
    // Marking the own seat matters for later guests: the join handler reads this flag to tell them
    // that the host is ready.
    if (ValidIndex(_localPlayerIdx))
        _readyPlayers[Index(_localPlayerIdx)] = true;
    Broadcast(std::make_shared<zelk::ReadyToStart>());
}

void OnlineHostStaging::CancelReadyToStart() {
    if (!_isConnected)
        return;
    if (ValidIndex(_localPlayerIdx))
        _readyPlayers[Index(_localPlayerIdx)] = false;
    Broadcast(std::make_shared<zelk::CancelReadyToStart>());
}

void OnlineHostStaging::StartGame() {
    GameServerBridge* bridge = Bridge();
    if (!bridge || !bridge->Host() || !_gameState)
        return;
    // These steps come before the broadcast because the message carries a copy of the record:
    // anything they settle in it afterwards would not reach the guests.
    bridge->Host()->AssignTobrin();
    bridge->Host()->AssignRandoms();
    _gameState->InitTalents();
    Broadcast(std::make_shared<zelk::StartGame>(WithoutPassword(*_gameState)));
    // From here the moves belong to the play screen, which is still loading.
    if (Session* session = Session::Instance())
        session->HandOver();
}

// With false it only stops listening and leaves the bridge and the lobby's data alone. With true
// it also closes the bridge and forgets the game; the handlers are gone by then, so closing raises
// no lobby signals.
void OnlineHostStaging::Shutdown(bool terminateHost) {
    UnRegisterHandlers();
    if (!terminateHost)
        return;
    if (GameServerBridge* bridge = Bridge())
        bridge->Shutdown();
    CancelGame();
}

// Clearing the id lets CreateGame run again, and dropping the advertisement silences
// SendAdvertisement. The record pointer and the local seat keep their values.
void OnlineHostStaging::CancelGame() {
    _currentPlayerCount = 0;
    ClearSeats();
    for (std::string& name : _playerNames)
        name.clear();
    _gameId.reset();
    _isConnected = false;
    _advertisement.reset();
}

} // namespace zelk

/*
 * Joins a game as a guest through the game service and mirrors its lobby until play begins.
 * Initialize puts a bridge into the session and hooks the handlers, and Connect then sends the
 * join. The full record that answers it turns connecting into connected and points _gameState at
 * the session's own state, which later messages edit before calls such as
 * RemotePlayerSelectedCharacter report the change. Cancelling or failing goes through Drop, while
 * a fitting start record hands the session over and removes the handlers.
 */
#include "ui/lobby/online_guest_staging.h"

#include "app/app_manager.h"
#include "base/log.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "net/game_server.h"
#include "net/relay_bridge.h"
#include "session/session.h"
#include "session/staging_roles.h"
#include "ui/lobby/lobby_rules.h"

#include <utility>

namespace zelk {

namespace {

// One flag per character deck in table order, used as the permissions when there is no app to
// supply them.
std::vector<bool> EnabledDecks() {
    std::vector<bool> flags;
    for (const CharacterDeck& deck : StaticData::Get().CharacterDecks)
        flags.push_back(deck.Enabled);
    return flags;
}

} // namespace

// The handlers capture this, so they are released before the other members go.
OnlineGuestStaging::~OnlineGuestStaging() {
    _handlers.clear();
}

// Looked up on each call, so no bridge pointer is kept past the end of its session. Null without a
// session or when its bridge is of another kind.
GameServerBridge* OnlineGuestStaging::Bridge() const {
    Session* session = Session::Instance();
    return session ? dynamic_cast<GameServerBridge*>(session->Bridge()) : nullptr;
}

// Must run before Connect. A server passed in takes precedence over the shared instance, and a
// session is created if the app has none. On failure it only logs; Connect then reports
// connect_failed if it finds no bridge.
void OnlineGuestStaging::Initialize(GameServer* server) {
    _server = server ? server : GameServer::Instance();
    CharacterPermissions =
        AppManager::Instance() ? AppManager::Instance()->LocalCharacterPermissions() : EnabledDecks();
    Session* session = Session::Instance();
    if (!session && AppManager::Instance())
        session = AppManager::Instance()->CreateSession();
    if (!session || !_server) {
        Log::Error("OnlineGuestStaging: no session or no game-service client to join with");
        return;
    }
    // The session is handed ownership of the bridge. This has to come before RegisterHandlers,
    // which finds the guest through the session's bridge.
    session->InitializeGameServerGuest(std::make_unique<GameServerBridge>(*_server, false));
    RegisterHandlers();
}

// Forgets the link and the updates still waiting, and lets go of the state, which belongs to the
// session. The seat number stays until the next Connect or join answer sets it.
void OnlineGuestStaging::Drop() {
    _isConnected = false;
    _isConnecting = false;
    _gameState = nullptr;
    _beforeRecord.clear();
}

// With the record present, or with no join under way, the update runs at once. In the second case
// _gameState can be null, so an update passed in has to test it itself.
void OnlineGuestStaging::AfterRecord(std::function<void()> update) {
    // The service seats a guest before its host has heard of it, so the others' choices and
    // readiness can arrive ahead of the record the host sends the newcomer: they wait for it.
    if (_isConnecting && !_gameState)
        _beforeRecord.push_back(std::move(update));
    else
        update();
}

void OnlineGuestStaging::Connect(const std::string& gameId, const std::string& password,
                                 const std::string& playerName, bool spectator) {
    // A second call is refused until CancelConnect, a failure or a lost link has cleared both
    // flags.
    if (_isConnecting || _isConnected) {
        Log::Info("Already {0}.", _isConnecting ? "connecting" : "connected");
        return;
    }
    GameServerBridge* bridge = Bridge();
    if (!bridge) {
        Log::Error("OnlineGuestStaging: Connect before Initialize");
        ConnectFailed("connect_failed");
        return;
    }
    Drop();
    // Set before the join is sent, because the record handler ignores a record while this is
    // false. The -1 below means no seat, which the same handler reads as spectator unless
    // JoinSuccess brings a number.
    _isConnecting = true;
    _localPlayerIdx = -1;
    zelk::Join join;
    join.GameId = gameId;
    join.Name = playerName;
    join.Password = password;
    join.Spectator = spectator;
    join.SetCharacterPermissions(CharacterPermissions);
    bridge->JoinGame(join);
}

// Does nothing when there is no link or attempt, so it can be called twice. It reports nothing
// itself; handlers that cancel make their own call afterwards.
void OnlineGuestStaging::CancelConnect() {
    Log::Info("Cancel connect");
    if (!_isConnecting && !_isConnected)
        return;
    Log::Info("Disconnecting bridge");
    if (GameServerBridge* bridge = Bridge())
        bridge->Disconnect();
    Drop();
}

// The handlers are hooked to the guest of the session's bridge, so they are removed before the
// session is destroyed.
void OnlineGuestStaging::Shutdown(bool alsoKillSession) {
    if (_isConnecting || _isConnected)
        CancelConnect();
    UnRegisterHandlers();
    if (alsoKillSession && AppManager::Instance())
        AppManager::Instance()->DestroySession();
}

// Seats run from 0 to 4, and others give nullopt. A seat that was vacated gives an empty name
// instead.
std::optional<std::string> OnlineGuestStaging::GetPlayerName(int seat) const {
    if (seat < 0 || seat >= 5)
        return std::nullopt;
    return _playerNames[static_cast<std::size_t>(seat)];
}

bool OnlineGuestStaging::IsCharacterAvailableForPlayer(CharacterId character, int seat, int slot) const {
    return _gameState && LobbyRules::IsCharacterAvailableForPlayer(*_gameState, character, seat, slot);
}

// Slot and character are checked in both modes. Availability is checked only for a player's
// request; an announced choice is taken without it.
void OnlineGuestStaging::TakeCharacter(int seat, int slot, CharacterId character, bool checkAvailability) {
    if (!_gameState || !LobbyRules::ValidSlot(*_gameState, seat, slot) ||
        !LobbyRules::ValidCharacter(character)) {
        Log::Warning("Ignored a character {0} for slot {1} of player {2}", character, slot, seat);
        return;
    }
    if (checkAvailability && !IsCharacterAvailableForPlayer(character, seat, slot)) {
        Log::Info("Player {0} cannot select character {1} in slot {2}", seat, character, slot);
        return;
    }
    Log::Info("Player {0} selected character {1} in slot {2}", seat, character, slot);
    // A new character starts without the variants of the one it replaces.
    const CharacterId before = LobbyRules::SlotCharacter(*_gameState, seat, slot);
    // Taking the same character again keeps its variants, so a request followed by an announcement
    // of the same choice does not wipe them.
    LobbyRules::SetSlot(*_gameState, seat, slot, character,
                        before == character ? LobbyRules::SlotVariants(*_gameState, seat, slot)
                                            : std::vector<int>{});
    // Called after the slot is written, so a listener that reads the state finds the new
    // character.
    RemotePlayerSelectedCharacter(seat, slot, character);
}

void OnlineGuestStaging::RegisterHandlers() {
    // Cleared first, so registering twice does not handle a message twice.
    _handlers.clear();
    GameServerBridge* relay = Bridge();
    if (!relay || !relay->Guest())
        return;
    Guest& guest = *relay->Guest();

    _handlers.push_back(guest.GameCanceled.Connect([this](const zelk::GameCanceled& message) {
        // Read before Drop clears the flags. A cancellation that arrives outside a game is not
        // reported.
        const bool wasInGame = _isConnecting || _isConnected;
        Log::Info("Game canceled: {0}", message.Reason);
        // The game is gone on the service: close the link instead of waiting in an empty lobby.
        if (GameServerBridge* link = Bridge())
            link->Disconnect();
        Drop();
        if (wasInGame)
            GameCanceled(message.Reason);
    }));
    _handlers.push_back(guest.JoinSuccess.Connect([this](const zelk::JoinSuccess& message) {
        Log::Info("HandleJoinSuccess (player {0})", message.PlayerIdx());
        // The record handler decides between player and spectator by this number, so it has to be
        // stored before the record is handled.
        _localPlayerIdx = message.PlayerIdx();
    }));
    _handlers.push_back(guest.JoinFailed.Connect([this](const zelk::JoinFailed& message) {
        Log::Info("HandleJoinFailed");
        // Read first, because CancelConnect clears both flags and the failure would otherwise go
        // unreported.
        const bool waiting = _isConnecting || _isConnected;
        CancelConnect();
        if (waiting)
            ConnectFailed(message.Error);
    }));
    _handlers.push_back(guest.SpectatorJoinSuccess.Connect([this](const zelk::SpectatorJoinSuccess& message) {
        Log::Info("Received join success! Local player ID is {0}", message.PlayerIdx());
        // The message carries an id, but -1 is kept so that the record handler takes the spectator
        // path.
        _localPlayerIdx = -1;
    }));
    _handlers.push_back(guest.Disconnected.Connect([this](int seat, const std::string&) {
        // Only the loss of our own link ends the lobby. Others leaving is just logged here; their
        // names are cleared by PlayerCanceledJoin.
        if (seat != _localPlayerIdx) {
            Log::Info("Player {0} left the game", seat);
            return;
        }
        const bool wasInGame = _isConnecting || _isConnected;
        Drop();
        if (wasInGame)
            Disconnected();
    }));
    _handlers.push_back(guest.FullGameState.Connect([this](const zelk::FullGameState& message) {
        // Only the answer to our own join counts; a second record is a late copy.
        if (!_isConnecting)
            return;
        // Checked before the session takes over any of it. The cancel comes before the report, so
        // a listener can call Connect again at once without being refused as already connecting.
        if (!LobbyRules::ValidLobbyRecord(message.GameState)) {
            Log::Error("Received a game record that describes no lobby; leaving");
            CancelConnect();
            ConnectFailed("invalid_protocol");
            return;
        }
        // Switched before the calls below, so a second record is refused and later updates no
        // longer queue.
        _isConnected = true;
        _isConnecting = false;
        Session* session = Session::Instance();
        if (!session && AppManager::Instance())
            session = AppManager::Instance()->CreateSession();
        if (!session)
            return;
        session->InitializeFromReceivedGameState(message.GameState);
        // Points into the session's state, so slot changes made through it edit the session's game
        // directly.
        _gameState = &session->GameState();
        if (_localPlayerIdx < 0)
            JoinedAsSpectator(message.GameState);
        else
            JoinedGame(_localPlayerIdx, *_gameState);
        // What the others said while the record was on its way, in the order they said it.
        std::vector<std::function<void()>> early = std::exchange(_beforeRecord, {});
        // The queue was moved out beforehand, so nothing an update does can change the vector
        // being walked. _gameState is tested on each turn because a listener may cancel midway: if
        // the second of three updates leads to Drop, the third is skipped.
        for (const auto& update : early)
            if (_gameState)
                update();
    }));
    _handlers.push_back(guest.PlayerJoinedGame.Connect([this](const zelk::PlayerJoinedGame& message) {
        const int seat = message.PlayerIdx();
        Log::Info("Remote player {0} joined the game as {1}", seat, message.Name);
        // Names are stored apart from the game state, so they need not wait for the record. A
        // nameless player in seat 2 is kept as Player-3, while the call below passes on the name
        // as received.
        if (seat < 0 || seat >= 5)
            return;
        _playerNames[static_cast<std::size_t>(seat)] =
            message.Name.empty() ? "Player-" + std::to_string(seat + 1) : message.Name;
        RemotePlayerJoinedGame(seat, message.Name);
    }));
    _handlers.push_back(guest.PlayerCanceledJoin.Connect([this](const zelk::PlayerCanceledJoin& message) {
        const int seat = message.PlayerIdx();
        if (seat < 0 || seat >= 5)
            return;
        _playerNames[static_cast<std::size_t>(seat)].clear();
        RemotePlayerCanceledJoinGame(seat);
    }));
    _handlers.push_back(guest.SpectatorJoinedGame.Connect([this](const zelk::SpectatorJoinedGame& message) {
        Log::Info("Client {0} added as spectator.", message.PlayerIdx());
        SpectatorJoinedGame(message.Name);
    }));
    _handlers.push_back(guest.SpectatorLeftGame.Connect(
        [this](const zelk::SpectatorLeftGame& message) { SpectatorLeftGame(message.Name); }));
    _handlers.push_back(guest.StartGame.Connect([this](const zelk::StartGame& message) {
        // A start counts only once the lobby record has been taken over, since it is compared with
        // that record.
        if (!_isConnected || !_gameState)
            return;
        Session* session = Session::Instance();
        const GameState& start = message.GameState;
        // The start must be a valid record with the lobby's number of players: a start for 4 in a
        // lobby of 3 ends the link and is reported as a disconnect.
        if (!session || !LobbyRules::ValidLobbyRecord(start) ||
            start.NumberOfPlayers != _gameState->NumberOfPlayers) {
            Log::Error("Received a start record that does not fit the lobby; leaving");
            CancelConnect();
            Disconnected();
            return;
        }
        // The order matters: talents are set up on the state just received, and the local seat is
        // stored before the session is handed over. A spectator stores -1.
        session->UpdateFromReceivedGameState(start);
        session->GameState().InitTalents();
        session->CurrentLocalPlayerIdx = _localPlayerIdx;
        session->HandOver();
        // Everything from now on is play: the handlers go before the screen is told.
        UnRegisterHandlers();
        StartGame();
    }));
    _handlers.push_back(guest.ReadyToStart.Connect([this](const zelk::ReadyToStart& message) {
        // The seat is copied out of the message because the update may run after the message is
        // gone. Its range is tested inside, where the number of seats is known.
        AfterRecord([this, seat = message.PlayerIdx()] {
            if (_gameState && LobbyRules::ValidSeat(*_gameState, seat))
                RemotePlayerReadyToStart(seat);
        });
    }));
    _handlers.push_back(guest.CancelReadyToStart.Connect([this](const zelk::CancelReadyToStart& message) {
        AfterRecord([this, seat = message.PlayerIdx()] {
            if (_gameState && LobbyRules::ValidSeat(*_gameState, seat))
                RemotePlayerCancelReadyToStart(seat);
        });
    }));
    _handlers.push_back(guest.SelectCharacter.Connect([this](const zelk::SelectCharacter& message) {
        // A message without a seat is dropped at once. Slot and character are tested in
        // TakeCharacter, when the update runs, because that needs the record.
        if (message.PlayerIdx() >= 0)
            AfterRecord([this, seat = message.PlayerIdx(), slot = message.Slot,
                         character = message.Character] { TakeCharacter(seat, slot, character, true); });
    }));
    _handlers.push_back(
        guest.PlayerSelectedCharacter.Connect([this](const zelk::PlayerSelectedCharacter& message) {
            // The last argument is false here: this announcement is applied without asking again
            // whether the character is free.
            if (message.PlayerIdx() >= 0)
                AfterRecord([this, seat = message.PlayerIdx(), slot = message.Slot,
                             character = message.Character] { TakeCharacter(seat, slot, character, false); });
        }));
    // Serves the request and the announcement alike. Variants are taken only if the slot still
    // holds the character they belong to: a choice for character 4 that arrives after the slot
    // changed to 7 is dropped.
    auto takeVariants = [this](int seat, int slot, CharacterId character, std::vector<int> variants) {
        AfterRecord([this, seat, slot, character, variants = std::move(variants)] {
            if (!_gameState || !LobbyRules::ValidSlot(*_gameState, seat, slot) ||
                LobbyRules::SlotCharacter(*_gameState, seat, slot) != character ||
                !LobbyRules::ValidVariants(character, variants))
                return;
            LobbyRules::SetSlotVariants(*_gameState, seat, slot, variants);
            RemotePlayerSelectedCharacterVariants(seat, slot, character, variants);
        });
    };
    // The lambda is captured by value because the local one ends with this method, while the
    // handlers live on.
    _handlers.push_back(
        guest.SelectCharacterVariants.Connect([takeVariants](const zelk::SelectCharacterVariants& m) {
            takeVariants(m.PlayerIdx(), m.Slot, m.Character, m.Variants);
        }));
    _handlers.push_back(guest.PlayerSelectedCharacterVariants.Connect(
        [takeVariants](const zelk::PlayerSelectedCharacterVariants& m) {
            takeVariants(m.PlayerIdx(), m.Slot, m.Character, m.Variants);
        }));
}

// Sends the choice but leaves the local slot alone; slots change only when a message comes in and
// reaches TakeCharacter. True means that the choice passed the local check, not that the seat
// already has it.
bool OnlineGuestStaging::SelectCharacter(int slot, CharacterId characterId) {
    if (!_isConnected || !IsCharacterAvailableForPlayer(characterId, _localPlayerIdx, slot))
        return false;
    if (GameServerBridge* bridge = Bridge())
        bridge->BroadcastMessage(std::make_shared<zelk::SelectCharacter>(characterId, slot));
    return true;
}

// Like SelectCharacter it only sends: the stored variants change when a variants message is
// received.
void OnlineGuestStaging::SelectCharacterVariants(int slot, CharacterId characterId,
                                                 const std::vector<int>& variants) {
    if (!_isConnected)
        return;
    if (GameServerBridge* bridge = Bridge())
        bridge->BroadcastMessage(
            std::make_shared<zelk::SelectCharacterVariants>(characterId, slot, variants));
}

// Without a completed join this does nothing and gives no notice. No local ready flag is kept
// here.
void OnlineGuestStaging::ReadyToStart() {
    if (_isConnected)
        if (GameServerBridge* bridge = Bridge())
            bridge->BroadcastMessage(std::make_shared<zelk::ReadyToStart>());
}

void OnlineGuestStaging::CancelReadyToStart() {
    if (_isConnected)
        if (GameServerBridge* bridge = Bridge())
            bridge->BroadcastMessage(std::make_shared<zelk::CancelReadyToStart>());
}

} // namespace zelk

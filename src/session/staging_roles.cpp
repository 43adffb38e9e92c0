/*
 * Routes staging payloads to the lobby and play screens, and fills the character slots that the
 * players left open. Each constructor registers handlers in the table that Find searches;
 * HandleMessage runs the one found, which in most cases raises a signal. Host and Guest check seat
 * numbers against the session's game record as it stands when the message arrives, not as it stood
 * when the role was made. AssignTobrin has to run before AssignRandoms, which leaves a slot open
 * only when it runs out of characters.
 */
#include "session/staging_roles.h"

#include "base/log.h"
#include "base/record.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "session/plain_random.h"
#include "session/session.h"

#include <algorithm>

namespace zelk {

namespace {

// None both for an id without a deck and for a disabled deck, so callers need a single test before
// offering a character.
const CharacterDeck* EnabledDeck(CharacterId id) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    return deck && deck->Enabled ? deck : nullptr;
}

} // namespace

// ---- StagingRole ----

const StagingRole::Entry* StagingRole::Find(const IPayload& payload) const {
    MessageId id = payload.Id();
    // On a reference to a polymorphic object typeid gives the dynamic type, which is what the
    // handlers were registered under. The search stops at the first match, so a second handler for
    // the same type would never run.
    std::type_index type = typeid(payload);
    auto it = std::find_if(_handlers.begin(), _handlers.end(),
                           [&](const Entry& entry) { return entry.Id == id && entry.Type == type; });
    return it == _handlers.end() ? nullptr : &*it;
}

bool StagingRole::HandleMessage(const IPayload& payload) {
    const Entry* entry = Find(payload);
    if (!entry)
        return false;
    // A subscriber may end the game and with it this role: run a copy and touch nothing afterwards.
    auto handler = entry->Call;
    handler(payload);
    return true;
}

bool StagingRole::Handles(const IPayload& payload) const {
    return Find(payload) != nullptr;
}

// With three seats, players 0 to 2 pass, while -1 (unstamped) and 3 are logged and refused.
// Handlers that index the player list rely on this test having passed.
bool StagingRole::CheckSeat(const IPayload& payload) const {
    int seat = payload.PlayerIdx();
    if (seat >= 0 && seat < SeatCount())
        return true;
    Log::Warning("Refused {0} message from player {1}, who has no seat in this game", payload.TypeName(),
                 seat);
    return false;
}

// The sign is tested before CheckSeat so that this device's own resignation does not log a
// refusal.
void StagingRole::TellResigned(const PlayerResigned& payload) {
    // Unstamped, it is this device's own resignation coming back: that device is leaving the game.
    if (payload.PlayerIdx() >= 0 && CheckSeat(payload))
        Resigned(payload.PlayerIdx());
}

// ---- Host ----

Host::Host()
    : _session(*Session::Instance()),
      _gameState(_session.GameState()),
      _characterCount(static_cast<int>(StaticData::Get().CharacterDecks.size())) {
    Handle<PlayerDisconnected>([this](const PlayerDisconnected& payload) {
        // Copied because the log line comes after the subscribers, who may have ended the role by
        // then; it uses these locals only.
        int seat = payload.PlayerIdx();
        std::string name = payload.Name;
        Disconnected(seat, name);
        Log::Info("Player {0} [{1}] disconnected.", seat, name);
    });
    Handle<PlayerResigned>([this](const PlayerResigned& payload) { TellResigned(payload); });
    // Raise deduces the payload type from the signal, so a signal without a line here is never
    // raised and its payload is refused.
    Raise(Join);
    Raise(CancelJoin);
    Raise(JoinSuccess);
    Raise(JoinFailed);
    Raise(PlayerJoinedGame);
    Raise(PlayerCanceledJoin);
    Raise(SpectatorJoinedGame);
    Raise(SpectatorLeftGame);
    RaiseForSeat(ReadyToStart);
    RaiseForSeat(CancelReadyToStart);
    Raise(StartGame);
    // The seat test must come first: CheckSlot indexes the player list with the payload's seat.
    // The type needs its namespace because the signal of the same name hides it inside the class.
    Handle<zelk::SelectCharacter>([this](const zelk::SelectCharacter& payload) {
        if (CheckSeat(payload) && CheckSlot(payload, payload.Slot))
            SelectCharacter(payload);
    });
    Handle<zelk::SelectCharacterVariants>([this](const zelk::SelectCharacterVariants& payload) {
        if (CheckSeat(payload) && CheckSlot(payload, payload.Slot))
            SelectCharacterVariants(payload);
    });
    Raise(PlayerSelectedCharacter);
    Raise(PlayerSelectedCharacterVariants);
    Raise(GameCreated);
    Raise(GameCanceled);
    // The host has no event for this payload. The empty handler still counts as taking it, which
    // keeps it from going on to the play node.
    TakeWithoutEffect<SpectatorJoinSuccess>();
}

// The smaller of the two numbers, so that a seat below it is also a valid index into Players: 3
// players in a list of 5 entries give 3 seats.
int Host::SeatCount() const {
    return std::min(_gameState.NumberOfPlayers, static_cast<int>(_gameState.Players.size()));
}

// Precondition: CheckSeat has accepted the payload, since its seat is used as an index unchecked.
bool Host::CheckSlot(const IPayload& payload, int slot) const {
    const Player& player = _gameState.Players[static_cast<std::size_t>(payload.PlayerIdx())];
    if (slot >= 0 && slot < static_cast<int>(player.Characters.size()))
        return true;
    Log::Warning("Refused {0} message for slot {1} of player {2}", payload.TypeName(), slot,
                 payload.PlayerIdx());
    return false;
}

// The result serves as an index into a list of count entries, so count must be at least 1.
int Host::Draw(int count) {
    return _session.PlainRandom().Range(0, count);
}

void Host::AssignTobrin() {
    int seats = SeatCount();
    // The last seat that holds him wins.
    for (int p = 0; p < seats; ++p)
        if (_gameState.Players[static_cast<std::size_t>(p)].SelectedTobrin())
            _gameState.TobrinPlayer = p;
    // Also ends here when the record already named a holder before the call. Nothing is drawn in
    // that case.
    if (_gameState.TobrinPlayer >= 0)
        return;

    // A seat is entered once however many open slots it has: two open slots at seat 0 and one at
    // seat 2 give the list 0, 2.
    std::vector<int> open;
    for (int p = 0; p < seats; ++p) {
        const auto& characters = _gameState.Players[static_cast<std::size_t>(p)].Characters;
        if (std::any_of(characters.begin(), characters.end(),
                        [](const Character& c) { return c.Id == CharacterId::Undefined; }))
            open.push_back(p);
    }
    if (open.empty()) {
        Log::Error("FATAL ERROR: No character slot found to play Tobrin.");
        return;
    }
    int seat = open[static_cast<std::size_t>(Draw(static_cast<int>(open.size())))];
    _gameState.TobrinPlayer = seat;

    // The base character is a candidate without an enabled test, unlike his variants, so the list
    // is never empty and the draw has a valid range.
    std::vector<CharacterId> candidates{CharacterId::TobrinOstrevan};
    if (const CharacterDeck* deck = StaticData::Get().FindDeck(CharacterId::TobrinOstrevan))
        for (CharacterId variant : deck->VariantCharacters)
            if (EnabledDeck(variant))
                candidates.push_back(variant);
    // Drawn even with one candidate, so that the host's draws come in a fixed pattern.
    CharacterId chosen = candidates[static_cast<std::size_t>(Draw(static_cast<int>(candidates.size())))];
    for (Character& character : _gameState.Players[static_cast<std::size_t>(seat)].Characters) {
        if (character.Id == CharacterId::Undefined) {
            character.Id = chosen;
            break;
        }
    }
}

void Host::AssignRandoms() {
    std::set<CharacterId> available;
    for (int i = 0; i < _characterCount; ++i)
        if (EnabledDeck(static_cast<CharacterId>(i)))
            available.insert(static_cast<CharacterId>(i));
    // Goes through the whole player list, not just the seats in use, so a character held by an
    // entry beyond them is unavailable too.
    for (const Player& player : _gameState.Players)
        for (const Character& character : player.Characters)
            if (character.Id != CharacterId::Undefined)
                RemoveAvailableCharacterFromSet(available, character.Id);

    int seats = SeatCount();
    for (int p = 0; p < seats; ++p) {
        auto& characters = _gameState.Players[static_cast<std::size_t>(p)].Characters;
        for (std::size_t s = 0; s < characters.size(); ++s) {
            if (characters[s].Id != CharacterId::Undefined)
                continue;
            // Rebuilt for each slot because every choice shrinks the set, and built in id order so
            // that the same draws give the same characters.
            std::vector<CharacterId> candidates;
            for (int j = 0; j < _characterCount; ++j)
                if (available.contains(static_cast<CharacterId>(j)) && Permitted(p, j))
                    candidates.push_back(static_cast<CharacterId>(j));
            // Gives up on the whole assignment: this slot and the later ones stay Undefined, while
            // the choices already made are kept.
            if (candidates.empty()) {
                Log::Error("FATAL ERROR: No available characters for player {0}", p);
                return;
            }
            CharacterId chosen =
                candidates[static_cast<std::size_t>(Draw(static_cast<int>(candidates.size())))];
            Log::Info("Assigning {0} to Player {1} Character slot {2}", EnumName(chosen), p, s);
            characters[s].Id = chosen;
            RemoveAvailableCharacterFromSet(available, chosen);
        }
    }
}

void Host::SetCharacterPermissions(int player, std::vector<bool> permissions) {
    if (player < 0 || player >= static_cast<int>(_permissions.size())) {
        Log::Warning("Ignored the character permissions of player {0}, who has no seat", player);
        return;
    }
    _permissions[static_cast<std::size_t>(player)] = std::move(permissions);
}

// With the flags true, false, a seat may get character 0 but neither 1 nor 2. A player number
// outside the table is not restricted.
bool Host::Permitted(int player, int character) const {
    if (player < 0 || player >= static_cast<int>(_permissions.size()))
        return true;
    const std::vector<bool>& flags = _permissions[static_cast<std::size_t>(player)];
    return flags.empty() ||
           (character < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(character)]);
}

// Erasing an id that is not in the set does nothing, so it does not matter whether a relative was
// disabled or taken earlier.
void Host::RemoveAvailableCharacterFromSet(std::set<CharacterId>& set, CharacterId characterId) {
    set.erase(characterId);
    const CharacterDeck* deck = StaticData::Get().FindDeck(characterId);
    if (!deck)
        return;
    if (deck->VariantForCharacter != CharacterId::Undefined)
        set.erase(deck->VariantForCharacter);
    for (CharacterId variant : deck->VariantCharacters)
        if (variant != CharacterId::Undefined)
            set.erase(variant);
}

// ---- Guest ----

Guest::Guest() {
    // The session may already be gone here, so it is tested before its local seat is read. The
    // line is logged before the event, while the name is still at hand.
    Handle<PlayerDisconnected>([this](const PlayerDisconnected& payload) {
        int seat = payload.PlayerIdx();
        std::string name = payload.Name;
        Session* session = Session::Instance();
        if (session && seat == session->CurrentLocalPlayerIdx)
            Log::Info("Lost connection to server.");
        else
            Log::Info("Player {0} [{1}] disconnected.", seat, name);
        Disconnected(seat, name);
    });
    Handle<PlayerResigned>([this](const PlayerResigned& payload) { TellResigned(payload); });
    Raise(JoinSuccess);
    Raise(JoinFailed);
    Raise(SpectatorJoinSuccess);
    Raise(FullGameState);
    Raise(PlayerJoinedGame);
    Raise(PlayerCanceledJoin);
    Raise(SpectatorJoinedGame);
    Raise(SpectatorLeftGame);
    Raise(ReadyToStart);
    Raise(CancelReadyToStart);
    Raise(StartGame);
    Raise(SelectCharacter);
    Raise(SelectCharacterVariants);
    Raise(PlayerSelectedCharacter);
    Raise(PlayerSelectedCharacterVariants);
    Raise(GameCanceled);
    // These three have no event on a guest; they are taken so that they do not reach the play
    // node.
    TakeWithoutEffect<zelk::Join>();
    TakeWithoutEffect<zelk::CancelJoin>();
    TakeWithoutEffect<zelk::GameCreated>();
}

// Without a session there are no seats, so CheckSeat refuses every payload. The session is looked
// up on each call instead of being kept as a reference, as the host does.
int Guest::SeatCount() const {
    const Session* session = Session::Instance();
    if (!session)
        return 0;
    const zelk::GameState& state = session->GameState();
    return std::min(state.NumberOfPlayers, static_cast<int>(state.Players.size()));
}

} // namespace zelk

/*
 * Checks and writes character choices in the game record, and keeps who sits in which seat of a
 * lobby. The apply functions validate the slot before anything is indexed and leave the record
 * untouched unless they return Accepted. LobbySeats is separate state: taking or freeing a seat
 * does not change the record's characters, so a caller that wants them cleared must do it itself.
 */
#include "ui/lobby/lobby_seats.h"

#include "model/game_state.h"
#include "model/static_data.h"

#include <algorithm>

namespace zelk::lobby {

namespace {

const Character* SlotOf(const GameState& game, int seat, int slot) {
    if (!LobbyRules::ValidSlot(game, seat, slot))
        return nullptr;
    return &game.Players[static_cast<std::size_t>(seat)].Characters[static_cast<std::size_t>(slot)];
}

// True when `conflicts` holds for no slot of any seat of the game but the one asking.
template <class F>
bool NoOtherSlot(const GameState& game, int seat, int slot, F conflicts) {
    // Bounded by the game's size, the stored players and the seat limit, so a record that
    // disagrees with its own player count is not read past its end.
    int seats = std::min({game.NumberOfPlayers, static_cast<int>(game.Players.size()), MaxSeats});
    for (int p = 0; p < seats; ++p) {
        const auto& characters = game.Players[static_cast<std::size_t>(p)].Characters;
        int slotCount = std::min(SlotCount(game), static_cast<int>(characters.size()));
        for (int s = 0; s < slotCount; ++s) {
            // The asking slot never conflicts with itself, but the other slot of the same seat
            // can.
            if (p == seat && s == slot)
                continue;
            if (conflicts(characters[static_cast<std::size_t>(s)].Id))
                return false;
        }
    }
    return true;
}

} // namespace

int SlotCount(const GameState& game) {
    return game.NumberOfPlayers == Constants::DuoCharacterPlayers ? 2 : 1;
}

bool IsCharacterFreeForPicker(const GameState& game, CharacterId id, int seat, int slot) {
    if (ToInt(id) < 0)
        return true;
    // Undecided slots are skipped, so they block nothing.
    return NoOtherSlot(game, seat, slot, [id](CharacterId taken) {
        return ToInt(taken) >= 0 && GameState::IsCharacterOrVariant(id, taken);
    });
}

std::string SeatName(const std::string& name, int seat) {
    // Seat 0 without a name becomes "Player-1".
    return name.empty() ? "Player-" + std::to_string(seat + 1) : name;
}

ChoiceResult ApplyCharacterChoice(GameState& game, int seat, int slot, CharacterId id) {
    if (!SlotOf(game, seat, slot))
        return ChoiceResult::Dropped;
    // Undefined is a valid character here, so a guest can also empty a slot.
    if (!LobbyRules::ValidCharacter(id) || !LobbyRules::IsCharacterAvailableForPlayer(game, id, seat, slot))
        return ChoiceResult::Corrected;
    game.Players[static_cast<std::size_t>(seat)].Characters[static_cast<std::size_t>(slot)].Id = id;
    return ChoiceResult::Accepted;
}

ChoiceResult ApplyVariantChoice(GameState& game, int seat, int slot, CharacterId id,
                                const std::vector<int>& variants) {
    const Character* current = SlotOf(game, seat, slot);
    if (!current)
        return ChoiceResult::Dropped;
    // The id guards against variants that arrive late: if the slot went from character 3 to 7, a
    // list sent for 3 is corrected, not stored under 7.
    if (current->Id != id || !LobbyRules::ValidVariants(id, variants))
        return ChoiceResult::Corrected;
    game.Players[static_cast<std::size_t>(seat)].Characters[static_cast<std::size_t>(slot)].SelectedVariants =
        variants;
    return ChoiceResult::Accepted;
}

} // namespace zelk::lobby

namespace zelk {

void LobbySeats::Reset() {
    _taken.fill(false);
    _ready.fill(false);
    _names.fill(std::string());
}

const std::string& LobbySeats::Name(int seat) const {
    // Static, so the returned reference stays valid for a seat out of range.
    static const std::string none;
    return Valid(seat) ? _names[Index(seat)] : none;
}

int LobbySeats::Count() const {
    return static_cast<int>(std::count(_taken.begin(), _taken.end(), true));
}

int LobbySeats::LowestFree(int numberOfPlayers) const {
    // With seats 0 and 2 taken in a game for four, this gives 1.
    for (int seat = 0; seat < std::min(numberOfPlayers, lobby::MaxSeats); ++seat)
        if (!_taken[Index(seat)])
            return seat;
    return -1;
}

bool LobbySeats::AllReady(int numberOfPlayers) const {
    // Without the lower bound, zero players would skip the loop and count as ready.
    if (numberOfPlayers < 1 || numberOfPlayers > lobby::MaxSeats)
        return false;
    for (int seat = 0; seat < numberOfPlayers; ++seat)
        if (!_taken[Index(seat)] || !_ready[Index(seat)])
            return false;
    return true;
}

// Readiness is left as it was; Free is what clears it between occupants. Taking a seat that is
// already taken replaces the name.
void LobbySeats::Take(int seat, std::string name) {
    if (!Valid(seat))
        return;
    _taken[Index(seat)] = true;
    _names[Index(seat)] = std::move(name);
}

void LobbySeats::Free(int seat) {
    if (!Valid(seat))
        return;
    _taken[Index(seat)] = false;
    _ready[Index(seat)] = false;
    _names[Index(seat)].clear();
}

void LobbySeats::SetReady(int seat, bool ready) {
    if (Valid(seat))
        _ready[Index(seat)] = ready;
}

void LobbySeats::SetName(int seat, std::string name) {
    if (Valid(seat))
        _names[Index(seat)] = std::move(name);
}

} // namespace zelk

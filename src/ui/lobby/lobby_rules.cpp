/*
 * Answers questions about seats, character slots and choices in a GameState, and writes choices
 * into it. Readers and writers alike go through FindSlot, which checks the indices with ValidSlot,
 * so a bad seat or slot yields a neutral answer or false instead of an access out of range.
 * Whether a character or its variants may be chosen is a separate question that the writers do not
 * ask.
 */
#include "ui/lobby/lobby_rules.h"

#include "model/game_state.h"
#include "model/static_data.h"

#include <algorithm>

namespace zelk::LobbyRules {

namespace {

// The slots that count for the table: slot 0 everywhere, slot 1 in a two-player game.
int CountedSlots(const GameState& state) {
    return state.NumberOfPlayers == 2 ? 2 : 1;
}

// The pointer leads into the state's own vector, so it must not be kept across a change to the
// players or their characters.
const Character* FindSlot(const GameState& state, int seat, int slot) {
    if (!ValidSlot(state, seat, slot))
        return nullptr;
    const auto& characters = state.Players[static_cast<std::size_t>(seat)].Characters;
    return slot < static_cast<int>(characters.size()) ? &characters[static_cast<std::size_t>(slot)] : nullptr;
}

} // namespace

// Takes the smaller number so that a state announcing 4 players but holding 3 is read as 3 seats.
int SeatCount(const GameState& state) {
    return std::min(state.NumberOfPlayers, static_cast<int>(state.Players.size()));
}

bool ValidSeat(const GameState& state, int seat) {
    return seat >= 0 && seat < SeatCount(state);
}

bool ValidSlot(const GameState& state, int seat, int slot) {
    // The seat is checked first, since the last test indexes Players with it. In a three-player
    // game slot 1 is invalid even if the player holds a second character.
    return ValidSeat(state, seat) && slot >= 0 && slot < CountedSlots(state) &&
           slot < static_cast<int>(state.Players[static_cast<std::size_t>(seat)].Characters.size());
}

// Undefined stands for no choice yet and passes; any other id needs a deck that exists and is
// enabled.
bool ValidCharacter(CharacterId character) {
    if (character == CharacterId::Undefined)
        return true;
    const CharacterDeck* deck = StaticData::Get().FindDeck(character);
    return deck && deck->Enabled;
}

// An empty list passes for any character. Entries are indices into the deck's variants or -1: with
// 2 variants, {-1, 1} passes and {2} does not.
bool ValidVariants(CharacterId character, const std::vector<int>& variants) {
    if (variants.empty())
        return true;
    const CharacterDeck* deck = StaticData::Get().FindDeck(character);
    if (!deck)
        return false;
    const int count = static_cast<int>(deck->Variants.size());
    return std::all_of(variants.begin(), variants.end(),
                       [count](int variant) { return variant == -1 || (variant >= 0 && variant < count); });
}

// Undefined comes back both for an undecided slot and for one that does not exist; use ValidSlot
// to tell them apart.
CharacterId SlotCharacter(const GameState& state, int seat, int slot) {
    const Character* character = FindSlot(state, seat, slot);
    return character ? character->Id : CharacterId::Undefined;
}

std::vector<int> SlotVariants(const GameState& state, int seat, int slot) {
    const Character* character = FindSlot(state, seat, slot);
    return character ? character->SelectedVariants : std::vector<int>{};
}

// Stores the values as given once the slot exists. ValidCharacter, ValidVariants and
// IsCharacterAvailableForPlayer are for the caller to ask beforehand.
bool SetSlot(GameState& state, int seat, int slot, CharacterId character, const std::vector<int>& variants) {
    if (!FindSlot(state, seat, slot))
        return false;
    Character& target =
        state.Players[static_cast<std::size_t>(seat)].Characters[static_cast<std::size_t>(slot)];
    target.Id = character;
    target.SelectedVariants = variants;
    return true;
}

bool SetSlotVariants(GameState& state, int seat, int slot, const std::vector<int>& variants) {
    if (!FindSlot(state, seat, slot))
        return false;
    state.Players[static_cast<std::size_t>(seat)]
        .Characters[static_cast<std::size_t>(slot)]
        .SelectedVariants = variants;
    return true;
}

bool IsCharacterAvailableForPlayer(const GameState& state, CharacterId character, int seat, int slot) {
    // Any number of slots may be undecided at once.
    if (character == CharacterId::Undefined)
        return true;
    for (int other = 0; other < SeatCount(state); ++other)
        for (int s = 0; s < CountedSlots(state); ++s) {
            // Skipping the asking slot lets a player choose again what it already holds. The same
            // player's other slot still counts: in a two-player game, a character in slot 0 is
            // taken for slot 1.
            if (other == seat && s == slot)
                continue;
            const Character* held = FindSlot(state, other, s);
            if (held && held->Id == character)
                return false;
        }
    return true;
}

bool ValidLobbyRecord(const GameState& state) {
    // The counts must agree exactly here, unlike in SeatCount, which tolerates a difference.
    if (state.NumberOfPlayers < 1 || state.NumberOfPlayers > 5 ||
        static_cast<int>(state.Players.size()) != state.NumberOfPlayers)
        return false;
    const zelk::BookDeck* book = StaticData::Get().FindBook(state.BookId);
    if (!book || !book->Enabled)
        return false;
    const std::size_t slotCount = state.NumberOfPlayers == 2 ? 2 : 1;
    return std::all_of(state.Players.begin(), state.Players.end(), [slotCount](const Player& player) {
        // The list must have exactly the counted slots: two for each of two players, otherwise
        // one, so a three-player record with a second character is refused.
        return player.Characters.size() == slotCount &&
               std::all_of(player.Characters.begin(), player.Characters.end(),
                           [](const Character& character) {
                               return ValidCharacter(character.Id) &&
                                      ValidVariants(character.Id, character.SelectedVariants);
                           });
    });
}

// Lists seat by seat, slot by slot, with Undefined for a missing or undecided slot, so the length
// depends on the player count alone: 2 players give 4 entries, 3 give 3.
std::vector<CharacterId> TableCharacters(const GameState& state) {
    std::vector<CharacterId> characters;
    for (int seat = 0; seat < state.NumberOfPlayers; ++seat)
        for (int slot = 0; slot < CountedSlots(state); ++slot)
            characters.push_back(SlotCharacter(state, seat, slot));
    return characters;
}

} // namespace zelk::LobbyRules

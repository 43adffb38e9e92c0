// The rules every lobby applies to character choices, on the host and on the guests alike.
//
// A seat holds one character slot, two in a two-player game. Undefined (-1) marks an undecided
// slot and may stand in any number of them; every other id may stand in one counted slot of the
// table only. Ids are compared for equality: keeping variant families apart is the pickers' work.
//
// What arrives from a peer is checked before it is used as an index: the seat must be one of the
// game's, the slot one the seat has, the character undecided or an enabled character deck, and
// every variant undecided or one of that deck's. A lobby answers a choice that fails with its
// correction, never by acting on it.
#pragma once

#include "model/enums.h"

#include <vector>

namespace zelk {

class GameState;

namespace LobbyRules {

// The seats of the game that the record holds.
int SeatCount(const GameState& state);
bool ValidSeat(const GameState& state, int seat);
// The seat is valid and has the slot (two in a two-player game, one otherwise).
bool ValidSlot(const GameState& state, int seat, int slot);
// Undefined, or the id of an enabled character deck.
bool ValidCharacter(CharacterId character);
// Every entry is -1 or a variant of the character's deck; an undecided character takes none.
bool ValidVariants(CharacterId character, const std::vector<int>& variants);
// The character of a slot; Undefined for a slot the record does not hold.
CharacterId SlotCharacter(const GameState& state, int seat, int slot);
// The variants of a slot; empty for a slot the record does not hold.
std::vector<int> SlotVariants(const GameState& state, int seat, int slot);
// Writes a choice into the record; false, and nothing written, for a slot it does not hold.
bool SetSlot(GameState& state, int seat, int slot, CharacterId character, const std::vector<int>& variants);
bool SetSlotVariants(GameState& state, int seat, int slot, const std::vector<int>& variants);
// No other counted slot of the table holds exactly this id.
bool IsCharacterAvailableForPlayer(const GameState& state, CharacterId character, int seat, int slot);
// A record received from a host describes a lobby: one to five seats, as many as it says, each
// with its slots, every character valid with valid variants, and a book of the tables.
bool ValidLobbyRecord(const GameState& state);
// The characters of the table for an advertisement: slot 0 of each seat, followed in a
// two-player game by slot 1.
std::vector<CharacterId> TableCharacters(const GameState& state);

} // namespace LobbyRules
} // namespace zelk

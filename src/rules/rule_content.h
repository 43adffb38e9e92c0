// Looking up content records by the ids that moves and the game record carry.
//
// Ids come from peers and saved games, so every lookup is checked: none for an id without a record.
#pragma once

#include "model/enums.h"

namespace zelk {

class ActionCard;
class CharacterDeck;
class GameState;
class TargetCard;

const CharacterDeck* FindCharacterDeck(CharacterId deckId);
// Card `cardId` of the deck `deckId`.
const ActionCard* FindActionCard(CharacterId deckId, int cardId);
// Card `cardId` of the book being played.
const TargetCard* FindBookCard(const GameState& game, int cardId);

} // namespace zelk

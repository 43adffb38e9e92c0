// Looking up content records by the ids that moves and the game record carry.
//
// Ids come from peers and saved games, so every lookup is checked: none for an id without a record.
// Inline: the ratings of the table look cards up for every slot and every hand card.
#pragma once

#include "model/enums.h"
#include "model/game_state.h"
#include "model/static_data.h"

#include <cstddef>

namespace zelk {

inline const CharacterDeck* FindCharacterDeck(CharacterId deckId) {
    return StaticData::Get().FindDeck(deckId);
}

// Card `cardId` of the deck `deckId`.
inline const ActionCard* FindActionCard(CharacterId deckId, int cardId) {
    const CharacterDeck* deck = FindCharacterDeck(deckId);
    if (!deck || cardId < 0 || cardId >= static_cast<int>(deck->Cards.size()))
        return nullptr;
    return &deck->Cards[static_cast<std::size_t>(cardId)];
}

// Card `cardId` of the book being played.
inline const TargetCard* FindBookCard(const GameState& game, int cardId) {
    const BookDeck* book = StaticData::Get().FindBook(game.BookId);
    if (!book || cardId < 0 || cardId >= static_cast<int>(book->Cards.size()))
        return nullptr;
    return &book->Cards[static_cast<std::size_t>(cardId)];
}

} // namespace zelk

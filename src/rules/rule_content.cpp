/*
 * Resolves deck, card and book ids against the static data and gives null for an id without a
 * record, so callers test the pointer before using it.
 */
#include "rules/rule_content.h"

#include "model/game_state.h"
#include "model/static_data.h"

namespace zelk {

const CharacterDeck* FindCharacterDeck(CharacterId deckId) {
    return StaticData::Get().FindDeck(deckId);
}

const ActionCard* FindActionCard(CharacterId deckId, int cardId) {
    const CharacterDeck* deck = FindCharacterDeck(deckId);
    // The id doubles as the index into the deck, so negative values and those from `size()`
    // upwards are refused.
    if (!deck || cardId < 0 || cardId >= static_cast<int>(deck->Cards.size()))
        return nullptr;
    return &deck->Cards[cardId];
}

const TargetCard* FindBookCard(const GameState& game, int cardId) {
    const BookDeck* book = StaticData::Get().FindBook(game.BookId);
    if (!book || cardId < 0 || cardId >= static_cast<int>(book->Cards.size()))
        return nullptr;
    return &book->Cards[cardId];
}

} // namespace zelk

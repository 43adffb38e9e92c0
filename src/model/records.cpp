/*
 * Orders and finds action cards, builds a character's draw pile from the static deck tables, joins
 * the piles of a two-character seat and tells whether a seat has the protagonist.
 */
#include "model/records.h"

#include "model/static_data.h"

#include <algorithm>

namespace zelk {

int PlayerCardId::CompareTo(const PlayerCardId& other) const {
    if (DeckId != other.DeckId)
        return ToInt(DeckId) < ToInt(other.DeckId) ? -1 : 1;
    if (CardId != other.CardId)
        return CardId < other.CardId ? -1 : 1;
    return 0;
}

bool Holds(const std::vector<PlayerCardId>& cards, PlayerCardId card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

void Character::FillDrawPile() {
    const CharacterDeck& deck = StaticData::Get().CharacterDecks[ToInt(Id)];
    for (const ActionCard& card : deck.Cards)
        if (card.VariantId == -1)
            DrawPile.emplace_back(Id, card.Id);
    for (int variant : SelectedVariants) {
        if (variant < 0 || variant >= static_cast<int>(deck.Variants.size()))
            continue;
        for (const VariantActionCard& swap : deck.Variants[variant].Cards) {
            // The search compares card indexes without the deck, so it relies on the pile holding
            // this one deck; filling has to come before `ConsolidateDrawPile`.
            auto replaced = std::find_if(DrawPile.begin(), DrawPile.end(), [&](const PlayerCardId& id) {
                return id.CardId == swap.ReplacesCard;
            });
            if (replaced != DrawPile.end())
                DrawPile.erase(replaced);
            // The new card goes to the end, not into the gap: base cards 0, 1, 2 with card 3
            // replacing 1 give 0, 2, 3.
            DrawPile.emplace_back(Id, swap.CardId);
        }
    }
}

// Call it only on a seat with at least two characters. Emptying the second pile keeps its cards
// from being held twice.
void Player::ConsolidateDrawPile() {
    std::vector<PlayerCardId>& first = Characters[0].DrawPile;
    std::vector<PlayerCardId>& second = Characters[1].DrawPile;
    first.insert(first.end(), second.begin(), second.end());
    second = {};
}

bool Player::SelectedTobrin() const {
    return std::any_of(Characters.begin(), Characters.end(),
                       [](const Character& character) { return IsProtagonist(character.Id); });
}

bool Player::SelectedTobrinOrRandom() const {
    return std::any_of(Characters.begin(), Characters.end(), [](const Character& character) {
        return IsProtagonist(character.Id) || character.Id == CharacterId::Undefined;
    });
}

} // namespace zelk

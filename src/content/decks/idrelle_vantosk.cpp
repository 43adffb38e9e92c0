// The deck of IdrelleVantosk ("IV"): 10 cards; talent SIDetective, stunt RawDetermination.
#include "content/tables.h"

namespace zelk::content {

// Builds the deck from a header and a card table in which each fate, value and range entry is a
// pair of numbers. Attack card 0 reads as fate 5 and 0, value 4 and 2, range 3 and 0. Overcome and
// take-advantage rows have no value pair, hence the gap in their columns.
CharacterDeck IdrelleVantosk() {
    // The ActAfterVictory rows name this same CharacterId again, so a row copied into another deck
    // would still refer to this character.
    CharacterDeck deck = NewDeck(CharacterId::IdrelleVantosk, "IV", "idrelle-vantosk", Gender::Female, 1,
                                 New<SIDetective>(), New<RawDetermination>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  5,  0,  4,  2,  3,  0, New<ActAfterVictory>(CharacterId::IdrelleVantosk, SpecialAction::AddHits, 2, 0), SpecialSlot::Damage),
        AttackCard(         1,  4,  1,  4,  0,  1,  0),
        InvestigateCard(    2,  4,  0,  2,  0,  3,  0, New<ActAfterVictory>(CharacterId::IdrelleVantosk, SpecialAction::DrawCards, 1, 0), SpecialSlot::Damage),
        InvestigateCard(    3,  3,  2,  2,  0,  3,  0),
        InvestigateCard(    4,  5,  0,  3,  1,  3,  0, New<ActAfterVictory>(CharacterId::IdrelleVantosk, SpecialAction::AddClues, 3, 0), SpecialSlot::Damage),
        InvestigateCard(    5,  3,  0,  3,  0,  1,  0),
        OvercomeCard(       6,  1,  0,           1,  0),
        OvercomeCard(       7,  3,  2,           3,  0),
        TakeAdvantageCard(  8,  1,  0,           2,  1),
        TakeAdvantageCard(  9,  1,  0,           2,  0),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

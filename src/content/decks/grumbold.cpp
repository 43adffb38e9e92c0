// The deck of Grumbold ("GR"): 10 cards; talent FooDog, stunt TempleDogWarningBark.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck Grumbold() {
    CharacterDeck deck = NewDeck(CharacterId::Grumbold, "GR", "grumbold", Gender::Male, 1, New<FooDog>(),
                                 New<TempleDogWarningBark>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  2,  0,  2,  0,  1,  0, New<SwapCardRows>(), SpecialSlot::Range),
        AttackCard(         1,  4,  0,  3,  0,  3,  1),
        AttackCard(         2,  5,  1,  5,  0,  1,  0),
        InvestigateCard(    3,  5,  1,  4,  0,  3,  0),
        InvestigateCard(    4,  4,  0,  3,  2,  3,  0),
        InvestigateCard(    5,  2,  0,  2,  0,  1,  0, New<SwapCardRows>(), SpecialSlot::Range),
        OvercomeCard(       6,  3,  0,           3,  2, New<GainFateOnRangeRoll>(3, 1, 2), SpecialSlot::Range),
        OvercomeCard(       7,  1,  0,           1,  0),
        TakeAdvantageCard(  8,  3,  0,           4,  2),
        TakeAdvantageCard(  9,  1,  0,           1,  0),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

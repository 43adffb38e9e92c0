// The deck of Azurak ("AZ"): 10 cards; talent SunGodForHire, stunt ImbuedFire.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck Azurak() {
    CharacterDeck deck = NewDeck(CharacterId::Azurak, "AZ", "azurak", Gender::Male, 1, New<SunGodForHire>(),
                                 New<ImbuedFire>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  5,  0,  4,  0,  2,  0, New<DamageOneAdjacent>(TargetType::Foe, 2, false), SpecialSlot::Range),
        AttackCard(         1,  2,  0,  2,  1,  1,  0),
        AttackCard(         2,  4,  0,  3,  0,  3,  0),
        AttackCard(         3,  3,  1,  2,  0,  3,  0),
        InvestigateCard(    4,  3,  0,  2,  1,  3,  0, New<GainFateOnDiceRoll>(DiceRollType::Clues, 2, 3, 3), SpecialSlot::Damage),
        InvestigateCard(    5,  4,  0,  4,  3,  1,  0),
        InvestigateCard(    6,  2,  0,  2,  0,  1,  0),
        OvercomeCard(       7,  1,  0,           1,  0),
        OvercomeCard(       8,  4,  0,           0,  0, New<OvercomeExtremeRange>(true), SpecialSlot::Range) | WithoutDefaultDescription,
        TakeAdvantageCard(  9,  2,  0,           3,  0, New<Card::DiscardToKeepCard>(), SpecialSlot::Fate),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

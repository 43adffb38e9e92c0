// The deck of TobrinOstrevan ("TO"): 12 cards (10 base cards and 2 variant cards); talent WizardPI, stunt
// BlastingRod.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck TobrinOstrevan() {
    CharacterDeck deck = NewDeck(CharacterId::TobrinOstrevan, "TO", "tobrin-ostrevan", Gender::Male, 1,
                                 New<WizardPI>(), New<BlastingRod>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  5,  0,  4,  1,  3,  0),
        AttackCard(         1,  2,  1,  2,  0,  1,  0),
        AttackCard(         2,  4,  0,  0,  0, -1,  0, New<ActOnRow>(2), SpecialSlot::Damage),
        InvestigateCard(    3,  4,  0,  0,  0, -1,  0, New<ActOnRow>(2), SpecialSlot::Damage),
        InvestigateCard(    4,  3,  0,  2,  0,  3,  1),
        InvestigateCard(    5,  5,  0,  5,  2,  1,  0),
        OvercomeCard(       6,  3,  0,           3,  2),
        OvercomeCard(       7,  1,  0,           1,  0),
        TakeAdvantageCard(  8,  1,  0,           1,  0),
        TakeAdvantageCard(  9,  2,  1,           2,  0),
        TakeAdvantageCard( 10,  2,  0,           3,  1, New<ModifyCostOnRoll>(1, 4, 4), SpecialSlot::Range) | VariantOf{0, 9},
        OvercomeCard(      11,  3,  0,           2,  0, New<DiscardAndDraw>(0, 1), SpecialSlot::Fate) | VariantOf{1, 6},
    };
    // clang-format on
    deck.Variants = {VariantSet(0, {{10, 9}}), VariantSet(1, {{11, 6}})};
    deck.VariantCharacters = {CharacterId::WinterKnightTobrin};
    return deck;
}

} // namespace zelk::content

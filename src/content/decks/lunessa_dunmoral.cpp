// The deck of LunessaDunmoral ("LD"): 10 cards; talent ApprenticeWizard, stunt TalentedGlimmerist.
#include "content/tables.h"

namespace zelk::content {

// Creates the header and card table, then adds the one field that NewDeck has no parameter for,
// the list of variant characters. Cards 1 and 5 mirror each other: both have a zero value pair, a
// range of -1 and DamageMultipleTargets with the same numbers, and differ in aiming at foes or at
// cases.
CharacterDeck LunessaDunmoral() {
    CharacterDeck deck = NewDeck(CharacterId::LunessaDunmoral, "LD", "lunessa-dunmoral", Gender::Female, 1,
                                 New<ApprenticeWizard>(), New<TalentedGlimmerist>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  3,  0,  3,  0,  2,  1),
        AttackCard(         1,  4,  0,  0,  0, -1,  0, New<DamageMultipleTargets>(2, TargetType::Foe, 2, 1), SpecialSlot::Damage),
        InvestigateCard(    2,  2,  1,  2,  0,  1,  0),
        InvestigateCard(    3,  5,  0,  4,  1,  3,  0),
        InvestigateCard(    4,  2,  0,  2,  1,  1,  0),
        InvestigateCard(    5,  4,  0,  0,  0, -1,  0, New<DamageMultipleTargets>(2, TargetType::Case, 2, 1), SpecialSlot::Damage),
        OvercomeCard(       6,  3,  2,           3,  0),
        TakeAdvantageCard(  7,  5,  0,           3,  1, New<DrawCard>(CharacterId::LunessaDunmoral, 1), SpecialSlot::Range),
        TakeAdvantageCard(  8,  2,  0,           2,  1),
        TakeAdvantageCard(  9,  1,  0,           1,  0),
    };
    // clang-format on
    deck.VariantCharacters = {CharacterId::WinterLadyLunessa};
    // VariantCharacters holds only an id, so the cards above belong to this deck alone and the
    // other character is not built here.
    return deck;
}

} // namespace zelk::content

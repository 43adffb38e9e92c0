// The deck of HaldisStalbrand ("HS"): 10 cards; talent CoverFire, stunt IsolateAndEliminate.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck HaldisStalbrand() {
    CharacterDeck deck = NewDeck(CharacterId::HaldisStalbrand, "HS", "haldis-stalbrand", Gender::Male, 1,
                                 New<CoverFire>(), New<IsolateAndEliminate>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        OvercomeCard(       0,  1,  0,           1,  0),
        OvercomeCard(       1,  3,  0,           2,  0, New<AddTokenToTalent>(CharacterId::HaldisStalbrand), SpecialSlot::Fate),
        TakeAdvantageCard(  2,  1,  0,           1,  0),
        TakeAdvantageCard(  3,  3,  1,           3,  0),
        InvestigateCard(    4,  2,  0,  2,  0,  2,  0),
        InvestigateCard(    5,  5,  0,  4,  1,  3,  0),
        AttackCard(         6,  4,  0,  0,  0, -1,  0, New<DamageExtremeRange>(TargetType::Foe, 3, true, true), SpecialSlot::Damage),
        AttackCard(         7,  3,  1,  2,  0,  4,  0),
        AttackCard(         8,  4,  1,  3,  0,  4,  0),
        AttackCard(         9,  5,  2,  5,  0,  2,  0),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

// The deck of PellamDrummet ("PD"): 10 cards; talent ForensicPathologist, stunt Eureka.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck PellamDrummet() {
    CharacterDeck deck = NewDeck(CharacterId::PellamDrummet, "PD", "pellam-drummet", Gender::Male, 1,
                                 New<ForensicPathologist>(), New<Eureka>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  3,  0,  3,  0,  1,  0),
        AttackCard(         1,  4,  0,  3,  2,  3,  0),
        InvestigateCard(    2,  2,  1,  2,  0,  1,  0),
        InvestigateCard(    3,  4,  0,  4,  2,  2,  0),
        InvestigateCard(    4,  5,  0,  0,  0, -1,  0, New<DamageEachRow>(3), SpecialSlot::Damage),
        InvestigateCard(    5,  3,  0,  3,  0,  1,  0),
        OvercomeCard(       6,  3,  2,           3,  0),
        TakeAdvantageCard(  7,  4,  1,           4,  0),
        TakeAdvantageCard(  8,  2,  0,           2,  0),
        TakeAdvantageCard(  9,  5,  0,           2,  0, New<GiveDiscardDraw>(1, false)),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

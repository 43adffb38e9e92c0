// The deck of TesmirOquendal ("TQ"): 10 cards; talent ItHurtsToBeThisGood, stunt GotYourBack.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck TesmirOquendal() {
    CharacterDeck deck = NewDeck(CharacterId::TesmirOquendal, "TQ", "tesmir-oquendal", Gender::Male, 1,
                                 New<ItHurtsToBeThisGood>(), New<GotYourBack>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  4,  0,  4,  0,  1,  0),
        AttackCard(         1,  2,  1,  2,  0,  1,  0),
        AttackCard(         2,  5,  0,  4,  0,  3,  0, New<DamageOneAdjacent>(TargetType::CaseOrFoe, 1, true), SpecialSlot::Damage),
        AttackCard(         3,  3,  0,  0,  0, -1,  0, New<ActOnRow>(1), SpecialSlot::Damage),
        InvestigateCard(    4,  2,  0,  2,  1,  1,  0),
        InvestigateCard(    5,  5,  0,  4,  0,  3,  0, New<DamageOneAdjacent>(TargetType::CaseOrFoe, 1, true), SpecialSlot::Damage),
        OvercomeCard(       6,  1,  0,           1,  0),
        OvercomeCard(       7,  4,  0,           2,  0, New<DrawCard>(CharacterId::TesmirOquendal, 1), SpecialSlot::Range),
        OvercomeCard(       8,  2,  0,           2,  0),
        TakeAdvantageCard(  9,  2,  0,           2,  0),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

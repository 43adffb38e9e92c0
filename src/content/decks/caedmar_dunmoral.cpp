// The deck of CaedmarDunmoral ("CU"): 10 cards; talent HolyKnight, stunt Veritane.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck CaedmarDunmoral() {
    CharacterDeck deck = NewDeck(CharacterId::CaedmarDunmoral, "CU", "caedmar-dunmoral", Gender::Male, 1,
                                 New<HolyKnight>(), New<Veritane>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  3,  1,  3,  0,  1,  0),
        AttackCard(         1,  5,  0,  5,  1,  1,  0),
        InvestigateCard(    2,  5,  1,  5,  0,  1,  0),
        InvestigateCard(    3,  3,  0,  3,  0,  1,  0),
        OvercomeCard(       4,  2,  1,           2,  0),
        OvercomeCard(       5,  1,  0,           1,  0),
        OvercomeCard(       6,  4,  0,           2,  0, New<Pbaoe>(TargetType::CaseOrFoe, 2), SpecialSlot::Range),
        TakeAdvantageCard(  7,  2,  0,           2,  0),
        TakeAdvantageCard(  8,  1,  0,           1,  0),
        TakeAdvantageCard(  9,  4,  0,           2,  0, New<Pbaoe>(TargetType::CaseOrFoe, 2), SpecialSlot::Range),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

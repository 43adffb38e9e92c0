// The deck of WinterKnightTobrin ("WKT"): 10 cards; talent MantleOfWinter, stunt KryvethDravosh.
// A variant form of TobrinOstrevan.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck WinterKnightTobrin() {
    CharacterDeck deck = NewDeck(CharacterId::WinterKnightTobrin, "WKT", "winter-knight-tobrin", Gender::Male,
                                 1, New<MantleOfWinter>(), New<KryvethDravosh>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        OvercomeCard(       0,  1,  0,           1,  0),
        OvercomeCard(       1,  3,  0,           3,  0, New<TakeImmediateNextTurn>(true), SpecialSlot::Range),
        TakeAdvantageCard(  2,  1,  0,           1,  0),
        TakeAdvantageCard(  3,  2,  0,           2,  1),
        AttackCard(         4,  3,  1,  3,  0,  1,  0),
        AttackCard(         5,  4,  0,  0,  0, -1,  0, New<ActOnRow>(3, 1), SpecialSlot::Damage),
        AttackCard(         6,  5,  0,  4,  2,  3,  0),
        InvestigateCard(    7,  2,  0,  2,  0,  2,  1),
        InvestigateCard(    8,  4,  0,  0,  0, -1,  0, New<ActOnRow>(3, 1), SpecialSlot::Damage),
        InvestigateCard(    9,  5,  1,  5,  0,  1,  0),
    };
    // clang-format on
    deck.VariantForCharacter = CharacterId::TobrinOstrevan;
    return deck;
}

} // namespace zelk::content

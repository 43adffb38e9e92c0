// The deck of WinterLadyLunessa ("WLL"): 10 cards; talent PowerOfTheLady, stunt AFavorOwedToWinter.
// A variant form of LunessaDunmoral.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck WinterLadyLunessa() {
    CharacterDeck deck = NewDeck(CharacterId::WinterLadyLunessa, "WLL", "winter-lady-lunessa", Gender::Female,
                                 1, New<PowerOfTheLady>(), New<AFavorOwedToWinter>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        OvercomeCard(       0,  2,  0,           2,  0),
        TakeAdvantageCard(  1,  1,  0,           1,  0),
        TakeAdvantageCard(  2,  3,  0,           3,  2),
        TakeAdvantageCard(  3,  4,  0,           2,  0, New<ActAfterAlways>(CharacterId::WinterLadyLunessa, SpecialAction::CollectFPs, 3, 2), SpecialSlot::Fate),
        AttackCard(         4,  3,  0,  2,  0,  3,  2),
        AttackCard(         5,  5,  0,  3,  2,  3,  0, New<Pbaoe>(TargetType::Foe, 2), SpecialSlot::Damage),
        AttackCard(         6,  4,  0,  4,  3,  1,  0),
        InvestigateCard(    7,  2,  0,  2,  1,  1,  0),
        InvestigateCard(    8,  2,  1,  2,  0,  1,  0),
        InvestigateCard(    9,  5,  0,  3,  2,  3,  0, New<Pbaoe>(TargetType::Case, 2), SpecialSlot::Damage),
    };
    // clang-format on
    deck.VariantForCharacter = CharacterId::LunessaDunmoral;
    return deck;
}

} // namespace zelk::content

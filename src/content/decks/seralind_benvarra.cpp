// The deck of SeralindBenvarra ("SB"): 10 cards; talent CaptainOfTheWardens, stunt FocusOurEfforts.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck SeralindBenvarra() {
    CharacterDeck deck = NewDeck(CharacterId::SeralindBenvarra, "SB", "seralind-benvarra", Gender::Female, 1,
                                 New<CaptainOfTheWardens>(), New<FocusOurEfforts>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  3,  2,  2,  0,  3,  0),
        AttackCard(         1,  5,  0,  0,  0,  3,  0, New<DivideHitsAmongTargets>(TargetType::Foe, 5), SpecialSlot::Damage),
        AttackCard(         2,  4,  0,  4,  0,  1,  0),
        InvestigateCard(    3,  5,  0,  0,  0,  3,  0, New<DivideHitsAmongTargets>(TargetType::Case, 5), SpecialSlot::Damage),
        InvestigateCard(    4,  2,  0,  2,  1,  1,  0),
        InvestigateCard(    5,  3,  0,  2,  0,  4,  0),
        OvercomeCard(       6,  2,  0,           2,  0),
        OvercomeCard(       7,  1,  0,           1,  0),
        TakeAdvantageCard(  8,  1,  0,           1,  0),
        TakeAdvantageCard(  9,  4,  0,           4,  0),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

// The deck of Ilvaro ("IL"): 10 cards; talent AgnosticKnight, stunt HandOfHope.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck Ilvaro() {
    CharacterDeck deck = NewDeck(CharacterId::Ilvaro, "IL", "ilvaro", Gender::Male, 1, New<AgnosticKnight>(),
                                 New<HandOfHope>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  5,  0,  4,  0,  3,  0, New<TakeAdjacentObstacleOrAdvantage>(TargetType::AdvantageOrObstacle, true), SpecialSlot::Damage),
        AttackCard(         1,  4,  0,  4,  2,  2,  0),
        AttackCard(         2,  2,  1,  2,  0,  2,  0),
        InvestigateCard(    3,  4,  0,  3,  0,  4,  1),
        InvestigateCard(    4,  2,  1,  2,  0,  2,  0),
        InvestigateCard(    5,  5,  0,  4,  0,  3,  0, New<TakeAdjacentObstacleOrAdvantage>(TargetType::AdvantageOrObstacle, true), SpecialSlot::Damage),
        OvercomeCard(       6,  3,  0,           3,  0),
        OvercomeCard(       7,  1,  0,           1,  0),
        TakeAdvantageCard(  8,  1,  0,           1,  0),
        TakeAdvantageCard(  9,  3,  0,           3,  0),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

// The deck of UlbrechtHarrowfen ("UH"): 10 cards; talent GhostMagnet, stunt WhispersOfTheDead.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck UlbrechtHarrowfen() {
    CharacterDeck deck = NewDeck(CharacterId::UlbrechtHarrowfen, "UH", "ulbrecht-harrowfen", Gender::Male, 1,
                                 New<GhostMagnet>(), New<WhispersOfTheDead>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        OvercomeCard(       0,  1,  0,           1,  0),
        OvercomeCard(       1,  2,  1,           2,  0),
        TakeAdvantageCard(  2,  1,  0,           1,  0),
        TakeAdvantageCard(  3,  5,  0,           3,  0, New<TakeAdjacentObstacleOrAdvantage>(TargetType::Obstacle, true), SpecialSlot::Range),
        InvestigateCard(    4,  2,  0,  2,  0,  1,  0),
        InvestigateCard(    5,  3,  1,  3,  0,  1,  0),
        InvestigateCard(    6,  5,  0,  4,  0,  4,  0),
        InvestigateCard(    7,  4,  0,  3,  1,  3,  0, New<AddTokenToTalent>(CharacterId::UlbrechtHarrowfen), SpecialSlot::Damage),
        AttackCard(         8,  4,  0,  3,  0,  3,  0, New<IncreaseDamageForEachDefeatedTarget>(TargetType::Case, 1), SpecialSlot::Damage),
        AttackCard(         9,  3,  0,  2,  1,  3,  0),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

// The deck of KesrielVornay ("KV"): 10 cards; talent SawedOffShotgun, stunt InnerDemon.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck KesrielVornay() {
    CharacterDeck deck = NewDeck(CharacterId::KesrielVornay, "KV", "kesriel-vornay", Gender::Male, 1,
                                 New<SawedOffShotgun>(), New<InnerDemon>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  4,  1,  4,  0,  1,  0),
        AttackCard(         1,  2,  0,  2,  1,  1,  0),
        AttackCard(         2,  3,  0,  2,  0,  3,  0),
        AttackCard(         3,  5,  0,  0,  0, -1,  0, New<DamageEachRow>(3), SpecialSlot::Damage),
        InvestigateCard(    4,  3,  0,  3,  0,  2,  0),
        InvestigateCard(    5,  4,  0,  4,  2,  1,  0, New<DamageOneAdjacent>(TargetType::Foe, 2, false), SpecialSlot::Damage),
        OvercomeCard(       6,  1,  0,           1,  0),
        OvercomeCard(       7,  2,  0,           2,  0),
        OvercomeCard(       8,  5,  0,          -1,  0, New<ActOnRow>()),
        TakeAdvantageCard(  9,  4,  0,           3,  1),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

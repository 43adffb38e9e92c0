// The deck of JoralAndOrsolva ("JO"): 10 cards; talent LeadersOfThePack, stunt AlphaPackAttack.
#include "content/tables.h"

namespace zelk::content {

CharacterDeck JoralAndOrsolva() {
    CharacterDeck deck = NewDeck(CharacterId::JoralAndOrsolva, "JO", "joral-and-orsolva", Gender::Irrelevant,
                                 2, New<LeadersOfThePack>(), New<AlphaPackAttack>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  4,  0,  3,  0,  3,  0, New<ActAfterVictory>(CharacterId::JoralAndOrsolva, SpecialAction::CollectFPs, 2, 1), SpecialSlot::Damage),
        AttackCard(         1,  5,  0,  5,  0,  3,  0, New<NoVictory>(), SpecialSlot::Damage),
        AttackCard(         2,  2,  0,  2,  1,  2,  0),
        AttackCard(         3,  2,  0,  2,  0,  2,  1),
        InvestigateCard(    4,  4,  0,  4,  0,  3,  0, New<NoVictory>(), SpecialSlot::Damage),
        InvestigateCard(    5,  5,  0,  4,  3,  2,  0),
        OvercomeCard(       6,  1,  0,           1,  0),
        OvercomeCard(       7,  3,  0,           3,  1),
        TakeAdvantageCard(  8,  1,  0,           1,  0),
        TakeAdvantageCard(  9,  3,  2,           3,  0),
    };
    // clang-format on
    return deck;
}

} // namespace zelk::content

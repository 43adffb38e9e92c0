// The deck of PerrisaValcazar ("PV"): 13 cards (10 base cards and 3 variant cards); talent ArcaneReporter,
// stunt TimelyAssist.
#include "content/tables.h"

namespace zelk::content {

// Builds a deck that holds its base cards and their replacements in one list, with ids 10 to 12
// continuing after the base ids 0 to 9. Each replacement row is tagged with VariantOf, and a
// variant set then lists the same pairs again.
CharacterDeck PerrisaValcazar() {
    CharacterDeck deck = NewDeck(CharacterId::PerrisaValcazar, "PV", "perrisa-valcazar", Gender::Female, 1,
                                 New<ArcaneReporter>(), New<TimelyAssist>());
    // clang-format off
    deck.Cards = {
        //                  #  fate    value   range   ability, the value box it marks
        AttackCard(         0,  3,  1,  2,  0,  3,  0),
        AttackCard(         1,  2,  0,  2,  0,  1,  0),
        AttackCard(         2,  3,  0,  2,  0,  3,  0, New<ActAfterNonVictory>(CharacterId::PerrisaValcazar, SpecialAction::AddClues, 2, 1), SpecialSlot::Damage),
        InvestigateCard(    3,  5,  0,  4,  0,  3,  0, New<ActAfterVictory>(CharacterId::PerrisaValcazar, SpecialAction::AddHits, 3, 1), SpecialSlot::Damage),
        InvestigateCard(    4,  5,  0,  5,  0,  1,  0),
        InvestigateCard(    5,  4,  0,  4,  0,  1,  0),
        OvercomeCard(       6,  1,  0,           1,  0),
        OvercomeCard(       7,  4,  0,           3,  0, New<ActAfterAlways>(CharacterId::PerrisaValcazar, SpecialAction::CollectFPs, 2, 1)),
        TakeAdvantageCard(  8,  1,  0,           1,  0),
        TakeAdvantageCard(  9,  3,  1,           3,  0),
        AttackCard(        10,  3,  0,  4,  0,  3,  0, New<InfectedVariant>(CharacterId::PerrisaValcazar), SpecialSlot::Damage) | VariantOf{0, 0},
        AttackCard(        11,  3,  0,  4,  0,  3,  0, New<InfectedVariant>(CharacterId::TobrinOstrevan), SpecialSlot::Damage) | VariantOf{0, 1},
        AttackCard(        12,  2,  0,  2,  0,  3,  0, New<InfectedVariant>(CharacterId::Undefined), SpecialSlot::Damage) | VariantOf{0, 2},
    };
    // clang-format on
    deck.Variants = {VariantSet(0, {{10, 0}, {11, 1}, {12, 2}})};
    // Each swap is now recorded twice and the two records must agree: card 11 carries VariantOf{0,
    // 1}, and set 0 contains {11, 1}. Changing a card id, a replaced id or the set id in one place
    // alone would leave the card and the set pointing at different things.
    return deck;
}

} // namespace zelk::content

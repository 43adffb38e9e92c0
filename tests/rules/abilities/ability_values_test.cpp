/*
 * Builds ability objects directly, with no dealt table or play session, and checks the numbers and
 * flags they report. The constructor tests read public fields, while the damage and cost tests
 * call the rule methods with a printed value and compare the adjusted result. The damage rules
 * also take a GameState, so the test fills its lists and counters of removed targets before
 * asking. One check goes through a real card from StaticData and therefore depends on the card
 * content as well as on the rule.
 */
#include "model/game_state.h"
#include "model/static_data.h"
#include "rules/abilities/action_abilities.h"
#include "rules/abilities/die_roll_abilities.h"
#include "rules/abilities/removal_abilities.h"
#include "rules/abilities/table_reactions.h"
#include "rules/abilities/target_effects.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// Each row pairs a constructor call with the base amount, dice and roll type it must leave in the
// shared base class. Constructors without arguments have these values fixed in the class, so a
// change there shows up here.
TEST(DieRollAbilities, ConstructorsFixTheRoll) {
    struct Case {
        const char* name;
        std::shared_ptr<const TargetSpecialWithDieRoll> ability;
        int baseAmount;
        int dice;
        DiceRollType rollType;
    } cases[] = {
        {"fate without dice", std::make_shared<ChangeFateAfterVictory>(-2), -2, 0, DiceRollType::Fate},
        {"fate with dice", std::make_shared<ChangeFateAfterVictory>(3, 3), 3, 3, DiceRollType::Fate},
        // Only dice rules of type All act on a discard roll.
        {"discard", std::make_shared<DiscardAfterVictory>(ActionType::Any, 2, 1), 2, 1, DiceRollType::None},
        {"shared draws", std::make_shared<DistributeCardDrawsOnVictory>(4, 1, true), 4, 1, DiceRollType::All},
        {"draws", std::make_shared<DrawAfterVictory>(2, 1), 2, 1, DiceRollType::All},
        {"wild hunt", std::make_shared<LeadTheWildHunt>(), 5, 3, DiceRollType::Hits},
        {"cat", std::make_shared<HelpFromCatMirrow>(), 2, 1, DiceRollType::Fate},
        {"providence", std::make_shared<DivineProvidence>(), 4, 1, DiceRollType::Fate},
        {"ally", std::make_shared<AllyWithKesriel>(9), 3, 2, DiceRollType::Fate},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ability->BaseAmount, c.baseAmount) << c.name;
        EXPECT_EQ(c.ability->Dice, c.dice) << c.name;
        EXPECT_EQ(c.ability->RollType, c.rollType) << c.name;
    }
    ConsultTheWeavenet weavenet;
    EXPECT_EQ(weavenet.CardType, TargetType::Case);
    EXPECT_EQ(weavenet.TargetAdjustment, 2);
    EXPECT_TRUE(AlphasToTheRescue().NeedsSolvedCase());
    EXPECT_FALSE(ConsultWithGunnolf().NeedsSolvedCase());
}

// The same object is told of two removals in turn, and the second id must replace the first: 16,
// then 27.
TEST(RemovalAbilities, BeforeRemoveNotesWhatTheSameRemovalNeeds) {
    DrawAfterVictory draws(1, 0);
    draws.BeforeRemove(TargetState(16), TargetRow::Lower, 3);
    EXPECT_EQ(draws.CardId, 16);
    draws.BeforeRemove(TargetState(27), TargetRow::Upper, 0);
    EXPECT_EQ(draws.CardId, 27);

    // The winter card flips the row it does not lie in.
    WintersWrath winter;
    EXPECT_TRUE(winter.LocksOtherRow());
    struct Described {
        TargetRow row;
        TargetRow flipped;
    } rows[] = {{TargetRow::Upper, TargetRow::Lower}, {TargetRow::Lower, TargetRow::Upper}};
    for (const Described& r : rows) {
        winter.BeforeRemove(TargetState(33), r.row, 2);
        // Undefined matches neither expected row, so the check fails if the loop below finds no
        // member to read.
        TargetRow noted = TargetRow::Undefined;
        // The noted row is private, so it is read through the class's Boost.Describe data. The
        // callback assigns on each visit, which means the last private member described is the one
        // compared.
        boost::mp11::mp_for_each<
            boost::describe::describe_members<WintersWrath, boost::describe::mod_private>>(
            [&](auto member) { noted = winter.*member.pointer; });
        EXPECT_EQ(noted, r.flipped);
    }
}

TEST(ActionAbilities, AbilitiesThatSetTheCardsDamage) {
    GameState game;
    EXPECT_EQ(DamageEachRow(3).BaseDamage(game, 0), 3);
    EXPECT_EQ(DamageExtremeRange(TargetType::Foe, 3, true, true).BaseDamage(game, 0), 3);
    EXPECT_EQ(DamageMultipleTargets(2, TargetType::Case, 2, 1).BaseDamage(game, 0), 2);
    // Built without arguments, the ability answers -1 and ignores the printed 4.
    EXPECT_EQ(DamageMultipleTargets().BaseDamage(game, 4), -1);
    // Abilities that leave the damage alone.
    EXPECT_EQ(Pbaoe(TargetType::Foe, 2).BaseDamage(game, 3), 3);

    // The lists count by length and not by their ids: three solved cases add 3 to the printed 2,
    // giving 5. The group types at the end of the table add nothing.
    game.CasesSolved = {1, 4, 7};
    game.FoesDefeated = {2};
    game.AdvantagesTaken = 2;
    game.ObstaclesRemoved = 4;
    struct Case {
        TargetType type;
        int expected; // printed damage 2, one more for each removed target of the type
    } cases[] = {{TargetType::Case, 5},
                 {TargetType::Foe, 3},
                 {TargetType::Advantage, 4},
                 {TargetType::Obstacle, 6},
                 {TargetType::CaseOrFoe, 2},
                 {TargetType::Any, 2},
                 {TargetType::AdvantageOrObstacle, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(IncreaseDamageForEachDefeatedTarget(c.type, 1).BaseDamage(game, 2), c.expected)
            << ToInt(c.type);
    // The ghost seer's card with this ability reads it through the card.
    const ActionCard& card = StaticData::Get().CharacterDecks[ToInt(CharacterId::UlbrechtHarrowfen)].Cards[8];
    // Uses the same game state, so changing the counts above changes this result too.
    EXPECT_EQ(card.CurrentDamage(game), 3 + 3);
}

TEST(ActionAbilities, CostRuleOfARoll) {
    // Adds 1 only when the roll is exactly 4, so cost 2 becomes 3 on a 4 and stays 2 on a 3 or 5.
    ModifyCostOnRoll rule(1, 4, 4);
    EXPECT_EQ(rule.AdjustCostBasedOnRoll(4, 2), 3);
    EXPECT_EQ(rule.AdjustCostBasedOnRoll(3, 2), 2);
    EXPECT_EQ(rule.AdjustCostBasedOnRoll(5, 2), 2);
    // Both ends of the range count: 1, 2 and 3 add 2, and 0 lies outside.
    ModifyCostOnRoll range(2, 1, 3);
    for (int roll : {1, 2, 3})
        EXPECT_EQ(range.AdjustCostBasedOnRoll(roll, 0), 2) << roll;
    EXPECT_EQ(range.AdjustCostBasedOnRoll(0, 0), 0);
}

TEST(ActionAbilities, RowPlaysAndTraits) {
    EXPECT_EQ(ActOnRow().MaxTargets, 6);
    // A single argument changes neither the limit nor the damage adjustment. Only the form with
    // two arguments sets the limit.
    EXPECT_EQ(ActOnRow(2).MaxTargets, 6);
    EXPECT_EQ(ActOnRow(2).DamageAdjustment, 0);
    EXPECT_EQ(ActOnRow(3, 1).MaxTargets, 3);
    // The number of targets counts as rolled even though this object reports one base target and
    // no dice.
    EXPECT_TRUE(DamageMultipleTargets().RollsNumberOfTargets());
    EXPECT_EQ(DamageMultipleTargets().BaseTargets(), 1);
    EXPECT_EQ(DamageMultipleTargets().TargetDice(), 0);
    EXPECT_TRUE(DivideHitsAmongTargets(TargetType::Foe, 5).DividesHitsAmongTargets());
    EXPECT_FALSE(Pbaoe(TargetType::Foe, 2).DividesHitsAmongTargets());
    EXPECT_FALSE(Pbaoe(TargetType::Foe, 2).RowDamage().has_value());
}

} // namespace
} // namespace zelk

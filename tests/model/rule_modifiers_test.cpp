/*
 * Checks how markers on the cards lying on the table change the dice, cost and damage of an
 * action. A test gives markers to cards, deals the cards into one or two rows, and may start a
 * character's turn before it asks the game. Many queries hand back the changed value and, through
 * a reference, the table card responsible, or null if none acted. Which marker is met first
 * follows from the deal, so the order of ids in Deal is part of a test.
 */
#include "table_fixture.h"

namespace zelk {
namespace {

using testing::TableTest;

class RowPlay final : public ActionSpecial {
public:
    RowPlay(int amount, int adjustment) : _row{amount, adjustment} {}
    // The type needs its zelk:: prefix because inside the class the plain name means this method.
    std::optional<zelk::RowDamage> RowDamage() const override { return _row; }

private:
    zelk::RowDamage _row;
};

TEST_F(TableTest, DiceReplacementByRollKindAndAction) {
    Give<ReplaceDice>(0, DiceRollType::Fate, -1, DieSide::Minus, DieSide::Plus, true);
    // Covers all roll kinds but only investigations, and turns a single blank into a minus. The
    // marker on card 0 turns all minuses of a fate roll, and its last argument limits it to the
    // cost.
    Give<ReplaceDice>(4, ActionType::Investigate, DiceRollType::All, 1, DieSide::Blank, DieSide::Minus,
                      false);
    Deal({0}, {4});
    const TargetState* modifier = nullptr;
    std::vector<int> result;

    // The cost-only fate marker: the locked card's fate roll yes, a discard for fate no (the
    // all-rolls marker of card 4 still acts on the discard, whatever its action type).
    EXPECT_TRUE(
        game.ModifyActionDiceRoll(ActionType::Attack, DiceRollType::Fate, {-1, 0, -1}, result, modifier));
    // The blank stays because this is an attack, which the marker on card 4 does not cover.
    EXPECT_EQ(result, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(modifier->CardId, 0);
    EXPECT_TRUE(game.ModifyDiscardDiceRoll({-1, 0, -1}, result, modifier));
    EXPECT_EQ(result, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(modifier->CardId, 4);

    // The investigate marker turns only the first blank, and never on an attack's dice.
    EXPECT_TRUE(
        game.ModifyActionDiceRoll(ActionType::Investigate, DiceRollType::Clues, {0, 0, 1}, result, modifier));
    EXPECT_EQ(result, (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(modifier->CardId, 4);
    EXPECT_FALSE(
        game.ModifyActionDiceRoll(ActionType::Attack, DiceRollType::Hits, {0, 0, 1}, result, modifier));
    // Rolls of abilities ignore the action type; markers work one after the other.
    EXPECT_TRUE(game.ModifyDiceRoll(DiceRollType::Fate, {-1, 0, 0}, result, modifier));
    // Card 0 goes first and makes {1, 0, 0}; card 4 then turns one blank. The other way round the
    // new minus would have become a plus, giving {1, 1, 0}. When both act, the later one is named.
    EXPECT_EQ(result, (std::vector<int>{1, -1, 0}));
    EXPECT_EQ(modifier->CardId, 4);
}

TEST_F(TableTest, ACostOnlyMarkerLeavesTheDiscardRollAlone) {
    Give<ReplaceDice>(0, DiceRollType::Fate, -1, DieSide::Minus, DieSide::Plus, true);
    Deal({0});
    const TargetState* modifier = nullptr;
    std::vector<int> result;
    EXPECT_FALSE(game.ModifyDiscardDiceRoll({-1, 0, -1}, result, modifier));
    // The dice are copied to the result even when nothing changes, so a caller can use it without
    // looking at the return value.
    EXPECT_EQ(result, (std::vector<int>{-1, 0, -1}));
    EXPECT_EQ(modifier, nullptr);
}

TEST_F(TableTest, DiceMarkerForAGroupOfActions) {
    Give<ReplaceDice>(0, ActionType::AttackOrInvestigate, DiceRollType::Hits, -1, DieSide::Minus,
                      DieSide::Blank, false);
    Deal({0});
    const TargetState* modifier = nullptr;
    std::vector<int> result;
    EXPECT_TRUE(
        game.ModifyActionDiceRoll(ActionType::Attack, DiceRollType::Hits, {-1, -1}, result, modifier));
    // A count of -1 turns both dice, and the marker's group covers an attack. Overcome lies
    // outside the group.
    EXPECT_EQ(result, (std::vector<int>{0, 0}));
    EXPECT_FALSE(game.ModifyActionDiceRoll(ActionType::Overcome, DiceRollType::Hits, {-1}, result, modifier));
}

TEST_F(TableTest, CostMarkerForOneCharacter) {
    Give<ModifyActionCost>(0, ActionType::Any, 1, CharacterId::TobrinOstrevan);
    Deal({0});
    // The marker names the other form of this character and must still apply, since a marker for
    // Tobrin covers his forms.
    game.Players[0].Characters[0].Id = CharacterId::WinterKnightTobrin;
    const TargetState* modifier = nullptr;
    int cost = 0;
    // A marker bound to a character needs someone whose turn it is, so before the game starts the
    // cost passes through unchanged.
    EXPECT_FALSE(game.ModifyActionCost(ActionType::Attack, 2, cost, modifier)); // not in progress
    EXPECT_EQ(cost, 2);
    EXPECT_EQ(modifier, nullptr);
    StartTurn(0);
    EXPECT_TRUE(game.ModifyActionCost(ActionType::Attack, 2, cost, modifier));
    EXPECT_EQ(cost, 3);
    EXPECT_EQ(modifier->CardId, 0);
    StartTurn(1);
    // The refusal also clears what the last call left: the cost goes back to 2 and the pointer to
    // null.
    EXPECT_FALSE(game.ModifyActionCost(ActionType::Attack, 2, cost, modifier));
    EXPECT_EQ(cost, 2);
    EXPECT_EQ(modifier, nullptr);
}

TEST_F(TableTest, OnlyTheFirstCostMarkerCounts) {
    Give<ModifyActionCost>(5, ActionType::Overcome, 2);
    Give<ModifyActionCost>(4, ActionType::Attack, 1);
    Deal({1, 5}, {4});
    const TargetState* modifier = nullptr;
    int cost = 0;
    // Card 5 comes before card 4 on the table, and its marker is the one that counts. It concerns
    // Overcome, so the attack pays 2, even though the marker on card 4 would fit.
    EXPECT_FALSE(game.ModifyActionCost(ActionType::Attack, 2, cost, modifier));
    EXPECT_EQ(cost, 2);
    EXPECT_TRUE(game.ModifyActionCost(ActionType::Overcome, 2, cost, modifier));
    EXPECT_EQ(cost, 4);
    int low = 0, high = 0;
    // The card costs 1 and rolls 2 fate dice, and the marker adds 2: from 1-2+2 = 1 up to 1+2+2 =
    // 5.
    game.ComputeActionCostRange(OvercomeCard(0, 1, 2, 1, 0), low, high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 5);
}

TEST_F(TableTest, CostRangeWithoutMarkerIsNotLimitedBelow) {
    Deal({0});
    int low = 0, high = 0;
    game.ComputeActionCostRange(AttackCard(0, 1, 2, 1, 0, 1, 0), low, high);
    // A cost of 1 with two fate dice can reach 1-2 = -1, and the lower end is reported as it is,
    // not raised to 0.
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, 3);
}

TEST_F(TableTest, ValueMarkerNeedsTheExactType) {
    Give<ModifyActionValue>(0, ActionType::Attack, -1);
    Deal({0});
    const TargetState* modifier = nullptr;
    EXPECT_EQ(game.ModifyAnyDamage(ActionType::Investigate, 2, modifier), 2);
    EXPECT_EQ(modifier, nullptr);
    // The result may fall below zero at this stage. ModifyTargetDamage, in contrast, gives 0 for a
    // base of -3 in the next test.
    EXPECT_EQ(game.ModifyAnyDamage(ActionType::Attack, 0, modifier), -1);
    EXPECT_EQ(modifier->CardId, 0);
}

TEST_F(TableTest, DamageToOneTargetBeforeAndInTheShowdown) {
    Give<MaxHitsBeforeShowdown>(0, 8);
    Give<ModifyTobrinActionValue>(4, 2);
    // Replaces the card with a foe of value 12 but hands on the marker given above, so Give must
    // come first.
    SetCard(FoeCard(0, 12, Book().Cards[0].Special));
    Deal({0, 4});
    // Leaves 8-6 = 2 hits before the limit. A base of 4 is cut to 2, a base of 1 fits, and in the
    // showdown the limit no longer holds and all 4 go through.
    game.GetTargetState(0, 0)->Damage = 6;
    AttackCard attack(0, 1, 0, 4, 0, 2, 0);
    struct Case {
        bool showdown;
        int base;
        int expected;
    } cases[] = {{false, 4, 2}, {true, 4, 4}, {false, -3, 0}, {false, 1, 1}};
    for (const Case& c : cases) {
        game.InShowdown = c.showdown;
        EXPECT_EQ(game.ModifyTargetDamage(CharacterId::TobrinOstrevan, attack, Card(0), c.base), c.expected)
            << c.showdown << " " << c.base;
    }
    game.InShowdown = false;
    // Naming Tobrin as the attacker is not enough for the marker on card 4. It adds its 2 once his
    // turn has started, which turns 3 into 5.
    EXPECT_EQ(game.ModifyTargetDamage(CharacterId::TobrinOstrevan, attack, Card(4), 3), 3);
    StartTurn(0);
    EXPECT_EQ(game.ModifyTargetDamage(CharacterId::TobrinOstrevan, attack, Card(4), 3), 5);
    game.LockedActionCardDamageRollSum = -1;
    const TargetState* obstacle = nullptr;
    // The card's 4, less 1 from the locked roll, plus 2 from the marker.
    EXPECT_EQ(game.GetActionTargetDamage(CharacterId::TobrinOstrevan, attack, Card(4), obstacle), 5);
}

TEST_F(TableTest, RowPlaysLoseDamageTargetByTarget) {
    Deal({0, 4, 8});
    const TargetState* obstacle = nullptr;
    // The printed damage is 0, so the numbers below come from the ability: 3 for the first target
    // and 1 less for each further one.
    AttackCard falling(0, 1, 0, 0, 0, 0, 0, std::make_shared<RowPlay>(3, 1));
    AttackCard even(1, 1, 0, 0, 0, 0, 0, std::make_shared<RowPlay>(3, 0));
    EXPECT_EQ(game.GetActionRowDamage(falling, obstacle), 3);
    // Runs past the three cards dealt to reach the floor: 3, 2, 1, 0, and then 0 again where 3-4
    // would be negative.
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(game.GetActionRowTargetDamage(CharacterId::IdrelleVantosk, falling, Card(0), n, obstacle),
                  std::max(0, 3 - n))
            << n;
        EXPECT_EQ(game.GetActionRowTargetDamage(CharacterId::IdrelleVantosk, even, Card(0), n, obstacle), 3)
            << n;
    }
}

TEST_F(TableTest, HighlightedModifiersOfAHandCard) {
    Give<ModifyActionCost>(0, ActionType::Attack, 1);
    Give<Card::RangeBlocker>(4);
    Give<NoDiscard>(5, ActionType::Overcome);
    Give<RollToUseTalent>(8);
    Give<NoTalentTobrin>(9);
    Give<CaedmarsDoubt>(1);
    Deal({0, 4, 5}, {8, 9, 1});
    // It is not Tobrin's turn, so card 9 with NoTalentTobrin is on the table but missing from the
    // list.
    StartTurn(1);
    AttackCard attack(0, 1, 0, 3, 0, 2, 0);
    std::vector<const TargetState*> modifiers;
    game.FindAllActionModifiers(attack, modifiers);
    std::vector<int> ids;
    ids.reserve(modifiers.size());
    for (const TargetState* state : modifiers)
        ids.push_back(state->CardId);
    // cost, range blocker in slot 1 < reach 2, the talent roll, the discard ban, Caedmar's doubt
    EXPECT_EQ(ids, (std::vector<int>{0, 4, 8, 5, 1}));

    game.LockedActionCardId = 0;
    // The same vector goes in again. A size of 2 after five entries shows that the call replaces
    // the old content, and that a locked card shortens the list.
    game.FindAllActionModifiers(attack, modifiers);
    EXPECT_EQ(modifiers.size(), 2u);
    game.LockedActionCardId = -1;
    StartTurn(0);
    // An overcome with reach 1 drops the attack cost marker and the range blocker in slot 1. With
    // Tobrin active, card 9 now joins the talent roll and the discard ban.
    game.FindAllActionModifiers(OvercomeCard(2, 1, 0, 1, 0), modifiers);
    ids.clear();
    for (const TargetState* state : modifiers)
        ids.push_back(state->CardId);
    EXPECT_EQ(ids, (std::vector<int>{8, 5, 9}));
}

TEST_F(TableTest, TalentBlockersByCharacter) {
    Give<NoTalentTobrin>(0);
    Deal({0});
    const TargetState* obstacle = nullptr;
    // The character is passed in, so no turn has to be started. A marker against Tobrin also
    // blocks this form of him, and the failed query afterwards sets the pointer back to null.
    EXPECT_TRUE(game.IsTalentBlockedByObstacle(CharacterId::WinterKnightTobrin, obstacle));
    EXPECT_EQ(obstacle->CardId, 0);
    EXPECT_FALSE(game.IsTalentBlockedByObstacle(CharacterId::LunessaDunmoral, obstacle));
    EXPECT_EQ(obstacle, nullptr);
}

} // namespace
} // namespace zelk

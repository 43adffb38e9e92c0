/*
 * Asks the same tables whether a character may act on a target, hurt or heal it by an effect, or
 * take it, and at the end whether a showdown roll is open. The abilities that forbid something are
 * put on cards before Deal, and the queries then read them from the installed content. Most tests
 * pair a refusal with a close neighbour that stays allowed, such as another action type, slot, row
 * or turn, so that a rule which grows too wide fails as well. Action cards are passed in directly
 * and need not be in a deck or a hand.
 */
#include "model/action_permission.h"
#include "table_fixture.h"

namespace zelk {
namespace {

using testing::TableTest;

// Stand-ins for the rule layer's abilities that the permission queries recognise by trait.
class RowLock final : public TargetSpecial {
public:
    // Tells the queries that its card, while face up, closes the row it does not lie in.
    bool LocksOtherRow() const override { return true; }
};
class NeedsCase final : public TargetSpecial {
public:
    bool NeedsSolvedCase() const override { return true; }
};
class Divides final : public ActionSpecial {
public:
    // Marks an attack whose hits are split, which frees it from the minimum check in
    // MinimumThresholds.
    bool DividesHitsAmongTargets() const override { return true; }
};

// As the uses below show, the first number is the card id, the fourth the fixed hits, the fifth
// the damage dice, and the last two the range and its dice. A range of 6 outreaches the longest
// row dealt here, five cards, so the card's own reach is not what refuses a target.
const AttackCard kAttack(0, 1, 0, 3, 0, 6, 0);
const InvestigateCard kInvestigate(1, 1, 0, 3, 0, 6, 0);
const OvercomeCard kOvercome(2, 1, 0, 6, 0);
const TakeAdvantageCard kTakeAdvantage(3, 1, 0, 6, 0);

TEST_F(TableTest, ARowLockClosesTheOtherRow) {
    Give<RowLock>(3);
    Deal({3, 0, 1}, {4, 5, 6});
    const TargetState& lower = At(1, 0);
    // The lock shuts every route to the lower row that is tried here: acting, damage, taking and
    // even healing. Its own row stays open.
    EXPECT_FALSE(game.CanAffectTarget(lower));
    EXPECT_FALSE(game.CanTargetBeActedOnBy(lower, CharacterId::IdrelleVantosk, kAttack, 0));
    EXPECT_FALSE(game.CanTargetBeDamagedByEffect(lower, CharacterId::IdrelleVantosk, 0, 3));
    EXPECT_FALSE(game.CanTargetBeTakenBy(At(1, 2), CharacterId::IdrelleVantosk));
    EXPECT_FALSE(game.CanTargetBeHealedByEffect(lower, 1));
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 1), CharacterId::IdrelleVantosk, kAttack, 0));
    // Turns the lock card face down, and with that the lower row opens again.
    game.DisableRow(0);
    EXPECT_TRUE(game.CanTargetBeHealedByEffect(lower, 1));
}

TEST_F(TableTest, OnePermissionServesEveryEntryOfTheTable) {
    // A row lock on the upper row and a limiter that leaves attacks two slots of reach.
    Give<RowLock>(3);
    Give<ActionRangeLimiter>(2, ActionType::AttackOrInvestigate, 2);
    Deal({3, 0, 2, 4}, {8, 1});
    // One object is asked about many targets for the same character and card. Repeating the
    // allowed question at the end shows that the refusals in between left nothing behind.
    ActionPermission attack(game, CharacterId::IdrelleVantosk, kAttack);
    EXPECT_FALSE(attack.Allows(At(0, 0), 0)); // not a foe: turned away before the table is read
    // A slot needs a reach of one more than its index: slot 1 needs 2 and is just allowed, slot 3
    // needs 4 and is not.
    EXPECT_TRUE(attack.Allows(At(0, 1), 0));
    EXPECT_FALSE(attack.Allows(At(0, 3), 0)); // beyond the limiter's reach
    EXPECT_FALSE(attack.Allows(At(1, 0), 0)); // in the locked-out row
    EXPECT_FALSE(attack.Allows(At(1, 1), 0));
    EXPECT_TRUE(attack.Allows(At(0, 1), 0));
    ActionPermission take(game, CharacterId::IdrelleVantosk, kTakeAdvantage);
    EXPECT_TRUE(take.Allows(At(0, 0), 0)); // the limiter holds no sway over advantages
}

TEST_F(TableTest, RangeBlockersStopAttacksAndEffectsBehindThem) {
    Give<Card::RangeBlocker>(4);
    SetCard(FoeCard(8, 4));
    Deal({1, 4, 2, 8, 3}, {0});
    const TargetState& behind = At(0, 3);
    // The blocker is in slot 1. It hides what lies further along its own row, but neither itself
    // nor the other row.
    EXPECT_TRUE(game.IsRangeBlocked(behind));
    EXPECT_FALSE(game.IsRangeBlocked(At(0, 1)));
    EXPECT_FALSE(game.IsRangeBlocked(At(1, 0)));
    EXPECT_FALSE(game.CanTargetBeActedOnBy(behind, CharacterId::IdrelleVantosk, kAttack, 0));
    EXPECT_FALSE(game.CanTargetBeDamagedByEffect(behind, CharacterId::IdrelleVantosk, 0, 2));
    // Only attacks and effects are stopped here: overcoming, taking an advantage and taking a card
    // all pass the blocker.
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 2), CharacterId::IdrelleVantosk, kOvercome, 0));
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 4), CharacterId::IdrelleVantosk, kTakeAdvantage, 0));
    EXPECT_TRUE(game.CanTargetBeTakenBy(behind, CharacterId::IdrelleVantosk));
    game.DisableRow(0); // a face-down blocker still blocks
    EXPECT_TRUE(game.IsRangeBlocked(behind));
}

TEST_F(TableTest, BlockersOfAnActionType) {
    // With the last argument true, the foe stays open to Tobrin in either form, on his turn here,
    // and refuses Idrelle.
    Give<BlockActionType>(0, ActionType::Attack, true);
    Deal({0});
    StartTurn(0);
    for (CharacterId who : {CharacterId::TobrinOstrevan, CharacterId::WinterKnightTobrin})
        EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 0), who, kAttack, 0));
    EXPECT_FALSE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, kAttack, 0));
}

TEST_F(TableTest, AnObstacleBlockingAnActionTypeBlocksItEverywhere) {
    // With the last argument false and an obstacle as carrier, the ban covers the foes on both
    // sides of it and Tobrin too. Overcoming is another type and passes.
    Give<BlockActionType>(2, ActionType::Attack, false);
    Deal({0, 2, 4});
    EXPECT_FALSE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::TobrinOstrevan, kAttack, 0));
    EXPECT_FALSE(game.CanTargetBeActedOnBy(At(0, 2), CharacterId::IdrelleVantosk, kAttack, 0));
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 1), CharacterId::IdrelleVantosk, kOvercome, 0));
}

TEST_F(TableTest, TheGateForbidsTheCharacterTurnsFromTheProtagonist) {
    // The refused character sits the given number of turns from Tobrin, counted around the table.
    // With Tobrin at index 1, +1 is index 2 and -1 is index 0; from index 2, +1 wraps to 0, and
    // from index 0, -1 wraps to 2.
    struct Case {
        std::vector<Turn> order; // seat 0: Tobrin 0, Idrelle 1, Caedmar 2
        ActionType type;
        int turns;
        CharacterId refused;
    } cases[] = {
        {{{0, 1}, {0, 0}, {0, 2}}, ActionType::Attack, 1, CharacterId::CaedmarDunmoral},
        {{{0, 1}, {0, 0}, {0, 2}}, ActionType::Attack, -1, CharacterId::IdrelleVantosk},
        {{{0, 1}, {0, 2}, {0, 0}}, ActionType::Attack, 1, CharacterId::IdrelleVantosk},
        {{{0, 0}, {0, 1}, {0, 2}}, ActionType::Attack, -1, CharacterId::CaedmarDunmoral},
    };
    Deal({0, 3});
    for (const Case& c : cases) {
        game.TurnOrder = c.order;
        GameState& probe = game;
        // Each round lays new content over the one Deal installed. The dealt cards are known by
        // id, so the new gate on card 3 works without dealing again.
        auto data = testing::MakeTestContent();
        data->BookDecks[0].Cards[3].Special = std::make_shared<GateOfFireAndIce>(c.type, c.turns);
        testing::ScopedContent content(std::move(data));
        for (CharacterId who :
             {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral}) {
            EXPECT_EQ(probe.CanTargetBeActedOnBy(*probe.GetTargetState(0, 0), who, kAttack, 0),
                      who != c.refused)
                << c.turns << " " << EnumName(who);
            // The gate names attacks, so the advantage carrying it can be taken by all three,
            // including the one it refuses.
            EXPECT_TRUE(probe.CanTargetBeActedOnBy(*probe.GetTargetState(0, 1), who, kTakeAdvantage, 0));
        }
    }
}

TEST_F(TableTest, ARangeLimiterCountsNeitherOwnReachNorDice) {
    Give<ActionRangeLimiter>(2, ActionType::AttackOrInvestigate, 1);
    SetCard(FoeCard(4, 4));
    Deal({0, 4, 2});
    // A range of 0 means no limit of its own, and the other card has 2 plus three dice. Both would
    // reach slot 1, which needs 2, but the limiter's 1 overrides them.
    AttackCard noLimit(5, 1, 0, 3, 0, 0, 0);
    AttackCard rangeDice(6, 1, 0, 3, 0, 2, 3);
    for (const ActionCard* card :
         {static_cast<const ActionCard*>(&noLimit), static_cast<const ActionCard*>(&rangeDice)}) {
        EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, *card, 0));
        EXPECT_FALSE(game.CanTargetBeActedOnBy(At(0, 1), CharacterId::IdrelleVantosk, *card, 0));
    }
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 2), CharacterId::IdrelleVantosk, kOvercome, 0));
}

TEST_F(TableTest, ACardThatWaitsForASolvedCase) {
    Give<NeedsCase>(3);
    Deal({3});
    EXPECT_FALSE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, kTakeAdvantage, 0));
    EXPECT_FALSE(game.CanTargetBeTakenBy(At(0, 0), CharacterId::IdrelleVantosk));
    // Any solved case will do: card 1 is not even on the table.
    game.CasesSolved = {1};
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, kTakeAdvantage, 0));
    EXPECT_TRUE(game.CanTargetBeTakenBy(At(0, 0), CharacterId::IdrelleVantosk));
}

TEST_F(TableTest, ClosedWhileAFaceUpCardOfTheTypeLies) {
    // The obstacle lies in the other row, so the search covers both. Turning it face down is
    // enough to open the foe.
    Give<BlockedByAllTypeCard>(0, TargetType::Obstacle);
    Deal({0}, {2});
    EXPECT_FALSE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, kAttack, 0));
    EXPECT_FALSE(game.CanTargetBeDamagedByEffect(At(0, 0), CharacterId::IdrelleVantosk, 0, 1));
    EXPECT_FALSE(game.CanTargetBeTakenBy(At(0, 0), CharacterId::IdrelleVantosk));
    game.DisableRow(1);
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, kAttack, 0));
    EXPECT_TRUE(game.CanTargetBeTakenBy(At(0, 0), CharacterId::IdrelleVantosk));
}

TEST_F(TableTest, MinimumThresholds) {
    Give<MinThreshold>(0, ActionType::Attack, 5);
    Deal({0});
    AttackCard dice(4, 1, 0, 3, 2, 6, 0);
    // Before the roll the two dice may still lift the 3 fixed hits to 5, so the card is allowed.
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, dice, 0));
    // The locked id must match the card for its roll to count. Now the result is known: 3 + 1 = 4,
    // which is below 5.
    game.LockedActionCardId = 4;
    game.LockedActionCardDamageRollSum = 1;
    EXPECT_FALSE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, dice, 0));
    AttackCard divides(8, 1, 0, 1, 0, 6, 0, std::make_shared<Divides>());
    // A single hit is under the threshold, yet a card that divides its hits is let through.
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, divides, 0));
    // The marker names attacks, but effects are held to the same 5.
    EXPECT_FALSE(game.CanTargetBeDamagedByEffect(At(0, 0), CharacterId::IdrelleVantosk, 0, 4));
    EXPECT_TRUE(game.CanTargetBeDamagedByEffect(At(0, 0), CharacterId::IdrelleVantosk, 0, 5));
}

TEST_F(TableTest, TheCapBeforeTheShowdownStopsEffects) {
    Give<MaxHitsBeforeShowdown>(0, 8);
    // Rebuilds the foe with value 12 and carries over the ability just given, so Give has to come
    // first. The value exceeds the cap of 8, so the foe is not finished when the cap is reached.
    SetCard(FoeCard(0, 12, Book().Cards[0].Special));
    Deal({0});
    game.GetTargetState(0, 0)->Damage = 8;
    EXPECT_FALSE(game.CanTargetBeDamagedByEffect(At(0, 0), CharacterId::IdrelleVantosk, 8, 1));
    // The same ninth hit is allowed once the showdown has begun.
    game.InShowdown = true;
    EXPECT_TRUE(game.CanTargetBeDamagedByEffect(At(0, 0), CharacterId::IdrelleVantosk, 8, 1));
}

TEST_F(TableTest, ACardThatMayNotFinishItsTarget) {
    Deal({0});
    AttackCard noVictory(4, 1, 0, 2, 0, 6, 0, std::make_shared<NoVictory>());
    EXPECT_TRUE(
        game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, noVictory, 1)); // 4 - 1 - 2 = 1
    // 4 - 2 - 2 = 0 would finish the foe, so the card may not be played on it.
    EXPECT_FALSE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, noVictory, 2));
}

TEST_F(TableTest, OwnMarkersOfTheTargetCard) {
    Give<OnlyAffectedByAction>(0, ActionType::Attack);
    Give<ImmuneToTobrin>(4);
    Deal({0, 4});
    // The amount does not matter: even 9 hits from an effect are refused, while an attack passes.
    EXPECT_FALSE(game.CanTargetBeDamagedByEffect(At(0, 0), CharacterId::IdrelleVantosk, 0, 9));
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, kAttack, 0));
    StartTurn(1);
    EXPECT_TRUE(game.CanTargetBeActedOnBy(At(0, 1), CharacterId::IdrelleVantosk, kAttack, 0));
    EXPECT_TRUE(game.CanTargetBeDamagedByEffect(At(0, 1), CharacterId::IdrelleVantosk, 0, 1));
    StartTurn(0);
    EXPECT_FALSE(game.CanTargetBeActedOnBy(At(0, 1), CharacterId::TobrinOstrevan, kAttack, 0));
    // Immunity to effects goes by whose turn it is, not by the character named: Idrelle's effect
    // passed on her own turn and fails on Tobrin's.
    EXPECT_FALSE(game.CanTargetBeDamagedByEffect(At(0, 1), CharacterId::IdrelleVantosk, 0, 1));
}

TEST_F(TableTest, ProtectionHoldsWhileTheProtectorLiesFaceDown) {
    TargetCard protectedFoe = FoeCard(0, 4);
    protectedFoe.ProtectedBy = {6};
    SetCard(protectedFoe);
    Deal({0}, {6});
    game.DisableRow(1);
    EXPECT_FALSE(game.CanTargetBeActedOnBy(At(0, 0), CharacterId::IdrelleVantosk, kAttack, 0));
    EXPECT_FALSE(game.CanTargetBeDamagedByEffect(At(0, 0), CharacterId::IdrelleVantosk, 0, 1));
    EXPECT_FALSE(game.CanTargetBeTakenBy(At(0, 0), CharacterId::IdrelleVantosk));
    // An empty list of protectors protects nothing.
    EXPECT_FALSE(game.IsProtectedBy({}));
}

TEST_F(TableTest, ShowdownRollability) {
    Give<BlockShowdownRolls>(7, TargetType::Case);
    SetCard(FoeCard(0, 12));
    SetCard(FoeCard(8, 0));
    Deal({0, 1, 8, 7});
    const Showdown& showdown = StaticData::Get().BookDecks[0].Showdowns[0]; // foes: (0,0,3) (2,2,4)
    // Sets the damage, the rolled flag and the fate before asking, so each expectation stands
    // alone. The damage already dealt is taken off the card's value to get what is left to roll.
    auto status = [&](int slot, int damage, bool rolled, int fate) {
        game.GetTargetState(0, slot)->Damage = damage;
        game.GetTargetState(0, slot)->RolledShowdown = rolled;
        game.AvailableFate = fate;
        return showdown.DetermineRollableStatus(game, *game.GetTargetState(0, slot));
    };
    // This case has also been rolled for, so a blocker is reported ahead of a failed roll.
    EXPECT_EQ(status(1, 1, true, 5), RollableStatus::Blocked); // a face-up blocker names cases
    EXPECT_EQ(status(0, 3, true, 5), RollableStatus::Failed);
    EXPECT_EQ(status(0, 0, false, 5), RollableStatus::NoHits);
    EXPECT_EQ(status(0, 3, false, 2), RollableStatus::Impossible); // best 6 < 9
    // Three more hits make the difference: 12 - 6 = 6 is left, which the best result of 6 still
    // meets.
    EXPECT_EQ(status(0, 6, false, 2), RollableStatus::Rollable);
    EXPECT_EQ(status(2, 1, false, 0), RollableStatus::Rollable); // value 0: never impossible
    // Set on the one card, because DisableRow would turn the case and the foes over too.
    game.GetTargetState(0, 3)->Inactive = true;                  // a face-down blocker blocks nothing
    EXPECT_EQ(status(1, 1, false, 5), RollableStatus::Rollable);
}

TEST_F(TableTest, ShowdownWithoutOptionsForTheType) {
    SetCard(FoeCard(0, 4));
    Deal({0});
    // Has no roll options at all. A foe already rolled for is still reported as failed, so that
    // check comes before the one for options.
    Showdown empty;
    game.GetTargetState(0, 0)->Damage = 3;
    EXPECT_EQ(empty.DetermineRollableStatus(game, At(0, 0)), RollableStatus::NoRolls);
    game.GetTargetState(0, 0)->RolledShowdown = true;
    EXPECT_EQ(empty.DetermineRollableStatus(game, At(0, 0)), RollableStatus::Failed);
}

TEST_F(TableTest, ShowdownRollsNeedEffectsToReachTheTarget) {
    Give<Card::RangeBlocker>(4);
    Deal({4, 0});
    // Leaves 4 - 3 = 1 to roll with fate to spare, so the blocker in front is what closes the
    // roll. A showdown roll must be able to reach its target just as an effect must.
    game.GetTargetState(0, 1)->Damage = 3;
    game.AvailableFate = 5;
    const Showdown& showdown = StaticData::Get().BookDecks[0].Showdowns[0];
    EXPECT_EQ(showdown.DetermineRollableStatus(game, At(0, 1)), RollableStatus::Blocked);
}

} // namespace
} // namespace zelk

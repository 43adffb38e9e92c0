// The hooks of the action-card abilities: the prompt each picks, the late die, and what follows a play.
#include "character_fixture.h"
#include "rules/abilities/action_abilities.h"
#include "rules/player_action_helper.h"
#include "rules/target_pick.h"

namespace zelk::testing {
namespace {

constexpr CharacterId Tobrin = CharacterId::TobrinOstrevan;
constexpr CharacterId Idrelle = CharacterId::IdrelleVantosk;

using ActionHooksTest = CharacterTest;

TEST_F(ActionHooksTest, AfterVictoryAndNonVictoryLookAtTheSlot) {
    Deal();
    ActAfterVictory victory(Tobrin, SpecialAction::DrawCards, 1, 0);
    ActAfterNonVictory nonVictory(Tobrin, SpecialAction::DrawCards, 1, 0);
    const TargetCard& played = CardOf(1);
    // Still there: only the non-victory effect. Another card closed up into the slot: only victory.
    victory.AfterUse({Tobrin, 0}, played, TargetRow::Upper, 1);
    nonVictory.AfterUse({Tobrin, 0}, played, TargetRow::Upper, 1);
    EXPECT_EQ(Staged(), (std::vector<std::string>{"ActAfter(0,2,0,0,1,0)"}));
    game().MoveCard(0, 1, 0, 5);
    victory.AfterUse({Tobrin, 0}, played, TargetRow::Upper, 1);
    nonVictory.AfterUse({Tobrin, 0}, played, TargetRow::Upper, 1);
    EXPECT_EQ(Staged().size(), 2u);
}

TEST_F(ActionHooksTest, PointBlankHitsTheNeighboursOfThePlayedPlace) {
    SetCard(ObstacleCard(6));
    SetCard(AdvantageCard(8));
    Deal({0, 1, 2, 3}, {6, 7, 8, 9, 10});
    Pbaoe blast(TargetType::Foe, 1);
    // A foe still in place at slot 1: slots 0 and 2.
    blast.AfterUse({Tobrin, 0}, CardOf(1), TargetRow::Upper, 1);
    EXPECT_EQ(StateOf(0).Damage, 1);
    EXPECT_EQ(StateOf(2).Damage, 1);
    EXPECT_EQ(StateOf(1).Damage, 0);
    // An overcome obstacle in slot 0: no left neighbour, slot 1 on the right.
    blast.AfterUse({Tobrin, 2}, CardOf(6), TargetRow::Lower, 0);
    EXPECT_EQ(StateOf(7).Damage, 1);
    // A taken advantage has left its row: the card that closed up into slot 2 is the right one.
    game().MoveCard(1, 2, 1, 4); // stands in for the advantage leaving: 9 is now in slot 2
    blast.AfterUse({Tobrin, 3}, CardOf(8), TargetRow::Lower, 2);
    EXPECT_EQ(StateOf(7).Damage, 2);
    EXPECT_EQ(StateOf(9).Damage, 1);
}

TEST_F(ActionHooksTest, MultipleTargetsAsksForTheRolledNumber) {
    Deal();
    DamageMultipleTargets multiple(1, TargetType::Foe, 2, 1);
    StandardTargetPick picker;
    for (int roll : {-1, 0, 1}) {
        game().LockedActionCardTargetRollSum = roll;
        multiple.SelectTarget(picker, 0, Tobrin, 0, false);
    }
    auto prompts = cues.All<cue::SelectActionCardTargets>();
    ASSERT_EQ(prompts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(prompts[i].MinTargets, 1 + i);
        EXPECT_EQ(prompts[i].MaxTargets, 1 + i);
    }
}

TEST_F(ActionHooksTest, FailedLateDieDiscardsAnotherCardOfTheNamedHand) {
    Deal();
    InfectedVariant infected(Idrelle);
    CharacterOf(Idrelle).Hand = {{Idrelle, 0}};
    infected.FailedRoll(Idrelle, 0); // only the played card
    EXPECT_EQ(CharacterOf(Idrelle).Hand.size(), 1u);
    CharacterOf(Idrelle).Hand = {{Idrelle, 0}, {Idrelle, 1}};
    infected.FailedRoll(Idrelle, 0);
    EXPECT_EQ(CharacterOf(Idrelle).Hand, (std::vector<PlayerCardId>{{Idrelle, 0}}));
    CharacterOf(Idrelle).Hand = {{Idrelle, 0}, {Idrelle, 1}, {Idrelle, 2}};
    infected.FailedRoll(Idrelle, 0);
    EXPECT_EQ(Staged(), (std::vector<std::string>{"PlayerDiscardTypeCard(Any,IdrelleVantosk)"}));

    int before = game().RndIdx;
    int damage = 3;
    infected.LateModifyDamage(Tobrin, 0, 0, damage);
    EXPECT_EQ(game().RndIdx, before + 1); // one draw, whatever the die shows
}

TEST_F(ActionHooksTest, FateOnRollComparesTheValueOfItsRollType) {
    SetAction(Tobrin, AttackCard(4, 1, 0, 2, 0, 3, 1));
    Deal();
    game().LockedActionCardTargetRollSum = 1;
    game().LockedActionCardRangeRollSum = 1;
    GainFateOnDiceRoll(DiceRollType::Targets, 2, 1, 1).AdjustFateBasedOnRoll({Tobrin, 4});
    GainFateOnDiceRoll(DiceRollType::None, 2, 1, 1).AdjustFateBasedOnRoll({Tobrin, 4});
    GainFateOnRangeRoll(3, 4, 4).AdjustFateBasedOnRoll({Tobrin, 4});
    EXPECT_EQ(Staged(),
              (std::vector<std::string>{"AdjustAvailableFate(2,false)", "AdjustAvailableFate(3,false)"}));
}

TEST_F(ActionHooksTest, DrawsAreQueuedAfterTheStagedEffects) {
    Deal();
    DrawCard(Tobrin, 2).AfterUse({Tobrin, 0}, CardOf(0), TargetRow::Upper, 0);
    AddTokenToTalent(CharacterId::UlbrechtHarrowfen).AfterUse({Tobrin, 0}, CardOf(0), TargetRow::Upper, 0);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"DrawCards(TobrinOstrevan,2)"}));
    EXPECT_EQ(Staged(), (std::vector<std::string>{"IncrementTalentCounter"}));
}

// A card of unlimited reach never needs the range talent's extra slots, so it never spends it.
TEST_F(ActionHooksTest, UnlimitedReachNeverSpendsTheRangeTalent) {
    SetAction(Tobrin, AttackCard(4, 1, 0, 2, 0, 0, 0));
    SetAction(Tobrin, AttackCard(5, 1, 0, 2, 0, 2, 0));
    Deal();
    CharacterOf(CharacterId::CaedmarDunmoral).TalentReady = true;
    EXPECT_FALSE(PlayerActionHelper::IsTargetOutsideNormalActionRange(game(), 5, Tobrin, 4));
    EXPECT_TRUE(PlayerActionHelper::IsTargetOutsideNormalActionRange(game(), 3, Tobrin, 5));
}

} // namespace
} // namespace zelk::testing

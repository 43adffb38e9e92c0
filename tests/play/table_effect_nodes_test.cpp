// The nodes that move table cards and change damage: what they offer, what they take and refuse,
// the sweeps over every valid target, and hits shared among foes.
#include "rules/effect_probe.h"

#include "flow/messages.h"
#include "play/after_play_nodes.h"
#include "play/node_registry.h"
#include "play/table_effect_nodes.h"

namespace zelk::testing {
namespace {

using Texts = std::vector<std::string>;

bool Send(Table& t, const IMessage& message) {
    return t.session.PlaySequencer().HandleMessage(message);
}

// The row is looked up too but dropped, so the result alone does not tell an upper slot from a
// lower one.
int SlotOf(Table& t, int cardId) {
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    t.game().FindTargetCard(cardId, row, slot);
    return slot;
}

// Lists the card ids of a row in slot order. Each slot below the row length must hold a state,
// because the pointer is used unchecked.
std::vector<int> Row(Table& t, TargetRow row) {
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(t.game().GetRowLength(row)));
    for (int slot = 0; slot < t.game().GetRowLength(row); ++slot)
        ids.push_back(t.game().GetTargetState(row, slot)->CardId);
    return ids;
}

TEST(MoveCard, EndsAtOnceWithNothingToMoveAndTakesOnlyAMoveInRange) {
    {
        Table t;
        t.Deal({0}, {6, 7});
        t.StartNow(std::make_shared<PlayState::MoveCard>(0, 3, false)); // alone in its row
        EXPECT_FALSE(t.NodeIsCurrent());
        t.StartNow(std::make_shared<PlayState::MoveCard>(9, 3, false)); // not on the table
        EXPECT_FALSE(t.NodeIsCurrent());
    }
    Table t;
    // The default deal puts cards 0 to 5 in the upper row and 6 to 11 in the lower one, so an
    // upper card's id equals its starting slot and a lower card's is its slot plus 6.
    t.Deal();
    t.StartNow(std::make_shared<PlayState::MoveCard>(1, 3, false));
    ASSERT_TRUE(t.NodeIsCurrent());
    ASSERT_EQ(t.cues.All<cue::PromptMoveCard>().size(), 1U);
    // Too far, another card, or into the other row: refused, the prompt stays open.
    Send(t, CardMoved(TargetRow::Upper, 1, 5));
    // One slot is well within the range of 3, so only the wrong card can be the reason for the
    // refusal.
    Send(t, CardMoved(TargetRow::Upper, 2, 3));
    Send(t, CardMoved(TargetRow::Upper, 1, TargetRow::Lower, 1));
    EXPECT_TRUE(t.NodeIsCurrent());
    EXPECT_EQ(Row(t, TargetRow::Upper), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // From slot 1 to slot 4 is exactly the range of 3, while slot 5 above was one too far.
    Send(t, CardMoved(TargetRow::Upper, 1, 4));
    EXPECT_FALSE(t.NodeIsCurrent());
    // The target slot counts with the card already taken out: 0, 2, 3, 4, 5 remain, and card 1
    // goes in at slot 4, before card 5.
    EXPECT_EQ(Row(t, TargetRow::Upper), (std::vector<int>{0, 2, 3, 4, 1, 5}));
    // Four moves were sent, but only the accepted one may show a result.
    auto shown = t.cues.All<cue::ShowMoveTypeCardResult>();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].FromSlot, 1);
    EXPECT_EQ(shown[0].ToSlot, 4);
}

TEST(MoveTypeCard, ASkipChangesNothingAndOnlyTheTypeMoves) {
    Table t;
    t.SetCard(ObstacleCard(2));
    t.Deal();
    auto node = std::make_shared<MoveTypeCard>(TargetType::Obstacle, 3);
    t.StartNow(node);
    ASSERT_EQ(t.cues.All<cue::PromptMoveTypeCard>().size(), 1U);
    EXPECT_EQ(t.cues.All<cue::PromptMoveTypeCard>()[0].Eligible, std::vector<int>{2});
    Send(t, CardMoved(TargetRow::Upper, 1, 0)); // a foe
    EXPECT_TRUE(t.NodeIsCurrent());
    // A move built without arguments is the skip. Unlike the refused foe, it ends the node.
    Send(t, CardMoved());
    EXPECT_FALSE(t.NodeIsCurrent());
    EXPECT_EQ(Row(t, TargetRow::Upper), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(MoveTypeCardToExtremeRange, MovesToTheEndSlotOrEndsWhenAllAreThere) {
    {
        Table t;
        t.SetCard(ObstacleCard(0));
        // Card 6 is slot 0 of the lower row, so both obstacles already stand at the near end of
        // their rows and there is nothing to ask.
        t.SetCard(ObstacleCard(6));
        t.Deal();
        t.StartNow(std::make_shared<MoveTypeCardToExtremeRange>(TargetType::Obstacle, false));
        EXPECT_FALSE(t.NodeIsCurrent());
    }
    for (bool longest : {false, true}) {
        Table t;
        t.SetCard(ObstacleCard(3));
        t.Deal();
        t.StartNow(std::make_shared<MoveTypeCardToExtremeRange>(TargetType::Obstacle, longest));
        // A single movable obstacle is still offered as a pick, not moved unasked, because the
        // player may decline.
        ASSERT_EQ(t.cues.All<cue::PromptPickTargetCard>().size(), 1U);
        EXPECT_EQ(t.cues.All<cue::PromptPickTargetCard>()[0].PromptKey, "Play-Prompt-Move-Obstacle");
        Send(t, TargetSelected(4)); // not an obstacle
        EXPECT_TRUE(t.NodeIsCurrent());
        Send(t, TargetSelected(3));
        EXPECT_FALSE(t.NodeIsCurrent());
        // The obstacle starts at slot 3 and goes to the last slot, 5, or the first, 0, whichever
        // end the node was made for.
        EXPECT_EQ(SlotOf(t, 3), longest ? 5 : 0);
    }
    Table t;
    t.SetCard(ObstacleCard(3));
    t.Deal();
    t.StartNow(std::make_shared<MoveTypeCardToExtremeRange>(TargetType::Obstacle, false));
    Send(t, TargetSelected(-1)); // done without a pick
    EXPECT_FALSE(t.NodeIsCurrent());
    EXPECT_EQ(SlotOf(t, 3), 3);
}

TEST(PlaySwapCardsInColumn, OnlyColumnsBothRowsFillWithoutAGap) {
    Table t;
    t.Deal();
    t.StateOf(8).Inactive = true; // lower row, slot 2
    // The range is a count of columns: 0 and 1 are usable, and the inactive card in column 2 ends
    // the run although the columns behind it are filled.
    EXPECT_EQ(PlaySwapCardsInColumn::MaxRange(), 2);
    t.StartNow(std::make_shared<PlaySwapCardsInColumn>());
    ASSERT_EQ(t.cues.All<cue::SelectActionTargetInRange>().size(), 1U);
    EXPECT_EQ(t.cues.All<cue::SelectActionTargetInRange>()[0].MaxRange, 2);
    Send(t, TargetSelected(2)); // column 2: refused, and the pick is offered again
    EXPECT_TRUE(t.NodeIsCurrent());
    EXPECT_EQ(t.cues.All<cue::SelectActionTargetInRange>().size(), 2U);
    // Naming the card of either row picks the whole column: card 7 stands under card 1, and the
    // two trade places.
    Send(t, TargetSelected(7)); // lower row, column 1
    EXPECT_FALSE(t.NodeIsCurrent());
    EXPECT_EQ(t.game().GetTargetState(TargetRow::Upper, 1)->CardId, 7);
    EXPECT_EQ(t.game().GetTargetState(TargetRow::Lower, 1)->CardId, 1);
}

TEST(PlayTheWays, MovesStayInTheRowOfTheFirstUntilDone) {
    Table t;
    t.Deal();
    auto node = std::make_shared<PlayTheWays>(CharacterId::TobrinOstrevan);
    t.StartNow(node);
    Send(t, CardMoved(TargetRow::Upper, 0, 2));
    EXPECT_EQ(Row(t, TargetRow::Upper), (std::vector<int>{1, 2, 0, 3, 4, 5}));
    auto prompts = t.cues.All<cue::PromptMoveTargetCardWithinRow>();
    // The accepted move brings up a second prompt. The first leaves the row open, and the second
    // is locked to the row just used.
    ASSERT_EQ(prompts.size(), 2U);
    EXPECT_EQ(prompts[0].Row, TargetRow::Undefined);
    EXPECT_EQ(prompts[1].Row, TargetRow::Upper);
    Send(t, CardMoved(TargetRow::Lower, 0, 1)); // the other row: refused
    EXPECT_EQ(Row(t, TargetRow::Lower), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    // The saved text holds the locked row as a number, with Upper written as 0, so renumbering the
    // enum would change what is saved.
    EXPECT_EQ(NodeRegistry::Find(*node)->Write(*node),
              R"({"_characterId":0,"_hasMovedCards":true,"_lockedTargetRow":0})");

    // Resumed after a load, the prompt is locked to the row moved in.
    t.cues.Cues.clear();
    node->ActivateAndRestart();
    ASSERT_EQ(t.cues.All<cue::PromptMoveTargetCardWithinRow>().size(), 1U);
    EXPECT_EQ(t.cues.All<cue::PromptMoveTargetCardWithinRow>()[0].Row, TargetRow::Upper);
    Send(t, CardMoved());
    EXPECT_FALSE(t.NodeIsCurrent());
}

TEST(ChangeTypeDamageAfterVictory, OneChosenTargetOrASweepThatMissesNone) {
    {
        // Healing with no damaged foe: nothing to do.
        Table t;
        t.Deal();
        t.StartNow(std::make_shared<PlayState::ChangeTypeDamageAfterVictory>(TargetType::Foe, -1, false));
        EXPECT_FALSE(t.NodeIsCurrent());
    }
    {
        // Healing every damaged foe, never below 0.
        Table t;
        t.Deal();
        t.StateOf(2).Damage = 1;
        t.StateOf(9).Damage = 3;
        t.StartNow(std::make_shared<PlayState::ChangeTypeDamageAfterVictory>(TargetType::Foe, -2, true));
        // The sweep covers both rows: card 2 goes from 1 to 0 instead of -1, and card 9 in the
        // lower row from 3 to 1.
        EXPECT_EQ(t.StateOf(2).Damage, 0);
        EXPECT_EQ(t.StateOf(9).Damage, 1);
    }
    {
        // A foe defeated by the sweep closes its row up; the card that moves into its slot still
        // takes the damage.
        Table t;
        t.Deal();
        // With 3 damage, the one extra point defeats card 0. Card 1 then slides into slot 0, where
        // a sweep that simply stepped on to the next slot would miss it.
        t.StateOf(0).Damage = 3;
        t.StartNow(std::make_shared<PlayState::ChangeTypeDamageAfterVictory>(TargetType::Foe, 1, true));
        EXPECT_EQ(t.game().FindTargetState(0), nullptr);
        // Exactly 1 on every remaining card shows that none was skipped and none was hit twice.
        for (int id = 1; id < 12; ++id)
            EXPECT_EQ(t.StateOf(id).Damage, 1) << id;
    }
    Table t;
    t.SetCard(CaseCard(4, 5));
    t.Deal();
    t.StartNow(std::make_shared<PlayState::ChangeTypeDamageAfterVictory>(TargetType::Case, 2, false));
    auto prompts = t.cues.All<cue::PromptPickTargetForDamage>();
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_EQ(prompts[0].Eligible, std::vector<int>{4});
    // The refused pick must leave the node open, or the valid pick of card 4 below would have no
    // effect.
    Send(t, TargetSelected(3)); // a foe
    EXPECT_EQ(t.StateOf(3).Damage, 0);
    Send(t, TargetSelected(4));
    EXPECT_FALSE(t.NodeIsCurrent());
    EXPECT_EQ(t.StateOf(4).Damage, 2);
}

TEST(MultiplyTypeDamageAfterVictory, DoublesTheChosenDamageAndOffersNoUndamagedTarget) {
    Table t;
    t.SetCard(FoeCard(3, 10));
    t.Deal();
    t.StateOf(3).Damage = 2;
    t.StartNow(std::make_shared<MultiplyTypeDamageAfterVictory>(TargetType::CaseOrFoe, 2, false));
    auto prompts = t.cues.All<cue::PromptPickTargetForDamageMultiplier>();
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_EQ(prompts[0].Eligible, std::vector<int>{3});
    Send(t, TargetSelected(5)); // without damage
    EXPECT_TRUE(t.NodeIsCurrent());
    Send(t, TargetSelected(3));
    EXPECT_EQ(t.StateOf(3).Damage, 4);
    EXPECT_FALSE(t.NodeIsCurrent());

    // With no damage on any foe there is nothing to multiply, so the node ends without a pick.
    Table none;
    none.Deal();
    none.StartNow(std::make_shared<MultiplyTypeDamageAfterVictory>(TargetType::Foe, 2, false));
    EXPECT_FALSE(none.NodeIsCurrent());
}

// The hits of a taken card shared among foes: the prompt offers the foes and the hits; a spread that
// names another card, a foe twice or more hits than there are is refused and the prompt stays open.
TEST(DistributeHits, TakesASpreadOfTheHitsAmongTheFoesOffered) {
    Table t;
    t.SetCard(CaseCard(4, 5));
    t.SetCard(FoeCard(0, 10));
    t.SetCard(FoeCard(7, 10));
    t.Deal();
    t.StartNow(std::make_shared<DistributeHits>(TargetType::Foe, 3));
    auto prompts = t.cues.All<cue::DistributeHitsToMultipleTargets>();
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_EQ(prompts[0].Damage, 3);
    // Card 4 is a case and must not be offered to a node limited to foes. Card 7 shows that the
    // lower row is offered as well.
    EXPECT_EQ(std::count(prompts[0].Eligible.begin(), prompts[0].Eligible.end(), 4), 0);
    EXPECT_EQ(std::count(prompts[0].Eligible.begin(), prompts[0].Eligible.end(), 7), 1);
    using Spread = std::vector<TargetAndDamage>;
    // In order: a card that is not a foe, a foe named twice, 2 + 2 = 4 hits out of 3, and a
    // negative share. The last one adds up to only 2, so a check of the total alone would let it
    // through.
    for (const Spread& refused :
         {Spread{{4, 1}}, Spread{{0, 1}, {0, 1}}, Spread{{0, 2}, {7, 2}}, Spread{{0, -1}, {7, 3}}}) {
        Send(t, TargetsSelected(refused));
        EXPECT_TRUE(t.NodeIsCurrent());
    }
    // A refused spread must be dropped whole. If shares were applied while being checked, the
    // first hit on card 0 would show up here.
    EXPECT_EQ(t.StateOf(0).Damage + t.StateOf(4).Damage + t.StateOf(7).Damage, 0);
    Send(t, TargetsSelected(Spread{{0, 2}, {7, 1}}));
    EXPECT_FALSE(t.NodeIsCurrent());
    EXPECT_EQ(t.StateOf(0).Damage, 2);
    EXPECT_EQ(t.StateOf(7).Damage, 1);
}

TEST(TableEffects, OtherDevicesWaitAndTakeTheActiveSeatsMoveOnly) {
    Table t;
    t.Deal();
    t.game().GameType = GameType::Lan;
    // The local seat is 1 while seat 0 is to move, so this device gets a waiting message instead
    // of the prompt.
    t.session.CurrentLocalPlayerIdx = 1;
    auto node = std::make_shared<PlayState::MoveCard>(1, 3, false);
    t.StartNow(node);
    EXPECT_TRUE(t.cues.All<cue::PromptMoveCard>().empty());
    ASSERT_EQ(t.cues.All<cue::WaitWithMessage>().size(), 1U);
    EXPECT_EQ(t.cues.All<cue::WaitWithMessage>()[0].Key, "Play-Wait-Move-Card");
    // The move itself is valid, one slot within a range of 3, so only the sender's seat can cause
    // the refusal.
    CardMoved foreign(TargetRow::Upper, 1, 0);
    foreign.SetPlayerIdx(1);
    Send(t, foreign);
    EXPECT_TRUE(t.NodeIsCurrent());
    CardMoved active(TargetRow::Upper, 1, 0);
    active.SetPlayerIdx(0);
    // The same move from the active seat is carried out on the waiting device too, which keeps its
    // table in step.
    Send(t, active);
    EXPECT_FALSE(t.NodeIsCurrent());
    EXPECT_EQ(SlotOf(t, 1), 0);
}

} // namespace
} // namespace zelk::testing

/*
 * Carries out the effects of single book cards through hooks for set-up, turn start, attack,
 * action and removal. Some hooks change the table or a hand at once through `PlayerActionHelper`,
 * while others stage a play node, for instance when a choice is needed. The set-up hooks first
 * find their own card by the type of its special. The winter card needs two hooks in order:
 * `BeforeRemove` notes a row, and `OnRemove` uses that note up.
 */
#include "rules/abilities/table_reactions.h"

#include "base/log.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "play/play_sequencer.h"
#include "play/table_effect_nodes.h"
#include "play/target_removal_nodes.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/abilities/hook_support.h"
#include "rules/player_action_helper.h"
#include "rules/rule_content.h"

namespace zelk {

using namespace hooks;

void LostMemories::OnSetupGame() const {
    const TargetState* where = nullptr;
    if (!Game().FindTargetWithSpecial<LostMemories>(&where) || !where)
        return;
    const TargetCard* card = nullptr;
    TargetState* state = nullptr;
    if (OnTable(where->CardId, card, state))
        PlayerActionHelper::DamageTarget(*card, *state, 2);
}

void LostMemories::OnRemove() const {
    Stage(std::make_shared<RemoveTypeAtExtremeRange>(TargetType::Obstacle, true));
}

void SoulTrain::OnSetupGame() const {
    GameState& game = Game();
    const TargetState* where = nullptr;
    if (!game.FindTargetWithSpecial<SoulTrain>(&where) || !where)
        return;
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    game.FindTargetCard(where->CardId, row, slot);
    // The far end of its row: slot 5 in a full row.
    int last = game.GetRowLength(row) - 1;
    // A train at slot 2 of a full row goes to slot 5; one already at the end stays where it is.
    if (slot < last)
        PlayerActionHelper::MoveCard(row, slot, row, last);
}

// One call moves the train one step, say from slot 3 to slot 2. The step onto slot 0 only moves
// it: the defeat below is reached when a turn start already finds the train there.
void SoulTrain::OnTurnStart(CharacterId) const {
    GameState& game = Game();
    if (!game.IsCharacterActive(CharacterId::TobrinOstrevan, true))
        return;
    for (int slot = 5; slot >= 0; --slot)
        for (TargetRow row : {TargetRow::Upper, TargetRow::Lower}) {
            const TargetState* state = game.GetTargetState(row, slot);
            if (!state || !dynamic_cast<const SoulTrain*>(game.CardOf(*state).Special.get()))
                continue;
            if (slot > 0) {
                PlayerActionHelper::MoveCard(row, slot, row, slot - 1);
                // Ends the scan as well: it runs towards slot 0, so it would otherwise meet the
                // moved card again and carry it on to the front in one turn.
                return;
            }
            ShowView(cue::ShowDetailCard{.Card = *state, .Front = true});
            // The game is lost: the turn queued behind this turn start must not begin.
            game.InProgress = false;
            PlaySequencer::Instance()->CurrentQueue().clear();
            // Staged after the clear, so that the clear cannot drop it.
            Stage(Effects().EndGameDefeat());
            return;
        }
}

void VitranoAndPimseyKidnapped::OnAttack(ActionType, int damage) const {
    if (damage > 0)
        Stage(std::make_shared<PlayState::ChangeTypeDamageAfterVictory>(TargetType::Foe, 1, false));
}

void Skarrowen::OnAttack(ActionType, int) const {
    std::vector<PlayerCardId> hand = HandOf(Actor());
    // A single card leaves no choice and goes at once; an empty hand gives nothing up.
    if (hand.size() == 1)
        PlayerActionHelper::DiscardCard(hand.front().DeckId, hand.front().CardId);
    else if (hand.size() > 1)
        Stage(Effects().DiscardTypeCard(ActionType::Any));
}

void BargainWithVaelith::ActedUponBy(const ActionCard& actionCard) const {
    int cost = Game().LockedActionCardTotalFateCost;
    // A locked cost of 3 returns 6 fate.
    if (actionCard.Type == ActionType::TakeAdvantage && cost != 0)
        GainFate(2 * cost);
}

void WintersWrath::BeforeRemove(const TargetState&, TargetRow row, int) const {
    _rowToFlip = row == TargetRow::Upper ? TargetRow::Lower : TargetRow::Upper;
    _noted.Note();
}

void WintersWrath::OnRemove() const {
    // Reading the row also resets it, so one note cannot serve two removals.
    TargetRow row = std::exchange(_rowToFlip, TargetRow::Undefined);
    if (!_noted.Take() || row == TargetRow::Undefined) {
        // Its removal was not noted: which row it left is unknown, so nothing is turned.
        Log::Warning("The winter card left the table without noting its row");
        return;
    }
    GameState& game = Game();
    game.EnableRow(row == TargetRow::Upper ? 0 : 1);
    for (int slot = 0; slot < 6; ++slot)
        if (const TargetState* state = game.GetTargetState(row, slot))
            ShowView(cue::FlipTargetCard{.CardId = state->CardId, .ToFront = true});
}

} // namespace zelk

/*
 * Keeps the id of a card that is about to leave the table: `BeforeRemove` is handed the card's
 * state and stores the id in the ability object, so it can still be read after the call. A later
 * call overwrites it.
 */
#include "rules/abilities/die_roll_abilities.h"
#include "rules/abilities/removal_abilities.h"
#include "rules/abilities/table_reactions.h"

namespace zelk {

void TargetSpecialWithDieRoll::BeforeRemove(const TargetState& targetState, TargetRow, int) const {
    CardId = targetState.CardId;
}

// The base version ignores both the dice and their total.
void TargetSpecialWithDieRoll::Finish(const std::vector<int>&, int) const {}

void EatAtBrewicks::BeforeRemove(const TargetState& targetState, TargetRow, int) const {
    _cardId = targetState.CardId;
}

void Reinforcements::BeforeRemove(const TargetState& targetState, TargetRow, int) const {
    _cardId = targetState.CardId;
}

void ShakeDownUlbrecht::BeforeRemove(const TargetState& targetState, TargetRow, int) const {
    _cardId = targetState.CardId;
}

void WintersWrath::BeforeRemove(const TargetState&, TargetRow row, int) const {
    _rowToFlip = row == TargetRow::Upper ? TargetRow::Lower : TargetRow::Upper;
}

} // namespace zelk

// Whether a play, an effect, a take or a heal may touch a table entry, and showdown rollability.
#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"

#include <algorithm>

namespace zelk {

namespace {

bool LocksOtherRow(const TargetSpecial& special) {
    return special.LocksOtherRow();
}

bool BlocksAction(const BlockActionType& block, CharacterId characterId, ActionType type) {
    if (!ActionMatches(block.CardType, type))
        return false;
    return !(block.ExceptTobrin && GameState::IsCharacterOrVariant(characterId, CharacterId::TobrinOstrevan));
}

bool ClosedByTypeCard(const GameState& game, const TargetSpecial* special) {
    auto* closed = SpecialCast<BlockedByAllTypeCard>(special);
    return closed && game.NumberOfCardsOfType(closed->TargetCardType, false) >= 1;
}

bool WaitsForACase(const GameState& game, const TargetSpecial* special) {
    return special && special->NeedsSolvedCase() && game.CasesSolved.empty();
}

} // namespace

bool GameState::CanAffectTarget(const TargetState& target) const {
    thread_local const SpecialFilter locksOtherRow(&LocksOtherRow);
    const TargetState* lock = FindFaceUp(locksOtherRow);
    if (!lock)
        return true;
    TargetRow lockRow;
    TargetRow targetRow;
    int slot;
    Locate(*lock, lockRow, slot);
    Locate(target, targetRow, slot);
    return lockRow == targetRow;
}

bool GameState::IsRangeBlocked(const TargetState& targetState) const {
    TargetRow row;
    int slot;
    Locate(targetState, row, slot);
    const std::vector<TargetState>& entries = GetRow(row);
    for (int s = 0; s < slot; ++s)
        if (SpecialCast<RangeBlocker>(SpecialOf(entries[s])))
            return true;
    return false;
}

bool GameState::IsProtectedBy(const std::vector<int>& protectors) const {
    return !protectors.empty() && !GetProtectorStates(protectors).empty();
}

bool GameState::CanTargetBeActedOnBy(const TargetState& targetState, CharacterId characterId,
                                     const ActionCard& action, int currentDamage) const {
    // The card's own type test comes first: it turns most cards away before the finders below run,
    // which every rating of the table asks of twelve slots and every hand card.
    const TargetCard& card = CardOf(targetState);
    if (!card.ActionTypeMatches(action))
        return false;
    if (!CanAffectTarget(targetState))
        return false;
    bool reachBlocked = action.Type == ActionType::Attack || action.Type == ActionType::Investigate;
    if (reachBlocked && IsRangeBlocked(targetState))
        return false;
    if (auto* block = FindObstacle<BlockActionType>();
        block && BlocksAction(*block, characterId, action.Type))
        return false;
    const TargetSpecial* own = card.Special.get();
    if (auto* block = SpecialCast<BlockActionType>(own);
        block && BlocksAction(*block, characterId, action.Type))
        return false;
    int turns = static_cast<int>(TurnOrder.size());
    for (const Carrier<GateOfFireAndIce>& gate : FindTargetsWithSpecial<GateOfFireAndIce>()) {
        if (!ActionMatches(gate.Special->CardType, action.Type))
            continue;
        int g = GetTurnIdxForCharacterId(CharacterId::TobrinOstrevan) + gate.Special->TurnsFromTobrin;
        if (g >= turns)
            g -= turns;
        if (g < 0)
            g += turns;
        if (g == GetTurnIdxForCharacterId(characterId))
            return false;
    }
    if (auto* limiter = FindObstacle<ActionRangeLimiter>();
        limiter && ActionMatches(limiter->ActionType, action.Type)) {
        int reach = action.Range < 1 ? limiter->Range : std::min(action.Range, limiter->Range);
        TargetRow row;
        int slot;
        Locate(targetState, row, slot);
        if (slot >= reach)
            return false;
    }
    if (WaitsForACase(*this, own))
        return false;
    if (IsProtectedBy(card.ProtectedBy))
        return false;
    if (ClosedByTypeCard(*this, own))
        return false;
    return card.CanBeActedOnBy(*this, characterId, action, currentDamage, LockedActionCardId == action.Id);
}

bool TargetCard::CanBeActedOnBy(const GameState& game, CharacterId, const ActionCard& action,
                                int currentDamage, bool damageLocked) const {
    if (!ActionTypeMatches(action))
        return false;
    int amount = action.CurrentDamage(game);
    if (action.RequiresDiceRolls())
        amount += damageLocked ? game.LockedActionCardDamageRollSum : action.DamageDice;
    const TargetState* modifier = nullptr;
    amount = game.ModifyAnyDamage(action.Type, amount, modifier);
    bool protagonist = game.IsCharacterActive(CharacterId::TobrinOstrevan, true);
    const TargetSpecial* own = Special.get();
    if (auto* bonus = SpecialCast<ModifyTobrinActionValue>(own); bonus && protagonist)
        amount += std::max(0, bonus->ValueAdjustment);
    if (dynamic_cast<const NoVictory*>(action.Special.get()) && Value - currentDamage - amount < 1)
        return false;
    if (auto* only = SpecialCast<OnlyAffectedByAction>(own); only && only->CardType != action.Type)
        return false;
    if (!own)
        return true;
    if (protagonist && SpecialCast<ImmuneToTobrin>(own))
        return false;
    auto* threshold = SpecialCast<MinThreshold>(own);
    if (!threshold || threshold->Action != action.Type ||
        (action.Special && action.Special->DividesHitsAmongTargets()))
        return true;
    return amount >= threshold->MinimumValue;
}

bool GameState::CanTargetBeDamagedByEffect(const TargetState& targetState, CharacterId characterId,
                                           int currentDamage, int damageToApply) const {
    if (!CanAffectTarget(targetState) || IsRangeBlocked(targetState))
        return false;
    const TargetCard& card = CardOf(targetState);
    if (!card.CanBeDamagedByEffect(*this, characterId, currentDamage, damageToApply))
        return false;
    if (IsProtectedBy(card.ProtectedBy) || ClosedByTypeCard(*this, card.Special.get()))
        return false;
    if (auto* cap = SpecialCast<MaxHitsBeforeShowdown>(card.Special.get());
        cap && !InShowdown && targetState.Damage >= cap->MaxHits)
        return false;
    return true;
}

bool TargetCard::CanBeDamagedByEffect(const GameState& game, CharacterId, int, int damageToApply) const {
    const TargetSpecial* own = Special.get();
    if (!own)
        return true;
    if (SpecialCast<OnlyAffectedByAction>(own))
        return false;
    if (SpecialCast<ImmuneToTobrin>(own) && game.IsCharacterActive(CharacterId::TobrinOstrevan, true))
        return false;
    if (auto* threshold = SpecialCast<MinThreshold>(own))
        return damageToApply >= threshold->MinimumValue;
    return true;
}

bool GameState::CanTargetBeTakenBy(const TargetState& targetState, CharacterId characterId) const {
    if (!CanAffectTarget(targetState))
        return false;
    const TargetCard& card = CardOf(targetState);
    if (IsProtectedBy(card.ProtectedBy) || WaitsForACase(*this, card.Special.get()) ||
        ClosedByTypeCard(*this, card.Special.get()))
        return false;
    return card.CanBeTakenBy(characterId);
}

bool GameState::CanTargetBeHealedByEffect(const TargetState& targetState, int currentDamage) const {
    return CanAffectTarget(targetState) && CardOf(targetState).CanBeHealedByEffect(currentDamage);
}

RollableStatus Showdown::DetermineRollableStatus(const GameState& game,
                                                 const TargetState& targetState) const {
    const TargetCard& card = game.CardOf(targetState);
    const std::vector<ShowdownOption>& options = card.Type == TargetType::Case ? CaseOptions : FoeOptions;
    int best = CalcMaxDamage(options, game.AvailableFate);
    for (const auto& blocker : game.FindTargetsWithSpecial<BlockShowdownRolls>())
        if (blocker.Special->CardType == card.Type)
            return RollableStatus::Blocked;
    if (targetState.RolledShowdown)
        return RollableStatus::Failed;
    if (best == 0)
        return RollableStatus::NoRolls;
    if (targetState.Damage == 0)
        return RollableStatus::NoHits;
    if (best < card.Value - targetState.Damage)
        return RollableStatus::Impossible;
    if (!game.CanTargetBeDamagedByEffect(targetState, CharacterId::Undefined, targetState.Damage, best))
        return RollableStatus::Blocked;
    return RollableStatus::Rollable;
}

} // namespace zelk

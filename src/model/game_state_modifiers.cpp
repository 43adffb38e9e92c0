// The rule modifiers: how the face-up markers change dice, fate costs, damage and talents.
#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"

#include <algorithm>

namespace zelk {

namespace {

// Answers what the table's marker cards do to an action, without changing the game: the methods
// are const and hand results back through return values and out parameters. The three dice calls
// share one routine, ApplyDiceMarkers, and differ in the predicate and untyped filter they pass;
// this struct carries two values through that one pointer. Target damage runs in two stages:
// ModifyAnyDamage applies the table's marker, then ModifyTargetDamage applies what the target card
// itself says, and the totals are floored at zero at the end. FindAllActionModifiers repeats the
// tests in one pass to list the markers that bear on a card.
struct ActionRollFilter {
    ActionType Action;
    DiceRollType Roll;
};

// All is a wildcard on the marker's side only: a marker for one roll type does not match when the
// argument is All.
bool RollTypeMatches(const ReplaceDice& marker, DiceRollType type) {
    return marker.DiceRollType == DiceRollType::All || marker.DiceRollType == type;
}

// The filter must point to a DiceRollType, because the cast is unchecked. Each predicate has to be
// paired with the filter type its caller passes.
bool PassesRoll(const ReplaceDice& marker, const void* filter) {
    return RollTypeMatches(marker, *static_cast<const DiceRollType*>(filter));
}

bool PassesActionRoll(const ReplaceDice& marker, const void* filter) {
    const auto& wanted = *static_cast<const ActionRollFilter*>(filter);
    return RollTypeMatches(marker, wanted.Roll) && ActionMatches(marker.ActionType, wanted.Action);
}

// A discard roll counts as a Fate roll, so markers for Fate or All apply, except those that are
// CostOnly. The filter is unused, which is why the caller may pass nullptr.
bool PassesDiscardRoll(const ReplaceDice& marker, const void*) {
    return RollTypeMatches(marker, DiceRollType::Fate) && !marker.CostOnly;
}

} // namespace

// Markers are applied one after another to the same result, so a later marker sees dice already
// replaced by an earlier one. With roll {1, 1, 6}, a marker turning one 1 into 2 gives {2, 1, 6};
// a following unlimited marker turning 2 into 3 then gives {3, 1, 6}. If several markers change
// dice, modifierState ends on the last of them; if none does, it is null and result equals roll.
bool GameState::ApplyDiceMarkers(const std::vector<int>& roll, std::vector<int>& result,
                                 const TargetState*& modifierState,
                                 bool (*passes)(const ReplaceDice&, const void*), const void* filter) const {
    modifierState = nullptr;
    result = roll;
    bool changed = false;
    for (const Carrier<ReplaceDice>& carrier : FindTargetsWithSpecial<ReplaceDice>()) {
        const ReplaceDice& marker = *carrier.Special;
        if (!passes(marker, filter))
            continue;
        int count = 0;
        for (int& die : result) {
            if (die == ToInt(marker.OriginalDie)) {
                die = ToInt(marker.ReplacementDie);
                modifierState = carrier.State;
                ++count;
                changed = true;
            }
            // -1 means no limit. The count starts again for each marker, so one marker's limit
            // does not use up another's.
            if (marker.NumberOfDice != -1 && count >= marker.NumberOfDice)
                break;
        }
    }
    return changed;
}

bool GameState::ModifyDiceRoll(DiceRollType type, const std::vector<int>& roll, std::vector<int>& result,
                               const TargetState*& modifierState) const {
    return ApplyDiceMarkers(roll, result, modifierState, &PassesRoll, &type);
}

bool GameState::ModifyActionDiceRoll(ActionType actionType, DiceRollType type, const std::vector<int>& roll,
                                     std::vector<int>& result, const TargetState*& modifierState) const {
    // The filter lives on this stack frame, which is enough because ApplyDiceMarkers uses the
    // pointer only during the call.
    ActionRollFilter filter{actionType, type};
    return ApplyDiceMarkers(roll, result, modifierState, &PassesActionRoll, &filter);
}

bool GameState::ModifyDiscardDiceRoll(const std::vector<int>& roll, std::vector<int>& result,
                                      const TargetState*& modifierState) const {
    return ApplyDiceMarkers(roll, result, modifierState, &PassesDiscardRoll, nullptr);
}

// A marker with an Undefined character applies to everyone, even when no game is in progress. For
// a named character, InProgress is tested first so that the active character is asked for only
// during a game.
bool GameState::CharacterTestOfCost(const zelk::ModifyActionCost& marker) const {
    if (marker.AffectedCharacter == CharacterId::Undefined)
        return true;
    return InProgress && IsCharacterOrVariant(marker.AffectedCharacter, ActiveCharacterId());
}

// result is written on each path, so callers may ignore the return value. Only the one marker
// returned by the lookup is weighed. With cost 3 and FateAdjustment -1 the result is 2; the sum is
// not clamped here.
bool GameState::ModifyActionCost(ActionType type, int cost, int& result, const TargetState*& modifier) const {
    result = cost;
    const zelk::ModifyActionCost* marker = FindTargetWithSpecial<zelk::ModifyActionCost>(&modifier);
    if (!marker)
        return false;
    if (!CharacterTestOfCost(*marker) || !ActionMatches(marker->ActionType, type)) {
        // The lookup has already stored the marker it found, so it must be cleared here or the
        // caller would be told of a marker that had no effect.
        modifier = nullptr;
        return false;
    }
    result = cost + marker->FateAdjustment;
    return true;
}

void GameState::ComputeActionCostRange(const ActionCard& actionCard, int& minCost, int& maxCost) const {
    // One marker changes both ends alike, so the table is searched once.
    const TargetState* modifier = nullptr;
    int lowest = actionCard.FPs - actionCard.FPDice;
    ModifyActionCost(actionCard.Type, lowest, minCost, modifier);
    // The marker's adjustment is recovered as minCost - lowest and is 0 when none applied. With
    // FPs 4, FPDice 1 and an adjustment of 2, lowest is 3, minCost is 5 and maxCost is 4 + 1 + 2 =
    // 7.
    maxCost = actionCard.FPs + actionCard.FPDice + (minCost - lowest);
}

// The lookup writes to a local so that modifierState names a marker only when its type equals the
// action's. The sum may be negative; callers clamp it after adding their own terms.
int GameState::ModifyAnyDamage(ActionType type, int baseDamage, const TargetState*& modifierState) const {
    const TargetState* carrier = nullptr;
    const ModifyActionValue* marker = FindTargetWithSpecial<ModifyActionValue>(&carrier);
    if (marker && marker->ActionType == type) {
        modifierState = carrier;
        return baseDamage + marker->ValueAdjustment;
    }
    modifierState = nullptr;
    return baseDamage;
}

// The bonus is added before the cap, so it counts towards MaxHits. With MaxHits 4, 3 hits held and
// 3 more coming, 3 + 3 exceeds 4 and only 4 - 3 = 1 is let through. Once the showdown has begun
// the cap no longer applies.
int GameState::ModifyTargetDamage(CharacterId, const ActionCard&, const TargetCard& targetCard,
                                  int baseDamage) const {
    int damage = baseDamage;
    const TargetSpecial* special = targetCard.Special.get();
    if (auto* bonus = SpecialCast<ModifyTobrinActionValue>(special);
        bonus && IsCharacterActive(CharacterId::TobrinOstrevan, true))
        damage += bonus->ValueAdjustment;
    if (auto* cap = SpecialCast<MaxHitsBeforeShowdown>(special); cap && !InShowdown) {
        const TargetState* state = FindTargetState(targetCard.Id);
        // A card that is not on the table counts as holding no hits.
        int held = state ? state->Damage : 0;
        if (damage + held > cap->MaxHits)
            damage = std::max(0, cap->MaxHits - held);
    }
    return std::max(damage, 0);
}

int GameState::GetActionTargetDamage(CharacterId characterId, const ActionCard& actionCard,
                                     const TargetCard& targetCard, const TargetState*& obstacle) const {
    // The base is passed on unclamped, so a negative marker can still be offset by the target's
    // own bonus: -1 with a bonus of 2 ends as 1, not 2.
    int base = ModifyAnyDamage(actionCard.Type, actionCard.CurrentDamage(*this), obstacle) +
               LockedActionCardDamageRollSum;
    return std::max(0, ModifyTargetDamage(characterId, actionCard, targetCard, base));
}

int GameState::GetActionRowDamage(const ActionCard& actionCard, const TargetState*& obstacle) const {
    zelk::RowDamage row =
        actionCard.Special ? actionCard.Special->RowDamage().value_or(zelk::RowDamage{}) : zelk::RowDamage{};
    return std::max(0, ModifyAnyDamage(actionCard.Type, row.Amount, obstacle));
}

int GameState::GetActionRowTargetDamage(CharacterId characterId, const ActionCard& actionCard,
                                        const TargetCard& targetCard, int targetNumber,
                                        const TargetState*& obstacle) const {
    zelk::RowDamage row =
        actionCard.Special ? actionCard.Special->RowDamage().value_or(zelk::RowDamage{}) : zelk::RowDamage{};
    // Damage fades along the row and stops at zero. With Amount 5 and Adjustment 2, target numbers
    // 0, 1, 2 and 3 give 5, 3, 1 and 0. The table's marker is added after this, so a target faded
    // to 0 still receives the marker's adjustment.
    int amount = row.Amount - std::min(row.Amount, targetNumber * row.Adjustment);
    int damage = ModifyTargetDamage(characterId, actionCard, targetCard,
                                    ModifyAnyDamage(actionCard.Type, amount, obstacle));
    return std::max(0, damage);
}

// The list is cleared first, so nothing from an earlier call survives. The variable found is
// shared by the lookups and is pushed only after the lookup just before it has succeeded.
void GameState::FindAllActionModifiers(const ActionCard& actionCard,
                                       std::vector<const TargetState*>& modifiers) const {
    modifiers.clear();
    ActionType type = actionCard.Type;
    // Reach is the furthest the card could get, counting each range die as one slot.
    int reach = actionCard.Range + actionCard.RangeDice;
    const TargetState* found = nullptr;

    if (auto* cost = FindTargetWithSpecial<zelk::ModifyActionCost>(&found);
        cost && CharacterTestOfCost(*cost) && ActionMatches(cost->ActionType, type))
        modifiers.push_back(found);
    if (FindTargetWithSpecial<Card::RangeBlocker>(&found) &&
        (type == ActionType::Attack || type == ActionType::Investigate)) {
        TargetRow row;
        int slot;
        Locate(*found, row, slot);
        // Only a blocker within reach matters. With Range 1 and RangeDice 1, reach is 2, so a
        // blocker in slot 1 is listed and one in slot 2 is not.
        if (slot < reach)
            modifiers.push_back(found);
    }
    if (auto* value = FindTargetWithSpecial<ModifyActionValue>(&found); value && value->ActionType == type)
        modifiers.push_back(found);
    if (actionCard.RequiresDiceRolls()) {
        for (const Carrier<ReplaceDice>& carrier : FindTargetsWithSpecial<ReplaceDice>())
            if (RollTypeMatches(*carrier.Special, actionCard.DiceRollType()) &&
                ActionMatches(carrier.Special->ActionType, type))
                modifiers.push_back(carrier.State);
    }
    // A limiter is listed only if it really shortens the reach; one equal to or above it changes
    // nothing.
    if (auto* limiter = FindTargetWithSpecial<ActionRangeLimiter>(&found);
        limiter && limiter->Range < reach && ActionMatches(limiter->ActionType, type))
        modifiers.push_back(found);
    if (auto* range = FindTargetWithSpecial<ModifyRange>(&found);
        range && ActionMatches(range->ActionType, type) && actionCard.Range >= range->MinRange)
        modifiers.push_back(found);
    // Discard and talent markers are listed only while no action card is locked, and without
    // regard to the card's type.
    if (LockedActionCardId == -1) {
        if (FindTargetWithSpecial<ModifyDiscardForFate>(&found))
            modifiers.push_back(found);
        if (FindTargetWithSpecial<RollToUseTalent>(&found))
            modifiers.push_back(found);
        if (FindTargetWithSpecial<NoDiscard>(&found))
            modifiers.push_back(found);
        // Exactly one of the two lookups runs, so found holds the marker for the active character
        // when the result is true.
        bool talentBlocked = IsCharacterActive(CharacterId::TobrinOstrevan, true)
                                 ? FindTargetWithSpecial<NoTalentTobrin>(&found) != nullptr
                                 : FindTargetWithSpecial<CaedmarsDoubt>(&found) != nullptr;
        if (talentBlocked)
            modifiers.push_back(found);
    }
}

// Same pairing of character and marker as in FindAllActionModifiers, but decided by the given
// character instead of the active one.
bool GameState::IsTalentBlockedByObstacle(CharacterId characterId, const TargetState*& obstacle) const {
    if (IsCharacterOrVariant(characterId, CharacterId::TobrinOstrevan))
        return FindTargetWithSpecial<NoTalentTobrin>(&obstacle) != nullptr;
    return FindTargetWithSpecial<CaedmarsDoubt>(&obstacle) != nullptr;
}

bool GameState::RollRequiredForTalent() const {
    return HasObstacle<RollToUseTalent>();
}

} // namespace zelk

/*
 * Rates table slots for an action card by passing each target through a chain of checks:
 * permission, character and card-type blocks, damage threshold, hit cap and finally reach. A
 * failed check ends the chain with `Invalid`, while an outcome that still hangs on unrolled dice
 * lowers the rating to `Provisional`. Whole-table and single-slot queries go through the same
 * chain, so they agree for the same game record. Once a card is locked, its rolled sums replace
 * the best and worst cases, so a rating taken before the lock can differ from one taken after it.
 */
#include "rules/rule_calculator.h"

#include "model/action_permission.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "model/static_data.h"
#include "rules/rule_content.h"

#include <algorithm>

namespace zelk {

// Written only by `CalculateValidTargets`. The accessors hand out references to these arrays, so a
// reference kept by a caller shows the newer rating after the next calculation.
bool RuleCalculator::_hasValidTargets = false;
RowValidity RuleCalculator::_upperRowTargetValidity{};
RowValidity RuleCalculator::_lowerRowTargetValidity{};

namespace {

// Any value outside these four, `Any` included, gives false, and `NormalReach` then leaves the
// card's range alone.
bool IsOneActionType(ActionType type) {
    return type == ActionType::Attack || type == ActionType::Investigate || type == ActionType::Overcome ||
           type == ActionType::TakeAdvantage;
}

} // namespace

const RowValidity& RuleCalculator::TargetValidityForRow(TargetRow row) {
    return row == TargetRow::Upper ? _upperRowTargetValidity : _lowerRowTargetValidity;
}

const RowValidity& RuleCalculator::TargetValidityForRow(int rowIndex) {
    return rowIndex == 0 ? _upperRowTargetValidity : _lowerRowTargetValidity;
}

int RuleCalculator::TalentBonus(const GameState& game) {
    if (!game.IsCharacterActive(CharacterId::CaedmarDunmoral, true))
        return 0;
    const Character* caedmar = game.GetCharacterForId(CharacterId::CaedmarDunmoral, true);
    return caedmar && caedmar->TalentReady ? 2 : 0;
}

// The result depends on the distance of the target, so it has to be worked out for each slot. With
// `MinRange` 4 and an adjustment of -1, a target at range 3 gets 0 and one at range 4 gets -1.
int RuleCalculator::RangeMarkerAdjustment(const GameState& game, const ActionCard& card, int targetRange) {
    const ModifyRange* marker = game.FindObstacle<ModifyRange>();
    if (!marker || (marker->ActionType != card.Type && marker->ActionType != ActionType::Any))
        return 0;
    return targetRange >= marker->MinRange ? marker->RangeAdjustment : 0;
}

int RuleCalculator::NormalReach(const GameState& game, const ActionCard& card) {
    int reach = card.Range;
    const ActionRangeLimiter* limiter = game.FindObstacle<ActionRangeLimiter>();
    // The limiter names a type, its group or `Any`; a card's own type is never a group.
    if (limiter && IsOneActionType(card.Type) && ActionMatches(limiter->ActionType, card.Type))
        reach = card.Range < 1 ? limiter->Range : std::min(card.Range, limiter->Range);
    return reach;
}

// Runs the checks that need the table entry or the play's permission, then hands over to the
// overload below for threshold, cap and reach. An empty slot arrives as null and is rated
// `Invalid`.
TargetValidity RuleCalculator::IsValidTarget(const ActionPermission& permission, const GameState& game,
                                             const ActionCard& card, const TargetState* targetState,
                                             int targetRange, int bonus, bool diceRolled) {
    if (!targetState || targetState->Inactive)
        return TargetValidity::Invalid;
    const TargetCard* targetCard = FindBookCard(game, targetState->CardId);
    if (!targetCard || !permission.Allows(*targetState, targetState->Damage))
        return TargetValidity::Invalid;
    const TargetSpecial* special = targetCard->Special.get();
    // These blocks apply only while this character is active: the first marker rules out every
    // target, the second only attacks and investigations, and the immunity just the card that
    // carries it.
    if (game.IsCharacterActive(CharacterId::TobrinOstrevan, true)) {
        if (game.HasObstacle<TobrinIsDead>())
            return TargetValidity::Invalid;
        if ((card.Type == ActionType::Attack || card.Type == ActionType::Investigate) &&
            game.HasObstacle<TobrinCaptured>())
            return TargetValidity::Invalid;
        if (SpecialCast<ImmuneToTobrin>(special))
            return TargetValidity::Invalid;
    }
    if (auto* blocked = SpecialCast<BlockedByAllTypeCard>(special);
        blocked && game.NumberOfCardsOfType(blocked->TargetCardType, false) > 0)
        return TargetValidity::Invalid;
    return IsValidTarget(game, card, targetCard->Id, targetRange, bonus, diceRolled);
}

TargetValidity RuleCalculator::IsValidTarget(const GameState& game, const ActionCard& card, int targetCardId,
                                             int targetRange, int bonus, bool diceRolled) {
    const TargetCard* targetCard = FindBookCard(game, targetCardId);
    if (!targetCard)
        return TargetValidity::Invalid;
    const TargetSpecial* special = targetCard->Special.get();
    TargetValidity result = TargetValidity::Guaranteed;

    // A minimum threshold: shared-out hits are exempt.
    if (auto* threshold = SpecialCast<MinThreshold>(special);
        threshold && threshold->Action == card.Type &&
        !(card.Special && card.Special->DividesHitsAmongTargets())) {
        // Each damage die counts for at most one point either way. If `ModifyAnyDamage` leaves the
        // amounts unchanged, damage 2 with one die against a minimum of 3 gives best 3 and worst
        // 1, hence `Provisional`; once locked with a roll sum of 0, the amount is 2 and the target
        // is `Invalid`.
        const TargetState* modifier = nullptr;
        int damage = card.CurrentDamage(game);
        if (game.ActionCardLocked()) {
            int amount =
                game.ModifyAnyDamage(card.Type, damage + game.LockedActionCardDamageRollSum, modifier);
            if (amount < threshold->MinimumValue)
                return TargetValidity::Invalid;
        } else {
            int best = game.ModifyAnyDamage(card.Type, damage + card.DamageDice, modifier);
            int worst = game.ModifyAnyDamage(card.Type, damage - card.DamageDice, modifier);
            if (best < threshold->MinimumValue)
                return TargetValidity::Invalid;
            // Not returned at once, because the hit cap and the reach can still make the target
            // `Invalid`.
            if (worst < threshold->MinimumValue)
                result = TargetValidity::Provisional;
        }
    }

    // A card that already carries `MaxHits` damage cannot take more until the showdown, when the
    // cap no longer applies.
    if (auto* cap = SpecialCast<MaxHitsBeforeShowdown>(special); cap && !game.InShowdown) {
        const TargetState* state = game.FindTargetState(targetCard->Id);
        if (state && state->Damage >= cap->MaxHits)
            return TargetValidity::Invalid;
    }

    int reach = NormalReach(game, card);
    // Tested before the bonus is added: an unlimited reach of 0 plus a bonus of 2 would otherwise
    // turn into a limit of 2.
    if (reach < 1)
        return result; // no range limit
    int effectiveReach = reach + bonus;
    // The roll is now known, so reach is either enough or not. A card without range dice falls
    // through to the tests below, where both comparisons are equal and reach cannot yield
    // `Provisional`.
    if (diceRolled && card.RangeDice > 0) {
        if (effectiveReach + game.LockedActionCardRangeRollSum < targetRange)
            return TargetValidity::Invalid;
        return result;
    }
    // With reach 2, no bonus and one range die, range 4 is `Invalid` (3 < 4), range 3 is
    // `Provisional` (1 < 3) and range 1 keeps the rating from the threshold check.
    if (effectiveReach + card.RangeDice < targetRange)
        return TargetValidity::Invalid;
    if (effectiveReach - card.RangeDice < targetRange)
        return TargetValidity::Provisional;
    return result;
}

// While a card is locked, the roll sums used are those of the locked card, so `cardId` should name
// that card.
TargetRatings RuleCalculator::RateTable(const GameState& game, CharacterId characterId, int cardId) {
    TargetRatings ratings;
    const ActionCard* card = FindActionCard(characterId, cardId);
    if (!card)
        return ratings; // every slot `Invalid`
    int talentBonus = TalentBonus(game);
    bool diceRolled = game.ActionCardLocked();
    ActionPermission permission(game, characterId, *card); // one scan of the table for all twelve slots
    for (int slot = 0; slot < 6; ++slot) {
        int range = slot + 1;
        int bonus = talentBonus + RangeMarkerAdjustment(game, *card, range);
        for (int row = 0; row < 2; ++row) {
            TargetValidity rating = IsValidTarget(permission, game, *card, game.GetTargetState(row, slot),
                                                  range, bonus, diceRolled);
            // Same layout as `TargetRatings::At`: row 1, slot 2 lands at index 8.
            ratings.Slots[row * 6 + slot] = rating;
            if (rating != TargetValidity::Invalid)
                ratings.HasValidTargets = true;
        }
    }
    return ratings;
}

void RuleCalculator::CalculateValidTargets(const GameState& game, CharacterId characterId, int cardId) {
    // An unknown card yields an all-`Invalid` rating, which still overwrites the kept one, so no
    // stale targets remain.
    TargetRatings ratings = RateTable(game, characterId, cardId);
    for (int slot = 0; slot < 6; ++slot) {
        _upperRowTargetValidity[slot] = ratings.At(0, slot);
        _lowerRowTargetValidity[slot] = ratings.At(1, slot);
    }
    _hasValidTargets = ratings.HasValidTargets;
}

TargetValidity RuleCalculator::CheckValidTarget(const GameState& game, CharacterId characterId, int cardId,
                                                TargetRow row, int slot) {
    const ActionCard* card = FindActionCard(characterId, cardId);
    // The slot is checked before it is used to look up the table; `row` is passed on unchecked.
    if (!card || slot < 0 || slot >= 6)
        return TargetValidity::Invalid;
    int range = slot + 1;
    int bonus = TalentBonus(game) + RangeMarkerAdjustment(game, *card, range);
    return IsValidTarget(ActionPermission(game, characterId, *card), game, *card,
                         game.GetTargetState(row, slot), range, bonus, game.ActionCardLocked());
}

TargetValidity RuleCalculator::CheckValidTargetCard(const GameState& game, CharacterId characterId,
                                                    int cardId, int targetCardId) {
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    if (!game.FindTargetCard(targetCardId, row, slot) || slot < 0)
        return TargetValidity::Invalid;
    return CheckValidTarget(game, characterId, cardId, row, slot);
}

std::vector<int> RuleCalculator::ValidTargetIds(const GameState& game,
                                                const std::array<TargetValidity, 12>& slots) {
    std::vector<int> ids;
    // Undoes the row-first layout, so index 8 reads row 1, slot 2. The id comes from the table as
    // it is now, and a slot that has become empty since the rating is skipped.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] != TargetValidity::Invalid)
            if (const TargetState* state =
                    game.GetTargetState(static_cast<int>(i / 6), static_cast<int>(i % 6)))
                ids.push_back(state->CardId);
    return ids;
}

std::vector<int> RuleCalculator::ValidTargetIdsForLockedCard(const GameState& game) {
    if (!game.ActionCardLocked())
        return {};
    // Rates afresh instead of reading the kept arrays, which may describe an earlier table.
    return ValidTargetIds(game, RateTable(game, game.LockedActionCardDeckId, game.LockedActionCardId).Slots);
}

bool RuleCalculator::IsValidTargetForLockedCard(const GameState& game, int targetCardId) {
    return game.ActionCardLocked() &&
           CheckValidTargetCard(game, game.LockedActionCardDeckId, game.LockedActionCardId, targetCardId) !=
               TargetValidity::Invalid;
}

} // namespace zelk

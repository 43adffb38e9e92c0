// Target validity: which of the twelve table slots a character's action card can act on.
//
// Each slot is rated `Invalid`, `Guaranteed` (whatever the dice show) or `Provisional` (it depends
// on dice still to be rolled). The rating is a query over the game record it is handed; it changes
// nothing. `RateTable` and `CheckValidTarget` return their result by value, so a prompt cue, the play
// node that checks the answering move and the playout tool all rate with the same code. The last
// full rating (`CalculateValidTargets`) is also kept in two six-slot arrays and a flag that the lock
// step and the table's highlights read; the arrays are made once and rewritten in place.
//
// The reach of a card is computed once here (`NormalReach`, `SlotBonus`) and shared with the reach
// query of the player actions, so that the range talent fires exactly where the rating needed it.
#pragma once

#include "model/enums.h"

#include <array>
#include <vector>

namespace zelk {

class ActionCard;
class ActionPermission;
class GameState;
struct TargetState;

using RowValidity = std::array<TargetValidity, 6>;

// A rating of the whole table: row 0 then row 1, index = slot; `HasValidTargets` when any slot is
// not `Invalid`.
struct TargetRatings {
    std::array<TargetValidity, 12> Slots{};
    bool HasValidTargets = false;

    TargetValidity At(int row, int slot) const { return Slots[(row == 0 ? 0 : 6) + slot]; }
};

class RuleCalculator {
public:
    // Rates all twelve slots for card `cardId` of the deck of `characterId` and keeps the result.
    static void CalculateValidTargets(const GameState& game, CharacterId characterId, int cardId);
    static bool HasValidTargets() { return _hasValidTargets; }
    static const RowValidity& UpperRowTargetValidity() { return _upperRowTargetValidity; }
    static const RowValidity& LowerRowTargetValidity() { return _lowerRowTargetValidity; }
    // The upper row for 0, the lower row for every other value (so `Undefined` is the lower row).
    static const RowValidity& TargetValidityForRow(TargetRow row);
    static const RowValidity& TargetValidityForRow(int rowIndex);

    // The same rating as `CalculateValidTargets`, returned and not kept.
    static TargetRatings RateTable(const GameState& game, CharacterId characterId, int cardId);
    // Rates one slot exactly as the full rating does; the kept arrays are not touched.
    static TargetValidity CheckValidTarget(const GameState& game, CharacterId characterId, int cardId,
                                           TargetRow row, int slot);
    // The rating of a table card by id (`Invalid` when it is not on the table).
    static TargetValidity CheckValidTargetCard(const GameState& game, CharacterId characterId, int cardId,
                                               int targetCardId);
    // The ids of the table cards that `slots` (a rating of the whole table, as a prompt cue carries it)
    // does not rate `Invalid`, row 0 then row 1 in slot order.
    static std::vector<int> ValidTargetIds(const GameState& game,
                                           const std::array<TargetValidity, 12>& slots);
    // The card ids the locked card can act on now, in the same order.
    static std::vector<int> ValidTargetIdsForLockedCard(const GameState& game);
    // A play of the locked card may name this table card: a card is locked and rates it not `Invalid`.
    static bool IsValidTargetForLockedCard(const GameState& game, int targetCardId);

    // ---- reach, shared with the reach query ----
    // The card's reach after a range limiter on the table; below 1 means no limit.
    static int NormalReach(const GameState& game, const ActionCard& card);
    // What a `ModifyRange` marker adds to the reach at a slot of range `targetRange` (0 when none).
    static int RangeMarkerAdjustment(const GameState& game, const ActionCard& card, int targetRange);
    // The range talent's bonus: 2 while its character is active with the talent ready.
    static int TalentBonus(const GameState& game);

private:
    // The entry's rating; `permission` is the play's (one serves every slot of a rating).
    static TargetValidity IsValidTarget(const ActionPermission& permission, const GameState& game,
                                        const ActionCard& card, const TargetState* targetState,
                                        int targetRange, int bonus, bool diceRolled);
    static TargetValidity IsValidTarget(const GameState& game, const ActionCard& card, int targetCardId,
                                        int targetRange, int bonus, bool diceRolled);

    static bool _hasValidTargets;
    static RowValidity _upperRowTargetValidity;
    static RowValidity _lowerRowTargetValidity;
};

} // namespace zelk

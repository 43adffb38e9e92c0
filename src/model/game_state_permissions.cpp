// Whether a play, an effect, a take or a heal may touch a table entry, and showdown rollability.
#include "model/action_permission.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "model/static_data.h"

#include <algorithm>

namespace zelk {

namespace {

// Decides whether a table card may be acted on, damaged, taken or healed, and whether its showdown
// can be rolled. Each question combines rules of the table (row lock, blocked reach, protectors,
// closing cards) with the card's own special. For action cards the table part is gathered by
// ActionPermission::ScanTable on first need and kept in the object, and Allows then tests single
// targets against it, ending in CardAllows. Effects, takes and heals read the table directly and
// apply fewer of the rules. DetermineRollableStatus builds on the effect check, using the best
// possible showdown damage as the damage to apply.
bool LocksOtherRow(const TargetSpecial& special) {
    return special.LocksOtherRow();
}

// The type must match before the exception counts. With ExceptTobrin set, that character and his
// variants pass while others are still blocked.
bool BlocksAction(const BlockActionType& block, CharacterId characterId, ActionType type) {
    if (!ActionMatches(block.CardType, type))
        return false;
    return !(block.ExceptTobrin && GameState::IsCharacterOrVariant(characterId, CharacterId::TobrinOstrevan));
}

// One matching face-up card is enough to close the target; cards turned inactive do not count. A
// TargetCardType of Any never closes it, because NumberOfCardsOfType returns 0 for it.
bool ClosedByTypeCard(const GameState& game, const TargetSpecial* special) {
    auto* closed = SpecialCast<BlockedByAllTypeCard>(special);
    return closed && game.NumberOfCardsOfType(closed->TargetCardType, false) >= 1;
}

bool WaitsForACase(const GameState& game, const TargetSpecial* special) {
    return special && special->NeedsSolvedCase() && game.CasesSolved.empty();
}

} // namespace

// Returns the index of the row holding the first face-up card that locks the other row, or -1 when
// no card does. That row is the one that stays open.
int GameState::LockedRow() const {
    // The filter caches its result per card id, so it is kept between calls instead of being
    // rebuilt. It is thread_local because PassesIn writes to that cache even through a const
    // filter, and threads must not share it.
    thread_local const SpecialFilter locksOtherRow(&LocksOtherRow);
    const TargetState* lock = FindFaceUp(locksOtherRow);
    if (!lock)
        return -1;
    TargetRow row;
    int slot;
    Locate(*lock, row, slot);
    return ToInt(row);
}

bool GameState::CanAffectTarget(const TargetState& target) const {
    int locked = LockedRow();
    if (locked < 0)
        return true;
    TargetRow targetRow;
    int slot;
    Locate(target, targetRow, slot);
    return ToInt(targetRow) == locked;
}

// Looks only at slots nearer than the target, so a blocker never blocks itself. Inactive entries
// are not skipped: a face-down blocker still blocks.
bool GameState::IsRangeBlocked(const TargetState& targetState) const {
    TargetRow row;
    int slot;
    Locate(targetState, row, slot);
    const std::vector<TargetState>& entries = GetRow(row);
    for (int s = 0; s < slot; ++s)
        if (SpecialCast<Card::RangeBlocker>(SpecialOf(entries[s])))
            return true;
    return false;
}

// One listed protector anywhere on the table is enough, even a face-down one. The protection ends
// when the last of them has left the table.
bool GameState::IsProtectedBy(const std::vector<int>& protectors) const {
    return !protectors.empty() && !GetProtectorStates(protectors).empty();
}

bool GameState::CanTargetBeActedOnBy(const TargetState& targetState, CharacterId characterId,
                                     const ActionCard& action, int currentDamage) const {
    // A new ActionPermission is built per call, so the table is scanned again each time. To test
    // many targets with the same action, keep one object and call Allows on it.
    return ActionPermission(*this, characterId, action).Allows(targetState, currentDamage);
}

namespace {

// The card's own say, once the play's hits or clues under the markers (`amount`) are known.
bool CardAllows(const TargetCard& card, const ActionCard& action, int currentDamage, int amount,
                bool protagonist, bool noVictory) {
    const TargetSpecial* own = card.Special.get();
    if (auto* bonus = SpecialCast<ModifyTobrinActionValue>(own); bonus && protagonist)
        amount += std::max(0, bonus->ValueAdjustment);
    // Refuses a play that would finish the card. With Value 5 and 2 hits already there, an amount
    // of 3 leaves 0 and is refused, while 2 leaves 1 and passes. This precedes the test for a
    // missing special because it also holds for plain cards.
    if (noVictory && card.Value - currentDamage - amount < 1)
        return false;
    if (auto* only = SpecialCast<OnlyAffectedByAction>(own); only && only->CardType != action.Type)
        return false;
    if (!own)
        return true;
    if (protagonist && SpecialCast<ImmuneToTobrin>(own))
        return false;
    auto* threshold = SpecialCast<MinThreshold>(own);
    // The minimum binds only plays of the threshold's own action type, and not those that divide
    // their hits among targets. Other plays pass at any amount.
    if (!threshold || threshold->Action != action.Type ||
        (action.Special && action.Special->DividesHitsAmongTargets()))
        return true;
    return amount >= threshold->MinimumValue;
}

// The hits or clues of the play under the markers, with the locked roll once the play is locked.
int PlayAmount(const GameState& game, const ActionCard& action, bool damageLocked) {
    int amount = action.CurrentDamage(game);
    if (action.RequiresDiceRolls())
        amount += damageLocked ? game.LockedActionCardDamageRollSum : action.DamageDice;
    const TargetState* modifier = nullptr;
    return game.ModifyAnyDamage(action.Type, amount, modifier);
}

// The slot of the first card of the row (face up or down) that blocks reach, as `IsRangeBlocked`
// reads the row; `none` when no card does.
int FirstRangeBlocker(const GameState& game, int row, int none) {
    const BookDeck* book = StaticData::Get().FindBook(game.BookId);
    if (!book)
        return none;
    for (int slot = 0; slot < game.GetRowLength(row); ++slot) {
        // The conversion to an unsigned type turns a negative card id into a huge one, so the
        // single bounds test below rejects both kinds of bad id.
        auto id = static_cast<std::size_t>(game.GetTargetState(row, slot)->CardId);
        if (id < book->Cards.size() && SpecialCast<Card::RangeBlocker>(book->Cards[id].Special.get()))
            return slot;
    }
    return none;
}

bool ForbidsVictory(const ActionCard& action) {
    // An action without a special is fine: dynamic_cast of a null pointer gives null.
    return dynamic_cast<const NoVictory*>(action.Special.get()) != nullptr;
}

} // namespace

// Fills the cached answers that do not depend on the target. It runs once per object, so later
// calls to Allows see the table as it was at the first scan; build a new ActionPermission after
// the table, the turn order or the locked card changes.
void ActionPermission::ScanTable() const {
    _scanned = true;
    const GameState& game = _game;
    _lockedRow = game.LockedRow();
    if (auto* block = game.FindObstacle<BlockActionType>();
        block && BlocksAction(*block, _characterId, _action.Type))
        _shutOut = true;
    int turns = static_cast<int>(game.TurnOrder.size());
    for (const GameState::Carrier<GateOfFireAndIce>& gate : game.FindTargetsWithSpecial<GateOfFireAndIce>()) {
        if (_shutOut)
            break;
        if (!ActionMatches(gate.Special->CardType, _action.Type))
            continue;
        // The gate shuts out whoever sits TurnsFromTobrin places from Tobrin in turn order,
        // wrapping at both ends. With 4 turns, index 3 and offset 2 give 5, which wraps to 1;
        // index 0 and offset -1 give -1, which wraps to 3. One wrap each way is made, so offsets
        // are expected to stay within one round.
        int g = game.GetTurnIdxForCharacterId(CharacterId::TobrinOstrevan) + gate.Special->TurnsFromTobrin;
        if (g >= turns)
            g -= turns;
        if (g < 0)
            g += turns;
        if (g == game.GetTurnIdxForCharacterId(_characterId))
            _shutOut = true;
    }
    // A Range below 1 sets no bound of its own, so the limiter's value is used alone; otherwise
    // the smaller wins. Range 3 with a limiter of 1 gives 1, and Range 0 with a limiter of 2 gives
    // 2.
    if (auto* limiter = game.FindObstacle<ActionRangeLimiter>();
        limiter && ActionMatches(limiter->ActionType, _action.Type))
        _reach = _action.Range < 1 ? limiter->Range : std::min(_action.Range, limiter->Range);
    // Blockers stop only these two action types. A row without a blocker gets TargetColumns, a
    // slot number beyond the last column, so the comparison in Allows lets its cards through.
    if (_action.Type == ActionType::Attack || _action.Type == ActionType::Investigate)
        for (int row = 0; row < Constants::TargetRows; ++row)
            _blockerSlot[static_cast<std::size_t>(row)] =
                FirstRangeBlocker(game, row, Constants::TargetColumns);
    // The rolled sum is used only if this very card is the locked one; for other cards the dice
    // are still an estimate.
    _amount = PlayAmount(game, _action, game.LockedActionCardId == _action.Id);
    _protagonist = game.IsCharacterActive(CharacterId::TobrinOstrevan, true);
    _noVictory = ForbidsVictory(_action);
}

bool ActionPermission::Allows(const TargetState& targetState, int currentDamage) const {
    // The card's own type test comes first: it turns most cards away before the table is scanned.
    const GameState& game = _game;
    const TargetCard& card = game.CardOf(targetState);
    if (!card.ActionTypeMatches(_action))
        return false;
    if (!_scanned)
        ScanTable();
    if (_shutOut)
        return false;
    TargetRow row;
    int slot;
    game.FindTargetCard(targetState.CardId, row, slot);
    if (_lockedRow >= 0 && ToInt(row) != _lockedRow)
        return false;
    // The test is strictly greater, so the blocker itself can be reached: with a blocker in slot
    // 1, slots 0 and 1 pass and slot 2 is refused.
    if (slot > _blockerSlot[row == TargetRow::Upper ? 0 : 1]) // a nearer card blocks the reach
        return false;
    const TargetSpecial* own = card.Special.get();
    if (auto* block = SpecialCast<BlockActionType>(own);
        block && BlocksAction(*block, _characterId, _action.Type))
        return false;
    // Reach is a number of slots, while slot counts from 0, so a reach of 2 allows slots 0 and 1.
    // A negative value means no limiter applies.
    if (_reach >= 0 && slot >= _reach)
        return false;
    if (WaitsForACase(game, own))
        return false;
    if (game.IsProtectedBy(card.ProtectedBy))
        return false;
    if (ClosedByTypeCard(game, own))
        return false;
    return CardAllows(card, _action, currentDamage, _amount, _protagonist, _noVictory);
}

// Asks only the card: row lock, reach, protectors and closing cards are not looked at. The caller
// says through damageLocked whether the rolled sum is final.
bool TargetCard::CanBeActedOnBy(const GameState& game, CharacterId, const ActionCard& action,
                                int currentDamage, bool damageLocked) const {
    if (!ActionTypeMatches(action))
        return false;
    return CardAllows(*this, action, currentDamage, PlayAmount(game, action, damageLocked),
                      game.IsCharacterActive(CharacterId::TobrinOstrevan, true), ForbidsVictory(action));
}

// Effects obey the row lock and range blockers like plays do, but range limiters and turn gates
// are not consulted.
bool GameState::CanTargetBeDamagedByEffect(const TargetState& targetState, CharacterId characterId,
                                           int currentDamage, int damageToApply) const {
    if (!CanAffectTarget(targetState) || IsRangeBlocked(targetState))
        return false;
    const TargetCard& card = CardOf(targetState);
    if (!card.CanBeDamagedByEffect(*this, characterId, currentDamage, damageToApply))
        return false;
    if (IsProtectedBy(card.ProtectedBy) || ClosedByTypeCard(*this, card.Special.get()))
        return false;
    // Before the showdown, a card already holding MaxHits takes no more. With MaxHits 3, a card
    // with 2 hits passes and one with 3 is refused.
    if (auto* cap = SpecialCast<MaxHitsBeforeShowdown>(card.Special.get());
        cap && !InShowdown && targetState.Damage >= cap->MaxHits)
        return false;
    return true;
}

bool TargetCard::CanBeDamagedByEffect(const GameState& game, CharacterId, int, int damageToApply) const {
    const TargetSpecial* own = Special.get();
    if (!own)
        return true;
    // An effect is not an action card, so a card open to one action type only refuses it outright.
    if (SpecialCast<OnlyAffectedByAction>(own))
        return false;
    if (SpecialCast<ImmuneToTobrin>(own) && game.IsCharacterActive(CharacterId::TobrinOstrevan, true))
        return false;
    // Unlike in CardAllows, the threshold's action type is ignored: an effect has none, so the
    // minimum always applies to it.
    if (auto* threshold = SpecialCast<MinThreshold>(own))
        return damageToApply >= threshold->MinimumValue;
    return true;
}

// Range plays no part in taking a card; the row lock, protectors, an unsolved case or a closing
// card can each prevent it before the card's own rule is asked.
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

// The order of the tests decides which reason is reported when several hold. A blocking marker
// wins over an earlier failed roll, and that wins over having no fate to roll with.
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
    // Even the best roll must be able to finish the card. With Value 6 and 2 hits, 4 are needed,
    // so a best of 3 is Impossible and 4 goes on to the last test.
    if (best < card.Value - targetState.Damage)
        return RollableStatus::Impossible;
    // The best damage is passed as the amount to apply, so a card's minimum threshold is judged by
    // what the roll could reach at most.
    if (!game.CanTargetBeDamagedByEffect(targetState, CharacterId::Undefined, targetState.Damage, best))
        return RollableStatus::Blocked;
    return RollableStatus::Rollable;
}

} // namespace zelk

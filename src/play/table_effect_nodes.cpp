/*
 * Carries out table effects that move cards along a row, swap the two cards of a column, or change
 * the damage on targets. A node registers its message handler before it asks; the active player's
 * device then shows a prompt, and the others show a wait, except for the column swap, which shows
 * them nothing. The answer reaches the handler as a message, which must be accepted as the active
 * player's and then pass the node's own rules against the current table. Only after that is the
 * game state changed and the node ended. Helpers at the top hold the waits, the row check and the
 * sweep over the table.
 */
#include "play/table_effect_nodes.h"

#include "base/log.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "play/play_support.h"
#include "rules/player_action_helper.h"
#include "rules/rule_content.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>
#include <cstdlib>

namespace zelk {

namespace {

using play::Actor;
using play::EndView;
using play::Game;
using play::TheSession;
// The returned handle is what a node later passes to `EndView`, so a caller that drops it can't
// close its wait.
CueHandle Wait(const char* key, CharacterId character) {
    cue::WaitWithMessage wait;
    wait.Key = key;
    wait.Character = character;
    return play::Show(std::move(wait));
}
CueHandle WaitForMove(CharacterId character) {
    return Wait("Play-Wait-Move-Card", character);
}
CueHandle WaitForTarget() {
    return Wait("Play-Wait-Select-Target", Actor());
}
// Returns no handle, unlike the waits: the pick prompt ends itself once answered, so after a
// refusal the caller has to show a new one.
void PromptPickCard(std::vector<int> eligible, std::string promptKey) {
    cue::PromptPickTargetCard prompt;
    prompt.Eligible = std::move(eligible);
    prompt.PromptKey = std::move(promptKey);
    play::Show(std::move(prompt));
}
bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// Turns the enum into the 0 or 1 index that `MoveCard` and `EndSlot` take. Anything other than
// `Upper` maps to 1, so callers must have ruled out `Undefined` first.
int RowIndex(TargetRow row) {
    return row == TargetRow::Upper ? 0 : 1;
}
// The answering move came from this device's own seat: its prompt, which ended itself, is offered
// again after a refusal.
bool AskedHere(const IPayload& message) {
    return play::ActiveIsLocal() && TheSession().IsSentBy(message, Game().ActivePlayerIdx);
}

// A move within one row from a place that holds a card to another place of that row.
bool IsMoveWithinRow(const CardMoved& move) {
    // Once this returns true, both slots are inside the row, so the callers may read the card at
    // `Slot0` without a null test. With a row of 4, slots 0 to 3 pass; a move from 3 to 4 fails,
    // as does one from 2 to 2.
    const GameState& game = Game();
    int length = game.GetRowLength(move.Row0);
    return move.Row0 == move.Row1 && move.Row0 != TargetRow::Undefined && move.Slot0 >= 0 &&
           move.Slot0 < length && move.Slot1 >= 0 && move.Slot1 < length && move.Slot0 != move.Slot1;
}

// Logs, applies and shows a move already checked.
void ApplyMove(const CardMoved& move) {
    GameState& game = Game();
    const TargetState* moved = game.GetTargetState(move.Row0, move.Slot0);
    // The log entry comes before the move because it reads the card id through the source slot,
    // which may hold another card afterwards.
    GameLog::Instance().LogMoveCard(Actor(), moved->CardId, move.Slot0, move.Slot1);
    game.MoveCard(RowIndex(move.Row0), move.Slot0, RowIndex(move.Row1), move.Slot1);
    play::Show(cue::ShowMoveTypeCardResult{
        .FromRow = move.Row0, .FromSlot = move.Slot0, .ToRow = move.Row1, .ToSlot = move.Slot1});
}

// The card ids of the valid targets, slot by slot, the upper row before the lower one at each slot.
template <class Test>
std::vector<int> SweepIds(Test isValid) {
    // Visits slot 0 upper, slot 0 lower, slot 1 upper and so on, so the order of ids, and with it
    // the order of a sweep over all targets, is the same wherever the table is the same. Slots
    // without a card give null and are passed over.
    const GameState& game = Game();
    std::vector<int> ids;
    for (int slot = 0; slot < 6; ++slot)
        for (int row = 0; row < 2; ++row)
            if (const TargetState* state = game.GetTargetState(row, slot); state && isValid(*state))
                ids.push_back(state->CardId);
    return ids;
}

} // namespace

// ---- MoveCard ----

void PlayState::MoveCard::Start() {
    // `FindTargetCard` fills in `row`, which the length test then uses. The node ends unasked when
    // the card is gone or inactive, or when its row holds fewer than two cards, since a move needs
    // a second slot in the same row.
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    const TargetState* state = Game().FindTargetCard(_cardId, row, slot);
    if (!state || state->Inactive || Game().GetRowLength(row) < 2) {
        End();
        return;
    }
    RegisterHandlers(&MoveCard::OnCardMoved);
    if (play::ActiveIsLocal())
        _promptOrWaitState = play::Show(
            cue::PromptMoveCard{.CardId = _cardId, .Range = _range, .CanDeselectSource = _canDeselectSource});
    else
        _promptOrWaitState = WaitForMove(Actor());
}

// A skip goes straight to closing the view and ending the node. Any other move must stay in its
// row, start at the very card this node was made for and go no further than `_range`.
void PlayState::MoveCard::OnCardMoved(const CardMoved& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    if (!message.Skip) {
        const TargetState* source = Game().GetTargetState(message.Row0, message.Slot0);
        // The order of these tests matters: `source` is read only after `IsMoveWithinRow` has
        // shown that its slot holds a card. The distance counts slots in either direction: with
        // `_range` 2, a move from slot 1 to 3 is accepted and one from 1 to 4 is refused.
        if (!IsMoveWithinRow(message) || source->CardId != _cardId ||
            std::abs(message.Slot1 - message.Slot0) > _range) {
            Log::Warning("Refused a move of card {0} from {1} {2} to {3} {4}", _cardId, message.Row0,
                         message.Slot0, message.Row1, message.Slot1);
            return; // the move prompt stays open
        }
        ApplyMove(message);
    }
    EndView(_promptOrWaitState);
    End();
}

// The active player's device leaves its prompt and the node as they are; the other devices close
// their wait and end the node.
void PlayState::MoveCard::EndGame() {
    if (play::ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

// ---- MoveTypeCard ----

std::vector<int> MoveTypeCard::Movable(TargetType cardType) {
    // Serves both as the prompt's list and as the check of the answer, so the two can't disagree
    // on one and the same table. A row with a single card adds nothing, because its card has
    // nowhere to go.
    const GameState& game = Game();
    std::vector<int> ids;
    for (int row = 0; row < 2; ++row) {
        if (game.GetRowLength(row) < 2)
            continue;
        for (int slot = 0; slot < game.GetRowLength(row); ++slot) {
            const TargetState* state = game.GetTargetState(row, slot);
            const TargetCard* card = FindBookCard(game, state->CardId);
            if (card && !state->Inactive && card->MatchesTargetType(cardType))
                ids.push_back(state->CardId);
        }
    }
    return ids;
}

// The prompt is shown even when no card can be moved; the node then still waits for an answer, and
// a skip ends it.
void MoveTypeCard::Start() {
    RegisterHandlers(&MoveTypeCard::OnCardMoved);
    if (play::ActiveIsLocal())
        _promptOrWaitState = play::Show(
            cue::PromptMoveTypeCard{.CardType = _cardType, .Range = _range, .Eligible = Movable(_cardType)});
    else
        _promptOrWaitState = WaitForMove(Actor());
}

void MoveTypeCard::OnCardMoved(const CardMoved& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    if (!message.Skip) {
        // `IsMoveWithinRow` has to come first: the next test reads the card at `Slot0` without a
        // null test. The list is built afresh from the current table rather than remembered from
        // the prompt.
        if (!IsMoveWithinRow(message) ||
            !Contains(Movable(_cardType), Game().GetTargetState(message.Row0, message.Slot0)->CardId) ||
            std::abs(message.Slot1 - message.Slot0) > _range) {
            Log::Warning("Refused a move from {0} {1} to {2} {3}", message.Row0, message.Slot0, message.Row1,
                         message.Slot1);
            // The view isn't ended here, so the player can answer again; nothing has been changed.
            return;
        }
        ApplyMove(message);
    }
    EndView(_promptOrWaitState);
    End();
}

void MoveTypeCard::EndGame() {
    if (play::ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

// ---- MoveTypeCardToExtremeRange ----

namespace {

// The slot a card is sent to: in a row of 5, slot 4 for the longest range and slot 0 for the
// shortest. An empty row would give -1 for the longest, but callers ask only about rows that hold
// a card.
int EndSlot(const GameState& game, int row, bool longest) {
    return longest ? game.GetRowLength(row) - 1 : 0;
}

} // namespace

// Cards already at the end slot are left out, since moving them would change nothing. Each row is
// judged by its own length, so the far end may be slot 5 in one row and slot 2 in the other.
std::vector<int> MoveTypeCardToExtremeRange::Candidates(TargetType cardType, bool longest) {
    const GameState& game = Game();
    std::vector<int> ids;
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < game.GetRowLength(row); ++slot) {
            const TargetState* state = game.GetTargetState(row, slot);
            const TargetCard* card = FindBookCard(game, state->CardId);
            if (card && card->MatchesTargetType(cardType) && slot != EndSlot(game, row, longest))
                ids.push_back(state->CardId);
        }
    return ids;
}

void MoveTypeCardToExtremeRange::Start() {
    RegisterHandlers(&MoveTypeCardToExtremeRange::OnTargetSelected);
    std::vector<int> candidates = Candidates(_cardType, _longest);
    // This runs on all devices alike, so with nothing to move the node ends everywhere without a
    // prompt or a wait.
    if (candidates.empty()) {
        End();
        return;
    }
    if (play::ActiveIsLocal())
        PromptPickCard(candidates, "Play-Prompt-Move-" + EnumName(_cardType));
    else
        _promptOrWaitState = WaitForMove(Actor());
}

void MoveTypeCardToExtremeRange::OnTargetSelected(const TargetSelected& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    // A target of -1 declines the move: the node closes its view and ends with the table
    // unchanged.
    if (message.TargetId != -1) {
        if (!Contains(Candidates(_cardType, _longest), message.TargetId)) {
            Log::Warning("Refused target {0}: no card of type {1} to move there", message.TargetId,
                         _cardType);
            // Only the device that gave the refused answer asks again; the other devices still
            // have their wait open.
            if (AskedHere(message))
                PromptPickCard(Candidates(_cardType, _longest), "Play-Prompt-Move-" + EnumName(_cardType));
            return;
        }
        GameState& game = Game();
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        // The result needs no test, because the id was just found among the candidates. For a card
        // in slot 1 of a row of 5 with `_longest` set, `slot` becomes 1 and `endSlot` 4, and the
        // log, the move and the shown result all use that pair.
        game.FindTargetCard(message.TargetId, row, slot);
        int endSlot = EndSlot(game, RowIndex(row), _longest);
        GameLog::Instance().LogMoveCard(Actor(), message.TargetId, slot, endSlot);
        game.MoveCard(RowIndex(row), slot, RowIndex(row), endSlot);
        play::Show(
            cue::ShowMoveTypeCardResult{.FromRow = row, .FromSlot = slot, .ToRow = row, .ToSlot = endSlot});
    }
    EndView(_promptOrWaitState);
    End();
}

void MoveTypeCardToExtremeRange::EndGame() {
    if (play::ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

// ---- PlaySwapCardsInColumn ----

int PlaySwapCardsInColumn::MaxRange() {
    // Counts the columns that can be swapped. Each row is counted from slot 0 up to its first
    // empty or inactive slot, and the shorter run decides: with 4 active cards above and 3 below,
    // the result is 3, so columns 0 to 2 qualify. The `break` ends the run, so active cards beyond
    // a gap don't count.
    const GameState& game = Game();
    int counts[2] = {0, 0};
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < 6; ++slot) {
            const TargetState* state = game.GetTargetState(row, slot);
            if (!state || state->Inactive)
                break;
            ++counts[row];
        }
    return std::min(counts[0], counts[1]);
}

void PlaySwapCardsInColumn::Start() {
    RegisterHandlers(&PlaySwapCardsInColumn::OnTargetSelected);
    int maxRange = MaxRange();
    // No column has an active card in both rows, so there is nothing to swap and the node ends on
    // each device.
    if (maxRange == 0) {
        End();
        return;
    }
    if (play::ActiveIsLocal()) {
        play::Show(cue::Delay{.Seconds = 1});
        Prompt();
    }
}

void PlaySwapCardsInColumn::Prompt() {
    // The range is worked out again on each call, so a prompt shown after a refusal fits the
    // current table. Slots below `maxRange` hold a card in both rows, which is why the states are
    // read without a null test; a range of 3 offers six cards.
    int maxRange = MaxRange();
    std::vector<int> eligible;
    for (int slot = 0; slot < maxRange; ++slot)
        for (int row = 0; row < 2; ++row)
            eligible.push_back(Game().GetTargetState(row, slot)->CardId);
    play::Show(cue::SelectActionTargetInRange{.MaxRange = maxRange, .Eligible = eligible});
}

// The player picks one card, but the whole column is swapped, so either card of a column gives the
// same exchange. A target of -1 ends the node without a swap.
void PlaySwapCardsInColumn::OnTargetSelected(const TargetSelected& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    if (message.TargetId != -1) {
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        // A card that is on the table is still refused when its slot is `MaxRange` or higher, as
        // the other row may have no active card there to trade places with.
        if (!Game().FindTargetCard(message.TargetId, row, slot) || slot >= MaxRange()) {
            Log::Warning("Refused target {0} for a swap of rows: outside the columns to swap",
                         message.TargetId);
            if (AskedHere(message))
                Prompt();
            return;
        }
        GameLog::Instance().LogSwapCardRows(Actor(), slot);
        TargetRow other = row == TargetRow::Upper ? TargetRow::Lower : TargetRow::Upper;
        PlayerActionHelper::SwapCards(row, slot, other, slot);
    }
    End();
}

void PlaySwapCardsInColumn::EndGame() {
    if (!play::ActiveIsLocal())
        End();
}

// ---- PlayTheWays ----

void PlayTheWays::Start() {
    RegisterHandlers(&PlayTheWays::OnCardMoved);
    Open();
}

void PlayTheWays::Restart() {
    RegisterHandlers(&PlayTheWays::OnCardMoved);
    Open();
}

// Used for the first prompt, a restart and a refused move. Before the first move either row is
// open; after it, the prompt is limited to the locked row. The wait names `_characterId` rather
// than the acting character that the other nodes use.
void PlayTheWays::Open() {
    if (play::ActiveIsLocal())
        play::Show(cue::PromptMoveTargetCardWithinRow{.Row = _hasMovedCards ? _lockedTargetRow
                                                                            : TargetRow::Undefined});
    else
        _promptOrWaitState = WaitForMove(_characterId);
}

// Handles any number of moves: an accepted one leaves the node running, and only a skip ends it
// here. The first accepted move fixes the row for those that follow, so after a move in the upper
// row, one in the lower row is refused.
void PlayTheWays::OnCardMoved(const CardMoved& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    if (message.Skip) {
        EndView(_promptOrWaitState);
        End();
        return;
    }
    if (!IsMoveWithinRow(message) || (_hasMovedCards && message.Row0 != _lockedTargetRow)) {
        Log::Warning("Refused a move from {0} {1} to {2} {3}", message.Row0, message.Slot0, message.Row1,
                     message.Slot1);
        if (AskedHere(message))
            Open();
        return;
    }
    // Later moves pass the check only if they are in this same row, so setting it again changes
    // nothing.
    _lockedTargetRow = message.Row0;
    _hasMovedCards = true;
    ApplyMove(message);
    // The active device needs a new prompt for the next move, while the other devices keep the
    // wait they already show.
    if (play::ActiveIsLocal())
        play::Show(cue::PromptMoveTargetCardWithinRow{.Row = _lockedTargetRow});
}

void PlayTheWays::EndGame() {
    if (play::ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

// ---- ChangeTypeDamageAfterVictory ----

bool PlayState::ChangeTypeDamageAfterVictory::IsValidTarget(const TargetState& target) const {
    // Decides for the prompt, for the answer and once more just before the effect. A target whose
    // damage has reached its card's value is out, whether the change would harm or heal it. Beyond
    // that the game state rules: a positive adjustment asks whether the target can be damaged by
    // that amount, otherwise whether it can be healed.
    const GameState& game = Game();
    const TargetCard* card = FindBookCard(game, target.CardId);
    if (!card || target.Inactive || card->Type != _targetType || target.Damage >= card->Value)
        return false;
    if (_adjustment > 0)
        return game.CanTargetBeDamagedByEffect(target, Actor(), target.Damage, _adjustment);
    return game.CanTargetBeHealedByEffect(target, target.Damage);
}

std::vector<int> PlayState::ChangeTypeDamageAfterVictory::ValidTargets() const {
    return SweepIds([this](const TargetState& target) { return IsValidTarget(target); });
}

void PlayState::ChangeTypeDamageAfterVictory::Start() {
    RegisterHandlers(&ChangeTypeDamageAfterVictory::OnTargetSelected);
    // Without a valid target the node ends before anything is shown. With `_all` set no one is
    // asked, and the effect is applied to each target within this call.
    std::vector<int> targets = ValidTargets();
    if (targets.empty()) {
        End();
        return;
    }
    if (!_all) {
        PromptForTarget();
        return;
    }
    // The ids are taken first: a defeat during the sweep closes its row up.
    for (int targetId : targets)
        ApplyEffect(targetId);
    End();
}

void PlayState::ChangeTypeDamageAfterVictory::Restart() {
    // Goes straight to the prompt, since the sweep over all targets finishes inside `Start` and
    // leaves only the single choice to resume.
    RegisterHandlers(&ChangeTypeDamageAfterVictory::OnTargetSelected);
    PromptForTarget();
}

void PlayState::ChangeTypeDamageAfterVictory::PromptForTarget() {
    if (play::ActiveIsLocal())
        play::Show(cue::PromptPickTargetForDamage{
            .Type = _targetType, .DamageAmount = _adjustment, .Eligible = ValidTargets()});
    else
        _waitState = WaitForTarget();
}

void PlayState::ChangeTypeDamageAfterVictory::ApplyEffect(int targetId) {
    GameState& game = Game();
    // The target is looked up by id, not by slot, because slots can shift while a sweep is under
    // way. Its validity is tested again for the same reason: an earlier target's effect may have
    // altered this one.
    TargetState* target = game.FindTargetState(targetId);
    const TargetCard* card = FindBookCard(game, targetId);
    if (!target || !card || !IsValidTarget(*target))
        return; // changed meanwhile: left unchanged
    if (_adjustment >= 0) {
        GameLog::Instance().LogDamageTarget(Actor(), targetId, _adjustment);
        PlayerActionHelper::DamageTarget(*card, *target, _adjustment);
    } else {
        // The sign chooses healing, and the amount is passed on as a positive number: an
        // adjustment of -2 logs and heals 2.
        GameLog::Instance().LogHealTarget(Actor(), targetId, -_adjustment);
        PlayerActionHelper::HealTarget(*card, *target, -_adjustment);
    }
}

void PlayState::ChangeTypeDamageAfterVictory::OnTargetSelected(const TargetSelected& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    // No answer counts as declining here: an id outside the valid targets, whatever it is, is
    // refused and the node goes on waiting.
    if (!Contains(ValidTargets(), message.TargetId)) {
        Log::Warning("Refused target {0}: it cannot take a change of {1}", message.TargetId, _adjustment);
        if (AskedHere(message))
            PromptForTarget();
        return;
    }
    EndView(_waitState);
    ApplyEffect(message.TargetId);
    End();
}

void PlayState::ChangeTypeDamageAfterVictory::EndGame() {
    if (play::ActiveIsLocal())
        return;
    EndView(_waitState);
    End();
}

// ---- MultiplyTypeDamageAfterVictory ----

bool MultiplyTypeDamageAfterVictory::IsValidTarget(const TargetState& target) const {
    // A target without damage is left out, as multiplying zero adds nothing, and so is one whose
    // damage has reached its card's value. The amount tested is the added damage, not the new
    // total: damage 2 with a multiplier of 3 asks about 2 * 3 - 2 = 4.
    const GameState& game = Game();
    const TargetCard* card = FindBookCard(game, target.CardId);
    if (!card || target.Inactive || !card->MatchesTargetType(_targetType) || target.Damage < 1 ||
        target.Damage >= card->Value)
        return false;
    return game.CanTargetBeDamagedByEffect(target, Actor(), target.Damage,
                                           target.Damage * _multiplier - target.Damage);
}

std::vector<int> MultiplyTypeDamageAfterVictory::ValidTargets() const {
    return SweepIds([this](const TargetState& target) { return IsValidTarget(target); });
}

void MultiplyTypeDamageAfterVictory::Start() {
    RegisterHandlers(&MultiplyTypeDamageAfterVictory::OnTargetSelected);
    std::vector<int> targets = ValidTargets();
    if (targets.empty()) {
        End();
        return;
    }
    if (!_all) {
        PromptForTarget();
        return;
    }
    // The list of ids is complete before the first effect, so rows that change during the sweep
    // can't make it miss a target or hit one twice.
    for (int targetId : targets)
        ApplyEffect(targetId);
    End();
}

void MultiplyTypeDamageAfterVictory::Restart() {
    RegisterHandlers(&MultiplyTypeDamageAfterVictory::OnTargetSelected);
    PromptForTarget();
}

void MultiplyTypeDamageAfterVictory::PromptForTarget() {
    if (play::ActiveIsLocal())
        play::Show(cue::PromptPickTargetForDamageMultiplier{
            .Type = _targetType, .DamageMultiplier = _multiplier, .Eligible = ValidTargets()});
    else
        _waitState = WaitForTarget();
}

void MultiplyTypeDamageAfterVictory::ApplyEffect(int targetId) {
    GameState& game = Game();
    TargetState* target = game.FindTargetState(targetId);
    const TargetCard* card = FindBookCard(game, targetId);
    if (!target || !card || !IsValidTarget(*target))
        return;
    // Only the increase is dealt, on top of what is there: damage 2 with a multiplier of 3 gives 2
    // * 2 = 4 extra, 6 in total. It is stored before the call so that the log and the damage use
    // the same figure, worked out from the damage before the hit.
    int extra = target->Damage * (_multiplier - 1);
    GameLog::Instance().LogDamageTarget(Actor(), targetId, extra);
    PlayerActionHelper::DamageTarget(*card, *target, extra);
}

void MultiplyTypeDamageAfterVictory::OnTargetSelected(const TargetSelected& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    // The list is rebuilt from the table as it is now, so a target that was offered but has since
    // become invalid is refused, and the asking device gets a prompt with the current choices.
    if (!Contains(ValidTargets(), message.TargetId)) {
        Log::Warning("Refused target {0}: its damage cannot be multiplied", message.TargetId);
        if (AskedHere(message))
            PromptForTarget();
        return;
    }
    EndView(_waitState);
    ApplyEffect(message.TargetId);
    End();
}

void MultiplyTypeDamageAfterVictory::EndGame() {
    if (play::ActiveIsLocal())
        return;
    EndView(_waitState);
    End();
}

} // namespace zelk

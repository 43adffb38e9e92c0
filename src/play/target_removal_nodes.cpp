/*
 * Takes book cards off the table as steps of the play sequence, and also handles a push along a
 * row that ends in a draw and a repeated turn. A node either finishes inside its start or stays
 * open until a session message answers its question. On the active player's device that question
 * is a prompt; elsewhere the node just waits. The answering handler first checks the sender and
 * the choice, then changes the table and ends the node. Candidates come from the current table or
 * from saved card ids, so a resumed node can work them out again.
 */
#include "play/target_removal_nodes.h"

#include "base/log.h"
#include "base/text_format.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "play/play_support.h"
#include "rules/abilities/die_roll_abilities.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/player_action_helper.h"
#include "rules/rule_content.h"
#include "session/session.h"
#include "text/game_log.h"
#include "text/localization.h"

#include <algorithm>
#include <numeric>

namespace zelk {

namespace {

using play::Actor;
using play::EndView;
using play::Game;
using play::TheSession;

// The sum of the first `count` faces (a roll may hold more faces than it counts).
int SumOf(const std::vector<int>& roll, int count) {
    // The clamp keeps the end iterator inside the roll: a count of 3 on the roll {1, -1} adds two
    // faces and gives 0, and an empty roll or a negative count gives 0 as well.
    int n = std::clamp(count, 0, static_cast<int>(roll.size()));
    return std::accumulate(roll.begin(), roll.begin() + n, 0);
}

// The nodes here ignore the result and end either way, so an id the book does not know costs a log
// line and does not hold up the sequence.
bool RemoveCard(int cardId) {
    const TargetCard* card = FindBookCard(Game(), cardId);
    if (!card) {
        Log::Warning("Cannot remove card {0}: the book has no such card", cardId);
        return false;
    }
    return PlayerActionHelper::RemoveTarget(*card);
}

// Callers keep the returned handle, because they close the cue themselves once an answer is
// accepted or the game ends.
CueHandle Wait(const char* key) {
    cue::WaitWithMessage wait;
    wait.Key = key;
    wait.Character = Actor();
    return play::Show(std::move(wait));
}

} // namespace

// ---- RemoveTargetCard ----

void PlayState::RemoveTargetCard::Start() {
    RegisterHandlers();
    RemoveCard(_targetCardId);
    End();
}

// An id below 0 is that of a node built empty, so the name leaves it out.
std::string PlayState::RemoveTargetCard::StateName() const {
    return _targetCardId < 0 ? "RemoveTargetCard" : Format("RemoveTargetCard ({0})", _targetCardId);
}

// ---- RemoveTargetWithDieRoll ----

std::string RemoveTargetWithDieRoll::StateName() const {
    return _targetCardId < 0 ? "RemoveTargetCardWithDieRoll"
                             : Format("RemoveTargetCardWithDieRoll ({0})", _targetCardId);
}

// Must run before anything else in both `Start` and `Restart`: the ability pointer is not among
// the saved fields and is looked up again from the card id, and the talent handler has to be
// registered in either case. On false both callers end the node, since neither the roll nor its
// finish can go on without the ability.
bool RemoveTargetWithDieRoll::TakeAbility() {
    RegisterHandlers(&RemoveTargetWithDieRoll::OnTalentFired);
    const TargetCard* card = FindBookCard(Game(), _targetCardId);
    // A dynamic_cast of a null pointer gives null, so a card without an ability and a card with
    // another kind of ability fail alike.
    _special = card ? dynamic_cast<const TargetSpecialWithDieRoll*>(card->Special.get()) : nullptr;
    if (!_special)
        Log::Error("Card {0} has no die-roll ability to finish", _targetCardId);
    return _special != nullptr;
}

// Rolls, lets the table change the roll, shows both versions and then either offers a re-roll or
// finishes. An ability with no dice skips all of that and finishes with an empty roll and a total
// of 0.
void RemoveTargetWithDieRoll::Start() {
    if (!TakeAbility()) {
        End();
        return;
    }
    _diceRoll.clear();
    _diceRollTotal = 0;
    int dice = _special->Dice;
    if (dice > 0) {
        GameState& game = Game();
        std::vector<int> thrown = TheSession().GetDiceRoll(dice); // copied: the session reuses its list
        int thrownTotal = SumOf(thrown, dice);
        std::vector<int> modified;
        const TargetState* modifier = nullptr;
        // `modified` is read only when this returns true; `modifier` may stay null even then,
        // which is why it is tested before its card is shown.
        bool changed = game.ModifyDiceRoll(_special->RollType, thrown, modified, modifier);
        _diceRoll = changed ? modified : thrown;
        _diceRollTotal = SumOf(_diceRoll, dice);
        // The faces as thrown are shown and logged first, so the change by a modifier can be
        // followed. With {1, -1, 0} turned into {1, 0, 0}, the first cue shows a total of 0 and
        // the second a total of 1.
        play::Show(cue::ShowDiceRoll{.Character = Actor(),
                                     .BaseValue = _special->BaseAmount,
                                     .Dice = dice,
                                     .Roll = thrown,
                                     .RollTotal = thrownTotal,
                                     .ReasonKey = _reason});
        GameLog::Instance().LogDiceRoll(Actor(), thrown);
        // A modifier that applied but left the same faces gets no second display.
        if (changed && _diceRoll != thrown) {
            if (modifier)
                play::Show(cue::ShowDetailCard{.Card = *modifier, .Front = true});
            play::Show(cue::ShowDiceRoll{.Character = Actor(),
                                         .BaseValue = _special->BaseAmount,
                                         .Dice = dice,
                                         .Roll = _diceRoll,
                                         .RollTotal = _diceRollTotal,
                                         .ReasonKey = _reason});
        }
        // Returning without `End` keeps this node current. `OnTalentFired` finishes it later, also
        // when the offer is declined.
        if (OffersReroll()) {
            PromptLunessa();
            return;
        }
    }
    Finish();
}

// If the talent is no longer ready after the load, the saved roll goes straight to `Finish`.
void RemoveTargetWithDieRoll::Restart() {
    if (!TakeAbility()) {
        End();
        return;
    }
    if (_special->Dice > 0 && OffersReroll())
        PromptLunessa();
    else
        Finish();
}

// Evaluated on every device and not just the active one, so that all of them stop at the same
// point and wait for the same message.
bool RemoveTargetWithDieRoll::OffersReroll() const {
    const GameState& game = Game();
    if (game.InShowdown || !game.IsCharacterActive(CharacterId::LunessaDunmoral, true))
        return false;
    const Character* lunessa = game.GetCharacterForId(CharacterId::LunessaDunmoral, true);
    return lunessa && lunessa->TalentReady;
}

// Elsewhere than on the active player's device nothing is shown; the node waits for the talent
// message to arrive. The winter form is tested first, and the chosen id tells the prompt which
// talent to present.
void RemoveTargetWithDieRoll::PromptLunessa() {
    if (!play::ActiveIsLocal()) {
        Log::Info("Lunessa is the active character, but is not local. Waiting.");
        return;
    }
    const GameState& game = Game();
    CharacterId talent = CharacterId::Undefined;
    if (game.IsCharacterActive(CharacterId::WinterLadyLunessa, false))
        talent = CharacterId::WinterLadyLunessa;
    else if (game.IsCharacterActive(CharacterId::LunessaDunmoral, false))
        talent = CharacterId::LunessaDunmoral;
    if (talent == CharacterId::Undefined)
        return;
    play::Show(cue::PromptTalentReroll{.Talent = talent,
                                       .CardId = _targetCardId,
                                       .OriginalRoll = _diceRoll,
                                       .RollType = _special->RollType});
}

// An empty roll means the offer was declined and the current roll stands. A refused roll changes
// nothing and leaves the node waiting for another answer.
void RemoveTargetWithDieRoll::OnTalentFired(const LunessaTalentFired& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    if (message.Roll.empty()) {
        Log::Info("Lunessa talent: roll skipped");
    } else {
        // A re-roll replaces the dice one for one with faces of fate dice.
        bool fits = message.Roll.size() == _diceRoll.size() &&
                    std::all_of(message.Roll.begin(), message.Roll.end(),
                                [](int die) { return die >= -1 && die <= 1; });
        if (!fits) {
            Log::Warning("Refused a re-roll of {0} dice for a roll of {1}", message.Roll.size(),
                         _diceRoll.size());
            return;
        }
        // Logged before the assignment below, because the entry needs the old faces as well as the
        // new ones.
        GameLog::Instance().LogModifyDiceRoll(Actor(), _diceRoll, message.Roll);
        _diceRoll = message.Roll;
        // The total has to follow the faces, since `Finish` hands both to the ability: {-1, 0, 1}
        // replaced by {0, 0, 1} moves it from 0 to 1.
        _diceRollTotal = SumOf(_diceRoll, _special->Dice);
        PlayerActionHelper::LunessaTalentFired(message);
        play::Show(cue::ShowDiceRoll{.Character = Actor(),
                                     .BaseValue = _special->BaseAmount,
                                     .Dice = _special->Dice,
                                     .Roll = _diceRoll,
                                     .RollTotal = _diceRollTotal,
                                     .ReasonKey = ""});
    }
    Finish();
}

void RemoveTargetWithDieRoll::Finish() {
    // The card id travels with this node, so that a resumed roll finishes for the right card.
    _special->CardId = _targetCardId;
    _special->Finish(_diceRoll, _diceRollTotal);
    // The ability object belongs to the book card and outlives this node, so the id is set only
    // for the length of the call.
    _special->CardId = -1;
    End();
}

// The active player's own device keeps the node, as its re-roll prompt may still be open.
void RemoveTargetWithDieRoll::EndGame() {
    if (!play::ActiveIsLocal())
        End();
}

// ---- RemoveTypeAtExtremeRange ----

namespace {

// Advantages and obstacles are judged by whether the active character can take them, other types
// by the damage they have left: a card of value 4 passes with 3 damage and fails with 4.
bool IsValidExtremeTarget(const GameState& game, const TargetState& target, TargetType type) {
    const TargetCard* card = FindBookCard(game, target.CardId);
    if (!card || target.Inactive || card->Type != type)
        return false;
    if (type == TargetType::Advantage || type == TargetType::Obstacle)
        return game.CanTargetBeTakenBy(target, game.ActiveCharacterId());
    return target.Damage < card->Value && game.CanAffectTarget(target);
}

} // namespace

// Works from the game state and its arguments alone, so the search, the prompt and the check of
// the answer agree as long as the table stays the same. Both outputs are overwritten, whatever the
// caller put in them.
void RemoveTypeAtExtremeRange::FindTargets(TargetType targetType, bool shortest, int& upper, int& lower) {
    const GameState& game = Game();
    // Lets the loop write row 0 to `upper` and row 1 to `lower`.
    int* found[2] = {&upper, &lower};
    for (int row = 0; row < 2; ++row) {
        *found[row] = -1;
        int length = game.GetRowLength(row);
        for (int i = 0; i < length; ++i) {
            // For a row of length 5 the slots are visited as 0 to 4 for the shortest range and as
            // 4 to 0 for the farthest.
            int slot = shortest ? i : length - 1 - i;
            const TargetState* state = game.GetTargetState(row, slot);
            const TargetCard* card = state ? FindBookCard(game, state->CardId) : nullptr;
            if (!card || card->Type != targetType)
                continue;
            // The first card of the type in the row is the candidate; one that fails its test
            // leaves the row without one.
            if (IsValidExtremeTarget(game, *state, targetType))
                *found[row] = state->CardId;
            break;
        }
    }
}

// This first look covers the whole table, while `Search` considers one card a row. It can
// therefore succeed and `Search` still end the node without a removal, when the leading card of
// the type fails its test in both rows.
void RemoveTypeAtExtremeRange::Start() {
    RegisterHandlers(&RemoveTypeAtExtremeRange::OnTargetSelected);
    const GameState& game = Game();
    bool any = false;
    for (int row = 0; row < 2 && !any; ++row)
        for (int slot = 0; slot < game.GetRowLength(row) && !any; ++slot)
            any = IsValidExtremeTarget(game, *game.GetTargetState(row, slot), _targetType);
    if (!any) {
        End();
        return;
    }
    Search();
}

// Goes straight to the search, which handles a table without candidates by itself.
void RemoveTypeAtExtremeRange::Restart() {
    RegisterHandlers(&RemoveTypeAtExtremeRange::OnTargetSelected);
    Search();
}

// With candidates 17 and -1 card 17 is removed unasked; only two candidates lead to a question.
void RemoveTypeAtExtremeRange::Search() {
    int upper = -1;
    int lower = -1;
    FindTargets(_targetType, _shortest, upper, lower);
    if (upper < 0 && lower < 0) {
        End();
    } else if (upper < 0 || lower < 0) {
        RemoveCard(upper < 0 ? lower : upper);
        End();
    } else if (play::ActiveIsLocal()) {
        Prompt();
    } else {
        _waitState = Wait("Play-Wait-Select-Target");
    }
}

// Looks the candidates up again instead of taking them as arguments, because a refused answer also
// leads here.
void RemoveTypeAtExtremeRange::Prompt() {
    int upper = -1;
    int lower = -1;
    FindTargets(_targetType, _shortest, upper, lower);
    cue::PromptPickTargetCard prompt;
    prompt.Eligible = {upper, lower};
    // The key contains the name of the type, so each type used with this node needs its own text.
    prompt.PromptKey = "Play-Pick-" + EnumName(_targetType) + "-Prompt";
    prompt.CanDecline = false; // the removal must happen
    play::Show(std::move(prompt));
}

void RemoveTypeAtExtremeRange::OnTargetSelected(const TargetSelected& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    int upper = -1;
    int lower = -1;
    FindTargets(_targetType, _shortest, upper, lower);
    // The test for a negative id is needed on its own: a row without a candidate holds -1, and an
    // answer of -1 would otherwise match it.
    if (message.TargetId < 0 || (message.TargetId != upper && message.TargetId != lower)) {
        // The removal must happen: a closed prompt or a card that is no candidate is refused, and
        // the active player is asked again.
        Log::Warning("Refused target {0} for the removal at extreme range: the candidates are {1} and {2}",
                     message.TargetId, upper, lower);
        if (play::ActiveIsLocal() && TheSession().IsSentBy(message, Game().ActivePlayerIdx))
            Prompt();
        return;
    }
    EndView(_waitState);
    RemoveCard(message.TargetId);
    End();
}

void RemoveTypeAtExtremeRange::EndGame() {
    if (play::ActiveIsLocal())
        return;
    EndView(_waitState);
    End();
}

// ---- ChooseTargetToRemove ----

ChooseTargetToRemove::ChooseTargetToRemove(std::vector<TargetState> targets, TargetType targetType)
    : _targetType(targetType), _targets(std::move(targets)) {
    // Only the ids are saved; `FindTargets` turns them back into states after a load.
    for (const TargetState& target : _targets)
        _targetCards.push_back(target.CardId);
}

void ChooseTargetToRemove::Start() {
    // Read from a save while still queued or staged: only the card ids were written down.
    if (_targets.empty() && !_targetCards.empty())
        FindTargets();
    // A single card is removed without a question and an empty list ends the node, so the handler
    // is registered only when there is something to choose.
    if (_targets.size() < 2) {
        if (!_targets.empty())
            RemoveCard(_targets.front().CardId);
        End();
        return;
    }
    RegisterHandlers(&ChooseTargetToRemove::OnTargetSelected);
    if (play::ActiveIsLocal())
        Prompt();
    else
        _promptOrWaitState = Wait("Wait-Select-Card");
}

void ChooseTargetToRemove::Prompt() {
    std::string prompt = LocalizationManager::GetString(
        StringDomain::UI, "Play-Pick-Remove-" + EnumName(_targetType) + "-Prompt");
    play::Show(cue::PromptPickTargetFromList{.Targets = _targets, .Prompt = prompt, .CanSkip = false});
}

// Cards that have left the table are dropped: ids {4, 9, 12} with 9 gone give two states, still a
// choice. With 4 gone too, `Start` removes 12 unasked.
void ChooseTargetToRemove::FindTargets() {
    _targets.clear();
    for (int cardId : _targetCards)
        if (const TargetState* state = Game().FindTargetState(cardId))
            _targets.push_back(*state);
}

void ChooseTargetToRemove::Restart() {
    FindTargets();
    Start();
}

void ChooseTargetToRemove::OnTargetSelected(const TargetSelected& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    bool listed = std::any_of(_targets.begin(), _targets.end(),
                              [&](const TargetState& target) { return target.CardId == message.TargetId; });
    // Being listed is not enough, since the list holds copies: the card must also still lie on the
    // table.
    if (!listed || !Game().FindTargetState(message.TargetId)) {
        Log::Warning("Refused target {0}: it is not one of the cards to choose from", message.TargetId);
        if (play::ActiveIsLocal() && TheSession().IsSentBy(message, Game().ActivePlayerIdx))
            Prompt();
        return;
    }
    RemoveCard(message.TargetId);
    EndView(_promptOrWaitState);
    End();
}

void ChooseTargetToRemove::EndGame() {
    if (play::ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

// ---- SpeedPotion ----

void PlayState::SpeedPotion::Start() {
    RegisterHandlers(&SpeedPotion::OnResult);
    GameState& game = Game();
    // This call also fills `_ghorRow` and `_ghorSlot`, which `OnResult` needs for the push.
    bool present = game.FindTargetCard(_ghorvathCard, _ghorRow, _ghorSlot) != nullptr;
    // The push is offered only when another card lies behind this one. The slot test comes first
    // so that the lookup goes no further than slot 5; a card in slot 5 leads straight to `Finish`.
    if (present && _ghorSlot < 5 && game.GetTargetState(_ghorRow, _ghorSlot + 1)) {
        if (play::ActiveIsLocal())
            play::Show(cue::PromptSpeedPotion{});
        return;
    }
    Finish();
}

void PlayState::SpeedPotion::OnResult(const BooleanResultSelected& message) {
    if (!TheSession().AcceptFromActivePlayer(message))
        return;
    // Only the push depends on the answer; the draw and the repeated turn follow a no as well.
    if (message.Result)
        PlayerActionHelper::PushCardToEndOfRow(_ghorRow, _ghorSlot);
    Finish();
}

// `AdvanceTurn` starts turn (TurnIdx + 1) % count, so an index of 2 is left at 1 here and turn 2
// comes round again.
void PlayState::SpeedPotion::Finish() {
    GameState& game = Game();
    StageState(EffectNodes::Get().DrawCards(game.ActivePlayerIdx, game.ActiveCharacterIdx, 1));
    // The turn advance after the play gives the same turn again (-1 wraps back to 0).
    --game.TurnIdx;
    End();
}

void PlayState::SpeedPotion::EndGame() {
    if (!play::ActiveIsLocal())
        End();
}

} // namespace zelk

#include "play/after_play_nodes.h"

#include "base/log.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "play/play_support.h"
#include "play/setup_nodes.h"
#include "rules/player_action_helper.h"
#include "rules/util.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>
#include <set>

namespace zelk {

using namespace play;

namespace {

bool LunessaOffers(const GameState& game) {
    const Character* lunessa = game.GetCharacterForId(CharacterId::LunessaDunmoral, true);
    return game.IsCharacterActive(CharacterId::LunessaDunmoral, true) && lunessa && lunessa->TalentReady;
}

CharacterId OfferedTalent(const GameState& game) {
    if (game.IsCharacterActive(CharacterId::WinterLadyLunessa, false))
        return CharacterId::WinterLadyLunessa;
    if (game.IsCharacterActive(CharacterId::LunessaDunmoral, false))
        return CharacterId::LunessaDunmoral;
    return CharacterId::Undefined;
}

bool ValidReroll(const std::vector<int>& original, const std::vector<int>& roll) {
    return roll.empty() || (roll.size() == original.size() && ValidFaces(roll));
}

// Rolls `dice` dice, lets the table replace faces and shows both rolls; returns the raw roll.
std::vector<int> RollWithReplacement(DiceRollType type, int dice, CharacterId shownFor, int base,
                                     std::vector<int>& result, int& total) {
    GameState& game = Game();
    std::vector<int> raw = TheSession().GetDiceRoll(dice);
    result.clear();
    const TargetState* modifier = nullptr;
    bool modified = game.ModifyDiceRoll(type, raw, result, modifier);
    total = Sum(result, dice);
    Show(cue::ShowDiceRoll{.Character = shownFor,
                           .BaseValue = base,
                           .Dice = dice,
                           .Roll = raw,
                           .RollTotal = Sum(raw),
                           .ReasonKey = {}});
    if (modified) {
        if (modifier)
            Show(cue::ShowDetailCard{.Card = *modifier, .Front = true});
        Show(cue::ShowDiceRoll{.Character = shownFor,
                               .BaseValue = base,
                               .Dice = dice,
                               .Roll = result,
                               .RollTotal = total,
                               .ReasonKey = {}});
    }
    return raw;
}

} // namespace

// ---- ActAfter ----

DiceRollType ActAfter::RollType() const {
    switch (_action) {
    case SpecialAction::AddHits: return DiceRollType::Hits;
    case SpecialAction::AddClues: return DiceRollType::Clues;
    case SpecialAction::CollectFPs: return DiceRollType::Fate;
    default: return DiceRollType::All;
    }
}

void ActAfter::Start() {
    RegisterHandlers(&ActAfter::OnLunessaTalentFired, &ActAfter::OnTargetSelected);
    if (_dice > 0) {
        RollWithReplacement(RollType(), _dice, _characterId, _amount, _diceRoll, _diceRollTotal);
        GameLog::Instance().LogDiceRoll(_characterId, _diceRoll);
        if (LunessaOffers(Game())) {
            _promptingLunessa = true;
            PromptLunessa();
            return;
        }
    }
    Finish();
}

void ActAfter::PromptLunessa() {
    if (!ActiveIsLocal())
        return;
    CharacterId talent = OfferedTalent(Game());
    if (talent != CharacterId::Undefined)
        _promptState = Show(cue::PromptTalentReroll{.Talent = talent,
                                                    .DeckId = _actionDeckId,
                                                    .LockedCardId = _actionCardId,
                                                    .OriginalRoll = _diceRoll,
                                                    .RollType = RollType()});
}

std::vector<int> ActAfter::ValidTargets(TargetType type) const {
    const GameState& game = Game();
    std::vector<int> valid;
    for (int slot = 0; slot < Constants::TargetColumns; ++slot)
        for (int row = 0; row < Constants::TargetRows; ++row)
            if (const TargetState* state = game.GetTargetState(row, slot);
                state && game.CardOf(*state).Type == type &&
                game.CanTargetBeDamagedByEffect(*state, _characterId, state->Damage, Total()))
                valid.push_back(state->CardId);
    return valid;
}

void ActAfter::Finish() {
    switch (_action) {
    case SpecialAction::AddHits:
    case SpecialAction::AddClues:
        if (!ValidTargets(DamageType()).empty()) {
            _promptingTarget = true;
            if (ActiveIsLocal())
                _promptState = Show(cue::PromptPickTargetForDamage{
                    .Type = DamageType(), .DamageAmount = Total(), .Eligible = ValidTargets(DamageType())});
            return;
        }
        Show(cue::ShowSimpleMessage{.IsKey = true, .Message = "Play-No-Valid-Targets-For-Special"});
        End();
        return;
    case SpecialAction::DrawCards: {
        const GameState& game = Game();
        StageState(std::make_shared<DrawCards>(game.ActivePlayerIdx, game.ActiveCharacterIdx, Total()));
        End();
        return;
    }
    case SpecialAction::CollectFPs:
        StageState(std::make_shared<AdjustAvailableFate>(Total(), false));
        End();
        return;
    }
    End();
}

void ActAfter::OnLunessaTalentFired(const LunessaTalentFired& message) {
    if (!FromActiveSeat(message))
        return;
    if (!_promptingLunessa || !ValidReroll(_diceRoll, message.Roll))
        return void(Refuse(message, "no such re-roll on offer"));
    EndView(_promptState);
    if (!message.Roll.empty()) {
        GameLog::Instance().LogModifyDiceRoll(_characterId, _diceRoll, message.Roll);
        _diceRoll = message.Roll;
        _diceRollTotal = Sum(_diceRoll, _dice);
        PlayerActionHelper::LunessaTalentFired(message);
        Show(cue::ShowDiceRoll{.Character = _characterId,
                               .BaseValue = _amount,
                               .Dice = _dice,
                               .Roll = _diceRoll,
                               .RollTotal = _diceRollTotal,
                               .ReasonKey = {}});
    }
    _promptingLunessa = false;
    Finish();
}

void ActAfter::OnTargetSelected(const TargetSelected& message) {
    if (!_promptingTarget)
        return;
    if (!FromActiveSeat(message))
        return;
    std::vector<int> valid = ValidTargets(DamageType());
    if (std::find(valid.begin(), valid.end(), message.TargetId) == valid.end())
        return void(Refuse(message, "not a target the effect can damage"));
    _promptingTarget = false;
    EndView(_promptState);
    GameLog::Instance().LogDamageTarget(_characterId, message.TargetId, Total());
    if (TargetState* state = Game().FindTargetState(message.TargetId))
        PlayerActionHelper::DamageTarget(*BookCard(message.TargetId), *state, Total());
    End();
}

void ActAfter::Restart() {
    RegisterHandlers(&ActAfter::OnLunessaTalentFired, &ActAfter::OnTargetSelected);
    if (_promptingLunessa)
        PromptLunessa();
    else if (_promptingTarget && ActiveIsLocal())
        _promptState = Show(cue::PromptPickTargetForDamage{
            .Type = DamageType(), .DamageAmount = Total(), .Eligible = ValidTargets(DamageType())});
}

void ActAfter::EndGame() {
    if (!ActiveIsLocal())
        End();
}

// ---- PlayStateNodeWithDieRoll ----

void PlayStateNodeWithDieRoll::Start() {
    RegisterHandlers(&PlayStateNodeWithDieRoll::OnLunessaTalentFired);
    GameState& game = Game();
    if (_dice <= 0) {
        _diceRoll.clear();
        _diceRollTotal = 0;
    } else {
        std::vector<int> raw =
            RollWithReplacement(_rollType, _dice, Actor(), _baseAmount, _diceRoll, _diceRollTotal);
        GameLog::Instance().LogDiceRoll(Actor(), raw);
        if (!game.InShowdown && LunessaOffers(game)) {
            PromptLunessa();
            return;
        }
    }
    Finish(_diceRoll, _diceRollTotal);
    End();
}

void PlayStateNodeWithDieRoll::PromptLunessa() {
    if (!ActiveIsLocal()) {
        Log::Info("Lunessa is the active character, but is not local. Waiting.");
        return;
    }
    Log::Info("Lunessa is active character. Prompting.");
    CharacterId talent = OfferedTalent(Game());
    if (talent != CharacterId::Undefined)
        _promptState = Show(cue::PromptTalentReroll{
            .Talent = talent, .CardId = _targetId, .OriginalRoll = _diceRoll, .RollType = _rollType});
}

void PlayStateNodeWithDieRoll::OnLunessaTalentFired(const LunessaTalentFired& message) {
    if (!FromActiveSeat(message))
        return;
    if (!ValidReroll(_diceRoll, message.Roll))
        return void(Refuse(message, "not a roll of this node's dice"));
    EndView(_promptState);
    if (message.Roll.empty()) {
        Log::Info("Lunessa talent: roll skipped");
    } else {
        Log::Info("Lunessa talent: roll count {0}", static_cast<int>(message.Roll.size()));
        GameLog::Instance().LogModifyDiceRoll(Actor(), _diceRoll, message.Roll);
        _diceRoll = message.Roll;
        _diceRollTotal = Sum(_diceRoll, _dice);
        PlayerActionHelper::LunessaTalentFired(message);
        Show(cue::ShowDiceRoll{.Character = Actor(),
                               .BaseValue = _baseAmount,
                               .Dice = _dice,
                               .Roll = _diceRoll,
                               .RollTotal = _diceRollTotal,
                               .ReasonKey = {}});
    }
    Finish(_diceRoll, _diceRollTotal);
    End();
}

void PlayStateNodeWithDieRoll::Restart() {
    RegisterHandlers(&PlayStateNodeWithDieRoll::OnLunessaTalentFired);
    PromptLunessa();
}

void PlayStateNodeWithDieRoll::EndGame() {
    if (!ActiveIsLocal())
        End();
}

// ---- ApplyEffectDamage ----

void ApplyEffectDamage::Finish(const std::vector<int>&, int diceRollTotal) {
    GameState& game = Game();
    int amount = diceRollTotal + _baseAmount;
    TargetState* state = game.FindTargetState(_targetId);
    if (!state || state->Inactive)
        return;
    CharacterId actor = Actor();
    if (game.CanTargetBeDamagedByEffect(*state, actor, state->Damage, amount)) {
        GameLog::Instance().LogDamageTarget(actor, _targetId, amount);
        PlayerActionHelper::DamageTarget(*BookCard(_targetId), *state, amount);
    }
}

// ---- DistributeHits ----

int DistributeHits::Hits() const {
    const TargetState* modifier = nullptr;
    return Game().ModifyAnyDamage(Util::GetActionTypeForTarget(_targetType), _damageAmount, modifier);
}

std::vector<int> DistributeHits::Eligible() const {
    const GameState& game = Game();
    CharacterId actor = game.ActiveCharacterId();
    std::vector<int> eligible;
    for (int row = 0; row < Constants::TargetRows; ++row)
        for (int slot = 0; slot < Constants::TargetColumns; ++slot)
            if (const TargetState* state = game.GetTargetState(row, slot);
                state && !state->Inactive && game.CardOf(*state).MatchesTargetType(_targetType) &&
                game.CanTargetBeDamagedByEffect(*state, actor, state->Damage, 1))
                eligible.push_back(state->CardId);
    return eligible;
}

void DistributeHits::Start() {
    RegisterHandlers(&DistributeHits::OnTargetsSelected);
    if (!ActiveIsLocal())
        return;
    const TargetState* modifier = nullptr;
    int hits = Game().ModifyAnyDamage(Util::GetActionTypeForTarget(_targetType), _damageAmount, modifier);
    if (modifier)
        Show(cue::ShowDetailCard{.Card = *modifier, .Front = true});
    _promptState = Show(cue::DistributeHitsToMultipleTargets{
        .Type = _targetType, .Damage = hits, .RequireDamage = false, .Eligible = Eligible()});
}

void DistributeHits::OnTargetsSelected(const TargetsSelected& message) {
    if (!FromActiveSeat(message))
        return;
    std::vector<int> eligible = Eligible();
    std::set<int> seen;
    int total = 0;
    for (const TargetAndDamage& pair : message.Targets) {
        if (pair.Damage < 0 || !seen.insert(pair.CardId).second ||
            std::find(eligible.begin(), eligible.end(), pair.CardId) == eligible.end())
            return void(Refuse(message, "a card or hits the prompt could not assign"));
        total += pair.Damage;
    }
    if (total > std::max(Hits(), 0))
        return void(Refuse(message, "more hits than there are to spread"));
    EndView(_promptState);
    GameState& game = Game();
    CharacterId actor = Actor();
    std::vector<TargetAndDamage> targets = message.Targets;
    for (TargetAndDamage& pair : targets)
        if (const TargetCard* card = BookCard(pair.CardId))
            pair.Damage =
                std::max(game.ModifyTargetDamage(
                             actor, ActionCard(0, ActionType::Any, 0, 0, 0, 0, nullptr, SpecialSlot::None),
                             *card, pair.Damage),
                         0);
    for (const TargetAndDamage& pair : targets) {
        TargetState* state = game.FindTargetState(pair.CardId);
        if (!state)
            continue; // an earlier card's removal took this one off the table
        PlayerActionHelper::DamageTarget(*BookCard(pair.CardId), *state, pair.Damage);
        GameLog::Instance().LogDamageTarget(actor, pair.CardId, pair.Damage);
    }
    End();
}

void DistributeHits::EndGame() {
    if (!ActiveIsLocal())
        End();
}

} // namespace zelk

#include "play/card_play_nodes.h"

#include "base/log.h"
#include "base/record.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "model/options.h"
#include "play/other_nodes.h"
#include "play/play_support.h"
#include "play/turn_nodes.h"
#include "rules/abilities/action_abilities.h"
#include "rules/player_action_helper.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>

namespace zelk {

using namespace play;

namespace {

void ShowActionDialog(cue::ShowActionCardPlay dialog) {
    const Session& session = TheSession();
    const Options* options = session.DeviceOptions();
    bool notify = options ? options->ShowActionNotification : Options().ShowActionNotification;
    if (!session.ActivePlayerIsLocal() || notify || session.GameState().IsTutorial)
        Show(std::move(dialog));
}

int PayFate(bool ignoreFate) {
    if (ignoreFate)
        return 0;
    GameState& game = Game();
    int cost = game.LockedActionCardTotalFateCost;
    game.AvailableFate -= cost;
    game.SpentFate = Constants::TotalFate - game.AvailableFate;
    Show(cue::ShowFateChange{.NewValue = game.AvailableFate, .Immediate = false});
    return cost;
}

void DiscardPlayed(CharacterId deckId, int actionId) {
    if (ActiveIsLocal())
        Show(cue::UnfocusHandCard{});
    PlayerActionHelper::DiscardCard(deckId, actionId);
}

void ShowModifier(const TargetState* modifier) {
    if (modifier)
        Show(cue::ShowDetailCard{.Card = *modifier, .Front = true});
}

// Damage to a case or foe still on the table, then its attack hook.
void DamageAndAttack(const TargetCard& card, const ActionCard& action, int damage) {
    if (TargetState* state = Game().FindTargetState(card.Id)) {
        PlayerActionHelper::DamageTarget(card, *state, damage);
        if (card.Special)
            card.Special->OnAttack(action.Type, damage);
    }
}

// An advantage or obstacle still on the table is acted on; an advantage is taken at once.
void ActOn(const TargetCard& card, const ActionCard& action) {
    if (!Game().FindTargetState(card.Id))
        return;
    if (card.Special)
        card.Special->ActedUponBy(action);
    if (card.Type == TargetType::Advantage)
        PlayerActionHelper::RemoveTarget(card);
}

void AfterUse(const ActionCard& action, CharacterId deckId, int actionId, const TargetCard& target) {
    if (!action.Special)
        return;
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    Game().FindTargetCard(target.Id, row, slot);
    action.Special->AfterUse(PlayerCardId(deckId, actionId), target, row, slot);
}

void AfterUseAt(const ActionCard& action, CharacterId deckId, int actionId, const TargetCard& target,
                TargetRow row, int slot) {
    if (action.Special)
        action.Special->AfterUse(PlayerCardId(deckId, actionId), target, row, slot);
}

} // namespace

namespace {

// Staged by the current node: it runs right after that node, ahead of everything queued.
void StageFrom(PlayStateNode&, std::shared_ptr<PlayStateNode> staged) {
    PlaySequencer::Instance()->StageState(std::move(staged));
}

template <class Hooks>
void CounterAround(PlayStateNode& node, const ActionCard& action, const std::vector<int>& targets,
                   Hooks&& hooks) {
    bool first = Game().IsCharacterActive(CharacterId::UlbrechtHarrowfen, true) &&
                 dynamic_cast<const AddTokenToTalent*>(action.Special.get());
    auto check = MakeCheckTalentCounter(action.Type, targets);
    if (first && check)
        StageFrom(node, check);
    hooks();
    if (!first && check)
        StageFrom(node, check);
}

void StageRemoval(PlayStateNode& node, int cardId) {
    if (auto remove = MakeRemoveTargetCard(cardId))
        StageFrom(node, std::move(remove));
}

} // namespace

// ---- PlayActionCard ----

std::string PlayActionCard::StateName() const {
    return "PlayActionCard (" + EnumName(_characterId) + ": " + std::to_string(_actionId) + " on " +
           std::to_string(_targetId) + ")";
}

void PlayActionCard::Start() {
    RegisterHandlers(&PlayActionCard::OnLunessaTalentFired);
    GameState& game = Game();
    const TargetCard* target = BookCard(_targetId);
    _actionCard = ActionCardOf(_characterId, _actionId);
    _damage = 0;
    if (!target || !_actionCard) {
        Log::Error("{0}: no such card or target", StateName());
        EnqueueState(std::make_shared<AdvanceTurn>());
        End();
        return;
    }
    if (target->MatchesTargetType(TargetType::CaseOrFoe)) {
        const TargetState* modifier = nullptr;
        _damage = game.GetActionTargetDamage(_characterId, *_actionCard, *target, modifier);
        ShowModifier(modifier);
    }
    if (const auto* infected = dynamic_cast<const InfectedVariant*>(_actionCard->Special.get())) {
        int damage = _damage;
        if (infected->LateModifyDamage(_characterId, _actionId, _targetId, damage)) {
            const Character* lunessa = game.GetCharacterForId(CharacterId::LunessaDunmoral, true);
            if (game.IsCharacterActive(CharacterId::LunessaDunmoral, true) && lunessa &&
                lunessa->TalentReady) {
                PromptLunessa();
                return;
            }
            _damage = damage;
            infected->FailedRoll(_characterId, _actionId);
        }
    }
    Finish(_damage);
}

void PlayActionCard::Restart() {
    RegisterHandlers(&PlayActionCard::OnLunessaTalentFired);
    _actionCard = ActionCardOf(_characterId, _actionId);
    PromptLunessa();
}

void PlayActionCard::PromptLunessa() {
    if (!ActiveIsLocal())
        return;
    const GameState& game = Game();
    CharacterId talent = CharacterId::Undefined;
    if (game.IsCharacterActive(CharacterId::WinterLadyLunessa, false)) {
        Log::Info("Winter Lady Lunessa is active: prompting.");
        talent = CharacterId::WinterLadyLunessa;
    } else if (game.IsCharacterActive(CharacterId::LunessaDunmoral, false)) {
        Log::Info("Winter Lady Lunessa is not active: prompting Lunessa.");
        talent = CharacterId::LunessaDunmoral;
    }
    if (talent != CharacterId::Undefined)
        _waitState = Show(cue::PromptTalentReroll{.Talent = talent,
                                                  .DeckId = _characterId,
                                                  .LockedCardId = _actionId,
                                                  .OriginalRoll = {-1},
                                                  .RollType = DiceRollType::All});
}

void PlayActionCard::OnLunessaTalentFired(const LunessaTalentFired& message) {
    if (!FromActiveSeat(message))
        return;
    if (message.Roll.size() > 1 || !ValidFaces(message.Roll)) {
        Refuse(message, "not a roll of the one infection die");
        return;
    }
    EndView(_waitState);
    if (message.Roll.empty()) {
        _damage = 0;
        if (const auto* infected = dynamic_cast<const InfectedVariant*>(_actionCard->Special.get()))
            infected->FailedRoll(_characterId, _actionId);
    } else {
        PlayerActionHelper::LunessaTalentFired(message);
        Show(cue::ShowDiceRoll{.Character = Actor(),
                               .BaseValue = 0,
                               .Dice = 1,
                               .Roll = message.Roll,
                               .RollTotal = Sum(message.Roll),
                               .ReasonKey = {}});
    }
    Finish(_damage);
}

void PlayActionCard::Finish(int damage) {
    GameState& game = Game();
    const TargetCard& target = *BookCard(_targetId);
    const ActionCard& action = *_actionCard;
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    game.FindTargetCard(_targetId, row, slot);

    ShowActionDialog(cue::ShowActionCardPlay{.Character = _characterId,
                                             .ActionId = _actionId,
                                             .Targets = {{.CardId = _targetId, .Damage = damage}}});
    int cost = PayFate(_ignoreFate);
    CharacterId actor = Actor();
    GameLog::Instance().LogPlayCardCost(actor, _characterId, _actionId, cost);
    GameLog::Instance().LogPlayCard(actor, _characterId, _actionId, _targetId, damage);
    DiscardPlayed(_characterId, _actionId);

    if (target.MatchesTargetType(TargetType::CaseOrFoe))
        DamageAndAttack(target, action, damage);
    else
        ActOn(target, action);
    CounterAround(*this, action, {_targetId},
                  [&] { AfterUseAt(action, _characterId, _actionId, target, row, slot); });
    if (target.Type == TargetType::Obstacle)
        StageRemoval(*this, _targetId);
    EnqueueState(std::make_shared<AdvanceTurn>());
    End();
}

// ---- PlayActionCardOnRow ----

std::string PlayActionCardOnRow::StateName() const {
    return "PlayActionCardOnRow (" + EnumName(_characterId) + ": " + std::to_string(_actionId) + " on " +
           std::to_string(_targetId) + ")";
}

void PlayActionCardOnRow::Start() {
    GameState& game = Game();
    const TargetCard* chosen = BookCard(_targetId);
    const ActionCard* card = ActionCardOf(_characterId, _actionId);
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    if (!chosen || !card || !game.FindTargetCard(_targetId, row, slot)) {
        Log::Error("{0}: no such card or target", StateName());
        EnqueueState(std::make_shared<AdvanceTurn>());
        End();
        return;
    }
    bool damaging = chosen->MatchesTargetType(TargetType::CaseOrFoe);
    int rowDamage = 0;
    if (damaging) {
        const TargetState* modifier = nullptr;
        rowDamage = game.GetActionRowDamage(*card, modifier);
        ShowModifier(modifier);
    }

    int limit = Constants::TargetColumns;
    if (const auto* limiter = game.FindObstacle<ActionRangeLimiter>())
        if (ActionMatches(limiter->ActionType, card->Type))
            limit = limiter->Range;
    bool extraReach = game.IsCharacterActive(CharacterId::CaedmarDunmoral, true) &&
                      game.TalentForCharacterIsReady(CharacterId::CaedmarDunmoral);
    const auto* onRow = dynamic_cast<const ActOnRow*>(card->Special.get());
    bool talentUsed = false;
    std::vector<int> listed;
    for (int s = 0; s < Constants::TargetColumns; ++s) {
        const TargetState* state = game.GetTargetState(row, s);
        if (!state || state->Inactive ||
            !game.CanTargetBeActedOnBy(*state, _characterId, *card, state->Damage))
            continue;
        if (s >= limit) {
            if (!(extraReach && s < limit + 2))
                break;
            talentUsed = true;
        }
        listed.push_back(state->CardId);
        if (onRow && static_cast<int>(listed.size()) >= onRow->MaxTargets)
            break;
    }
    if (talentUsed) {
        if (Character* caedmar = game.GetCharacterForId(CharacterId::CaedmarDunmoral, true);
            caedmar && caedmar->TalentReady) {
            caedmar->TalentReady = false;
            Show(cue::FlipTalentCard{.Character = CharacterId::CaedmarDunmoral, .ToReady = false});
            if (ActiveIsLocal())
                Show(cue::EnableTalentArmedIcon{.Character = CharacterId::CaedmarDunmoral, .Enable = false});
        }
    }

    cue::ShowActionCardPlay dialog{
        .Character = _characterId, .ActionId = _actionId, .Row = row, .Targets = {}};
    for (int id : listed)
        dialog.Targets.push_back({.CardId = id, .Damage = rowDamage});
    ShowActionDialog(std::move(dialog));
    int cost = PayFate(_ignoreFate);
    CharacterId actor = Actor();
    GameLog::Instance().LogPlayCardCost(actor, _characterId, _actionId, cost);
    DiscardPlayed(_characterId, _actionId);

    for (std::size_t n = 0; n < listed.size(); ++n) {
        int id = listed[n];
        const TargetCard& target = *BookCard(id);
        // An earlier hit's hooks may have taken this card off the table.
        if (!game.FindTargetState(id))
            continue;
        if (damaging) {
            const TargetState* ignored = nullptr;
            int damage =
                game.GetActionRowTargetDamage(_characterId, *card, target, static_cast<int>(n), ignored);
            if (TargetState* state = game.FindTargetState(id))
                PlayerActionHelper::DamageTarget(target, *state, damage);
            GameLog::Instance().LogPlayCard(actor, _characterId, _actionId, id, damage);
            if (target.Special)
                target.Special->OnAttack(card->Type, damage);
        } else {
            GameLog::Instance().LogPlayCard(actor, _characterId, _actionId, id, rowDamage);
            if (target.Special)
                target.Special->ActedUponBy(*card);
            if (target.Type != TargetType::Obstacle) {
                Log::Info("Prep remove non-obstacle target card {0}", id);
                PlayerActionHelper::RemoveTarget(target);
            }
        }
    }
    CounterAround(*this, *card, listed,
                  [&] { AfterUseAt(*card, _characterId, _actionId, *chosen, row, slot); });
    if (!damaging)
        for (int id : listed)
            if (BookCard(id)->Type == TargetType::Obstacle && game.FindTargetState(id))
                StageRemoval(*this, id);
    EnqueueState(std::make_shared<AdvanceTurn>());
    End();
}

// ---- PlayActionCardOnTargetAndAdjacent ----

std::string PlayActionCardOnTargetAndAdjacent::StateName() const {
    return "PlayActionCardOnTargetAndAdjacent (" + EnumName(_characterId) + ": " + std::to_string(_actionId) +
           " on " + std::to_string(_primaryTarget) + " + " + std::to_string(_secondaryTarget) + ")";
}

void PlayActionCardOnTargetAndAdjacent::Start() {
    GameState& game = Game();
    const TargetCard* primary = BookCard(_primaryTarget);
    const TargetCard* secondary = BookCard(_secondaryTarget);
    const ActionCard* card = ActionCardOf(_characterId, _actionId);
    if (!primary || !secondary || !card) {
        Log::Error("{0}: no such card or target", StateName());
        EnqueueState(std::make_shared<AdvanceTurn>());
        End();
        return;
    }
    bool damaging = primary->MatchesTargetType(TargetType::CaseOrFoe);
    int damage = 0;
    if (damaging) {
        const TargetState* modifier = nullptr;
        damage = game.GetActionTargetDamage(_characterId, *card, *primary, modifier);
        ShowModifier(modifier);
    }
    ShowActionDialog(cue::ShowActionCardPlay{.Character = _characterId,
                                             .ActionId = _actionId,
                                             .Targets = {{.CardId = _primaryTarget, .Damage = damage}}});
    PayFate(_ignoreFate);
    DiscardPlayed(_characterId, _actionId);
    CharacterId actor = Actor();

    if (damaging) {
        if (game.FindTargetState(_primaryTarget)) {
            GameLog::Instance().LogDamageTarget(actor, _primaryTarget, damage);
            DamageAndAttack(*primary, *card, damage);
        }
    } else {
        ActOn(*primary, *card);
    }
    // The primary's hooks may have taken the neighbour off the table: then it is left alone.
    if (TargetState* state = game.FindTargetState(_secondaryTarget)) {
        if (secondary->MatchesTargetType(TargetType::CaseOrFoe)) {
            if (game.CanTargetBeDamagedByEffect(*state, actor, state->Damage, _secondaryDamage)) {
                GameLog::Instance().LogDamageTarget(actor, _secondaryTarget, _secondaryDamage);
                PlayerActionHelper::DamageTarget(*secondary, *state, _secondaryDamage);
            }
            if (secondary->Special)
                secondary->Special->OnAttack(card->Type, damage);
        } else {
            ActOn(*secondary, *card);
        }
    }
    CounterAround(*this, *card, {_primaryTarget, _secondaryTarget}, [&] {
        AfterUse(*card, _characterId, _actionId, *primary);
        AfterUse(*card, _characterId, _actionId, *secondary);
    });
    if (!damaging && primary->Type == TargetType::Obstacle && game.FindTargetState(_primaryTarget)) {
        GameLog::Instance().LogDefeatTarget(actor, _primaryTarget);
        StageRemoval(*this, _primaryTarget);
    }
    if (secondary->Type == TargetType::Obstacle && game.FindTargetState(_secondaryTarget)) {
        GameLog::Instance().LogDefeatTarget(actor, _secondaryTarget);
        StageRemoval(*this, _secondaryTarget);
    }
    EnqueueState(std::make_shared<AdvanceTurn>());
    End();
}

// ---- PlayActionCardOnTargets ----

std::string PlayActionCardOnTargets::StateName() const {
    std::size_t count = _targetSpecs.empty() ? _targetIds.size() : _targetSpecs.size();
    return "PlayActionCardOnTargets (" + EnumName(_characterId) + ": " + std::to_string(_actionId) + " on " +
           std::to_string(count) + " targets)";
}

void PlayActionCardOnTargets::Start() {
    GameState& game = Game();
    const ActionCard* card = ActionCardOf(_characterId, _actionId);
    if (!card) {
        Log::Error("{0}: no such card", StateName());
        EnqueueState(std::make_shared<AdvanceTurn>());
        End();
        return;
    }
    bool damaging = card->Type == ActionType::Attack || card->Type == ActionType::Investigate;
    if (!_targetSpecs.empty()) {
        for (TargetAndDamage& pair : _targetSpecs)
            if (const TargetCard* target = BookCard(pair.CardId))
                pair.Damage = std::max(game.ModifyTargetDamage(_characterId, *card, *target, pair.Damage), 0);
        Show(cue::ShowActionCardPlay{
            .Character = _characterId, .ActionId = _actionId, .Targets = _targetSpecs});
    } else {
        std::vector<int> shownModifiers;
        for (int id : _targetIds) {
            int damage = 0;
            const TargetCard* target = BookCard(id);
            if (damaging && target) {
                const TargetState* modifier = nullptr;
                damage = game.GetActionTargetDamage(_characterId, *card, *target, modifier);
                if (modifier && std::find(shownModifiers.begin(), shownModifiers.end(), modifier->CardId) ==
                                    shownModifiers.end()) {
                    shownModifiers.push_back(modifier->CardId);
                    ShowModifier(modifier);
                }
            }
            _targetSpecs.push_back({.CardId = id, .Damage = damage});
        }
        cue::ShowActionCardPlay dialog{
            .Character = _characterId, .ActionId = _actionId, .Row = TargetRow::Undefined, .Targets = {}};
        int last = _targetSpecs.empty() ? 0 : _targetSpecs.back().Damage;
        for (int id : _targetIds)
            dialog.Targets.push_back({.CardId = id, .Damage = last});
        ShowActionDialog(std::move(dialog));
    }
    int cost = PayFate(_ignoreFate);
    CharacterId actor = Actor();
    GameLog::Instance().LogPlayCardCost(actor, _characterId, _actionId, cost);
    DiscardPlayed(_characterId, _actionId);

    std::vector<int> talentTargets;
    for (const TargetAndDamage& pair : _targetSpecs) {
        const TargetCard* target = BookCard(pair.CardId);
        // An earlier hit's hooks may have taken this card off the table.
        if (!target || !game.FindTargetState(pair.CardId))
            continue;
        if (pair.Damage > 0)
            talentTargets.push_back(pair.CardId);
        if (damaging) {
            if (TargetState* state = game.FindTargetState(pair.CardId))
                PlayerActionHelper::DamageTarget(*target, *state, pair.Damage);
            GameLog::Instance().LogPlayCard(actor, _characterId, _actionId, pair.CardId, pair.Damage);
            if (target->Special)
                target->Special->OnAttack(card->Type, pair.Damage);
        } else {
            GameLog::Instance().LogPlayCard(actor, _characterId, _actionId, pair.CardId, pair.Damage);
            ActOn(*target, *card);
        }
    }
    CounterAround(*this, *card, talentTargets, [&] {
        for (const TargetAndDamage& pair : _targetSpecs)
            if (const TargetCard* target = BookCard(pair.CardId))
                AfterUse(*card, _characterId, _actionId, *target);
    });
    if (!damaging)
        for (const TargetAndDamage& pair : _targetSpecs)
            if (const TargetCard* target = BookCard(pair.CardId);
                target && target->Type == TargetType::Obstacle && game.FindTargetState(pair.CardId))
                StageRemoval(*this, pair.CardId);
    EnqueueState(std::make_shared<AdvanceTurn>());
    End();
}

} // namespace zelk

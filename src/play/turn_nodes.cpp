/*
 * Runs a turn from its start to the hand-over: one node makes an entry of the turn order current
 * and queues the player's turn, and another later starts the entry after it. The player's turn is
 * a state machine whose flags say whether an action, a target or a re-roll is being chosen. Each
 * session message is checked against those flags and the rules before it changes the game. Locking
 * a card yields an outcome, which `Finish` turns into a target prompt, a card without targets or a
 * showdown. The handlers make the same decisions on each device, and only the choice between
 * prompts and wait cues depends on whose turn it is.
 */
#include "play/turn_nodes.h"

#include "base/log.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "play/other_nodes.h"
#include "play/play_nodes.h"
#include "play/play_support.h"
#include "play/setup_nodes.h"
#include "play/showdown_nodes.h"
#include "rules/abilities/action_abilities.h"
#include "rules/player_action_helper.h"
#include "rules/rule_calculator.h"
#include "rules/target_pick.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>
#include <set>

namespace zelk {

using namespace play;

// ---- StartTurn ----

void StartTurn::Start() {
    Session& session = TheSession();
    GameState& game = session.GameState();
    // An index outside the order, such as -1 or the size itself, ends the node before the game
    // state is touched, and no player turn is queued for it.
    if (_turnIdx < 0 || _turnIdx >= static_cast<int>(game.TurnOrder.size())) {
        Log::Error("StartTurn for turn {0} of {1}", _turnIdx, static_cast<int>(game.TurnOrder.size()));
        End();
        return;
    }
    Turn turn = game.TurnOrder[static_cast<std::size_t>(_turnIdx)];
    // Read before the flag is set below, since it tells the first turn of a game from the later
    // ones.
    bool wasInProgress = game.InProgress;
    // The same entry again without the cover is the turn taken up again, not a new one.
    bool resumed = wasInProgress && _skipTurnChangeIndicator && game.TurnIdx == _turnIdx;
    game.InProgress = true;
    game.TurnIdx = _turnIdx;
    game.ActivePlayerIdx = turn.PlayerIdx;
    game.ActiveCharacterIdx = turn.CharacterIdx;
    // A lock left from the turn before would make `PlayableCard` hold every play of this turn
    // against the old card.
    game.ClearLockedCard();
    // In a local game the seats share one device, so the local seat has to move along with the
    // turn.
    if (game.IsLocalGame()) {
        session.CurrentLocalPlayerIdx = turn.PlayerIdx;
        session.CurrentLocalCharacterIdx = turn.CharacterIdx;
    }
    // A resumed turn skips this node, as the turn-start hooks would otherwise run a second time
    // for the same turn.
    if (!resumed)
        StageState(std::make_shared<PreTurn>());
    EnqueueState(std::make_shared<PlayerTurn>(turn.PlayerIdx));
    // The pause separates two turns, so the first turn of a game starts without it.
    if (wasInProgress)
        Show(cue::Delay{.Seconds = 1.0});
    Show(cue::ShowTurnChange{.PlayerIdx = turn.PlayerIdx,
                             .CharacterIdx = turn.CharacterIdx,
                             .SkipCover = _skipTurnChangeIndicator});
    game.IsLunessaUsingStunt = false;
    End();
}

// ---- PreTurn ----

void PreTurn::Start() {
    GameState& game = Game();
    CharacterId characterId = game.GetCharacterId(game.ActivePlayerIdx, game.ActiveCharacterIdx);
    // The hooks run only while Tobrin Ostrevan is active; for other characters the node ends
    // without looking at the table. Empty slots, inactive cards and cards without an ability are
    // passed over.
    if (game.IsCharacterActive(CharacterId::TobrinOstrevan, true)) {
        for (int row = 0; row < Constants::TargetRows; ++row) {
            for (int slot = 0; slot < Constants::TargetColumns; ++slot) {
                const TargetState* state = game.GetTargetState(row, slot);
                if (!state || state->Inactive)
                    continue;
                if (const TargetCard* card = BookCard(state->CardId); card && card->Special)
                    card->Special->OnTurnStart(characterId);
            }
        }
    }
    End();
}

// ---- AdvanceTurn ----

void AdvanceTurn::Start() {
    GameState& game = Game();
    // The old value is needed to show the cue only on the change from false to true. While the
    // check stays true the cue is not repeated, but it comes again if the check fails in between
    // and then holds once more.
    bool before = game.EarlyVictoryCheck;
    bool now = game.CheckVictory();
    game.EarlyVictoryCheck = now;
    if (now && !before)
        Show(cue::EarlyVictory{});
    int count = static_cast<int>(game.TurnOrder.size());
    // Wraps at the end of the order: with 4 entries index 3 leads to 0, and an index of -1, as the
    // speed potion can leave it, leads to 0 as well. An empty order avoids the division by zero
    // and passes 0, which `StartTurn` rejects.
    StageState(std::make_shared<StartTurn>(count > 0 ? (game.TurnIdx + 1) % count : 0, false));
    End();
}

// ---- TakeNextTurn ----

void TakeNextTurn::Start() {
    RegisterHandlers(&TakeNextTurn::OnOptionSelected, &TakeNextTurn::OnStuntCanceled);
    // Without a prompt the turn counts as accepted at once.
    if (!_shouldPrompt) {
        Finish(true);
        return;
    }
    if (ActiveIsLocal()) {
        // The order of the options matters: `OnOptionSelected` takes index 1 as yes and any other
        // index as no.
        Show(cue::PromptSelectOptionFromList{.Character = _characterId,
                                             .PromptTitle = CharacterName(_characterId),
                                             .Prompt = UiText("Play-Take-Next-Turn-Prompt"),
                                             .Options = {UiText("Dialog-No"), UiText("Dialog-Yes")}});
    } else {
        _waitState =
            Show(cue::WaitWithMessage{.Key = "Play-Wait-Pick-Option", .Args = {}, .Character = _characterId});
    }
}

void TakeNextTurn::OnOptionSelected(const OptionSelected& message) {
    if (!FromActiveSeat(message))
        return;
    Finish(message.SelectedOptionIdx == 1);
}

// Cancelling takes back the stunt itself and is not the same as answering no. No turn is queued
// here, and a waiting `AdvanceTurn` stays in the queue.
void TakeNextTurn::OnStuntCanceled(const StuntCanceled& message) {
    if (!FromActiveSeat(message))
        return;
    PlayerActionHelper::CancelStuntUse();
    if (!ActiveIsLocal())
        EndView(_waitState);
    End();
}

// Accepting replaces the normal hand-over: the character's own turn is queued and the waiting
// `AdvanceTurn` is cancelled, as both together would start two turns. Declining leaves the queue
// as it is.
void TakeNextTurn::Finish(bool accepted) {
    if (accepted) {
        EnqueueState(std::make_shared<StartTurn>(Game().GetTurnIdxForCharacterId(_characterId), false));
        if (PlaySequencer* sequencer = PlaySequencer::Instance())
            sequencer->CancelEnqueuedState<AdvanceTurn>();
    }
    // The wait cue was opened only on devices where the active player is not local.
    if (!ActiveIsLocal())
        EndView(_waitState);
    End();
}

void TakeNextTurn::EndGame() {
    if (ActiveIsLocal())
        return;
    EndView(_waitState);
    End();
}

// ---- PlayerTurn: what may be sent ----

bool PlayerTurn::CanLock(const GameState& game, CharacterId deckId, int cardId) {
    return PlayerActionHelper::CanLockActionCard(game, deckId, cardId) &&
           PlayerActionHelper::CanPayLowestCost(game, deckId, cardId, false);
}

// No cost is checked, because discarding brings in fate instead of spending it. A card too dear to
// lock for play can still be discarded.
bool PlayerTurn::CanDiscard(const GameState& game, CharacterId deckId, int cardId) {
    return PlayerActionHelper::CanLockActionCard(game, deckId, cardId);
}

// False for a character that is not acting now, even if that character's stunt is unused.
bool PlayerTurn::CanUseStunt(const GameState& game, CharacterId characterId) {
    if (!game.IsCharacterActive(characterId, false))
        return false;
    const Character* character = game.GetCharacterForId(characterId, false);
    return character && !character->StuntUsed;
}

// ---- PlayerTurn ----

PlayerTurn::PlayerTurn(int playerIdx) : _playerIdx(playerIdx) {
    // Only the seat is known at this point; `SetStateName` puts in the character once the turn
    // begins.
    _stateName = "PlayerTurn (player " + std::to_string(playerIdx) + ")";
}

// All handlers are registered together, whatever the turn is waiting for. It is the
// `_prompting...` flags that decide in each handler whether a message is in season, so a new
// handler needs such a check of its own.
void PlayerTurn::RegisterAll() {
    RegisterHandlers(&PlayerTurn::OnLockHandCard, &PlayerTurn::OnDiscardHandCard, &PlayerTurn::OnPlayHandCard,
                     &PlayerTurn::OnPlayHandCardOnTargetAndAdjacent,
                     &PlayerTurn::OnPlayHandCardOnTargetsWithDamage, &PlayerTurn::OnUseStunt,
                     &PlayerTurn::OnPassed, &PlayerTurn::OnCaedmarTalentFired,
                     &PlayerTurn::OnLunessaTalentRequested, &PlayerTurn::OnLunessaTalentFired,
                     &PlayerTurn::OnPollEnterShowdown, &PlayerTurn::OnStartShowdown);
}

void PlayerTurn::SetStateName() {
    _stateName = "PlayerTurn: " + CharacterName(Actor()) + (_isLocalTurn ? " (LOCAL)" : "");
}

void PlayerTurn::Start() {
    RegisterAll();
    // Kept for the length of the turn, because it decides which cue handles get filled and later
    // which ones `KillWaitOrPromptState` closes.
    _isLocalTurn = ActiveIsLocal();
    SetStateName();
    PromptSelect();
}

// Opens the prompt that the saved flags call for, without locking or rolling anything again. The
// re-roll offer is tested first because it can lie on top of a target choice, in which case
// `_promptingTarget` is set as well.
void PlayerTurn::Restart() {
    RegisterAll();
    _isLocalTurn = ActiveIsLocal();
    SetStateName();
    // The card pointer is looked up again from the ids; a negative id means no card had been
    // chosen yet.
    if (_cardId >= 0)
        _actionCard = ActionCardOf(_deckId, _cardId);
    if (_promptingLunessa) {
        if (_promptingLunessaForDiscard) {
            _promptStates.push_back(
                Show(cue::PromptTalentReroll{.Talent = CharacterId::WinterLadyLunessa,
                                             .DeckId = _deckId,
                                             .LockedCardId = _cardId,
                                             .OriginalRoll = Game().LockedActionCardFateRoll,
                                             .RollType = DiceRollType::Fate}));
        } else if (_outcome == CardRollOutcome::NoTargets) {
            Cue wait = cue::ShowSimpleMessage{.IsKey = true, .Message = "Play-No-Longer-Reachable"};
            PromptLunessa(&wait);
        } else if (_outcome == CardRollOutcome::FateDebt) {
            Cue wait = cue::ShowSimpleMessage{.IsKey = false,
                                              .Message = PlayerActionHelper::GetAccidentalShowdownMessage()};
            PromptLunessa(&wait);
        } else {
            PromptLunessa(nullptr);
        }
        return;
    }
    if (_promptingTarget)
        PromptTarget();
    else if (_promptingSelect)
        PromptSelect();
}

// The new cue is shown before the old one is closed, so there is no moment without a wait cue.
void PlayerTurn::ReplaceWaitState(Cue node) {
    CueHandle previous = _waitState;
    _waitState = Show(std::move(node));
    EndView(previous);
}

// The active device owns a list of prompts, the others a single wait cue. The list is emptied
// after closing so that no handle is closed a second time. Call this before opening the next
// prompt, or the new prompt is closed along with the old ones.
void PlayerTurn::KillWaitOrPromptState() {
    if (_isLocalTurn) {
        for (CueHandle& handle : _promptStates)
            EndView(handle);
        _promptStates.clear();
    } else {
        EndView(_waitState);
    }
}

// Setting the flag is what allows the messages for locking, discarding, stunts, passing and the
// showdown; their handlers refuse them while it is false.
void PlayerTurn::PromptSelect() {
    _promptingSelect = true;
    GameState& game = Game();
    if (_isLocalTurn)
        _promptStates.push_back(Show(cue::SelectAction{.PlayerIdx = game.ActivePlayerIdx}));
    else
        ReplaceWaitState(cue::WaitForSelectAction{.PlayerIdx = game.ActivePlayerIdx});
}

// Sets the flag on every device, also where only a wait cue is shown, because `PlayableCard`
// checks it wherever the play message arrives.
void PlayerTurn::PromptTarget() {
    _promptingSelect = false;
    _promptingTarget = true;
    GameState& game = Game();
    if (!_isLocalTurn) {
        ReplaceWaitState(cue::WaitForSelectAction{.PlayerIdx = game.ActivePlayerIdx});
        return;
    }
    if (!_actionCard)
        _actionCard = ActionCardOf(_deckId, _cardId);
    // The picker opens its cues itself, so their handles are gathered through the capture;
    // `KillWaitOrPromptState` needs them to close the target prompts later.
    CueCapture capture;
    StandardTargetPick picker;
    // An ability may run its own kind of target choice; a card without one gets the standard pick.
    if (_actionCard && _actionCard->Special)
        _actionCard->Special->SelectTarget(picker, _playerIdx, _deckId, _cardId, false);
    else
        picker.PickActionCardTarget(_playerIdx, _deckId, _cardId, false);
    _promptStates.insert(_promptStates.end(), capture.Handles().begin(), capture.Handles().end());
}

namespace {

// Returns a reference into the game state, so compare or copy the roll before a re-roll replaces
// it. Types without a case of their own, `All` among them, get the damage roll.
const std::vector<int>& LockedRoll(const GameState& game, DiceRollType type) {
    switch (type) {
    case DiceRollType::Fate: return game.LockedActionCardFateRoll;
    case DiceRollType::Range: return game.LockedActionCardRangeRoll;
    case DiceRollType::Targets: return game.LockedActionCardTargetRoll;
    default: return game.LockedActionCardDamageRoll;
    }
}

// The re-roll talent on offer: her winter form turns minus faces to blanks, her own form re-rolls.
CharacterId OfferedTalent(const GameState& game) {
    if (game.IsCharacterActive(CharacterId::WinterLadyLunessa, false))
        return CharacterId::WinterLadyLunessa;
    if (game.IsCharacterActive(CharacterId::LunessaDunmoral, false))
        return CharacterId::LunessaDunmoral;
    return CharacterId::Undefined;
}

// Decides on all devices whether the turn pauses for an offer, whereas `OfferedTalent` names the
// form that makes it.
bool LunessaReady(const GameState& game) {
    const Character* lunessa = game.GetCharacterForId(CharacterId::LunessaDunmoral, true);
    return game.IsCharacterActive(CharacterId::LunessaDunmoral, true) && lunessa && lunessa->TalentReady;
}

// The answer a re-roll prompt can send for `original`: declined, or a roll of the same length whose
// faces are dice faces (and, for the winter form, minus faces turned to blanks only).
bool ValidReroll(CharacterId talent, const std::vector<int>& original, const std::vector<int>& roll) {
    if (roll.empty())
        return true;
    if (roll.size() != original.size() || !ValidFaces(roll))
        return false;
    // From {-1, 1, 0} the winter form may send {0, 1, 0} but not {1, 1, 0}, since a minus may only
    // become a blank, nor {-1, 0, 0}, since a plus has to stay.
    if (talent == CharacterId::WinterLadyLunessa)
        for (std::size_t i = 0; i < roll.size(); ++i)
            if (roll[i] != original[i] && !(original[i] == -1 && roll[i] == 0))
                return false;
    return true;
}

} // namespace

// `waitNode` is what the other devices show during the offer; null leaves their present wait cue
// in place. The active device ignores it and gets the prompt.
void PlayerTurn::PromptLunessa(const Cue* waitNode) {
    _promptingLunessa = true;
    _promptingLunessaForDiscard = false;
    GameState& game = Game();
    if (!_isLocalTurn) {
        if (waitNode)
            ReplaceWaitState(*waitNode);
        return;
    }
    CharacterId talent = OfferedTalent(game);
    if (talent == CharacterId::Undefined)
        return;
    // `OnLunessaTalentFired` derives the type in the same way, and the two must stay alike: an
    // answer whose type differs from the one expected there is refused.
    DiceRollType type = _actionCard ? _actionCard->DiceRollType() : DiceRollType::All;
    _promptStates.push_back(Show(cue::PromptTalentReroll{.Talent = talent,
                                                         .DeckId = _deckId,
                                                         .LockedCardId = _cardId,
                                                         .OriginalRoll = LockedRoll(game, type),
                                                         .RollType = type}));
}

// Only a good outcome keeps the node open, for the target choice. The other two show their message
// and end the turn node. It runs right after locking when no re-roll is offered, otherwise after
// the answer to the offer.
void PlayerTurn::Finish() {
    switch (_outcome) {
    case CardRollOutcome::Good: PromptTarget(); break;
    case CardRollOutcome::NoTargets:
        if (_isLocalTurn) {
            Show(cue::Delay{.Seconds = 1.0});
            Show(cue::ShowSimpleMessage{.IsKey = true, .Message = "Play-No-Longer-Reachable"});
            Show(cue::UnfocusHandCard{});
        } else {
            Show(cue::ShowSimpleMessage{.IsKey = true, .Message = "Play-No-Longer-Reachable"});
        }
        // The card is already locked at this point, so it has to be dealt with before the node
        // ends.
        PlayerActionHelper::TargetsNoLongerReachable(_deckId, _cardId, false);
        End();
        break;
    case CardRollOutcome::FateDebt: {
        std::string text = PlayerActionHelper::GetAccidentalShowdownMessage();
        if (_isLocalTurn) {
            Show(cue::Delay{.Seconds = 1.0});
            Show(cue::ShowSimpleMessage{.IsKey = false, .Message = text});
            Show(cue::UnfocusHandCard{});
        } else {
            Show(cue::ShowSimpleMessage{.IsKey = false, .Message = text});
        }
        EnqueueState(std::make_shared<BeginShowdown>());
        End();
        break;
    }
    }
}

// Every check comes before the lock, so a refused message leaves both the game and the open choice
// untouched.
void PlayerTurn::OnLockHandCard(const LockHandCard& message) {
    GameState& game = Game();
    if (!FromActiveSeat(message))
        return;
    if (!_promptingSelect)
        return void(Refuse(message, "no choice of action is open"));
    if (message.IgnoreFate)
        return void(Refuse(message, "the choice of action never waives the fate cost"));
    if (!CanLock(game, message.DeckId, message.CardId))
        return void(Refuse(message, "not a card of the active hand that can be paid for"));
    _promptingSelect = false;
    _outcome = PlayerActionHelper::LockActionCard(message.DeckId, message.CardId, false);
    _deckId = message.DeckId;
    _cardId = message.CardId;
    _actionCard = ActionCardOf(_deckId, _cardId);
    if (_isLocalTurn)
        Show(cue::RollActionCardModifiers{.DeckId = _deckId, .CardId = _cardId, .IgnoreFate = false});
    // Has to come before the offers below, whose prompt goes into the same list and would be
    // closed at once.
    KillWaitOrPromptState();
    // The offer is made here only if the roll went wrong and the dice behind the failure were
    // thrown: range dice for lost targets, fate dice for a debt. After a good roll the turn goes
    // on to the target choice, where the player can still ask for a re-roll through
    // `OnLunessaTalentRequested`.
    if (_actionCard && _actionCard->RequiresDiceRolls() && LunessaReady(game)) {
        if (_outcome == CardRollOutcome::NoTargets && _actionCard->RangeDice >= 1) {
            Cue wait = cue::ShowSimpleMessage{.IsKey = true, .Message = "Play-No-Longer-Reachable"};
            PromptLunessa(&wait);
            return;
        }
        if (_outcome == CardRollOutcome::FateDebt && _actionCard->FPDice >= 1) {
            Cue wait = cue::ShowSimpleMessage{.IsKey = false,
                                              .Message = PlayerActionHelper::GetAccidentalShowdownMessage()};
            PromptLunessa(&wait);
            return;
        }
    }
    Finish();
}

void PlayerTurn::OnDiscardHandCard(const DiscardHandCard& message) {
    GameState& game = Game();
    if (!FromActiveSeat(message))
        return;
    if (!_promptingSelect)
        return void(Refuse(message, "no choice of action is open"));
    // The looser check without the cost applies here.
    if (!CanDiscard(game, message.DeckId, message.CardId))
        return void(Refuse(message, "not a card of the active hand"));
    _promptingSelect = false;
    _deckId = message.DeckId;
    _cardId = message.CardId;
    _actionCard = ActionCardOf(_deckId, _cardId);
    // Comes before the offer, since the prompt below shows the fate roll held in the game state.
    PlayerActionHelper::LockDiscardCard(_deckId, _cardId);
    const Character* lady = game.GetCharacterForId(CharacterId::WinterLadyLunessa, true);
    // Only the winter form can change the roll of a discard, and only a card with fate dice has a
    // roll to change. In all other cases the discard is completed at once.
    if (_actionCard->FPDice >= 1 && game.IsCharacterActive(CharacterId::WinterLadyLunessa, false) && lady &&
        lady->TalentReady) {
        _promptingLunessa = true;
        _promptingLunessaForDiscard = true;
        if (_isLocalTurn) {
            KillWaitOrPromptState();
            _promptStates.push_back(
                Show(cue::PromptTalentReroll{.Talent = CharacterId::WinterLadyLunessa,
                                             .DeckId = _deckId,
                                             .LockedCardId = _cardId,
                                             .OriginalRoll = game.LockedActionCardFateRoll,
                                             .RollType = DiceRollType::Fate}));
        }
        // The card is locked but not yet discarded; `OnLunessaTalentFired` completes the discard,
        // with or without a changed roll.
        return;
    }
    FinishDiscardForFate();
    KillWaitOrPromptState();
}

// Adds up the fate, shows the discard, and hands the rest to further nodes. A card with 2 points,
// a roll summing to 1 and an adjustment of -1 brings 2 + 1 - 1 = 2 fate.
void PlayerTurn::FinishDiscardForFate() {
    GameState& game = Game();
    if (!_actionCard)
        _actionCard = ActionCardOf(_deckId, _cardId);
    int fate = _actionCard->FPs;
    // Without fate dice the stored sum is left out, since it would not belong to this card.
    if (_actionCard->FPDice > 0)
        fate += game.LockedActionCardFateRollSum;
    const TargetState* shown = nullptr;
    if (const auto* modifier = game.FindObstacle<ModifyDiscardForFate>()) {
        fate += modifier->FateAdjustment;
        // Called for its output alone: `shown` becomes the obstacle on the table that made the
        // adjustment, so its card can be displayed.
        game.FindTargetWithSpecial<ModifyDiscardForFate>(&shown);
    }
    CharacterId actor = Actor();
    GameLog::Instance().LogDiscardForFate(actor, _deckId, _cardId, fate);
    if (shown)
        Show(cue::ShowDetailCard{.Card = *shown, .Front = true});
    Show(cue::ShowDiscardAction{.Actor = actor,
                                .DeckId = _deckId,
                                .CardId = _cardId,
                                .Fate = fate,
                                .Roll = game.LockedActionCardFateRoll});
    if (_isLocalTurn)
        Show(cue::UnfocusHandCard{});
    PlayerActionHelper::DiscardCard(_deckId, _cardId);
    // The gain is staged first, then the talent if there is one, and the turn change goes into the
    // queue.
    StageState(std::make_shared<AdjustAvailableFate>(fate, false));
    if (auto talent = MakeExecuteTalent())
        StageState(std::move(talent));
    EnqueueState(std::make_shared<AdvanceTurn>());
    End();
}

// Accepts a play by one of two routes. A locked card must be the very one named, and its target
// choice must be open, so no play gets through while a re-roll is pending after locking. An
// unlocked card must need no dice and pass the same test as locking does.
bool PlayerTurn::PlayableCard(const IPayload& message, CharacterId deckId, int actionId) const {
    const GameState& game = Game();
    if (game.ActionCardLocked()) {
        if (!_promptingTarget)
            return Refuse(message, "the locked card does not wait for its target");
        if (game.LockedActionCardDeckId != deckId || game.LockedActionCardId != actionId)
            return Refuse(message, "not the locked card");
        return true;
    }
    // A card without dice may be played straight from the choice of action.
    const ActionCard* card = ActionCardOf(deckId, actionId);
    if (!_promptingSelect || !card || card->RequiresDiceRolls() || !CanLock(game, deckId, actionId))
        return Refuse(message, "a card that is not locked and cannot be played unrolled");
    return true;
}

bool PlayerTurn::ReachableTargets(const IPayload& message, CharacterId deckId, int actionId,
                                  const std::vector<int>& targets) const {
    const GameState& game = Game();
    if (targets.empty() || targets.size() > 12)
        return Refuse(message, "no targets or too many");
    // The set drops repeats, so a difference in size reveals them: {7, 7, 9} leaves two entries
    // out of three. Without this a card could be hit twice by one play.
    std::set<int> seen(targets.begin(), targets.end());
    if (seen.size() != targets.size())
        return Refuse(message, "a target named twice");
    for (int target : targets) {
        // A locked card is judged by what was stored when it was locked, an unlocked one by its
        // deck and id.
        bool valid = game.ActionCardLocked()
                         ? RuleCalculator::IsValidTargetForLockedCard(game, target)
                         : RuleCalculator::CheckValidTargetCard(game, deckId, actionId, target) !=
                               TargetValidity::Invalid;
        if (!valid)
            return Refuse(message, "a target the card cannot act on");
    }
    return true;
}

// Closes all open choices and makes sure the card is locked before it is played. A card already
// locked is not locked again and so keeps its roll; one played straight from the hand is locked
// here.
void PlayerTurn::Play(CharacterId deckId, int actionId) {
    GameState& game = Game();
    _promptingSelect = false;
    _promptingTarget = false;
    _promptingLunessa = false;
    if (!game.ActionCardLocked() || game.LockedActionCardDeckId != deckId ||
        game.LockedActionCardId != actionId)
        _outcome = PlayerActionHelper::LockActionCard(deckId, actionId, false);
}

void PlayerTurn::OnPlayHandCard(const PlayHandCard& message) {
    if (!FromActiveSeat(message) || !PlayableCard(message, message.CharacterId, message.ActionId))
        return;
    const ActionCard* card = ActionCardOf(message.CharacterId, message.ActionId);
    // A card without an ability, or one that acts on a row, names one card; one that acts on a
    // target in each row names at most one a row.
    std::size_t most = 12;
    // The first test also catches a card without an ability, so the casts see a real ability.
    if (!card->Special || dynamic_cast<const ActOnRow*>(card->Special.get()))
        most = 1;
    else if (dynamic_cast<const DamageEachRow*>(card->Special.get()))
        most = 2;
    if (message.TargetIds.size() > most)
        return void(Refuse(message, "more targets than the card's prompt asks for"));
    if (most == 2 && message.TargetIds.size() == 2) {
        TargetRow first = TargetRow::Upper, second = TargetRow::Upper;
        int slot = -1;
        const GameState& game = Game();
        // Both lookups write the row they found. If either card is not on the table this test lets
        // the message through, and `ReachableTargets` below decides.
        if (game.FindTargetCard(message.TargetIds[0], first, slot) &&
            game.FindTargetCard(message.TargetIds[1], second, slot) && first == second)
            return void(Refuse(message, "two targets in one row"));
    }
    if (!ReachableTargets(message, message.CharacterId, message.ActionId, message.TargetIds))
        return;
    // From here on the game changes, so every refusal has to happen above this line.
    Play(message.CharacterId, message.ActionId);
    PlayerActionHelper::PlayCard(message, false);
    KillWaitOrPromptState();
    End();
}

void PlayerTurn::OnPlayHandCardOnTargetAndAdjacent(const PlayHandCardOnTargetAndAdjacent& message) {
    if (!FromActiveSeat(message) || !PlayableCard(message, message.CharacterId, message.ActionId))
        return;
    if (!ReachableTargets(message, message.CharacterId, message.ActionId, {message.PrimaryTarget}))
        return;
    // A secondary target of -1 means there is none, and its damage is then not looked at.
    // Otherwise the damage must lie between 0 and `TotalFate`, both included.
    if (message.SecondaryTarget != -1) {
        const TargetState* secondary = Game().FindTargetState(message.SecondaryTarget);
        if (!secondary || message.SecondaryTarget == message.PrimaryTarget || message.SecondaryDamage < 0 ||
            message.SecondaryDamage > Constants::TotalFate)
            return void(Refuse(message, "no such neighbouring target or damage"));
    }
    Play(message.CharacterId, message.ActionId);
    PlayerActionHelper::PlayCard(message, false);
    KillWaitOrPromptState();
    End();
}

void PlayerTurn::OnPlayHandCardOnTargetsWithDamage(const PlayHandCardOnTargetsWithDamage& message) {
    if (!FromActiveSeat(message) || !PlayableCard(message, message.CharacterId, message.ActionId))
        return;
    std::vector<int> ids;
    int total = 0;
    for (const TargetAndDamage& target : message.Targets) {
        // Checking the total alone would not do: damages of 5 and -2 add up to 3 and would hide a
        // hit larger than the card allows.
        if (target.Damage < 0)
            return void(Refuse(message, "negative damage"));
        ids.push_back(target.CardId);
        total += target.Damage;
    }
    if (!ReachableTargets(message, message.CharacterId, message.ActionId, ids))
        return;
    const GameState& game = Game();
    const ActionCard* card = ActionCardOf(message.CharacterId, message.ActionId);
    const TargetState* modifier = nullptr;
    // The hits the prompt shares out: the ability's own number, else the card's damage with its roll
    // for each target.
    int hits = 0;
    // A dividing ability with 4 hits allows 2 + 1 + 1 over three targets but not 2 + 2 + 1. Any
    // other card counts for each target: damage 3 with a roll of 1 on two targets allows (3 + 1) *
    // 2 = 8 in all, if no modifier applies.
    if (const auto* divide = dynamic_cast<const DivideHitsAmongTargets*>(card->Special.get()))
        hits = game.ModifyAnyDamage(card->Type, divide->Damage(), modifier);
    else
        hits = game.ModifyAnyDamage(
                   card->Type, card->CurrentDamage(game) + game.LockedActionCardDamageRollSum, modifier) *
               static_cast<int>(ids.size());
    // Modifiers may bring the hits below 0; the floor then still accepts a play that deals 0
    // damage.
    if (total > std::max(hits, 0))
        return void(Refuse(message, "more damage than the card deals"));
    Play(message.CharacterId, message.ActionId);
    PlayerActionHelper::PlayCard(message, false);
    KillWaitOrPromptState();
    End();
}

void PlayerTurn::OnUseStunt(const UseStunt& message) {
    if (!FromActiveSeat(message))
        return;
    if (!_promptingSelect)
        return void(Refuse(message, "no choice of action is open"));
    if (!CanUseStunt(Game(), message.CharacterId))
        return void(Refuse(message, "a stunt used up or of another seat"));
    _promptingSelect = false;
    // True means the stunt takes the place of the action and this node is done. On false the turn
    // goes on, so the choice of action is opened again below; the other devices simply keep their
    // wait cue.
    if (PlayerActionHelper::UseStunt(message)) {
        End();
        KillWaitOrPromptState();
        return;
    }
    _promptingSelect = true;
    if (_isLocalTurn) {
        KillWaitOrPromptState();
        _promptStates.push_back(Show(cue::SelectAction{.PlayerIdx = Game().ActivePlayerIdx}));
    }
}

void PlayerTurn::OnPassed(const Passed& message) {
    if (!FromActiveSeat(message))
        return;
    if (!_promptingSelect)
        return void(Refuse(message, "no choice of action is open"));
    // The seat has been checked already; this also ties the pass to the character whose turn it
    // is.
    if (!Game().IsCharacterActive(message.CharacterId, false))
        return void(Refuse(message, "a character whose turn it is not"));
    _promptingSelect = false;
    GameLog::Instance().LogPassTurn(Actor());
    PlayerActionHelper::Passed(message);
    KillWaitOrPromptState();
    End();
}

void PlayerTurn::OnCaedmarTalentFired(const CaedmarTalentFired& message) {
    const GameState& game = Game();
    if (!FromActiveSeat(message))
        return;
    // The target view sends it just before the play: for a locked card while its target is chosen,
    // for a card played straight from the hand while the action is chosen.
    if (!(_promptingTarget || _promptingSelect) ||
        !game.IsCharacterActive(CharacterId::CaedmarDunmoral, true) ||
        !game.TalentForCharacterIsReady(CharacterId::CaedmarDunmoral))
        return void(Refuse(message, "the range talent is not on offer"));
    // No flag is changed and no prompt closed, because the play itself is still to come.
    PlayerActionHelper::CaedmarTalentFired();
}

void PlayerTurn::OnLunessaTalentRequested(const LunessaTalentRequested& message) {
    const GameState& game = Game();
    if (!FromActiveSeat(message))
        return;
    // Needs an open target choice for a card with dice, and no offer already under way.
    // `_promptingTarget` stays set beneath the offer.
    if (!_promptingTarget || _promptingLunessa || !_actionCard || !_actionCard->RequiresDiceRolls() ||
        !LunessaReady(game))
        return void(Refuse(message, "the re-roll talent is not on offer"));
    PromptLunessa(nullptr);
}

// Handles the answer to each of the three ways an offer is made: during a discard, after a failed
// lock, or on request during the target choice. An empty roll declines, so the roll stays and the
// talent is not spent. A refused answer leaves the offer open.
void PlayerTurn::OnLunessaTalentFired(const LunessaTalentFired& message) {
    GameState& game = Game();
    if (!FromActiveSeat(message))
        return;
    if (!_promptingLunessa)
        return void(Refuse(message, "no re-roll is on offer"));
    if (_promptingLunessaForDiscard) {
        // Compared with the stored roll, so this has to happen before that roll is overwritten.
        if (!ValidReroll(CharacterId::WinterLadyLunessa, game.LockedActionCardFateRoll, message.Roll))
            return void(Refuse(message, "not a roll the offer could send"));
        _promptingLunessa = false;
        _promptingLunessaForDiscard = false;
        if (!message.Roll.empty()) {
            game.LockedActionCardFateRoll = message.Roll;
            // The sum must change together with the faces, because `FinishDiscardForFate` adds the
            // sum and only displays the roll.
            game.LockedActionCardFateRollSum = Sum(message.Roll);
            PlayerActionHelper::LunessaTalentFired(message);
        }
        KillWaitOrPromptState();
        FinishDiscardForFate();
        return;
    }
    DiceRollType type = _actionCard ? _actionCard->DiceRollType() : DiceRollType::All;
    // The type is compared only when a roll was sent, as a decline has none to match.
    if ((!message.Roll.empty() && message.RollType != type) ||
        !ValidReroll(OfferedTalent(game), LockedRoll(game, type), message.Roll))
        return void(Refuse(message, "not a roll the offer could send"));
    _promptingLunessa = false;
    if (!message.Roll.empty()) {
        // The new roll is judged afresh, so a card that had lost its targets may now be good and
        // go on to the target choice. After a decline the old outcome stands and `Finish` carries
        // it out.
        _outcome = PlayerActionHelper::ModifyActionRoll(message.RollType, message.Roll);
        PlayerActionHelper::LunessaTalentFired(message);
    }
    // Closes the offer and any target prompt still open beneath it, so that `PromptTarget` does
    // not leave two on screen. The other devices hold one wait cue, which the next step replaces
    // or leaves.
    if (_isLocalTurn) {
        for (CueHandle& handle : _promptStates)
            EndView(handle);
        _promptStates.clear();
        Show(cue::RollActionCardModifiers{
            .DeckId = game.LockedActionCardDeckId, .CardId = game.LockedActionCardId, .IgnoreFate = false});
    }
    if (_outcome == CardRollOutcome::Good && _promptingTarget) {
        // The target choice is still open under the offer: ask again with the new roll.
        _promptingTarget = false;
    }
    Finish();
}

void PlayerTurn::OnPollEnterShowdown(const PollEnterShowdown& message) {
    if (!FromActiveSeat(message))
        return;
    // Refused in a local game, where there are no other devices to poll.
    if (!_promptingSelect || Game().IsLocalGame())
        return void(Refuse(message, "the showdown poll is not on offer"));
    _promptingSelect = false;
    KillWaitOrPromptState();
    EnqueueState(std::make_shared<EnterShowdownPoll>());
    End();
}

// Begins the showdown without a poll, and so is open in a local game as well.
void PlayerTurn::OnStartShowdown(const StartShowdown& message) {
    if (!FromActiveSeat(message))
        return;
    if (!_promptingSelect)
        return void(Refuse(message, "the showdown is not on offer"));
    _promptingSelect = false;
    KillWaitOrPromptState();
    Log::Info("START SHOWDOWN");
    EnqueueState(std::make_shared<BeginShowdown>());
    End();
}

// The active player's device keeps its prompts and its node; the others close their wait cue and
// end.
void PlayerTurn::EndGame() {
    if (ActiveIsLocal())
        return;
    EndView(_waitState);
    End();
}

// Lets code that holds only the base class recognise this node without knowing its members.
bool IsPlayerTurn(const PlayStateNode& node) {
    return dynamic_cast<const PlayerTurn*>(&node) != nullptr;
}

} // namespace zelk

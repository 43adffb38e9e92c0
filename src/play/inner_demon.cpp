// The draw-and-play stunt node.
#include "base/log.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "play/stunt_nodes.h"
#include "rules/abilities/ability_support.h"
#include "rules/player_action_helper.h"
#include "rules/rule_calculator.h"
#include "rules/rule_content.h"
#include "rules/rule_nodes.h"
#include "rules/target_pick.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>

// Cues are built with designated initializers; the members left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace zelk {

using namespace ability;

namespace {

// The locked card's roll that a re-roll of `type` replaces; none for another type.
const std::vector<int>* LockedRoll(const GameState& game, DiceRollType type) {
    // Hits and clues share the damage roll, so either type yields the same dice. The re-roll
    // handler treats the null result like an empty roll and refuses the move.
    switch (type) {
    case DiceRollType::Fate: return &game.LockedActionCardFateRoll;
    case DiceRollType::Hits:
    case DiceRollType::Clues: return &game.LockedActionCardDamageRoll;
    case DiceRollType::Range: return &game.LockedActionCardRangeRoll;
    case DiceRollType::Targets: return &game.LockedActionCardTargetRoll;
    default: return nullptr;
    }
}

} // namespace

// Both `Start` and `Restart` call this, since a resumed node needs its handlers as much as a new
// one. The three play moves have separate handlers here but end in the same `PlayDrawnCard`.
void PlayInnerDemon::Register() {
    RegisterHandlers([this](const LockHandCard& move) { HandleMessage(move); },
                     [this](const PlayHandCard& move) { HandleMessage(move); },
                     [this](const PlayHandCardOnTargetAndAdjacent& move) { HandleMessage(move); },
                     [this](const PlayHandCardOnTargetsWithDamage& move) { HandleMessage(move); },
                     [this](const LunessaTalentFired& move) { HandleMessage(move); },
                     [this](const LunessaTalentRequested& move) { HandleMessage(move); },
                     [this](const CaedmarTalentFired& move) { HandleMessage(move); });
}

// Draws one card and leaves the rest to messages: `AutoPlay` leads to a `LockHandCard`, whose
// handler locks the card, and `Finish` then opens the target choice or ends the node.
void PlayInnerDemon::Start() {
    Register();
    _isLocalTurn = ActiveIsLocal();
    GameState& game = Game();
    if (_characterId == CharacterId::KesrielVornay) {
        if (Character* character = game.GetCharacterForId(_characterId, true))
            character->StuntUsed = true;
        Show(cue::FlipStuntCard{.Character = _characterId, .FlipToBack = true});
    }
    Turn seat = SeatOf(game, _characterId);
    PlayerCardId card;
    // The seat is tested first, so a negative player index never reaches the draw. Without a card
    // there is nothing to lock, so the next turn is queued before this node ends.
    if (seat.PlayerIdx < 0 ||
        !PlayerActionHelper::EnsureDrawPileAndDrawCard(seat.PlayerIdx, seat.CharacterIdx, card)) {
        EnqueuePlay(RuleNodes::Current()->AdvanceTurn());
        End();
        return;
    }
    _drawnCard = card;
    Journal().LogDrawCards(_characterId, 1);
    std::vector<PlayerCardId>* hand = game.GetHandForCharacterId(_characterId);
    if (hand)
        std::sort(hand->begin(), hand->end());
    Show(cue::DrawCardsToHand{.GameIsUnderway = game.InProgress,
                              .PlayerIdx = game.ActivePlayerIdx,
                              .CharacterIdx = game.ActiveCharacterIdx,
                              .Cards = {card},
                              .NewCardCount = hand ? static_cast<int>(hand->size()) : 0});
    AutoPlay();
}

void PlayInnerDemon::AutoPlay() {
    // Only the device whose turn it is plays the card. The others do nothing here and go on when
    // the lock message comes. `IgnoreFate` must be true, because the lock handler refuses the move
    // without it.
    if (_isLocalTurn)
        Show(cue::AutoPlayCard{
            .Character = _drawnCard.DeckId, .CardId = _drawnCard.CardId, .IgnoreFate = true});
}

bool PlayInnerDemon::LunessaCanReroll() const {
    const GameState& game = Game();
    const Character* lunessa = game.GetCharacterForId(CharacterId::LunessaDunmoral, true);
    return game.IsCharacterActive(CharacterId::LunessaDunmoral, true) && lunessa && lunessa->TalentReady;
}

void PlayInnerDemon::HandleMessage(const LockHandCard& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    // A non-negative `_actionCardId` means the card is already locked, so a repeated lock is
    // refused. Another card, or a lock that would cost fate, is refused too, and the node keeps
    // waiting for the right one.
    if (_actionCardId >= 0 || move.DeckId != _drawnCard.DeckId || move.CardId != _drawnCard.CardId ||
        !move.IgnoreFate) {
        RefuseMove(move, "not the free lock of the drawn card");
        return;
    }
    // The drawn card is played free of fate whatever its lock says.
    _outcome = PlayerActionHelper::LockActionCard(move.DeckId, move.CardId, true);
    _deckId = move.DeckId;
    _actionCardId = move.CardId;
    _actionCard = FindActionCard(_deckId, _actionCardId);
    if (_isLocalTurn)
        Show(cue::RollActionCardModifiers{
            .DeckId = move.DeckId, .CardId = move.CardId, .IgnoreFate = true, .ShowAsChange = false});
    // With no target in reach, a re-roll is offered before the card is given up, but only if range
    // dice were rolled. With `RangeDice` 0 the code goes straight to `Finish`. Once the offer is
    // made, `Finish` has to wait for the `LunessaTalentFired` answer, hence the return.
    if (_actionCard && _actionCard->RequiresDiceRolls() && LunessaCanReroll() &&
        _outcome == CardRollOutcome::NoTargets && _actionCard->RangeDice >= 1) {
        PromptLunessa(cue::ShowSimpleMessage{.IsKey = true, .Message = "Play-No-Longer-Reachable"});
        return;
    }
    Finish();
}

void PlayInnerDemon::PromptLunessa(std::optional<Cue> waitState) {
    // Set whether or not the turn is local, because the answer's handler refuses the move while
    // the flag is false. An empty `waitState` leaves the waiting devices with the cue they already
    // show.
    _promptingLunessa = true;
    GameState& game = Game();
    if (_isLocalTurn) {
        if (game.IsCharacterActive(CharacterId::WinterLadyLunessa, false)) {
            Log::Info("Winter Lady Lunessa is active: prompting.");
            Show(cue::PromptTalentReroll{
                .Talent = CharacterId::WinterLadyLunessa, .DeckId = _deckId, .LockedCardId = _actionCardId});
        } else if (game.IsCharacterActive(CharacterId::LunessaDunmoral, false)) {
            Log::Info("Winter Lady Lunessa is not active: prompting Lunessa.");
            Show(cue::PromptTalentReroll{
                .Talent = CharacterId::LunessaDunmoral, .DeckId = _deckId, .LockedCardId = _actionCardId});
        }
    } else if (waitState) {
        ReplaceWaitState(std::move(*waitState));
    }
}

void PlayInnerDemon::ReplaceWaitState(Cue node) {
    // The old handle is copied first because the next line overwrites `_waitState`; without the
    // copy the earlier cue could no longer be ended.
    CueHandle previous = _waitState;
    _waitState = Show(std::move(node));
    EndShow(previous);
}

void PlayInnerDemon::PromptTarget() {
    // This flag opens the node to the play moves, a requested re-roll and the range talent. It is
    // set before the branch on the local turn so that waiting devices accept those moves as well.
    // It stays set while a requested re-roll is pending.
    _promptingTarget = true;
    GameState& game = Game();
    if (!_isLocalTurn) {
        ReplaceWaitState(cue::WaitForSelectAction{.PlayerIdx = game.ActivePlayerIdx});
        return;
    }
    StandardTargetPick standard;
    if (_actionCard && _actionCard->Special)
        _actionCard->Special->SelectTarget(standard, game.ActivePlayerIdx, _deckId, _actionCardId, true);
    else
        standard.PickActionCardTarget(game.ActivePlayerIdx, _deckId, _actionCardId, true);
}

// Acts on `_outcome`, reached after the lock or after the answer to a re-roll offer. `Good` keeps
// the node alive for the target choice; the other two outcomes dispose of the card and end the
// node.
void PlayInnerDemon::Finish() {
    switch (_outcome) {
    case CardRollOutcome::Good: PromptTarget(); return;
    case CardRollOutcome::NoTargets:
        if (_isLocalTurn) {
            Show(cue::Delay{.Seconds = 2});
            if (_actionCard && _actionCard->RangeDice >= 1)
                Show(cue::ShowSimpleMessage{.IsKey = true, .Message = "Play-No-Longer-Reachable"});
        }
        PlayerActionHelper::TargetsNoLongerReachable(_deckId, _actionCardId, true);
        if (_isLocalTurn)
            Show(cue::UnfocusHandCard{});
        EndShow(_waitState);
        End();
        return;
    // A re-roll that was used never gets here with this outcome, since its handler first turns it
    // into `Good` or `NoTargets`.
    case CardRollOutcome::FateDebt:
        if (_isLocalTurn) {
            Show(cue::Delay{.Seconds = 1});
            Show(cue::UnfocusHandCard{});
        }
        PlayerActionHelper::DiscardCard(_deckId, _actionCardId);
        Log::Error("PlayInnerDemon: outcome is fate debt?");
        // The turn goes on rather than stalling with nothing queued.
        EnqueuePlay(RuleNodes::Current()->AdvanceTurn());
        EndShow(_waitState);
        End();
        return;
    }
}

// Shared by the three play moves, so each move type needs `CharacterId` and `ActionId`. A refusal
// returns with the node and its prompt unchanged, so a further play can still be accepted. The
// prompts are closed only after `PlayCard` has succeeded.
template <class Move>
void PlayInnerDemon::PlayDrawnCard(const Move& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    // `_promptingLunessa` has to be tested as well, because `_promptingTarget` stays true while a
    // requested re-roll is open. A play sent before that is answered would use a roll that may
    // still change.
    if (!_promptingTarget || _promptingLunessa || move.CharacterId != _deckId ||
        move.ActionId != _actionCardId) {
        RefuseMove(move, "not a play of the drawn card");
        return;
    }
    if (!PlayerActionHelper::PlayCard(move, false)) {
        RefuseMove(move, "not a play the card can make");
        return;
    }
    KillWaitOrPromptState();
    End();
}

void PlayInnerDemon::HandleMessage(const PlayHandCard& move) {
    PlayDrawnCard(move);
}
void PlayInnerDemon::HandleMessage(const PlayHandCardOnTargetAndAdjacent& move) {
    PlayDrawnCard(move);
}
void PlayInnerDemon::HandleMessage(const PlayHandCardOnTargetsWithDamage& move) {
    PlayDrawnCard(move);
}

void PlayInnerDemon::KillWaitOrPromptState() {
    // The target picker's handle is not kept, so the local device ends whichever cue is current.
    // The other devices hold their waiting cue in `_waitState` and end exactly that one.
    if (_isLocalTurn) {
        Log::Info("Killing local turn view state");
        TheSession().Cues().EndCurrent();
    } else {
        Log::Info("Killing remote turn view state");
        if (_waitState)
            Log::Info("{0}: killing wait state.", StateName());
        EndShow(_waitState);
    }
}

// Answers either offer, the one after a failed lock or the one the player asked for. An empty
// `Roll` declines: the dice checks are skipped and `_outcome` stands, so after `NoTargets` the
// card is given up, and after `Good` the target choice opens again.
void PlayInnerDemon::HandleMessage(const LunessaTalentFired& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    GameState& game = Game();
    // The same preference as in `PromptLunessa`. The two must agree, because `IsRerollOf` checks
    // the new dice against the talent chosen here.
    CharacterId talent = game.IsCharacterActive(CharacterId::WinterLadyLunessa, false)
                             ? CharacterId::WinterLadyLunessa
                             : CharacterId::LunessaDunmoral;
    const std::vector<int>* offered = LockedRoll(game, move.RollType);
    if (!_promptingLunessa ||
        (!move.Roll.empty() && (!offered || offered->empty() || !IsRerollOf(*offered, move.Roll, talent)))) {
        RefuseMove(move, "no such re-roll was offered");
        return;
    }
    _promptingLunessa = false;
    if (!move.Roll.empty()) {
        _outcome = PlayerActionHelper::ModifyActionRoll(move.RollType, move.Roll);
        // The re-roll works the cost out again; the drawn card stays free.
        game.LockedActionCardTotalFateCost = 0;
        // Debt cannot stop a free card, so the outcome is worked out again from the targets alone.
        // If the new roll gives `FateDebt` but two targets are valid, the result is `Good`; with
        // none it is `NoTargets`. The targets must be calculated before `HasValidTargets` is
        // asked.
        if (_outcome == CardRollOutcome::FateDebt) {
            RuleCalculator::CalculateValidTargets(game, _deckId, _actionCardId);
            _outcome = RuleCalculator::HasValidTargets() ? CardRollOutcome::Good : CardRollOutcome::NoTargets;
        }
        PlayerActionHelper::LunessaTalentFired(move);
    }
    if (_isLocalTurn)
        Show(cue::RollActionCardModifiers{.DeckId = game.LockedActionCardDeckId,
                                          .CardId = game.LockedActionCardId,
                                          .IgnoreFate = false,
                                          .ShowAsChange = true});
    Finish();
}

void PlayInnerDemon::HandleMessage(const LunessaTalentRequested& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    // The player asks for this re-roll while choosing a target, so unlike the offer after the lock
    // it does not depend on `NoTargets`. The card must still have dice to roll, and no other offer
    // may be open.
    if (!_promptingTarget || _promptingLunessa || !_actionCard || !_actionCard->RequiresDiceRolls() ||
        !LunessaCanReroll()) {
        RefuseMove(move, "no re-roll can be offered now");
        return;
    }
    PromptLunessa(std::nullopt);
}

void PlayInnerDemon::HandleMessage(const CaedmarTalentFired& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    GameState& game = Game();
    if (!_promptingTarget || !game.IsCharacterActive(CharacterId::CaedmarDunmoral, true) ||
        !game.TalentForCharacterIsReady(CharacterId::CaedmarDunmoral)) {
        RefuseMove(move, "the range talent is not armed");
        return;
    }
    // The prompt sends it only for a target beyond the card's own reach; a card without a reach
    // limit has none, so it never spends the talent.
    std::vector<int> targets = RuleCalculator::ValidTargetIdsForLockedCard(game);
    // The move is not checked against a particular target: one valid target beyond the normal
    // reach is enough. With three valid targets of which one lies outside, the talent is accepted.
    // The node does not end here, as the play itself comes as a separate move.
    if (std::none_of(targets.begin(), targets.end(), [&](int id) {
            return PlayerActionHelper::IsTargetOutsideNormalActionRange(game, id, _deckId, _actionCardId);
        })) {
        RefuseMove(move, "no target lies beyond the card's own reach");
        return;
    }
    // The target picked lies beyond the card's reach: the armed range talent is spent.
    PlayerActionHelper::CaedmarTalentFired();
}

void PlayInnerDemon::Restart() {
    Register();
    _isLocalTurn = ActiveIsLocal();
    if (_actionCardId >= 0)
        _actionCard = FindActionCard(_deckId, _actionCardId);
    // The re-roll is tested before the target choice because both flags are true when the player
    // asked for the re-roll while picking a target. In the opposite order the target prompt would
    // open and the pending offer would be lost.
    if (_promptingLunessa) {
        switch (_outcome) {
        case CardRollOutcome::NoTargets:
            PromptLunessa(cue::ShowSimpleMessage{.IsKey = true, .Message = "Play-No-Longer-Reachable"});
            break;
        case CardRollOutcome::FateDebt:
            PromptLunessa(cue::ShowSimpleMessage{
                .IsKey = false, .Message = PlayerActionHelper::GetAccidentalShowdownMessage()});
            break;
        // A `Good` outcome means the player asked for the re-roll, so there is no failure message
        // to show, just as in the `LunessaTalentRequested` handler.
        case CardRollOutcome::Good: PromptLunessa(std::nullopt); break;
        }
    } else if (_promptingTarget) {
        PromptTarget();
    } else if (_actionCardId < 0 && _drawnCard.CardId >= 0) {
        // Saved between the draw and the lock: the drawn card is played again.
        AutoPlay();
    }
}

void PlayInnerDemon::EndGame() {
    if (ActiveIsLocal())
        return;
    EndShow(_waitState);
    End();
}

} // namespace zelk

// The turn cycle and one player's turn.
//
// `StartTurn` makes an entry of the turn order active and queues `PlayerTurn`; `PreTurn` runs the
// book cards' turn-start hooks while the protagonist is active; `AdvanceTurn` checks for an early
// victory and starts the next entry; `TakeNextTurn` offers an extra turn. A turn that starts over
// (a stunt cancelled, the showdown poll declined: the same entry again, without the turn-change
// cover) is the same turn resumed, so its turn-start hooks do not run a second time.
//
// `PlayerTurn` stays current until the active player's move arrives and turns each move into its
// rule step. It accepts a move only from the active seat and only when the prompt it has open could
// have sent it: a card in the active hand whose lowest possible cost can be paid, targets the locked
// card can reach, a roll of the right length for the offer that is open. Every device refuses the
// same moves (logged, nothing changed), so peers stay in lockstep. It ends exactly the prompt or wait
// it queued, never whatever view node happens to be current.
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "model/enums.h"
#include "play/play_sequencer.h"

#include <string>
#include <vector>

namespace zelk {

class ActionCard;
class CaedmarTalentFired;
class DiscardHandCard;
class IPayload;
class GameState;
class LockHandCard;
class LunessaTalentFired;
class LunessaTalentRequested;
class OptionSelected;
class Passed;
class PlayHandCard;
class PlayHandCardOnTargetAndAdjacent;
class PlayHandCardOnTargetsWithDamage;
class PollEnterShowdown;
class StartShowdown;
class StuntCanceled;
class UseStunt;

class StartTurn : public PlayStateNode {
public:
    StartTurn() = default;
    StartTurn(int turnIdx, bool skipTurnChangeIndicator)
        : _turnIdx(turnIdx), _skipTurnChangeIndicator(skipTurnChangeIndicator) {}
    void Start() override;

private:
    int _turnIdx = 0;
    bool _skipTurnChangeIndicator = false;
    ZELK_FIELDS(StartTurn, _turnIdx, _skipTurnChangeIndicator)
};

class PreTurn : public PlayStateNode {
public:
    void Start() override;
};

class AdvanceTurn : public PlayStateNode {
public:
    void Start() override;
};

class TakeNextTurn : public PlayStateNode {
public:
    TakeNextTurn() = default;
    TakeNextTurn(CharacterId characterId, bool shouldPrompt)
        : _characterId(characterId), _shouldPrompt(shouldPrompt) {}
    void Start() override;
    void EndGame() override;
    void Finish(bool accepted);

private:
    void OnOptionSelected(const OptionSelected& message);
    void OnStuntCanceled(const StuntCanceled& message);

    CharacterId _characterId = CharacterId::Undefined;
    bool _shouldPrompt = false;
    CueHandle _waitState;
    ZELK_FIELDS(TakeNextTurn, _characterId, _shouldPrompt)
};

class PlayerTurn : public PlayStateNode {
public:
    PlayerTurn() : PlayerTurn(0) {}
    explicit PlayerTurn(int playerIdx);
    void Start() override;
    void EndGame() override;
    std::string StateName() const override { return _stateName; }
    void FinishDiscardForFate();

    // What the choice of action may send, for the prompt and the check of the answer alike.
    static bool CanLock(const GameState& game, CharacterId deckId, int cardId);
    static bool CanDiscard(const GameState& game, CharacterId deckId, int cardId);
    // A stunt of the active seat that is not used up.
    static bool CanUseStunt(const GameState& game, CharacterId characterId);

protected:
    void Restart() override;

private:
    void RegisterAll();
    void SetStateName();
    void PromptSelect();
    void PromptTarget();
    void PromptLunessa(const Cue* waitNode);
    void ReplaceWaitState(Cue node);
    void KillWaitOrPromptState();
    void Finish();
    // The play names the card that is locked (or, for a card without dice, one that may be locked on
    // the spot) and targets that card can reach.
    bool PlayableCard(const IPayload& message, CharacterId deckId, int actionId) const;
    bool ReachableTargets(const IPayload& message, CharacterId deckId, int actionId,
                          const std::vector<int>& targets) const;
    void Play(CharacterId deckId, int actionId);

    void OnLockHandCard(const LockHandCard& message);
    void OnDiscardHandCard(const DiscardHandCard& message);
    void OnPlayHandCard(const PlayHandCard& message);
    void OnPlayHandCardOnTargetAndAdjacent(const PlayHandCardOnTargetAndAdjacent& message);
    void OnPlayHandCardOnTargetsWithDamage(const PlayHandCardOnTargetsWithDamage& message);
    void OnUseStunt(const UseStunt& message);
    void OnPassed(const Passed& message);
    void OnCaedmarTalentFired(const CaedmarTalentFired& message);
    void OnLunessaTalentRequested(const LunessaTalentRequested& message);
    void OnLunessaTalentFired(const LunessaTalentFired& message);
    void OnPollEnterShowdown(const PollEnterShowdown& message);
    void OnStartShowdown(const StartShowdown& message);

    int _playerIdx = 0;
    CardRollOutcome _outcome = CardRollOutcome::Good;
    CharacterId _deckId = CharacterId::Undefined;
    int _cardId = -1;
    bool _promptingSelect = false;
    bool _promptingTarget = false;
    bool _promptingLunessa = false;
    bool _promptingLunessaForDiscard = false;
    const ActionCard* _actionCard = nullptr;
    bool _isLocalTurn = false;
    CueHandle _waitState;
    std::vector<CueHandle> _promptStates; // the prompts queued on this device for the open choice
    std::string _stateName;
    ZELK_FIELDS(PlayerTurn, _playerIdx, _outcome, _deckId, _cardId, _promptingSelect, _promptingTarget,
                _promptingLunessa, _promptingLunessaForDiscard)
};

} // namespace zelk

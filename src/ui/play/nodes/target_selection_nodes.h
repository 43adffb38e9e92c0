// The view nodes that pick the board card or cards a hand card acts on, and turn the pick into the
// card-play move. `SelectActionCardTarget` holds the shared design; each member differs in what it
// lets the player pick and which move it sends.
//
// What may be picked is the rules' own rating of the twelve slots, carried by the cue (`Slots`):
// a pick the rules rate invalid is ignored, whatever the table shows lifted above the shade (a
// card that merely modifies the played card is lit too, and is not a target). The play node checks
// the answering move against the same rating.
//
// The nodes broadcast the play and stay current; the player's-turn play node ends them when it
// takes the play, through the cue handle they took over (see turn_action_nodes.h). Putting an
// unlocked card back queues `UnfocusHandCard` and a fresh `SelectAction`, which takes the handle on.
#pragma once

#include "flow/cues.h"
#include "model/records.h"
#include "view/view_sequencer.h"

#include <array>
#include <vector>

namespace zelk {

class ActionCard;

class SelectActionCardTarget : public ViewStateNode {
public:
    using Slots = std::array<TargetValidity, 12>;

    explicit SelectActionCardTarget(const cue::SelectActionCardTarget& cue)
        : SelectActionCardTarget(cue.PlayerIdx, cue.DeckId, cue.CardId, cue.IgnoreFate, cue.Slots) {}
    SelectActionCardTarget(int playerIdx, CharacterId deckId, int cardId, bool ignoreFate,
                           const Slots& ratings);
    void Start() override;

    // The rules' rating of the slot the card stands in; Invalid when it is not on the board.
    TargetValidity RatingOf(int targetCardId) const;
    // The prompt the node answers, as the rules cued it.
    cue::SelectActionCardTarget Prompt() const {
        return {.PlayerIdx = _playerIdx,
                .DeckId = _deckId,
                .CardId = _cardId,
                .IgnoreFate = _ignoreFate,
                .Slots = _slots};
    }
    // The play is sent: the node hears no more picks, cancels or confirmations, however quickly
    // they follow, until its play node ends it.
    bool Answered() const { return _answered; }

protected:
    void Cleanup() override;
    // The handlers: the shared ones plus `more`.
    virtual void Register();
    virtual void OnSelectTargetCard(int cardId);
    void OnCancelHandCard();
    // The shared checks of a pick: fate, the action's type, the rules' rating. False: ignore it.
    bool AcceptPick(int cardId);
    // Sends `CaedmarTalentFired` when the talent is ready and one of `targets` lies out of range.
    void CheckCaedmarTalent(const std::vector<int>& targets);
    void BeforePlay();
    // Sends the card's play, once: the answer of the node.
    void Play(std::shared_ptr<class IPayload> move);
    // Registers `handlers` so that each is skipped once the node has answered.
    template <class... Handlers>
    void RegisterUntilAnswered(Handlers... handlers) {
        RegisterHandlers(UntilAnswered(std::move(handlers))...);
    }
    template <class H>
    auto UntilAnswered(H handler) {
        using Intent = typename state_detail::CallableArgument<H>::Type;
        return [this, handler = std::move(handler)](const Intent& intent) {
            if (!_answered && !DiscardSent())
                handler(intent);
        };
    }
    // The card went out as a discard for fate from its option buttons: no play follows.
    static bool DiscardSent();
    bool LunessaActive() const;
    void OfferLunessaTalent();
    void SetBoardPick(bool on);

    int _playerIdx;
    CharacterId _deckId;
    int _cardId;
    bool _ignoreFate;
    bool _hasFate = false;
    const ActionCard* _card = nullptr;
    Slots _slots;
    bool _caedmarSent = false;
    bool _answered = false;
};

class SelectActionTargetRow : public SelectActionCardTarget {
public:
    explicit SelectActionTargetRow(const cue::SelectActionTargetRow& cue)
        : SelectActionCardTarget(cue.PlayerIdx, cue.DeckId, cue.CardId, cue.IgnoreFate, cue.Slots) {}

protected:
    void OnSelectTargetCard(int cardId) override;
};

class SelectActionCardTargetInEachRow : public SelectActionCardTarget {
public:
    explicit SelectActionCardTargetInEachRow(const cue::SelectActionCardTargetInEachRow& cue);
    void Start() override;

protected:
    void Cleanup() override;
    void OnSelectTargetCard(int cardId) override;

private:
    TargetValidity Validity(const TargetState& target) const;
    void Prompt();
    void Finish();
    int _damage;
    TargetType _targetType;
    std::vector<int> _selectedTargets;
};

class SelectActionCardTargetShortestOrLongestRange : public SelectActionCardTarget {
public:
    explicit SelectActionCardTargetShortestOrLongestRange(
        const cue::SelectActionCardTargetShortestOrLongestRange& cue);
    void Start() override;
    // The cards the pick may name: the found ones, or the rules' valid targets when none is left.
    const std::vector<int>& Candidates() const { return _found; }

protected:
    void Cleanup() override;
    void OnSelectTargetCard(int cardId) override;

private:
    void FindCandidates();
    bool _shortest;
    bool _bothRows;
    TargetType _targetType;
    std::vector<int> _found; // upper row first
};

class SelectActionCardTargets : public SelectActionCardTarget {
public:
    explicit SelectActionCardTargets(const cue::SelectActionCardTargets& cue);
    void Start() override;

protected:
    void Cleanup() override;
    void OnSelectTargetCard(int cardId) override;

private:
    void Relight();
    void Finish();
    TargetType _targetType;
    int _damageAmount;
    int _minTargets;
    int _maxTargets;
    std::vector<int> _validTargets;
    std::vector<int> _selectedTargets;
};

class SelectActionTargetAndAdjacent : public SelectActionCardTarget {
public:
    explicit SelectActionTargetAndAdjacent(const cue::SelectActionTargetAndAdjacent& cue);

protected:
    void Register() override;
    void Cleanup() override;
    void OnSelectTargetCard(int cardId) override;

private:
    bool ValidNeighbour(TargetRow row, int slot) const;
    void Finish(int secondary);
    int _damage;
    bool _canSkipAdjacent;
    TargetType _targetType;
    int _primaryTarget = -1;
    TargetRow _firstCardRow = TargetRow::Upper;
    int _firstCardSlot = 0;
};

// The column prompt of the column-swap stunt: a card in a slot below the range, or cancel.
class SelectActionTargetInRange : public ViewStateNode {
public:
    explicit SelectActionTargetInRange(const cue::SelectActionTargetInRange& cue)
        : _maxRange(cue.MaxRange), _eligible(cue.Eligible) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    int _maxRange;
    std::vector<int> _eligible;
};

} // namespace zelk

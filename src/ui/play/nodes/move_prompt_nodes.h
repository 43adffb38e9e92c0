// The prompts that move a board card within its row or swap two board cards: the card, then where it
// goes, answered with one `CardMoved`; a declined move answers the skip form (`Skip` true).
//
// Each is in one of two steps: choosing the card to move, or its destination. Tapping the selected
// source returns to the first step with the first step's own check and, for the in-row move, the row
// the prompt was built with. A destination tap on the source itself, or on a card the rules did not
// offer, is no answer. `PromptMoveTypeCard` and `PromptMoveCard` stay current until their play node
// ends them; the other two end themselves.
#pragma once

#include "ui/play/nodes/prompt_node.h"

#include <QtCore/QPointer>

namespace zelk {

class PromptMoveTypeCard : public PromptNode {
public:
    explicit PromptMoveTypeCard(const cue::PromptMoveTypeCard& cue)
        : PromptNode(false), _range(cue.Range), _cardType(cue.CardType), _eligible(cue.Eligible) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    void OnPick(int cardId);
    bool Movable(const TargetState& target) const;
    TargetRow _row = TargetRow::Upper;
    int _firstTargetCard = -1;
    int _firstTargetSlot = -1;
    QPointer<TargetCardView> _firstCardView;
    int _range;
    TargetType _cardType;
    std::vector<int> _eligible;
};

class PromptMoveCard : public PromptNode {
public:
    explicit PromptMoveCard(const cue::PromptMoveCard& cue)
        : PromptNode(false),
          _cardId(cue.CardId),
          _canDeselectSource(cue.CanDeselectSource),
          _range(cue.Range) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    void ShowDestinations();
    TargetRow _row = TargetRow::Upper;
    int _cardId;
    bool _canDeselectSource;
    int _sourceSlot = -1;
    QPointer<TargetCardView> _cardView;
    int _range;
};

class PromptMoveTargetCardWithinRow : public PromptNode {
public:
    explicit PromptMoveTargetCardWithinRow(const cue::PromptMoveTargetCardWithinRow& cue)
        : PromptNode(true), _row(cue.Row), _sourceRow(cue.Row) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    void ShowSources();
    TargetRow _row; // as built: Undefined = any row
    TargetRow _sourceRow;
    int _sourceSlot = -1;
};

class PromptSwapCards : public PromptNode {
public:
    explicit PromptSwapCards(const cue::PromptSwapCards& cue)
        : PromptNode(true),
          _sources(cue.Sources),
          _targets(cue.Targets),
          _fixedSource(cue.FixedSource),
          _canCancel(cue.CanCancel) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    bool IsSource(int cardId) const;
    bool IsTarget(int cardId) const;
    void ShowSources();
    void ShowDestinations();
    void Decline();
    std::vector<int> _sources;
    std::vector<int> _targets;
    int _fixedSource;
    bool _canCancel;
    TargetRow _sourceRow = TargetRow::Upper;
    int _sourceSlot = -1;
    int _sourceCard = -1;
    bool _destinationStep = false;
};

} // namespace zelk

// The show nodes of the turn and the board: the hero buttons laid out, the device handed over at a
// turn change, the board dealt onto the table, damage changed on a card, removed cards flown to their
// counters, board cards moved, swapped and flipped, and the set-up's swap at range six.
//
// Each ends when its animation or cover is done, or at once. While one runs the table takes no
// picks: a tap is an intent no handler takes, logged and dropped by the sequencer.
#pragma once

#include "flow/cues.h"
#include "view/view_sequencer.h"

#include <QtCore/QPointer>

#include <array>
#include <vector>

class QAbstractAnimation;

namespace zelk {

class ShowHeroes : public ViewStateNode {
public:
    ShowHeroes() = default;
    explicit ShowHeroes(const cue::ShowHeroes&) {}
    void Start() override;
};

class ShowTurnChange : public ViewStateNode {
public:
    explicit ShowTurnChange(const cue::ShowTurnChange& cue)
        : _playerIdx(cue.PlayerIdx), _characterIdx(cue.CharacterIdx), _skipCover(cue.SkipCover) {}
    void Start() override;
    // Gives the local feature cards their zoom back before the node goes.
    void End() override;

private:
    void HandOverLocally();
    void ShowArmedTalents();
    void Finish();
    int _playerIdx;
    int _characterIdx;
    bool _skipCover;
    bool _ending = false;
};

class RevealOpposition : public ViewStateNode {
public:
    static constexpr double TravelDuration = 1.0;
    explicit RevealOpposition(const cue::RevealOpposition& cue)
        : _upperRow(cue.UpperRow),
          _lowerRow(cue.LowerRow),
          _totalFoes(cue.TotalFoes),
          _solvedCases(cue.SolvedCases),
          _immediate(cue.Immediate) {}
    void Start() override;

private:
    bool Reveal(TargetRow row, int slot, int cardId);
    void Arrived();
    std::array<int, 6> _upperRow;
    std::array<int, 6> _lowerRow;
    int _totalFoes;
    int _solvedCases;
    bool _immediate;
    int _flying = 0;
};

class ChangeTargetDamage : public ViewStateNode {
public:
    explicit ChangeTargetDamage(const cue::ChangeTargetDamage& cue)
        : _cardId(cue.CardId), _newDamageValue(cue.NewDamageValue), _immediate(cue.Immediate) {}
    void Start() override;

private:
    int _cardId;
    int _newDamageValue;
    bool _immediate;
};

// The board's removal and move nodes share their names with the rules' steps that cue them, so
// they live in a namespace of their own.
namespace ViewState {

class RemoveTargetCard : public ViewStateNode {
public:
    static constexpr double FlightDuration = 0.5;
    explicit RemoveTargetCard(const cue::RemoveTargetCard& cue)
        : _cardId(cue.CardId), _newCount(cue.NewCount) {}
    void Start() override;

private:
    int _cardId;
    int _newCount;
};

class MoveCard : public ViewStateNode {
public:
    static constexpr double Duration = 0.75;
    explicit MoveCard(const cue::MoveCard& cue)
        : _fromRow(cue.FromRow),
          _fromSlot(cue.FromSlot),
          _toRow(cue.ToRow),
          _toSlot(cue.ToSlot),
          _swap(cue.Swap) {}
    void Start() override;

private:
    TargetRow _fromRow;
    int _fromSlot;
    TargetRow _toRow;
    int _toSlot;
    bool _swap;
};

} // namespace ViewState

class ShowMoveTypeCardResult : public ViewStateNode {
public:
    static constexpr double SwapDuration = 0.5;
    explicit ShowMoveTypeCardResult(const cue::ShowMoveTypeCardResult& cue)
        : _row0(cue.FromRow), _slot0(cue.FromSlot), _row1(cue.ToRow), _slot1(cue.ToSlot) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    TargetRow _row0;
    int _slot0;
    TargetRow _row1;
    int _slot1;
};

class ShowWizardPIResult : public ViewStateNode {
public:
    static constexpr double SwapDuration = 0.5;
    explicit ShowWizardPIResult(const cue::ShowWizardPIResult& cue)
        : _row(cue.Row), _slot0(cue.FirstSlot), _slot1(cue.SecondSlot) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    TargetRow _row;
    int _slot0;
    int _slot1;
};

class SwapRangeSixCards : public ViewStateNode {
public:
    static constexpr double HighlightDuration = 2.5;
    static constexpr double SwapDuration = 0.4;
    explicit SwapRangeSixCards(const cue::SwapRangeSixCards& cue)
        : _upperSwapSlot(cue.UpperSwapSlot), _lowerSwapSlot(cue.LowerSwapSlot) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    void Swap();
    int _upperSwapSlot;
    int _lowerSwapSlot;
    QPointer<QAbstractAnimation> _pending;
    int _listener = 0;
    bool _swapped = false;
};

class FlipTargetCard : public ViewStateNode {
public:
    explicit FlipTargetCard(const cue::FlipTargetCard& cue) : _cardId(cue.CardId), _toFront(cue.ToFront) {}
    void Start() override;

private:
    int _cardId;
    bool _toFront;
};

class ShowRawDetermination : public ViewStateNode {
public:
    explicit ShowRawDetermination(const cue::ShowRawDetermination& cue)
        : _upperSlots(cue.UpperSlots), _lowerSlots(cue.LowerSlots) {}
    void Start() override;

private:
    std::vector<int> _upperSlots;
    std::vector<int> _lowerSlots;
};

} // namespace zelk

// The play nodes of the effects that rearrange the two target rows or change the damage of targets.
//
// The active player decides on its own device; the other devices show a wait (or nothing) and every
// device applies the answering move to the same record. An answer is taken only from the active
// seat and only when it is one of the choices the node computes from the table at that moment
// (the same routine that filled the prompt); anything else is logged and changes nothing. A sweep
// over every valid target takes the card ids first and looks each card up again, so a card that a
// defeat moves into a slot already visited still gets the change.
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "model/enums.h"
#include "model/records.h"
#include "play/play_sequencer.h"

#include <vector>

namespace zelk {

class CardMoved;
class TargetSelected;

namespace PlayState {

// A named card moves within its row, at most `range` slots from its place.
class MoveCard : public PlayStateNode {
public:
    MoveCard() = default;
    MoveCard(int cardId, int range, bool canDeselectSource)
        : _cardId(cardId), _range(range), _canDeselectSource(canDeselectSource) {}

    void Start() override;
    void EndGame() override;

private:
    void OnCardMoved(const CardMoved& message);

    int _cardId = -1;
    int _range = 0;
    bool _canDeselectSource = false;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(MoveCard, _cardId, _range, _canDeselectSource)
};

} // namespace PlayState

// A card of `cardType` chosen by the active player moves within its row, at most `range` slots.
class MoveTypeCard : public PlayStateNode {
public:
    MoveTypeCard() = default;
    MoveTypeCard(TargetType cardType, int range) : _cardType(cardType), _range(range) {}

    void Start() override;
    void EndGame() override;

    // The cards the prompt offers: face up, of the type, sharing their row with another card.
    static std::vector<int> Movable(TargetType cardType);

private:
    void OnCardMoved(const CardMoved& message);

    TargetType _cardType = TargetType::Any;
    int _range = 0;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(MoveTypeCard, _cardType, _range)
};

// A card of `cardType` chosen by the active player moves to slot 0 of its row, or to its far end.
class MoveTypeCardToExtremeRange : public PlayStateNode {
public:
    MoveTypeCardToExtremeRange() = default;
    MoveTypeCardToExtremeRange(TargetType cardType, bool longest) : _cardType(cardType), _longest(longest) {}

    void Start() override;
    void EndGame() override;

    // The cards of the type that are not yet at the end slot of their row.
    static std::vector<int> Candidates(TargetType cardType, bool longest);

private:
    void OnTargetSelected(const TargetSelected& message);

    TargetType _cardType = TargetType::Obstacle;
    bool _longest = false;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(MoveTypeCardToExtremeRange, _cardType, _longest)
};

// The two cards of a column the active player picks trade rows.
class PlaySwapCardsInColumn : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;

    // The columns both rows fill with face-up cards from slot 0 on, without a gap.
    static int MaxRange();

private:
    void Prompt();
    void OnTargetSelected(const TargetSelected& message);
    ZELK_FIELDS(PlaySwapCardsInColumn)
};

// The active player moves cards within one row, any number of times, until done.
class PlayTheWays : public PlayStateNode {
public:
    PlayTheWays() = default;
    explicit PlayTheWays(CharacterId characterId) : _characterId(characterId) {}

    void Start() override;
    void EndGame() override;

protected:
    void Restart() override;

private:
    void Open();
    void OnCardMoved(const CardMoved& message);

    CharacterId _characterId = CharacterId::Undefined;
    bool _hasMovedCards = false;
    TargetRow _lockedTargetRow = TargetRow::Undefined;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(PlayTheWays, _characterId, _hasMovedCards, _lockedTargetRow)
};

namespace PlayState {

// One chosen target of exactly `targetType`, or every one, gains (or loses) `adjustment` damage.
class ChangeTypeDamageAfterVictory : public PlayStateNode {
public:
    ChangeTypeDamageAfterVictory() = default;
    ChangeTypeDamageAfterVictory(TargetType targetType, int adjustment, bool all)
        : _targetType(targetType), _adjustment(adjustment), _all(all) {}

    void Start() override;
    void EndGame() override;

    // The valid targets, slot by slot, the upper row before the lower one.
    std::vector<int> ValidTargets() const;

protected:
    void Restart() override;

private:
    bool IsValidTarget(const TargetState& target) const;
    void PromptForTarget();
    void ApplyEffect(int targetId);
    void OnTargetSelected(const TargetSelected& message);

    TargetType _targetType = TargetType::Foe;
    int _adjustment = 0;
    bool _all = false;
    CueHandle _waitState;
    ZELK_FIELDS(ChangeTypeDamageAfterVictory, _targetType, _adjustment, _all)
};

} // namespace PlayState

// One chosen damaged target matching `targetType`, or every one, has its damage multiplied.
class MultiplyTypeDamageAfterVictory : public PlayStateNode {
public:
    MultiplyTypeDamageAfterVictory() = default;
    MultiplyTypeDamageAfterVictory(TargetType targetType, int multiplier, bool all)
        : _targetType(targetType), _multiplier(multiplier), _all(all) {}

    void Start() override;
    void EndGame() override;

    std::vector<int> ValidTargets() const;

protected:
    void Restart() override;

private:
    bool IsValidTarget(const TargetState& target) const;
    void PromptForTarget();
    void ApplyEffect(int targetId);
    void OnTargetSelected(const TargetSelected& message);

    TargetType _targetType = TargetType::Any;
    int _multiplier = 1;
    bool _all = false;
    CueHandle _waitState;
    ZELK_FIELDS(MultiplyTypeDamageAfterVictory, _targetType, _multiplier, _all)
};

} // namespace zelk

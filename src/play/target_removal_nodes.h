// The play nodes that take book cards off the table outside a card's own defeat: a named card, the
// roll that a removed card's ability makes, the card of a type nearest to (or farthest from) the
// players, one card of a list, and the speed potion's push, draw and repeated turn.
//
// Every removal goes through `PlayerActionHelper::RemoveTarget`, which runs the removed card's own
// removal hooks. A node that needs a choice asks the active player on its device and waits for the
// answer elsewhere; the answer is taken only from the active seat and only when it names one of the
// choices the node computes from the table, alike on every device (a refused move is logged and
// changes nothing). The saved fields are listed in declaration order; a node without arguments can
// be built empty for the save-game reader.
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "model/enums.h"
#include "model/records.h"
#include "play/play_sequencer.h"

#include <string>
#include <vector>

namespace zelk {

class BooleanResultSelected;
class LunessaTalentFired;
class TargetSelected;
class TargetSpecialWithDieRoll;

namespace PlayState {

class RemoveTargetCard : public PlayStateNode {
public:
    RemoveTargetCard() = default;
    explicit RemoveTargetCard(int cardId) : _targetCardId(cardId) {}

    void Start() override;
    std::string StateName() const override;

protected:
    // It ends within `Start`, so it is never current when a game is saved.
    void Restart() override { RegisterHandlers(); }

private:
    int _targetCardId = -1;
    ZELK_FIELDS(RemoveTargetCard, _targetCardId)
};

} // namespace PlayState

// Rolls the dice of a removed card's die-roll ability and hands the final roll to its `Finish`.
class RemoveTargetWithDieRoll : public PlayStateNode {
public:
    RemoveTargetWithDieRoll() = default;
    // `reasonKey`: the UI key of the text shown with the roll.
    RemoveTargetWithDieRoll(int cardId, std::string reasonKey)
        : _targetCardId(cardId), _reason(std::move(reasonKey)) {}

    void Start() override;
    void EndGame() override;
    std::string StateName() const override;

protected:
    // Offers the re-roll again with the saved roll; the dice are not rolled again.
    void Restart() override;

private:
    bool TakeAbility();
    bool OffersReroll() const;
    void PromptLunessa();
    void OnTalentFired(const LunessaTalentFired& message);
    void Finish();

    int _targetCardId = -1;
    std::string _reason;
    std::vector<int> _diceRoll;
    int _diceRollTotal = 0;
    const TargetSpecialWithDieRoll* _special = nullptr;
    ZELK_FIELDS(RemoveTargetWithDieRoll, _targetCardId, _reason, _diceRoll, _diceRollTotal)
};

// Removes the card of exactly `targetType` nearest the players (`shortest`) or farthest from them;
// the active player picks when the two rows each offer one. The pick cannot be declined.
class RemoveTypeAtExtremeRange : public PlayStateNode {
public:
    RemoveTypeAtExtremeRange() = default;
    RemoveTypeAtExtremeRange(TargetType targetType, bool shortest)
        : _targetType(targetType), _shortest(shortest) {}

    void Start() override;
    void EndGame() override;

    // The one candidate of each row (card ids; -1 for none), after each passed its own test.
    static void FindTargets(TargetType targetType, bool shortest, int& upper, int& lower);

protected:
    void Restart() override;

private:
    void Search();
    void Prompt();
    void OnTargetSelected(const TargetSelected& message);

    TargetType _targetType = TargetType::Obstacle;
    bool _shortest = true;
    CueHandle _waitState;
    ZELK_FIELDS(RemoveTypeAtExtremeRange, _targetType, _shortest)
};

// Removes one card of a list, chosen by the active player when there are several.
class ChooseTargetToRemove : public PlayStateNode {
public:
    ChooseTargetToRemove() = default;
    ChooseTargetToRemove(std::vector<TargetState> targets, TargetType targetType);

    void Start() override;
    void EndGame() override;

protected:
    // Rebuilds the list from the saved card ids, as the cards lie now.
    void Restart() override;

private:
    // The candidates as they lie now, from the saved card ids.
    void FindTargets();
    void Prompt();
    void OnTargetSelected(const TargetSelected& message);

    std::vector<int> _targetCards;
    TargetType _targetType = TargetType::Any;
    CueHandle _promptOrWaitState;
    std::vector<TargetState> _targets;
    ZELK_FIELDS(ChooseTargetToRemove, _targetCards, _targetType)
};

namespace PlayState {

// The related card may be pushed to the end of its row; then the active character draws a card and
// the same turn is played again.
class SpeedPotion : public PlayStateNode {
public:
    SpeedPotion() = default;
    explicit SpeedPotion(int ghorvathCard) : _ghorvathCard(ghorvathCard) {}

    void Start() override;
    void EndGame() override;

private:
    void OnResult(const BooleanResultSelected& message);
    void Finish();

    int _ghorvathCard = -1;
    TargetRow _ghorRow = TargetRow::Upper;
    int _ghorSlot = -1;
    ZELK_FIELDS(SpeedPotion, _ghorvathCard)
};

} // namespace PlayState

} // namespace zelk

// Effects that follow a card play or a book card's removal: the after-play action of a card, damage
// from a book card's effect (after a roll that the re-roll talent may change) and hits spread over
// several cards. A node that needs a choice prompts on the active player's device and accepts the
// answer only from the active seat and only when it is one the prompt offered.
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "model/enums.h"
#include "play/play_sequencer.h"

#include <string>
#include <vector>

namespace zelk {

class LunessaTalentFired;
class TargetSelected;
class TargetsSelected;

class ActAfter : public PlayStateNode {
public:
    ActAfter() = default;
    ActAfter(CharacterId characterId, SpecialAction action, CharacterId actionDeck, int actionCardId,
             int amount, int dice)
        : _characterId(characterId),
          _action(action),
          _amount(amount),
          _dice(dice),
          _actionDeckId(actionDeck),
          _actionCardId(actionCardId) {}
    void Start() override;
    void EndGame() override;
    // The cards the hits or clues may go to, row by row within each slot.
    std::vector<int> ValidTargets(TargetType type) const;

protected:
    void Restart() override;

private:
    DiceRollType RollType() const;
    TargetType DamageType() const {
        return _action == SpecialAction::AddHits ? TargetType::Foe : TargetType::Case;
    }
    int Total() const { return _amount + _diceRollTotal; }
    void PromptLunessa();
    void Finish();
    void OnLunessaTalentFired(const LunessaTalentFired& message);
    void OnTargetSelected(const TargetSelected& message);

    CharacterId _characterId = CharacterId::Undefined;
    SpecialAction _action = SpecialAction::AddHits;
    int _amount = 0;
    int _dice = 0;
    std::vector<int> _diceRoll;
    int _diceRollTotal = 0;
    bool _promptingLunessa = false;
    bool _promptingTarget = false;
    CharacterId _actionDeckId = CharacterId::Undefined;
    int _actionCardId = -1;
    CueHandle _promptState;
    ZELK_FIELDS(ActAfter, _characterId, _action, _amount, _dice, _diceRoll, _diceRollTotal, _promptingLunessa,
                _promptingTarget, _actionDeckId, _actionCardId)
};

class PlayStateNodeWithDieRoll : public PlayStateNode {
public:
    PlayStateNodeWithDieRoll() = default;
    PlayStateNodeWithDieRoll(int targetId, int baseAmount, int dice, DiceRollType rollType)
        : _baseAmount(baseAmount), _dice(dice), _rollType(rollType), _targetId(targetId) {}
    void Start() override;
    void EndGame() override;
    std::string StateName() const override {
        return "PlayStateNodeWithDieRoll (" + std::to_string(_baseAmount) + "," + std::to_string(_dice) + ")";
    }
    virtual void Finish(const std::vector<int>& diceRoll, int diceRollTotal) = 0;

protected:
    void Restart() override;
    int _baseAmount = 0;
    int _dice = 0;
    DiceRollType _rollType = DiceRollType::None;
    std::vector<int> _diceRoll;
    int _diceRollTotal = 0;
    int _targetId = -1;

private:
    void PromptLunessa();
    void OnLunessaTalentFired(const LunessaTalentFired& message);
    CueHandle _promptState;
    ZELK_FIELDS(PlayStateNodeWithDieRoll, _baseAmount, _dice, _rollType, _diceRoll, _diceRollTotal, _targetId)
};

class ApplyEffectDamage : public PlayStateNodeWithDieRoll {
public:
    ApplyEffectDamage() = default;
    ApplyEffectDamage(int targetId, int amount)
        : PlayStateNodeWithDieRoll(targetId, amount, 0, DiceRollType::None) {}
    ApplyEffectDamage(int targetId, int amount, int dice, DiceRollType rollType)
        : PlayStateNodeWithDieRoll(targetId, amount, dice, rollType) {}
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) override;

private:
    BOOST_DESCRIBE_CLASS(ApplyEffectDamage, (PlayStateNodeWithDieRoll), (), (), ())
};

class DistributeHits : public PlayStateNode {
public:
    DistributeHits() = default;
    DistributeHits(TargetType targetType, int numHits) : _targetType(targetType), _damageAmount(numHits) {}
    void Start() override;
    void EndGame() override;
    // The cards the hits may go to, and how many hits there are to spread.
    std::vector<int> Eligible() const;
    int Hits() const;

private:
    void OnTargetsSelected(const TargetsSelected& message);

    TargetType _targetType = TargetType::Foe;
    int _damageAmount = 0;
    CueHandle _promptState;
    ZELK_FIELDS(DistributeHits, _targetType, _damageAmount)
};

} // namespace zelk

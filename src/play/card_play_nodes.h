// The card plays: an action card from a hand carried out on its targets, once it is locked.
//
// Each node charges the fate cost, writes the game log, discards the card, damages cases and foes,
// takes advantages and stages the removal of overcome obstacles, runs the hooks of the card's and the
// targets' abilities, stages the talent-counter check and queues the turn change. Damage can remove
// any card and a hook can remove others, so a target is looked up again by id before each step, and
// a target that has left the table is skipped. `PlayActionCard` alone may wait: for the re-roll
// talent after a failed infection roll.
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "model/enums.h"
#include "model/records.h"
#include "play/play_sequencer.h"

#include <string>
#include <vector>

namespace zelk {

class ActionCard;
class LunessaTalentFired;
class TargetCard;

class PlayActionCard : public PlayStateNode {
public:
    PlayActionCard() = default;
    PlayActionCard(CharacterId characterId, int actionId, int targetId, bool ignoreFate)
        : _characterId(characterId), _actionId(actionId), _targetId(targetId), _ignoreFate(ignoreFate) {}
    void Start() override;
    std::string StateName() const override;

protected:
    void Restart() override;

private:
    void PromptLunessa();
    void OnLunessaTalentFired(const LunessaTalentFired& message);
    void Finish(int damage);

    CharacterId _characterId = CharacterId::Undefined;
    int _actionId = -1;
    int _targetId = -1;
    bool _ignoreFate = false;
    int _damage = 0;
    CueHandle _waitState;
    const ActionCard* _actionCard = nullptr;
    ZELK_FIELDS(PlayActionCard, _characterId, _actionId, _targetId, _ignoreFate, _damage)
};

class PlayActionCardOnRow : public PlayStateNode {
public:
    PlayActionCardOnRow() = default;
    PlayActionCardOnRow(CharacterId characterId, int actionId, int targetId, bool ignoreFate)
        : _characterId(characterId), _actionId(actionId), _targetId(targetId), _ignoreFate(ignoreFate) {}
    void Start() override;
    std::string StateName() const override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    int _actionId = -1;
    int _targetId = -1;
    bool _ignoreFate = false;
    ZELK_FIELDS(PlayActionCardOnRow, _characterId, _actionId, _targetId, _ignoreFate)
};

class PlayActionCardOnTargetAndAdjacent : public PlayStateNode {
public:
    PlayActionCardOnTargetAndAdjacent() = default;
    PlayActionCardOnTargetAndAdjacent(CharacterId characterId, int actionId, int primaryTarget,
                                      int secondaryTarget, int secondaryDamage, bool ignoreFate)
        : _characterId(characterId),
          _actionId(actionId),
          _primaryTarget(primaryTarget),
          _secondaryTarget(secondaryTarget),
          _secondaryDamage(secondaryDamage),
          _ignoreFate(ignoreFate) {}
    void Start() override;
    std::string StateName() const override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    int _actionId = -1;
    int _primaryTarget = -1;
    int _secondaryTarget = -1;
    int _secondaryDamage = 0;
    bool _ignoreFate = false;
    ZELK_FIELDS(PlayActionCardOnTargetAndAdjacent, _characterId, _actionId, _primaryTarget, _secondaryTarget,
                _secondaryDamage, _ignoreFate)
};

class PlayActionCardOnTargets : public PlayStateNode {
public:
    PlayActionCardOnTargets() = default;
    PlayActionCardOnTargets(CharacterId characterId, int actionId, std::vector<int> targetIds,
                            bool ignoreFate)
        : _characterId(characterId),
          _actionId(actionId),
          _targetIds(std::move(targetIds)),
          _ignoreFate(ignoreFate) {}
    PlayActionCardOnTargets(CharacterId characterId, int actionId, std::vector<TargetAndDamage> targets,
                            bool ignoreFate)
        : _characterId(characterId),
          _actionId(actionId),
          _ignoreFate(ignoreFate),
          _targetSpecs(std::move(targets)) {}
    void Start() override;
    std::string StateName() const override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    int _actionId = -1;
    std::vector<int> _targetIds;
    bool _ignoreFate = false;
    std::vector<TargetAndDamage> _targetSpecs;
    ZELK_FIELDS(PlayActionCardOnTargets, _characterId, _actionId, _targetIds, _ignoreFate, _targetSpecs)
};

} // namespace zelk

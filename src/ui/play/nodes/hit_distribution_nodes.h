// The view nodes that spread hits (or clues) over several board cards with the table's hit
// distributor: `DistributeHitsToActionCardTargets` for an action card that divides its hits and
// answers with the card play, `DistributeHitsToMultipleTargets` for a card effect resolved by a
// play node, answered with the chosen targets.
//
// The distributor puts the spinners on the cards, checks the play's lowest cost against the fate
// (its fate dice and the board's cost modifiers) and offers "Dialog-Done" only for a placement that
// puts at least one hit somewhere; the nodes read its placement on Done and send nothing else. Both
// end themselves with their move and answer once.
#pragma once

#include "ui/play/nodes/target_selection_nodes.h"

#include <memory>

namespace zelk {

class BenvarraDistributor;

class DistributeHitsToActionCardTargets : public SelectActionCardTarget {
public:
    explicit DistributeHitsToActionCardTargets(const cue::DistributeHitsToActionCardTargets& cue);
    void Start() override;

protected:
    void Cleanup() override;

private:
    void OnDone();
    TargetType _targetType;
    int _damage;
};

class DistributeHitsToMultipleTargets : public ViewStateNode {
public:
    explicit DistributeHitsToMultipleTargets(const cue::DistributeHitsToMultipleTargets& cue)
        : _targetType(cue.Type), _damage(cue.Damage), _requireDamage(cue.RequireDamage) {}
    void Start() override;
    bool Answered() const { return _answered; }

protected:
    void Cleanup() override;

private:
    void Answer(std::vector<TargetAndDamage> targets);
    TargetType _targetType;
    int _damage;
    bool _requireDamage;
    bool _answered = false;
};

} // namespace zelk

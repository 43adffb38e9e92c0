#include "rules/abilities/action_abilities.h"

#include "model/game_state.h"

namespace zelk {

int DamageEachRow::BaseDamage(const GameState&, int) const {
    return _damageAmount;
}

int DamageExtremeRange::BaseDamage(const GameState&, int) const {
    return Damage;
}

int DamageMultipleTargets::BaseDamage(const GameState&, int) const {
    return _damageAmount;
}

int IncreaseDamageForEachDefeatedTarget::BaseDamage(const GameState& game, int actionCardDamage) const {
    int removed = 0;
    switch (_targetType) {
    case TargetType::Advantage: removed = game.AdvantagesTaken; break;
    case TargetType::Case: removed = static_cast<int>(game.CasesSolved.size()); break;
    case TargetType::Foe: removed = static_cast<int>(game.FoesDefeated.size()); break;
    case TargetType::Obstacle: removed = game.ObstaclesRemoved; break;
    default: return actionCardDamage; // a group counts nothing
    }
    return actionCardDamage + _perTargetDamage * removed;
}

int ModifyCostOnRoll::AdjustCostBasedOnRoll(int totalActionRoll, int initialCost) const {
    if (totalActionRoll >= _minRoll && totalActionRoll <= _maxRoll)
        return initialCost + _fateAmount;
    return initialCost;
}

} // namespace zelk

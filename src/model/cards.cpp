/*
 * Builds the action and target cards and answers the questions that rest on a card's own fields:
 * which types pair up, which dice are rolled, how much damage is possible. The typed constructors
 * pass a fixed type down to the two base classes, and the queries then branch on that stored type
 * instead of on virtual methods. Pattern checks on action cards go through one function, so cards
 * and markers share a single rule. No query here writes to a card; the damage query is the one
 * that also hands the game to the card's ability.
 */
#include "model/cards.h"

#include "base/text_format.h"

#include <algorithm>

namespace zelk {

// The test is one-way: pattern `AttackOrInvestigate` covers type `Attack`, but pattern `Attack`
// does not cover type `AttackOrInvestigate`, because the default case asks for equality.
bool ActionMatches(ActionType pattern, ActionType type) {
    switch (pattern) {
    case ActionType::Any: return true;
    case ActionType::AttackOrInvestigate:
        return type == ActionType::Attack || type == ActionType::Investigate;
    case ActionType::OvercomeOrTakeAdvantage:
        return type == ActionType::Overcome || type == ActionType::TakeAdvantage;
    // Needs its own case: the default would compare for equality and let `None` cover a type of
    // `None`.
    case ActionType::None: return false;
    default: return pattern == type;
    }
}

// Leaves `Damage` and `DamageDice` at 0; the attack and investigate constructors fill them in
// afterwards.
ActionCard::ActionCard(int id, ActionType type, int fps, int fpDice, int range, int rangeDice,
                       std::shared_ptr<const ActionSpecial> special, zelk::SpecialSlot specialSlot)
    : Id(id),
      Type(type),
      FPs(fps),
      FPDice(fpDice),
      Range(range),
      RangeDice(rangeDice),
      Special(std::move(special)),
      SpecialSlot(specialSlot) {}

bool ActionCard::RequiresDiceRolls() const {
    if (FPDice != 0 || DamageDice != 0 || RangeDice != 0)
        return true;
    return Special && Special->RollsNumberOfTargets();
}

// Reports one kind only, the first in this order that applies. With 2 fate dice and 1 damage die
// the result is `Fate`, and the damage die does not show in it.
zelk::DiceRollType ActionCard::DiceRollType() const {
    if (FPDice > 0)
        return DiceRollType::Fate;
    // Both card kinds keep their dice in `DamageDice`, so the card's type alone separates hits
    // from clues.
    if (DamageDice > 0)
        return Type == ActionType::Attack ? DiceRollType::Hits : DiceRollType::Clues;
    if (RangeDice > 0)
        return DiceRollType::Range;
    if (Special && Special->RollsNumberOfTargets())
        return DiceRollType::Targets;
    return DiceRollType::None;
}

bool ActionCard::MatchesActionType(ActionType actionType) const {
    // A card's own type is never a group, so the marker rule is the card rule.
    return ActionMatches(actionType, Type);
}

// The ability receives the printed damage as its starting value; a card without an ability returns
// that value unchanged.
int ActionCard::CurrentDamage(const GameState& game) const {
    return Special ? Special->BaseDamage(game, Damage) : Damage;
}

AttackCard::AttackCard(int id, int fps, int fpDice, int damage, int damageDice, int range, int rangeDice,
                       std::shared_ptr<const ActionSpecial> special, zelk::SpecialSlot specialSlot)
    : ActionCard(id, ActionType::Attack, fps, fpDice, range, rangeDice, std::move(special), specialSlot) {
    Damage = damage;
    DamageDice = damageDice;
}

InvestigateCard::InvestigateCard(int id, int fps, int fpDice, int effect, int effectDice, int range,
                                 int rangeDice, std::shared_ptr<const ActionSpecial> special,
                                 zelk::SpecialSlot specialSlot)
    : ActionCard(id, ActionType::Investigate, fps, fpDice, range, rangeDice, std::move(special),
                 specialSlot) {
    // Clues go into the damage fields, so the dice and damage queries of the base class serve both
    // card kinds.
    Damage = effect;
    DamageDice = effectDice;
}

OvercomeCard::OvercomeCard(int id, int fps, int fpDice, int range, int rangeDice,
                           std::shared_ptr<const ActionSpecial> special, zelk::SpecialSlot specialSlot)
    : ActionCard(id, ActionType::Overcome, fps, fpDice, range, rangeDice, std::move(special), specialSlot) {}

TakeAdvantageCard::TakeAdvantageCard(int id, int fps, int fpDice, int range, int rangeDice,
                                     std::shared_ptr<const ActionSpecial> special,
                                     zelk::SpecialSlot specialSlot)
    : ActionCard(id, ActionType::TakeAdvantage, fps, fpDice, range, rangeDice, std::move(special),
                 specialSlot) {}

// `Value` stays 0 here, so a card built this way never counts as healable for any damage of 0 or
// more.
TargetCard::TargetCard(int id, TargetType type, std::shared_ptr<const TargetSpecial> special)
    : Id(id), Type(type), Special(std::move(special)) {}

TargetCard::TargetCard(int id, TargetType type, int value, std::shared_ptr<const TargetSpecial> special,
                       bool markSpecial)
    : Id(id), Type(type), Value(value), Special(std::move(special)), MarkSpecial(markSpecial) {}

// The pairs are spelled out because the two enumerations number their values differently: `Foe` is
// 2 while `Attack` is 0, so comparing numbers would pair the wrong types.
bool TargetCard::ActionTypeMatches(const ActionCard& action) const {
    switch (Type) {
    case TargetType::Advantage: return action.Type == ActionType::TakeAdvantage;
    case TargetType::Case: return action.Type == ActionType::Investigate;
    case TargetType::Foe: return action.Type == ActionType::Attack;
    case TargetType::Obstacle: return action.Type == ActionType::Overcome;
    default: return false;
    }
}

bool TargetCard::MatchesTargetType(TargetType type) const {
    switch (type) {
    case TargetType::Any: return true;
    case TargetType::CaseOrFoe: return Type == TargetType::Case || Type == TargetType::Foe;
    case TargetType::AdvantageOrObstacle:
        return Type == TargetType::Advantage || Type == TargetType::Obstacle;
    default: return Type == type;
    }
}

bool TargetCard::CanBeTakenBy(CharacterId) const {
    return true;
}

// With a `Value` of 4, damage of 1 to 3 can be healed; 0 leaves nothing to heal, and 4 already
// finishes the card.
bool TargetCard::CanBeHealedByEffect(int currentDamage) const {
    return currentDamage != 0 && currentDamage < Value;
}

AdvantageCard::AdvantageCard(int id, std::shared_ptr<const TargetSpecial> special)
    : TargetCard(id, TargetType::Advantage, std::move(special)) {}

CaseCard::CaseCard(int id, int value, std::shared_ptr<const TargetSpecial> special, bool markSpecial)
    : TargetCard(id, TargetType::Case, value, std::move(special), markSpecial) {}

FoeCard::FoeCard(int id, int value, std::shared_ptr<const TargetSpecial> special, bool markSpecial)
    : TargetCard(id, TargetType::Foe, value, std::move(special), markSpecial) {}

ObstacleCard::ObstacleCard(int id, std::shared_ptr<const TargetSpecial> special)
    : TargetCard(id, TargetType::Obstacle, std::move(special)) {}

std::string ShowdownOption::ToString() const {
    return Format("{0} Fate = {1} [{2}]", FPs, BaseVal, Dice);
}

// Options costing more than `currentFPs` are skipped, and list order does not matter. Take options
// (0 fate, base 1, 2 dice) and (2 fate, base 3, 3 dice): with 1 fate the result is 3, with 2 fate
// it is 6. An empty list, or one with nothing affordable, gives 0.
int Showdown::CalcMaxDamage(const std::vector<ShowdownOption>& options, int currentFPs) {
    int best = 0;
    for (const ShowdownOption& option : options)
        if (option.FPs <= currentFPs)
            best = std::max(best, option.BaseVal + option.Dice);
    return best;
}

} // namespace zelk

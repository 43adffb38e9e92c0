// Passive markers: book-card abilities that do nothing by themselves and carry only numbers.
//
// The record's queries and the rules look for face-up table cards whose ability is of one of these
// classes (the finders of `GameState`) and read the numbers; a marker overrides no hook. Each class
// is final, so a type test is an exact class test. The numbers are public constants set by the
// constructor. `NoVictory`, at the end, is the one marker among the action-card abilities.
//
// "The protagonist" below is `TobrinOstrevan` or his variant, tested on the active character.
#pragma once

#include "model/abilities.h"
#include "model/enums.h"

namespace zelk {

// Plays of the type reach only up to `Range` (or the card's own range when shorter). Obstacles only.
class ActionRangeLimiter final : public TargetSpecial {
public:
    ActionRangeLimiter(zelk::ActionType actionType, int range) : ActionType(actionType), Range(range) {}
    const zelk::ActionType ActionType;
    const int Range;
};

// Plays of the type may not act on the card; on an obstacle, on any target.
class BlockActionType final : public TargetSpecial {
public:
    BlockActionType(ActionType cardType, bool exceptTobrin)
        : CardType(cardType), ExceptTobrin(exceptTobrin) {}
    const ActionType CardType;
    const bool ExceptTobrin; // the protagonist is exempt
};

// In the showdown no target of exactly this type can be rolled against.
class BlockShowdownRolls final : public TargetSpecial {
public:
    explicit BlockShowdownRolls(TargetType cardType) : CardType(cardType) {}
    const TargetType CardType;
};

// The card is closed while any face-up card of the type (or group) is on the table.
class BlockedByAllTypeCard final : public TargetSpecial {
public:
    explicit BlockedByAllTypeCard(TargetType cardType) : TargetCardType(cardType) {}
    const TargetType TargetCardType;
};

// No stunt may be used.
class EntropyCurse final : public TargetSpecial {};

// The character `TurnsFromTobrin` turns from the protagonist may not make plays of the type.
class GateOfFireAndIce final : public TargetSpecial {
public:
    GateOfFireAndIce(ActionType cardType, int turnsFromTobrin)
        : CardType(cardType), TurnsFromTobrin(turnsFromTobrin) {}
    const ActionType CardType;
    const int TurnsFromTobrin;
};

// The protagonist's attacks and investigations are invalid on every target. Obstacles only.
class TobrinCaptured final : public TargetSpecial {};

// Every target is invalid for the protagonist and his stunt is refused.
class TobrinIsDead final : public TargetSpecial {};

// The protagonist may not act on the card and effects may not damage it while he is active.
class ImmuneToTobrin final : public TargetSpecial {};

// Before the showdown the card never holds more than `MaxHits`.
class MaxHitsBeforeShowdown final : public TargetSpecial {
public:
    explicit MaxHitsBeforeShowdown(int maxHits) : MaxHits(maxHits) {}
    const int MaxHits;
};

// Blocks the talent of every character but the protagonist.
class CaedmarsDoubt final : public TargetSpecial {};

// A play of exactly `Action` (or an effect) must bring at least `MinimumValue` to act on the card.
class MinThreshold final : public TargetSpecial {
public:
    MinThreshold(ActionType action, int minimumValue) : Action(action), MinimumValue(minimumValue) {}
    const ActionType Action;
    const int MinimumValue;
};

// Plays of the type cost `FateAdjustment` more; only for `AffectedCharacter` when one is named.
class ModifyActionCost final : public TargetSpecial {
public:
    ModifyActionCost(zelk::ActionType type, int fateAdjustment,
                     CharacterId affectedCharacter = CharacterId::Undefined)
        : ActionType(type), FateAdjustment(fateAdjustment), AffectedCharacter(affectedCharacter) {}
    const zelk::ActionType ActionType;
    const int FateAdjustment;
    const CharacterId AffectedCharacter;
};

// Plays of exactly the type deal `ValueAdjustment` more hits or clues.
class ModifyActionValue final : public TargetSpecial {
public:
    ModifyActionValue(zelk::ActionType type, int valueAdjustment)
        : ActionType(type), ValueAdjustment(valueAdjustment) {}
    const zelk::ActionType ActionType;
    const int ValueAdjustment;
};

// Discarding for fate gains `FateAdjustment` more. Obstacles only.
class ModifyDiscardForFate final : public TargetSpecial {
public:
    explicit ModifyDiscardForFate(int fateAdjustment) : FateAdjustment(fateAdjustment) {}
    const int FateAdjustment;
};

// The protagonist's plays on the card deal `ValueAdjustment` more.
class ModifyTobrinActionValue final : public TargetSpecial {
public:
    explicit ModifyTobrinActionValue(int valueAdjustment) : ValueAdjustment(valueAdjustment) {}
    const int ValueAdjustment;
};

// Plays of the type reach `RangeAdjustment` further at the slots of range `MinRange` or more.
class ModifyRange final : public TargetSpecial {
public:
    ModifyRange(zelk::ActionType actionType, int minRange, int rangeAdjustment)
        : ActionType(actionType), MinRange(minRange), RangeAdjustment(rangeAdjustment) {}
    const zelk::ActionType ActionType;
    const int MinRange;
    const int RangeAdjustment;
};

// Hand cards of exactly the type (every card for `Any`) cannot be discarded for fate.
class NoDiscard final : public TargetSpecial {
public:
    explicit NoDiscard(ActionType cardType) : CardType(cardType) {}
    const ActionType CardType;
};

// Blocks the protagonist's talent.
class NoTalentTobrin final : public TargetSpecial {};

// Only plays of exactly the type may act on the card; effects never damage it.
class OnlyAffectedByAction final : public TargetSpecial {
public:
    explicit OnlyAffectedByAction(ActionType cardType) : CardType(cardType) {}
    const ActionType CardType;
};

namespace Card {
// Attacks, investigations and effects cannot reach the cards behind it in its row.
class RangeBlocker final : public TargetSpecial {};
} // namespace Card

// In a matching roll, up to `NumberOfDice` dice (-1: all) showing `OriginalDie` turn to
// `ReplacementDie`. `CostOnly` markers never touch the roll of a discard for fate.
class ReplaceDice final : public TargetSpecial {
public:
    ReplaceDice(zelk::DiceRollType type, int numberOfDice, DieSide originalDie, DieSide replacementDie,
                bool costOnly)
        : ReplaceDice(ActionType::Any, type, numberOfDice, originalDie, replacementDie, costOnly) {}
    ReplaceDice(zelk::ActionType actionType, zelk::DiceRollType type, int numberOfDice, DieSide originalDie,
                DieSide replacementDie, bool costOnly)
        : ActionType(actionType),
          DiceRollType(type),
          NumberOfDice(numberOfDice),
          OriginalDie(originalDie),
          ReplacementDie(replacementDie),
          CostOnly(costOnly) {}
    const zelk::ActionType ActionType;
    const zelk::DiceRollType DiceRollType;
    const int NumberOfDice;
    const DieSide OriginalDie;
    const DieSide ReplacementDie;
    const bool CostOnly;
};

// Using a talent needs a die roll.
class RollToUseTalent final : public TargetSpecial {};

// No effect: the card views show the card's rule text because it has an ability.
class TextOnly final : public TargetSpecial {};

// The game cannot be won while it lies face up.
class TheWordOfGrausch final : public TargetSpecial {};

// No effect of its own: another card's ability names its card.
class WizardThrockle final : public TargetSpecial {};

// An action card that may not finish its target: it cannot act on a target that its damage would
// defeat or solve.
class NoVictory final : public ActionSpecial {};

} // namespace zelk

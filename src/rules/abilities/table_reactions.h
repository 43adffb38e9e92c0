// Book-card abilities written for one card each that act while the card lies on the table: at set-up,
// at the protagonist's turns, when a play acts on the card, and the winter card that locks the table
// to its own row until it is removed. None takes constructor parameters.
#pragma once

#include "base/record.h"
#include "model/abilities.h"
#include "rules/abilities/removal_stamp.h"

namespace zelk {

// Damages its own card at set-up; its removal removes the obstacle nearest the players.
class LostMemories : public TargetSpecial {
public:
    void OnSetupGame() const override;
    void OnRemove() const override;
};

// Moved to the far end of its row at set-up, one slot nearer at each protagonist's turn; arriving at
// the front loses the game.
class SoulTrain : public TargetSpecial {
public:
    void OnSetupGame() const override;
    void OnTurnStart(CharacterId characterId) const override;
};

// A play with clues on it gives one foe a hit.
class VitranoAndPimseyKidnapped : public TargetSpecial {
public:
    void OnAttack(ActionType actionCardType, int damage) const override;
};

// Every play on it makes the active character discard.
class Skarrowen : public TargetSpecial {
public:
    void OnAttack(ActionType actionCardType, int damage) const override;
};

// A take-advantage play on it returns twice its fate cost.
class BargainWithVaelith : public TargetSpecial {
public:
    void ActedUponBy(const ActionCard& actionCard) const override;
};

// While it lies face up, effects touch only its own row; its removal turns the other row face up.
// The other row is noted in `BeforeRemove` for the `OnRemove` of the same removal.
class WintersWrath : public TargetSpecial {
public:
    void OnRemove() const override;
    void BeforeRemove(const TargetState& targetState, TargetRow row, int slot) const override;
    bool LocksOtherRow() const override { return true; }

private:
    mutable TargetRow _rowToFlip = TargetRow::Undefined;
    mutable RemovalStamp _noted;
    ZELK_FIELDS(WintersWrath, _rowToFlip)
};

} // namespace zelk

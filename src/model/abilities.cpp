/*
 * Gives ability classes neutral defaults to inherit, so that a derived class overrides just the
 * operations it needs. The hooks do nothing, and the action card queries leave a play as it was.
 * Talents and stunts refuse to be played until both of their methods are overridden.
 */
#include "model/abilities.h"

namespace zelk {

void TargetSpecial::BeforeRemove(const TargetState&, TargetRow, int) const {}
void TargetSpecial::OnRemove() const {}
void TargetSpecial::OnAttack(ActionType, int) const {}
void TargetSpecial::ActedUponBy(const ActionCard&) const {}
void TargetSpecial::AffectedBy(const ActionCard&) const {}
void TargetSpecial::OnDamaged(int) const {}
void TargetSpecial::OnSetupGame() const {}
void TargetSpecial::OnTurnStart(CharacterId) const {}

void ActionSpecial::AfterUse(PlayerCardId, const TargetCard&, TargetRow, int) const {}

bool ActionSpecial::CanUseOn(const TargetCard&) const {
    return true;
}

void ActionSpecial::SelectTarget(ActionTargetPicker& picker, int playerIdx, CharacterId deckId, int cardId,
                                 bool ignoreFateCost) const {
    picker.PickActionCardTarget(playerIdx, deckId, cardId, ignoreFateCost);
}

// False reports that no roll failed, and `damage` keeps the value the caller passed in.
bool ActionSpecial::LateModifyDamage(CharacterId, int, int, int&) const {
    return false;
}

int ActionSpecial::BaseDamage(const GameState&, int actionCardDamage) const {
    return actionCardDamage;
}

bool Talent::CanBePlayed(const GameState&) const {
    return false;
}

// Null agrees with `CanBePlayed` answering false; a class that overrides one must override the
// other.
std::shared_ptr<PlayStateNode> Talent::CreatePlayState() const {
    return nullptr;
}

bool Stunt::CanBePlayedBy(const GameState&, CharacterId) const {
    return false;
}

std::shared_ptr<PlayStateNode> Stunt::CreatePlayState(CharacterId) const {
    return nullptr;
}

} // namespace zelk

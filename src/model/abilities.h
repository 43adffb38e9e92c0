// The four families of abilities: of a book card, of an action card, a character's talent and stunt.
//
// An ability is a small object that the content tables create once per card or deck and that every
// game of the process shares; it never changes after construction and keeps no state of a game. The
// rules recognise an ability by its class (a type test) and call the operations below without knowing
// the class. The hooks of book cards and the target pick of action cards change the game, so they are
// carried out by the rule layer, which reaches the running session; the queries take the record they
// answer for.
//
// The record's own queries must also recognise a few abilities that the rule layer defines. They
// cannot name those classes, so the bases carry a small trait for each (`LocksOtherRow`,
// `RollsNumberOfTargets`, ...): the class that the comment names overrides it, and nothing else does.
#pragma once

#include "model/enums.h"
#include "model/records.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>

namespace zelk {

class ActionCard;
class GameState;
class PlayStateNode; // a node of the play sequencer (play flow)
class TargetCard;

// The ability of a book card. A plain `TargetSpecial` is an ability that does nothing.
class TargetSpecial {
public:
    TargetSpecial() = default;
    virtual ~TargetSpecial() = default;
    TargetSpecial(const TargetSpecial&) = delete;
    TargetSpecial& operator=(const TargetSpecial&) = delete;

    // Removal of the card: before it leaves its row (`GameState::RemoveTarget`). It may remember what
    // `OnRemove` needs, and must not change the rows.
    virtual void BeforeRemove(const TargetState& targetState, TargetRow row, int slot) const;
    // After a successful removal, from the removal step of the rules; may stage play nodes.
    virtual void OnRemove() const;
    // A played card has acted on this case or foe; `damage` is the play's damage before any cap.
    virtual void OnAttack(ActionType actionCardType, int damage) const;
    // A played card acts on this advantage or obstacle, before the play removes it.
    virtual void ActedUponBy(const ActionCard& actionCard) const;
    // Never called; kept so that the order of the operations stays as the abilities know it.
    virtual void AffectedBy(const ActionCard& actionCard) const;
    // Non-zero damage was put on the card (after the cap), before a defeated card is removed.
    virtual void OnDamaged(int amount) const;
    // Once at the start of a new game, for every card dealt into a row, in card order.
    virtual void OnSetupGame() const;
    // At the start of each turn of the protagonist, for every face-up target, with his id.
    virtual void OnTurnStart(CharacterId characterId) const;

    // Traits for the record's queries. The winter card's ability: while it lies face up, effects may
    // touch only targets in its own row.
    virtual bool LocksOtherRow() const { return false; }
    // The ability whose card can be acted on or taken only once a case has been solved.
    virtual bool NeedsSolvedCase() const { return false; }

    // The exact class of the ability, stamped by whoever makes it (`Stamp`), so that the record's
    // many tests for one final class compare an address; an ability made without it has none and
    // is told by its type information instead.
    const void* ClassTag() const { return _classTag; }
    template <class T>
    static const void* TagOf() {
        static constexpr char tag = 0;
        return &tag;
    }
    template <class T>
    static void Stamp(T& ability) {
        ability._classTag = TagOf<T>();
    }

private:
    const void* _classTag = nullptr;
};

// `special` as a T, or none. The rules ask this of every card on the table many times a move: for a
// final class the stamp (unstamped: the exact type) answers as a cast would at a fraction of its
// cost; other classes take the cast.
template <class T>
const T* SpecialCast(const TargetSpecial* special) {
    if constexpr (std::is_final_v<T>) {
        if (!special)
            return nullptr;
        if (const void* tag = special->ClassTag())
            return tag == TargetSpecial::TagOf<T>() ? static_cast<const T*>(special) : nullptr;
        return typeid(*special) == typeid(T) ? static_cast<const T*>(special) : nullptr;
    } else {
        return dynamic_cast<const T*>(special);
    }
}

// Where the standard target pick of an action card goes: the rule layer rates the twelve slots and
// cues the prompt on the playing device. It is handed in, because the record knows no cues.
class ActionTargetPicker {
public:
    virtual ~ActionTargetPicker() = default;
    virtual void PickActionCardTarget(int playerIdx, CharacterId deckId, int cardId, bool ignoreFateCost) = 0;
};

// How a row play of the `ActOnRow` ability deals its damage: `Amount` to the first target, each
// further target `Adjustment` less.
struct RowDamage {
    int Amount = 0;
    int Adjustment = 0;
};

// The ability of an action card.
class ActionSpecial {
public:
    ActionSpecial() = default;
    virtual ~ActionSpecial() = default;
    ActionSpecial(const ActionSpecial&) = delete;
    ActionSpecial& operator=(const ActionSpecial&) = delete;

    // After the card was paid, discarded and applied to `targetCard`, lying at `row` and `slot`.
    virtual void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                          int slot) const;
    // Consulted by no rule; true.
    virtual bool CanUseOn(const TargetCard& card) const;
    // On the playing device only: asks for the card's target(s). The base asks `picker` for the
    // standard single-target pick.
    virtual void SelectTarget(ActionTargetPicker& picker, int playerIdx, CharacterId deckId, int cardId,
                              bool ignoreFateCost) const;
    // May change the damage against one target late in the play; true when the roll failed.
    virtual bool LateModifyDamage(CharacterId deckId, int cardId, int targetId, int& damage) const;
    // The card's damage before the table's modifiers, from its printed damage.
    virtual int BaseDamage(const GameState& game, int actionCardDamage) const;

    // Traits for the record's queries. `DamageMultipleTargets`: the number of targets is rolled.
    virtual bool RollsNumberOfTargets() const { return false; }
    // `DivideHitsAmongTargets`: the card's hits are shared out, so no minimum threshold applies.
    virtual bool DividesHitsAmongTargets() const { return false; }
    // `ActOnRow`: the card acts on a whole row with this damage.
    virtual std::optional<zelk::RowDamage> RowDamage() const { return std::nullopt; }
};

// A character's talent. The rule layer derives one class per talent.
class Talent {
public:
    Talent() = default;
    virtual ~Talent() = default;
    Talent(const Talent&) = delete;
    Talent& operator=(const Talent&) = delete;

    // The talent must be armed before it fires: the character starts with it unready.
    virtual bool RequiresReady() const { return false; }
    // Whether the talent step can use it now, in `game`. A talent without its rules yet: never.
    virtual bool CanBePlayed(const GameState& game) const;
    // The action type whose plays spend its tokens; `None` for a talent without a counter.
    virtual ActionType CounterType() const { return ActionType::None; }
    // A new node that carries the talent out, staged by the caller (none while it has no rules).
    virtual std::shared_ptr<PlayStateNode> CreatePlayState() const;
};

// A character's stunt. The rule layer derives one class per stunt.
class Stunt {
public:
    Stunt() = default;
    virtual ~Stunt() = default;
    Stunt(const Stunt&) = delete;
    Stunt& operator=(const Stunt&) = delete;

    // Whether `characterId` may use the stunt now; whether it is used up is not asked here.
    // A stunt without its rules yet: never.
    virtual bool CanBePlayedBy(const GameState& game, CharacterId characterId) const;
    // A new node constructed with `characterId`, which the caller owns and stages (none while it has
    // no rules).
    virtual std::shared_ptr<PlayStateNode> CreatePlayState(CharacterId characterId) const;
    // The stunt takes effect with no choice by the player (the table then asks for confirmation).
    virtual bool IsAutomatic() const { return false; }
};

} // namespace zelk

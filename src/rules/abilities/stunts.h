// The characters' stunts, one class a deck; none has fields. Three take effect with no choice by the
// player (`IsAutomatic`). Each answers whether a character may use it now and builds the node that
// carries it out.
//
// The static target filters are shared by the stunt's own test and by the node and prompt that carry
// it out, so a stunt is offered only while its node will find something to act on. A filter is
// handed a table entry that may be missing (a slot past the end of its row): a missing or face-down
// entry never passes. Where a stunt names a fixed character, its damage tests act as that character
// whoever uses (or borrows) it.
#pragma once

#include "model/abilities.h"

namespace zelk {

struct TargetState;

#define ZELK_STUNT_RULES                                                                                     \
    bool CanBePlayedBy(const GameState& game, CharacterId characterId) const override;                       \
    std::shared_ptr<PlayStateNode> CreatePlayState(CharacterId characterId) const override;

class BlastingRod : public Stunt {
public:
    ZELK_STUNT_RULES
    // An active foe with at most 4 hits left that can take 4 by effect for the character.
    static TargetValidity IsValidTarget(const GameState& game, CharacterId characterId,
                                        const TargetState* target);
};
class RawDetermination : public Stunt {
public:
    ZELK_STUNT_RULES
    bool IsAutomatic() const override { return true; }
    // An active, damaged case or foe.
    static bool IsValidTarget(const GameState& game, const TargetState* target);
};
class Veritane : public Stunt {
public:
    ZELK_STUNT_RULES
    // An active, undamaged foe that can take 3 by effect for the deck's own character.
    static TargetValidity IsValidTarget(const GameState& game, const TargetState* target);
};
class TimelyAssist : public Stunt {
public:
    ZELK_STUNT_RULES
};
class AlphaPackAttack : public Stunt {
public:
    ZELK_STUNT_RULES
    bool IsAutomatic() const override { return true; }
    // An active, damaged foe that can take 1 by effect for the actor.
    static bool IsValidTarget(const GameState& game, CharacterId actorId, const TargetState* target);
};
class InnerDemon : public Stunt {
public:
    ZELK_STUNT_RULES
    bool IsAutomatic() const override { return true; }
};
class Eureka : public Stunt {
public:
    ZELK_STUNT_RULES
    // An active, damaged case that can take 1 by effect for the deck's own character.
    static bool IsValidTarget(const GameState& game, const TargetState* target);
};
class HandOfHope : public Stunt {
public:
    ZELK_STUNT_RULES
    // An active, undamaged case that can take 3 by effect for the deck's own character.
    static TargetValidity IsValidTarget(const GameState& game, const TargetState* target);
};
class TalentedGlimmerist : public Stunt {
public:
    ZELK_STUNT_RULES
};
class GotYourBack : public Stunt {
public:
    ZELK_STUNT_RULES
};
class FocusOurEfforts : public Stunt {
public:
    ZELK_STUNT_RULES
    static bool IsValidTarget(const GameState& game, const TargetState* target);
    // Another active card of the source's type that can take all the source's damage from `characterId`.
    static bool IsValidDestination(const GameState& game, CharacterId characterId, const TargetState& source,
                                   const TargetState* destination);
    // The ids of those cards for the source `sourceId`, in slot order.
    static std::vector<int> Destinations(const GameState& game, CharacterId characterId, int sourceId);
};
class TempleDogWarningBark : public Stunt {
public:
    ZELK_STUNT_RULES
};
class ImbuedFire : public Stunt {
public:
    ZELK_STUNT_RULES
};
class IsolateAndEliminate : public Stunt {
public:
    ZELK_STUNT_RULES
    // An active, damaged foe that can take 3 by effect for the deck's own character.
    static bool IsValidTarget(const GameState& game, const TargetState* target);
    // Another active foe to swap places with.
    static bool IsValidDestination(const GameState& game, const TargetState* target, int sourceCardId);
};
class WhispersOfTheDead : public Stunt {
public:
    ZELK_STUNT_RULES
    // An active, undamaged case that can take 2 by effect for the deck's own character.
    static bool IsValidTarget(const GameState& game, const TargetState* target);
};
class KryvethDravosh : public Stunt {
public:
    ZELK_STUNT_RULES
    // An active foe with at most 7 hits left that can take 7 by effect for the character.
    static TargetValidity IsValidTarget(const GameState& game, CharacterId characterId,
                                        const TargetState* target);
};
class AFavorOwedToWinter : public Stunt {
public:
    ZELK_STUNT_RULES
};

#undef ZELK_STUNT_RULES

} // namespace zelk

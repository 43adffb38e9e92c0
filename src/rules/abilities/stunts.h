// The characters' stunts, one class a deck; none has fields. Three take effect with no choice by the
// player (`IsAutomatic`); whether a stunt can be used now and the node that carries it out come with
// the stunt rules.
#pragma once

#include "model/abilities.h"

namespace zelk {

class BlastingRod : public Stunt {};
class RawDetermination : public Stunt {
public:
    bool IsAutomatic() const override { return true; }
};
class Veritane : public Stunt {};
class TimelyAssist : public Stunt {};
class AlphaPackAttack : public Stunt {
public:
    bool IsAutomatic() const override { return true; }
};
class InnerDemon : public Stunt {
public:
    bool IsAutomatic() const override { return true; }
};
class Eureka : public Stunt {};
class HandOfHope : public Stunt {};
class TalentedGlimmerist : public Stunt {};
class GotYourBack : public Stunt {};
class FocusOurEfforts : public Stunt {};
class TempleDogWarningBark : public Stunt {};
class ImbuedFire : public Stunt {};
class IsolateAndEliminate : public Stunt {};
class WhispersOfTheDead : public Stunt {};
class KryvethDravosh : public Stunt {};
class AFavorOwedToWinter : public Stunt {};

} // namespace zelk

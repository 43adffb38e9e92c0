// The characters' talents, one class a deck; none has fields or constructor parameters.
//
// Three kinds: effect talents do their work in the node they create; armed talents (`RequiresReady`)
// are only readied by the talent step and fire later inside other rules; counter talents add a token
// that later plays of their `CounterType` spend. Each class answers the two fixed facts of its kind
// here; whether it can be used and the node that carries it out come with the talent rules.
#pragma once

#include "model/abilities.h"

namespace zelk {

class WizardPI : public Talent {};
class SIDetective : public Talent {};
class HolyKnight : public Talent {
public:
    bool RequiresReady() const override { return true; }
};
class ArcaneReporter : public Talent {};
class LeadersOfThePack : public Talent {};
class SawedOffShotgun : public Talent {};
class ForensicPathologist : public Talent {};
class AgnosticKnight : public Talent {};
class ApprenticeWizard : public Talent {
public:
    bool RequiresReady() const override { return true; }
};
class ItHurtsToBeThisGood : public Talent {};
class CaptainOfTheWardens : public Talent {};
class FooDog : public Talent {};
class SunGodForHire : public Talent {};
class CoverFire : public Talent {
public:
    ActionType CounterType() const override { return ActionType::Attack; }
};
class GhostMagnet : public Talent {
public:
    ActionType CounterType() const override { return ActionType::Investigate; }
};
class MantleOfWinter : public Talent {};
class PowerOfTheLady : public Talent {
public:
    bool RequiresReady() const override { return true; }
};

} // namespace zelk

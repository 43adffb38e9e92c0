// The characters' talents, one class a deck; none has fields or constructor parameters.
//
// Three kinds: effect talents do their work in the node they create; armed talents (`RequiresReady`)
// are only readied by the talent step and fire later inside other rules; counter talents add a token
// that later plays of their `CounterType` spend. Each class answers the two fixed facts of its kind
// here, with whether it can be used now and the node that carries it out.
#pragma once

#include "model/abilities.h"

// Every talent answers both questions of the talent step.
#define ZELK_TALENT_RULES                                                                                    \
    bool CanBePlayed(const GameState& game) const override;                                                  \
    std::shared_ptr<PlayStateNode> CreatePlayState() const override;

namespace zelk {

class WizardPI : public Talent {
public:
    ZELK_TALENT_RULES
};
class SIDetective : public Talent {
public:
    ZELK_TALENT_RULES
};
class HolyKnight : public Talent {
public:
    ZELK_TALENT_RULES
    bool RequiresReady() const override { return true; }
};
class ArcaneReporter : public Talent {
public:
    ZELK_TALENT_RULES
};
class LeadersOfThePack : public Talent {
public:
    ZELK_TALENT_RULES
};
class SawedOffShotgun : public Talent {
public:
    ZELK_TALENT_RULES
};
class ForensicPathologist : public Talent {
public:
    ZELK_TALENT_RULES
};
class AgnosticKnight : public Talent {
public:
    ZELK_TALENT_RULES
};
class ApprenticeWizard : public Talent {
public:
    ZELK_TALENT_RULES
    bool RequiresReady() const override { return true; }
};
class ItHurtsToBeThisGood : public Talent {
public:
    ZELK_TALENT_RULES
};
class CaptainOfTheWardens : public Talent {
public:
    ZELK_TALENT_RULES
};
class FooDog : public Talent {
public:
    ZELK_TALENT_RULES
};
class SunGodForHire : public Talent {
public:
    ZELK_TALENT_RULES
};
class CoverFire : public Talent {
public:
    ZELK_TALENT_RULES
    ActionType CounterType() const override { return ActionType::Attack; }
};
class GhostMagnet : public Talent {
public:
    ZELK_TALENT_RULES
    ActionType CounterType() const override { return ActionType::Investigate; }
};
class MantleOfWinter : public Talent {
public:
    ZELK_TALENT_RULES
};
class PowerOfTheLady : public Talent {
public:
    ZELK_TALENT_RULES
    bool RequiresReady() const override { return true; }
};

#undef ZELK_TALENT_RULES

} // namespace zelk

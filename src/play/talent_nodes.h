// The play nodes of the talents: the talent step of a turn, the arming, spending and counting of
// talents, and the nodes that carry out the effect talents.
//
// Every node runs on every device in the same order. A node that waits for a choice cues the prompt
// at the deciding seat's device and a wait elsewhere, and takes the answer only from that seat and
// only when its prompt could have sent it (the same routine computes the prompt's list and checks
// the answer); a refused move is logged and changes nothing. Saved fields are listed in `ZELK_FIELDS`
// in declaration order; the kept prompt or wait is never saved. After a load a node that was current
// resumes at the choice it was waiting for.
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "model/enums.h"
#include "model/records.h"
#include "play/play_sequencer.h"

#include <string>
#include <vector>

namespace zelk {

class CaedmarTalentFired;
class CardMoved;
class CharactersSelected;
class GameState;
class HandCardSelected;
class LunessaTalentFired;
class MoveDamagePlayed;
class OneDamageTalentPlayed;
class SelectTalent;
class TargetSelected;
class WizardPiPlayed;

// ---- arming, spending and counting ----

class ArmTalent : public PlayStateNode {
public:
    ArmTalent() = default;
    explicit ArmTalent(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(ArmTalent, _characterId)
};

class DisarmTalent : public PlayStateNode {
public:
    DisarmTalent() = default;
    explicit DisarmTalent(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(DisarmTalent, _characterId)
};

class IncrementTalentCounter : public PlayStateNode {
public:
    IncrementTalentCounter() = default;
    explicit IncrementTalentCounter(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(IncrementTalentCounter, _characterId)
};

// After an attack or investigation: the counter talent's owner may spend one token for 1 damage on
// one of the play's targets.
class CheckTalentCounter : public PlayStateNode {
public:
    CheckTalentCounter() = default;
    CheckTalentCounter(ActionType actionType, std::vector<int> targets)
        : _actionType(actionType), _targets(std::move(targets)) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const TargetSelected& move);

    // The play's targets that a token may still damage, in the play's order.
    std::vector<TargetState> ValidTargets(const GameState& game) const;
    // The talent whose tokens this play may spend; `Undefined` for other action types.
    CharacterId TalentCharacter() const;

private:
    void PromptForTalentUse(CharacterId characterId, const std::vector<TargetState>& targets);

    ActionType _actionType = ActionType::None;
    std::vector<int> _targets;
    CueHandle _promptOrWaitState;
    bool _handedOver = false; // a shared device went to the token's owner for the choice
    ZELK_FIELDS(CheckTalentCounter, _actionType, _targets)
};

// The talent step of a turn: a die forced by a book card, the choice between a seat's two talents,
// the blocked and unusable cases, and the staging of the chosen talent's node.
class ExecuteTalent : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;
    void HandleMessage(const SelectTalent& move);
    void HandleMessage(const LunessaTalentFired& move);

    // The characters whose talent the two-player choice offers.
    static std::vector<CharacterId> SelectableTalents(const GameState& game);

protected:
    void Restart() override;

private:
    void Register();
    void Finish();
    void PromptTalentSelection();
    void PromptReroll();
    void SelectTalent(CharacterId characterId);

    // The re-roll of the forced die is offered; the die it offers.
    bool _promptingLunessa = false;
    std::vector<int> _diceRoll;
    CueHandle _selectTalentState;
    ZELK_FIELDS(ExecuteTalent, _promptingLunessa, _diceRoll)
};

// ---- the effect talents ----

// 1 damage (or `damage`) on the first column, scanned forward or back, that holds a card of the type.
class UseOneDamageTalent : public PlayStateNode {
public:
    UseOneDamageTalent() = default;
    UseOneDamageTalent(CharacterId characterId, bool forward, TargetType type, int damage = 1)
        : _characterId(characterId), _forward(forward), _targetType(type), _damage(damage) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const OneDamageTalentPlayed& move);

    // The nearest (or farthest) column holding an active card of exactly the type; its two
    // candidates that can take the damage. False when neither can.
    static bool FindTargets(const GameState& game, TargetType type, bool forward, CharacterId characterId,
                            int damage, const TargetState*& upper, const TargetState*& lower);

private:
    CharacterId _characterId = CharacterId::Undefined;
    bool _forward = false;
    TargetType _targetType = TargetType::Foe;
    bool _breakTie = false;
    int _damage = 1;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(UseOneDamageTalent, _characterId, _forward, _targetType, _breakTie, _damage)
};

class UseAddDamageTalent : public PlayStateNode {
public:
    UseAddDamageTalent() = default;
    UseAddDamageTalent(CharacterId characterId, TargetType type, int minStartingDamage = 0, int damage = 1)
        : _characterId(characterId),
          _targetType(type),
          _minStartingDamage(minStartingDamage),
          _damage(damage) {}
    void Start() override;
    void HandleMessage(const OneDamageTalentPlayed& move);

    // Active cards of exactly the type with at least `minStartingDamage` that can take the damage.
    static bool FindTargets(const GameState& game, TargetType type, CharacterId characterId,
                            int minStartingDamage, int damage, std::vector<TargetState>& targets);

private:
    CharacterId _characterId = CharacterId::Undefined;
    TargetType _targetType = TargetType::Foe;
    bool _breakTie = false;
    int _minStartingDamage = 0;
    int _damage = 1;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(UseAddDamageTalent, _characterId, _targetType, _breakTie, _minStartingDamage, _damage)
};

class UseCaptainOfTheWardensTalent : public PlayStateNode {
public:
    UseCaptainOfTheWardensTalent() = default;
    explicit UseCaptainOfTheWardensTalent(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const TargetSelected& move);

    // The foes of the highest value, then the cases of the highest value, that can take 1 damage.
    static void FindTargets(const GameState& game, CharacterId characterId,
                            std::vector<TargetState>& targets);

private:
    CharacterId _characterId = CharacterId::Undefined;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(UseCaptainOfTheWardensTalent, _characterId)
};

class UseTalentMoveDamage : public PlayStateNode {
public:
    UseTalentMoveDamage() = default;
    UseTalentMoveDamage(CharacterId characterId, TargetType fromType, int fromDamage, TargetType toType,
                        int toDamage, bool sourceHighest, bool targetHighest)
        : _characterId(characterId),
          _fromType(fromType),
          _fromDamage(fromDamage),
          _toType(toType),
          _toDamage(toDamage),
          _sourceHighest(sourceHighest),
          _targetHighest(targetHighest) {}
    void Start() override;
    void EndGame() override;
    void HandleMessage(const MoveDamagePlayed& move);

    // What the prompt offers: the cards to heal and the cards to damage.
    std::vector<int> Sources(const GameState& game) const;
    std::vector<int> Destinations(const GameState& game) const;

private:
    CharacterId _characterId = CharacterId::Undefined;
    TargetType _fromType = TargetType::Foe;
    int _fromDamage = 0;
    TargetType _toType = TargetType::Case;
    int _toDamage = 0;
    bool _sourceHighest = false;
    bool _targetHighest = false;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(UseTalentMoveDamage, _characterId, _fromType, _fromDamage, _toType, _toDamage, _sourceHighest,
                _targetHighest)
};

class UseTalentMantleOfWinter : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;
    void HandleMessage(const CardMoved& move);

    // The undamaged, active cases and foes of rows of two or more cards.
    static std::vector<int> Movable(const GameState& game);

private:
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(UseTalentMantleOfWinter)
};

class UseTalentWizardPi : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;
    void HandleMessage(const WizardPiPlayed& move);

private:
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(UseTalentWizardPi)
};

class UseTalentAgnosticKnight : public PlayStateNode {
public:
    void Start() override;
    ZELK_FIELDS(UseTalentAgnosticKnight)
};

// One character discards a card, then one character draws a card.
class UseFooDogTalent : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;
    void HandleMessage(const CharactersSelected& move);
    void HandleMessage(const HandCardSelected& move);

    // The characters who may discard: their seat's hand is not empty.
    static std::vector<Turn> Discarders(const GameState& game);

protected:
    void Restart() override;

private:
    void Register();
    void AskForDiscarder();
    void AskForDiscard();
    void AskForDrawer();

    CharacterId _discardCharacterId = CharacterId::Undefined;
    bool _isDiscarding = false;
    // The discard was made; the drawer is asked for next. Before it, a resumed game asks for the
    // card again instead of granting the draw.
    bool _hasDiscarded = false;
    CueHandle _waitState;
    ZELK_FIELDS(UseFooDogTalent, _discardCharacterId, _isDiscarding, _hasDiscarded)
};

} // namespace zelk

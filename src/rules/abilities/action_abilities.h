// The abilities of action cards: they change how a card's targets are chosen, how much it deals, and
// what follows its play; a few are markers that other rules recognise by class.
//
// A card of the content table that has an ability owns one of these objects, built once and shared
// by every game; it holds only its constructor values, and what varies is read from the running game
// when a hook runs. A target pick cues its own prompt with the slots rated as the play will check
// them; after-play effects stage (or, for draws, enqueue) their nodes. (`NoVictory`, a marker, is
// with the other markers in model/.) Fields are described so that tests and tools can list them.
#pragma once

#include "base/record.h"
#include "model/abilities.h"

namespace zelk {

// After the play, `ActAfter` adds hits or clues, draws cards or gains fate: `amount` plus a roll of
// `dice`. Always, only when the target is still there, or only when it is gone.
class ActAfterAlways : public ActionSpecial {
public:
    ActAfterAlways(CharacterId characterId, SpecialAction action, int amount, int dice)
        : _characterId(characterId), _action(action), _amount(amount), _dice(dice) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;

private:
    const CharacterId _characterId;
    const SpecialAction _action;
    const int _amount;
    const int _dice;
    ZELK_FIELDS(ActAfterAlways, _characterId, _action, _amount, _dice)
};

class ActAfterNonVictory : public ActionSpecial {
public:
    ActAfterNonVictory(CharacterId characterId, SpecialAction action, int amount, int dice)
        : _characterId(characterId), _action(action), _amount(amount), _dice(dice) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;

private:
    const CharacterId _characterId;
    const SpecialAction _action;
    const int _amount;
    const int _dice;
    ZELK_FIELDS(ActAfterNonVictory, _characterId, _action, _amount, _dice)
};

class ActAfterVictory : public ActionSpecial {
public:
    ActAfterVictory(CharacterId characterId, SpecialAction action, int amount, int dice)
        : _characterId(characterId), _action(action), _amount(amount), _dice(dice) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;

private:
    const CharacterId _characterId;
    const SpecialAction _action;
    const int _amount;
    const int _dice;
    ZELK_FIELDS(ActAfterVictory, _characterId, _action, _amount, _dice)
};

// A row play: `DamageAmount` to the first target of the row, each further one `DamageAdjustment`
// less, on at most `MaxTargets` of them. Without arguments (the overcome card) it deals nothing.
class ActOnRow : public ActionSpecial {
public:
    ActOnRow() : ActOnRow(-1, 0, 6) {}
    explicit ActOnRow(int damageAmount) : ActOnRow(damageAmount, 0, 6) {}
    ActOnRow(int damageAmount, int damageAdjustment)
        : ActOnRow(damageAmount, damageAdjustment, damageAmount) {}

    void SelectTarget(ActionTargetPicker& picker, int playerIdx, CharacterId deckId, int cardId,
                      bool ignoreFateCost) const override;

    std::optional<zelk::RowDamage> RowDamage() const override {
        return zelk::RowDamage{DamageAmount, DamageAdjustment};
    }

    const int DamageAmount;
    const int DamageAdjustment;
    const int MaxTargets;
    ZELK_FIELDS(ActOnRow, DamageAmount, DamageAdjustment, MaxTargets)

private:
    ActOnRow(int damageAmount, int damageAdjustment, int maxTargets)
        : DamageAmount(damageAmount), DamageAdjustment(damageAdjustment), MaxTargets(maxTargets) {}
};

// After the play, a token on the talent counter of `characterId`.
class AddTokenToTalent : public ActionSpecial {
public:
    explicit AddTokenToTalent(CharacterId characterId) : _characterId(characterId) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;
    CharacterId CharacterIdOfTalent() const { return _characterId; }

private:
    const CharacterId _characterId;
    ZELK_FIELDS(AddTokenToTalent, _characterId)
};

// One target in each row, each taking `DamageAmount`.
class DamageEachRow : public ActionSpecial {
public:
    explicit DamageEachRow(int damageAmount) : _damageAmount(damageAmount) {}

    void SelectTarget(ActionTargetPicker& picker, int playerIdx, CharacterId deckId, int cardId,
                      bool ignoreFateCost) const override;

    int BaseDamage(const GameState& game, int actionCardDamage) const override;
    int DamageAmount() const { return _damageAmount; }

private:
    const int _damageAmount;
    ZELK_FIELDS(DamageEachRow, _damageAmount)
};

// The target of `targetType` nearest (`shortest`) or farthest from the players, in one or both rows.
class DamageExtremeRange : public ActionSpecial {
public:
    DamageExtremeRange(zelk::TargetType targetType, int damage, bool shortest, bool bothRows)
        : _shortest(shortest), _bothRows(bothRows), Damage(damage), _targetType(targetType) {}

    void SelectTarget(ActionTargetPicker& picker, int playerIdx, CharacterId deckId, int cardId,
                      bool ignoreFateCost) const override;

    int BaseDamage(const GameState& game, int actionCardDamage) const override;

private:
    const bool _shortest;
    const bool _bothRows;

public:
    const int Damage;

private:
    const zelk::TargetType _targetType;
    ZELK_FIELDS(DamageExtremeRange, _shortest, _bothRows, Damage, _targetType)
};

// `BaseTargets` plus a roll of `TargetDice` targets of `targetType`, each taking `Damage`.
class DamageMultipleTargets : public ActionSpecial {
public:
    DamageMultipleTargets() : DamageMultipleTargets(-1, zelk::TargetType::CaseOrFoe, 1, 0) {}
    DamageMultipleTargets(int damageAmount, zelk::TargetType targetType, int baseTargets, int targetDice)
        : _damageAmount(damageAmount),
          _baseTargets(baseTargets),
          _targetDice(targetDice),
          _targetType(targetType) {}

    void SelectTarget(ActionTargetPicker& picker, int playerIdx, CharacterId deckId, int cardId,
                      bool ignoreFateCost) const override;

    int BaseDamage(const GameState& game, int actionCardDamage) const override;
    bool RollsNumberOfTargets() const override { return true; }

    int Damage() const { return _damageAmount; }
    int TargetDice() const { return _targetDice; }
    int BaseTargets() const { return _baseTargets; }

private:
    const int _damageAmount;
    const int _baseTargets;
    const int _targetDice;
    const zelk::TargetType _targetType;
    ZELK_FIELDS(DamageMultipleTargets, _damageAmount, _baseTargets, _targetDice, _targetType)
};

// The target and one neighbour of `targetType`, which takes `damageAmount`; `optional`: may be skipped.
class DamageOneAdjacent : public ActionSpecial {
public:
    DamageOneAdjacent() : DamageOneAdjacent(zelk::TargetType::Foe, -1, false) {}
    DamageOneAdjacent(zelk::TargetType targetType, int damageAmount, bool optional)
        : _damage(damageAmount), _adjacentTargetType(targetType), _optional(optional) {}

    void SelectTarget(ActionTargetPicker& picker, int playerIdx, CharacterId deckId, int cardId,
                      bool ignoreFateCost) const override;

private:
    const int _damage;
    const zelk::TargetType _adjacentTargetType;
    const bool _optional;
    ZELK_FIELDS(DamageOneAdjacent, _damage, _adjacentTargetType, _optional)
};

// After the play, discard between `minCards` and `maxCards` cards and draw as many.
class DiscardAndDraw : public ActionSpecial {
public:
    DiscardAndDraw(int minCards, int maxCards) : _minCards(minCards), _maxCards(maxCards) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;

private:
    const int _minCards;
    const int _maxCards;
    ZELK_FIELDS(DiscardAndDraw, _minCards, _maxCards)
};

namespace Card {

// After the play, discard up to one card to take the played card back. (The play node that does it
// has the same name; this is the card's side.)
class DiscardToKeepCard : public ActionSpecial {
public:
    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;
};

} // namespace Card

// The card's hits, after the table's modifiers, shared out by the player among targets of
// `targetType`, at least one each; no minimum threshold applies to it.
class DivideHitsAmongTargets : public ActionSpecial {
public:
    DivideHitsAmongTargets(zelk::TargetType targetType, int damage)
        : _damageAmount(damage), _targetType(targetType) {}

    void SelectTarget(ActionTargetPicker& picker, int playerIdx, CharacterId deckId, int cardId,
                      bool ignoreFateCost) const override;

    bool DividesHitsAmongTargets() const override { return true; }
    // The hits to share out, before the table's modifiers.
    int Damage() const { return _damageAmount; }

private:
    const int _damageAmount;
    const zelk::TargetType _targetType;
    ZELK_FIELDS(DivideHitsAmongTargets, _damageAmount, _targetType)
};

// After the play, `characterId` draws `numberOfCards`.
class DrawCard : public ActionSpecial {
public:
    DrawCard(CharacterId characterId, int numberOfCards)
        : _numberOfCards(numberOfCards), _characterId(characterId) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;

private:
    const int _numberOfCards;
    const CharacterId _characterId;
    ZELK_FIELDS(DrawCard, _numberOfCards, _characterId)
};

// After the play, `fateAmount` fate when the card's value of `rollType` lies within [minRoll, maxRoll].
class GainFateOnDiceRoll : public ActionSpecial {
public:
    GainFateOnDiceRoll(DiceRollType rollType, int fateAmount, int minRoll, int maxRoll)
        : _fateAmount(fateAmount), _minRoll(minRoll), _maxRoll(maxRoll), _rollType(rollType) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;
    // Stages the fate gain when the card's value of the roll type lies within the bounds.
    void AdjustFateBasedOnRoll(PlayerCardId card) const;

private:
    const int _fateAmount;
    const int _minRoll;
    const int _maxRoll;
    const DiceRollType _rollType;
    ZELK_FIELDS(GainFateOnDiceRoll, _fateAmount, _minRoll, _maxRoll, _rollType)
};

// `fateAmount` fate when the card's rolled range lies within [minRoll, maxRoll], also when the roll
// left no target.
class GainFateOnRangeRoll : public ActionSpecial {
public:
    GainFateOnRangeRoll(int fateAmount, int minRoll, int maxRoll)
        : _fateAmount(fateAmount), _minRoll(minRoll), _maxRoll(maxRoll) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;
    // Stages the fate gain when the card's rolled range lies within the bounds.
    void AdjustFateBasedOnRoll(PlayerCardId card) const;

private:
    const int _fateAmount;
    const int _minRoll;
    const int _maxRoll;
    ZELK_FIELDS(GainFateOnRangeRoll, _fateAmount, _minRoll, _maxRoll)
};

// After the play, a chosen character takes `numberOfCards` back from the discards.
class GiveDiscardDraw : public ActionSpecial {
public:
    GiveDiscardDraw() : GiveDiscardDraw(1, false) {}
    GiveDiscardDraw(int numberOfCards, bool canTargetSelf)
        : _numberOfCards(numberOfCards), _canTargetSelf(canTargetSelf) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;

private:
    const int _numberOfCards;
    const bool _canTargetSelf;
    ZELK_FIELDS(GiveDiscardDraw, _numberOfCards, _canTargetSelf)
};

// The card deals `damagePerTarget` more for each target of `targetType` already removed.
class IncreaseDamageForEachDefeatedTarget : public ActionSpecial {
public:
    IncreaseDamageForEachDefeatedTarget(zelk::TargetType targetType, int damagePerTarget)
        : _perTargetDamage(damagePerTarget), _targetType(targetType) {}

    int BaseDamage(const GameState& game, int actionCardDamage) const override;

private:
    const int _perTargetDamage;
    const zelk::TargetType _targetType;
    ZELK_FIELDS(IncreaseDamageForEachDefeatedTarget, _perTargetDamage, _targetType)
};

// A die decides late whether the play deals anything; on a failure `DiscardCharacterId` (none when
// `Undefined`) discards a card.
class InfectedVariant : public ActionSpecial {
public:
    explicit InfectedVariant(CharacterId discardCharacter) : DiscardCharacterId(discardCharacter) {}

    bool LateModifyDamage(CharacterId deckId, int cardId, int targetId, int& damage) const override;
    // The played card failed its die: `DiscardCharacterId` discards a card other than the played one.
    void FailedRoll(CharacterId playedDeckId, int playedCardId) const;

    const CharacterId DiscardCharacterId;
    ZELK_FIELDS(InfectedVariant, DiscardCharacterId)
};

// Locking the card costs `fateAmount` more when its rolled value lies within [minRoll, maxRoll].
class ModifyCostOnRoll : public ActionSpecial {
public:
    ModifyCostOnRoll(int fateAmount, int minRoll, int maxRoll)
        : _fateAmount(fateAmount), _minRoll(minRoll), _maxRoll(maxRoll) {}

    // `totalActionRoll`: the base value of the card's roll type plus the roll.
    int AdjustCostBasedOnRoll(int totalActionRoll, int initialCost) const;

private:
    const int _fateAmount;
    const int _minRoll;
    const int _maxRoll;
    ZELK_FIELDS(ModifyCostOnRoll, _fateAmount, _minRoll, _maxRoll)
};

// An overcome play on the obstacle nearest (`shortest`) or farthest from the players.
class OvercomeExtremeRange : public ActionSpecial {
public:
    explicit OvercomeExtremeRange(bool shortest) : _shortest(shortest) {}

    void SelectTarget(ActionTargetPicker& picker, int playerIdx, CharacterId deckId, int cardId,
                      bool ignoreFateCost) const override;

private:
    const bool _shortest;
    ZELK_FIELDS(OvercomeExtremeRange, _shortest)
};

// After the play, the target's neighbours in its row of `targetType` take `amount` each.
class Pbaoe : public ActionSpecial {
public:
    Pbaoe(zelk::TargetType targetType, int amount) : _targetType(targetType), _amount(amount) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;

private:
    const zelk::TargetType _targetType;
    const int _amount;
    ZELK_FIELDS(Pbaoe, _targetType, _amount)
};

// After the play, two cards of one column swap rows.
class SwapCardRows : public ActionSpecial {
public:
    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;
};

// The target and one neighbour of `targetType`, taken or overcome too; `optional`: may be skipped.
class TakeAdjacentObstacleOrAdvantage : public ActionSpecial {
public:
    TakeAdjacentObstacleOrAdvantage()
        : TakeAdjacentObstacleOrAdvantage(zelk::TargetType::AdvantageOrObstacle, true) {}
    TakeAdjacentObstacleOrAdvantage(zelk::TargetType targetType, bool optional)
        : _adjacentTargetType(targetType), _optional(optional) {}

    void SelectTarget(ActionTargetPicker& picker, int playerIdx, CharacterId deckId, int cardId,
                      bool ignoreFateCost) const override;

private:
    const zelk::TargetType _adjacentTargetType;
    const bool _optional;
    ZELK_FIELDS(TakeAdjacentObstacleOrAdvantage, _adjacentTargetType, _optional)
};

// After the play, the active character takes the next turn too (asked first with `prompt`).
class TakeImmediateNextTurn : public ActionSpecial {
public:
    explicit TakeImmediateNextTurn(bool prompt) : ShouldPrompt(prompt) {}

    void AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                  int slot) const override;

    const bool ShouldPrompt;
    ZELK_FIELDS(TakeImmediateNextTurn, ShouldPrompt)
};

} // namespace zelk

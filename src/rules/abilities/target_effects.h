// Book-card abilities with an effect of their own that fires by itself: when the card leaves the
// table, is damaged or acted upon, or when the protagonist's turn starts.
//
// They are generic: a book gives a card its effect by building one of these classes with numbers (a
// related card id of the same book, an amount, an action or target type, a character). Each object
// holds only what its constructor was given and is shared by every game.
#pragma once

#include "base/record.h"
#include "model/abilities.h"

#include <vector>

namespace zelk {

// When the card leaves the table, the related card takes `adjustment` damage (heals when 0 or less).
class ChangeTargetDamageAfterVictory : public TargetSpecial {
public:
    void OnRemove() const override;
    ChangeTargetDamageAfterVictory(int targetId, int adjustment)
        : _targetId(targetId), _adjustment(adjustment) {}

private:
    const int _targetId;
    const int _adjustment;
    ZELK_FIELDS(ChangeTargetDamageAfterVictory, _targetId, _adjustment)
};

// Each play of `actionType` on the card changes the related card's damage by `adjustment`.
class ChangeTargetDamageWhenActedUpon : public TargetSpecial {
public:
    void OnAttack(ActionType actionCardType, int damage) const override;
    void ActedUponBy(const ActionCard& actionCard) const override;
    ChangeTargetDamageWhenActedUpon(ActionType actionType, int targetId, int adjustment)
        : _actionType(actionType), _targetId(targetId), _adjustment(adjustment) {}

private:
    const ActionType _actionType;
    const int _targetId;
    const int _adjustment;
    ZELK_FIELDS(ChangeTargetDamageWhenActedUpon, _actionType, _targetId, _adjustment)
};

namespace Card {

// When the card leaves the table, one target of `type` (or every one, with `all`) changes damage.
// (The play node that carries it out has the same name; this is the card's side.)
class ChangeTypeDamageAfterVictory : public TargetSpecial {
public:
    void OnRemove() const override;
    ChangeTypeDamageAfterVictory(TargetType type, int adjustment, bool all)
        : _targetType(type), _adjustment(adjustment), _all(all) {}

private:
    const TargetType _targetType;
    const int _adjustment;
    const bool _all;
    ZELK_FIELDS(ChangeTypeDamageAfterVictory, _targetType, _adjustment, _all)
};

} // namespace Card

// When the card leaves the table, the active character discards the hand card of `cardType` with
// the highest fate cost.
class DiscardHighestCostAfterVictory : public TargetSpecial {
public:
    void OnRemove() const override;
    DiscardHighestCostAfterVictory() : DiscardHighestCostAfterVictory(ActionType::Any) {}
    explicit DiscardHighestCostAfterVictory(ActionType cardType) : _cardType(cardType) {}

private:
    const ActionType _cardType;
    ZELK_FIELDS(DiscardHighestCostAfterVictory, _cardType)
};

// At the start of the protagonist's turns, `characterId` discards `numCards` cards of `cardType`.
class DiscardOnTurnStart : public TargetSpecial {
public:
    void OnTurnStart(CharacterId characterId) const override;
    DiscardOnTurnStart(CharacterId characterId, ActionType cardType, int numCards)
        : _characterId(characterId), _cardType(cardType), _numCards(numCards) {}

private:
    const CharacterId _characterId;
    const ActionType _cardType;
    const int _numCards;
    ZELK_FIELDS(DiscardOnTurnStart, _characterId, _cardType, _numCards)
};

// When the card is damaged outside the showdown, the active character discards cards of `CardType`.
// `Dice` is carried as data only: the damage hook rolls nothing.
class DiscardWhenDamaged : public TargetSpecial {
public:
    void OnDamaged(int amount) const override;
    // The discards; `diceRoll` is not read, `diceRollTotal` adds to `BaseAmount`.
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const;
    DiscardWhenDamaged(int baseCards, int dice) : DiscardWhenDamaged(ActionType::Any, baseCards, dice) {}
    DiscardWhenDamaged(ActionType cardType, int baseCards, int dice)
        : CardType(cardType), BaseAmount(baseCards), Dice(dice) {}

    const ActionType CardType;
    const int BaseAmount;
    const int Dice;
    ZELK_FIELDS(DiscardWhenDamaged, CardType, BaseAmount, Dice)
};

// When the card leaves the table, `characterId` (the active character when `Undefined`) draws up to
// `handCount` cards.
class DrawUpToHandAfterVictory : public TargetSpecial {
public:
    void OnRemove() const override;
    DrawUpToHandAfterVictory(CharacterId characterId, int handCount)
        : DrawCharacterId(characterId), HandCount(handCount) {}

    const CharacterId DrawCharacterId;
    const int HandCount;
    ZELK_FIELDS(DrawUpToHandAfterVictory, DrawCharacterId, HandCount)
};

// When the card leaves the table, the protagonist discards `numberOfCards` cards of `cardType`.
class TobrinDiscardAfterVictory : public TargetSpecial {
public:
    void OnRemove() const override;
    TobrinDiscardAfterVictory(ActionType cardType, int numberOfCards)
        : CardType(cardType), NumberOfCards(numberOfCards) {}

    const ActionType CardType;
    const int NumberOfCards;
    ZELK_FIELDS(TobrinDiscardAfterVictory, CardType, NumberOfCards)
};

// When the card leaves the table, the protagonist draws `numberOfCards` cards.
class TobrinDrawAfterVictory : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit TobrinDrawAfterVictory(int numberOfCards) : NumberOfCards(numberOfCards) {}

    const int NumberOfCards;
    ZELK_FIELDS(TobrinDrawAfterVictory, NumberOfCards)
};

// When the card leaves the table, the active player may move `numCards` table cards within their row.
class MoveRowCardToAnyRange : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit MoveRowCardToAnyRange(int numCards) : _numCards(numCards) {}

private:
    const int _numCards;
    ZELK_FIELDS(MoveRowCardToAnyRange, _numCards)
};

// When the card leaves the table, one damaged target of `cardType` has its damage multiplied.
class MultiplyTargetDamage : public TargetSpecial {
public:
    void OnRemove() const override;
    MultiplyTargetDamage(TargetType cardType, int multiplier)
        : _targetType(cardType), _multiplier(multiplier) {}

private:
    const TargetType _targetType;
    const int _multiplier;
    ZELK_FIELDS(MultiplyTargetDamage, _targetType, _multiplier)
};

// When the card leaves the table, one more card of `targetType` is removed.
class RemoveTargetTypeAfterVictory : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit RemoveTargetTypeAfterVictory(zelk::TargetType targetType) : TargetType(targetType) {}

    const zelk::TargetType TargetType;
    ZELK_FIELDS(RemoveTargetTypeAfterVictory, TargetType)
};

} // namespace zelk

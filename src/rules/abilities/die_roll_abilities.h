// Book-card abilities whose reward, when the card leaves the table, depends on a roll of fate dice.
//
// A removal runs in two steps: the card's `BeforeRemove` notes the removed card's id, and its
// `OnRemove` stages the roll node, which rolls `Dice` dice (none when 0 or less), lets the table's
// dice rules and the re-roll talent change them, and calls `Finish` with the final faces and their
// sum; `Finish` adds `BaseAmount` itself. `RollType` says which dice rules apply to the roll.
//
// The card id is the one value a shared ability object keeps between two hooks of one removal; it is
// written by `BeforeRemove` only and read within the same removal.
#pragma once

#include "base/record.h"
#include "model/abilities.h"
#include "rules/abilities/removal_stamp.h"

#include <vector>

namespace zelk {

class TargetSpecialWithDieRoll : public TargetSpecial {
public:
    void BeforeRemove(const TargetState& targetState, TargetRow row, int slot) const override;
    // After the roll: `diceRoll` holds the final faces (empty without dice), `diceRollTotal` their sum.
    virtual void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const;

    mutable int CardId = -1;
    const int BaseAmount;
    const int Dice;
    const DiceRollType RollType;
    ZELK_FIELDS(TargetSpecialWithDieRoll, CardId, BaseAmount, Dice, RollType)

protected:
    TargetSpecialWithDieRoll(int baseAmount, int dice, DiceRollType rollType)
        : BaseAmount(baseAmount), Dice(dice), RollType(rollType) {}

    // The card id noted for this removal, taken so that no later removal sees it.
    int TakeCardId() const;
    // Stages the roll node for the card being removed.
    void StageRoll(const char* reasonKey) const;

private:
    mutable RemovalStamp _noted;
};

// Fate, then 2 effect damage to the related card.
class AllyWithKesriel : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    explicit AllyWithKesriel(int velmira)
        : TargetSpecialWithDieRoll(3, 2, DiceRollType::Fate), Velmira(velmira) {}

    const int Velmira;
    ZELK_FIELDS(AllyWithKesriel, Velmira)
};

// Every active foe takes a hit, then fate. The card can be acted on or taken only once a case has
// been solved.
class AlphasToTheRescue : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    AlphasToTheRescue() : TargetSpecialWithDieRoll(3, 2, DiceRollType::Fate) {}

    bool NeedsSolvedCase() const override { return true; }
};

// Fate, then 2 effect damage to the related card.
class CallInStarmoot : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    explicit CallInStarmoot(int mordaxe)
        : TargetSpecialWithDieRoll(3, 2, DiceRollType::Fate), Mordaxe(mordaxe) {}

    const int Mordaxe;
    ZELK_FIELDS(CallInStarmoot, Mordaxe)
};

// The available fate changes by `fateAdjustment` plus the roll of `numDice` dice, kept within 0..13.
class ChangeFateAfterVictory : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    explicit ChangeFateAfterVictory(int fateAdjustment) : ChangeFateAfterVictory(fateAdjustment, 0) {}
    ChangeFateAfterVictory(int fateAdjustment, int numDice)
        : TargetSpecialWithDieRoll(fateAdjustment, numDice, DiceRollType::Fate) {}
};

// Fate, then one case chosen by the active player takes `TargetAdjustment` damage.
class ConsultTheWeavenet : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    ConsultTheWeavenet() : TargetSpecialWithDieRoll(3, 1, DiceRollType::Fate) {}

    const TargetType CardType = TargetType::Case;
    const int TargetAdjustment = 2;
    ZELK_FIELDS(ConsultTheWeavenet, CardType, TargetAdjustment)
};

// An obstacle is moved to the front of its row, then the roll sets the fate.
class ConsultWithGunnolf : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    ConsultWithGunnolf() : TargetSpecialWithDieRoll(3, 2, DiceRollType::Fate) {}
};

// The active character discards `baseCards` plus the roll cards of `cardType`. Its roll type stays
// `None`, so only dice rules of type `All` act on it.
class DiscardAfterVictory : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    DiscardAfterVictory(ActionType cardType, int baseCards, int cardDice)
        : TargetSpecialWithDieRoll(baseCards, cardDice, DiceRollType::None), _cardType(cardType) {}

private:
    const ActionType _cardType;
    ZELK_FIELDS(DiscardAfterVictory, _cardType)
};

// `baseDraws` plus the roll card draws are shared out among the characters.
class DistributeCardDrawsOnVictory : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    DistributeCardDrawsOnVictory(int baseDraws, int dice, bool includeSelf)
        : TargetSpecialWithDieRoll(baseDraws, dice, DiceRollType::All), IncludeSelf(includeSelf) {}

    const bool IncludeSelf;
    ZELK_FIELDS(DistributeCardDrawsOnVictory, IncludeSelf)
};

// Fate, then the characters with the fewest cards draw.
class DivineProvidence : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    DivineProvidence() : TargetSpecialWithDieRoll(4, 1, DiceRollType::Fate) {}
};

// The active character draws `numberOfCards` plus the roll.
class DrawAfterVictory : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    DrawAfterVictory(int numberOfCards, int cardDice)
        : TargetSpecialWithDieRoll(numberOfCards, cardDice, DiceRollType::All) {}
};

// Fate, then 3 effect damage to the related card.
class GetHelpFromAldermoth : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    explicit GetHelpFromAldermoth(int skeldasScourge)
        : TargetSpecialWithDieRoll(3, 2, DiceRollType::Fate), SkeldasScourge(skeldasScourge) {}

    const int SkeldasScourge;
    ZELK_FIELDS(GetHelpFromAldermoth, SkeldasScourge)
};

// The roll sets the fate, then card draws are shared out among the other characters.
class HelpFromCatMirrow : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    HelpFromCatMirrow() : TargetSpecialWithDieRoll(2, 1, DiceRollType::Fate) {}
};

// Fate, then 2 hits to the foe farthest from the players.
class HelpFromElves : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    HelpFromElves() : TargetSpecialWithDieRoll(3, 2, DiceRollType::Fate) {}
};

// The active character draws a card, then fate.
class JoinTheDuskmoot : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    JoinTheDuskmoot() : TargetSpecialWithDieRoll(4, 1, DiceRollType::Fate) {}
};

// The active player spreads 5 plus the roll hits over foes.
class LeadTheWildHunt : public TargetSpecialWithDieRoll {
public:
    void OnRemove() const override;
    void Finish(const std::vector<int>& diceRoll, int diceRollTotal) const override;
    LeadTheWildHunt() : TargetSpecialWithDieRoll(5, 3, DiceRollType::Hits) {}
};

} // namespace zelk

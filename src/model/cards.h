// The content records: action cards and character decks, target cards, book decks and showdowns.
//
// The content tables build every record once, when `StaticData` is first used; from then on they
// are reached only through `StaticData::Get()`, which hands them out const, and never change. A
// game, a view or a peer names a card only by index: (deck, card) for an action card, the card id
// within the book for a target card, the showdown index within the book. A card's `Id` equals its
// index in its deck. Abilities are shared, immutable objects (model/abilities.h); a card holds its
// own, or none.
//
// The subclasses (`AttackCard`, `CaseCard`, ...) are only constructors that fix the type: they add
// no fields and override nothing, so the decks keep their cards by value as the base class. The
// character portrait is not part of the deck: the application keeps its pictures by character id.
#pragma once

#include "model/abilities.h"
#include "model/enums.h"
#include "model/records.h"

#include <memory>
#include <string>
#include <vector>

namespace zelk {

class GameState;

// Whether a marker's action type `pattern` covers a card of type `type`: `Any`, the same type, or
// the group that contains it (`AttackOrInvestigate`, `OvercomeOrTakeAdvantage`). `None` covers
// nothing.
bool ActionMatches(ActionType pattern, ActionType type);

// ---- the character side ----

class ActionCard {
public:
    int Id = 0; // index in the deck's `Cards`
    ActionType Type = ActionType::Attack;
    int VariantId = -1;             // the variant set of a variant card; -1 for a base card
    int VariantReplacesCardId = -1; // the base card a variant card takes the place of
    int FPs = 0;                    // fate cost
    int FPDice = 0;                 // dice counts: 0 = no dice of that kind
    int Damage = 0;                 // hits of an attack, clues of an investigation
    int DamageDice = 0;
    int Range = 0; // below 1: no limit of its own (the ability chooses the targets)
    int RangeDice = 0;
    std::shared_ptr<const ActionSpecial> Special;
    zelk::SpecialSlot SpecialSlot = SpecialSlot::None; // the value box the card view marks
    bool ShowDefaultDescription = true;                // overcome and take-advantage cards

    ActionCard(int id, ActionType type, int fps, int fpDice, int range, int rangeDice,
               std::shared_ptr<const ActionSpecial> special, zelk::SpecialSlot specialSlot);

    // Locking the card rolls dice: it has dice, or its ability rolls the number of targets.
    bool RequiresDiceRolls() const;
    // The roll it makes: fate, then hits or clues, then range, then targets; else `None`.
    zelk::DiceRollType DiceRollType() const;
    // The card's type is `actionType` or lies in that group (`Any` matches every card).
    bool MatchesActionType(ActionType actionType) const;
    // The damage before the table's modifiers: the printed damage, or what the ability makes of it.
    int CurrentDamage(const GameState& game) const;
};

struct AttackCard : ActionCard {
    AttackCard(int id, int fps, int fpDice, int damage, int damageDice, int range, int rangeDice,
               std::shared_ptr<const ActionSpecial> special = nullptr,
               zelk::SpecialSlot specialSlot = SpecialSlot::None);
};

// `effect` and `effectDice` are the clues.
struct InvestigateCard : ActionCard {
    InvestigateCard(int id, int fps, int fpDice, int effect, int effectDice, int range, int rangeDice,
                    std::shared_ptr<const ActionSpecial> special = nullptr,
                    zelk::SpecialSlot specialSlot = SpecialSlot::None);
};

struct OvercomeCard : ActionCard {
    OvercomeCard(int id, int fps, int fpDice, int range, int rangeDice,
                 std::shared_ptr<const ActionSpecial> special = nullptr,
                 zelk::SpecialSlot specialSlot = SpecialSlot::None);
};

struct TakeAdvantageCard : ActionCard {
    TakeAdvantageCard(int id, int fps, int fpDice, int range, int rangeDice,
                      std::shared_ptr<const ActionSpecial> special = nullptr,
                      zelk::SpecialSlot specialSlot = SpecialSlot::None);
};

// One swap of a variant set: the variant card and the base card it takes the place of.
struct VariantActionCard {
    int CardId = -1;
    int ReplacesCard = -1;
};

// One selectable set of alternative cards; `Id` is its index in the deck's `Variants`.
struct VariantActionCardSet {
    int Id = 0;
    std::vector<VariantActionCard> Cards;
};

class CharacterDeck {
public:
    CharacterId Id = CharacterId::Undefined; // its index in `StaticData::CharacterDecks`
    bool Enabled = false;
    std::string StringKey;   // two or three capitals; the stem of the deck's string keys
    std::string AssetBundle; // loaded as "character-decks/" and this name
    zelk::Gender Gender = Gender::Irrelevant;
    int Number = 1; // persons the deck stands for: 2 for the pair deck
    std::shared_ptr<const zelk::Talent> Talent;
    std::shared_ptr<const zelk::Stunt> Stunt;
    std::vector<ActionCard> Cards; // base cards first, then the variant cards
    std::vector<VariantActionCardSet> Variants;
    std::vector<CharacterId> VariantCharacters;               // characters that are forms of this one
    CharacterId VariantForCharacter = CharacterId::Undefined; // the character this one is a form of
};

// ---- the book side ----

class TargetCard {
public:
    int Id = 0; // index in the book's `Cards`
    TargetType Type = TargetType::Foe;
    int Value = 0;                // hits to defeat a foe, clues to solve a case
    std::vector<int> ProtectedBy; // ids of the book's cards that protect this one while on the table
    std::string Affects;          // influence-group letters, shown by the card views only
    std::string AffectedBy;
    std::shared_ptr<const TargetSpecial> Special;
    bool MarkSpecial = false;  // the ability is marked with a star
    bool ShowUntilText = true; // obstacles: the card view shows the "until" line

    TargetCard(int id, TargetType type, std::shared_ptr<const TargetSpecial> special);
    TargetCard(int id, TargetType type, int value, std::shared_ptr<const TargetSpecial> special,
               bool markSpecial);

    // The action type that works on this card's type: take advantage, investigate, attack, overcome.
    bool ActionTypeMatches(const ActionCard& action) const;
    // The card is of `type`, or of the group `type`; `Any` matches every card.
    bool MatchesTargetType(TargetType type) const;
    // The card's own part of the permission queries of `GameState` (which call them), in `game`.
    bool CanBeActedOnBy(const GameState& game, CharacterId characterId, const ActionCard& action,
                        int currentDamage, bool damageLocked) const;
    bool CanBeDamagedByEffect(const GameState& game, CharacterId characterId, int currentDamage,
                              int damageToApply) const;
    // Effects may take the card off the table as far as the card itself is concerned: always.
    bool CanBeTakenBy(CharacterId characterId) const;
    // Damage on it can be healed: it has some, and not enough to finish it.
    bool CanBeHealedByEffect(int currentDamage) const;
};

struct AdvantageCard : TargetCard {
    AdvantageCard(int id, std::shared_ptr<const TargetSpecial> special = nullptr);
};

struct CaseCard : TargetCard {
    CaseCard(int id, int value, std::shared_ptr<const TargetSpecial> special = nullptr,
             bool markSpecial = false);
};

struct FoeCard : TargetCard {
    FoeCard(int id, int value, std::shared_ptr<const TargetSpecial> special = nullptr,
            bool markSpecial = false);
};

struct ObstacleCard : TargetCard {
    ObstacleCard(int id, std::shared_ptr<const TargetSpecial> special = nullptr);
};

// One way of rolling against a target in the showdown: pay `FPs`, roll `Dice`, add `BaseVal`.
struct ShowdownOption {
    int FPs = 0;
    int BaseVal = 0;
    int Dice = 0;

    ShowdownOption(int fps, int baseVal, int dice) : FPs(fps), BaseVal(baseVal), Dice(dice) {}
    // "{FPs} Fate = {BaseVal} [{Dice}]"
    std::string ToString() const;
};

class Showdown {
public:
    int Id = 0;                              // its index in the book's `Showdowns`
    std::vector<ShowdownOption> FoeOptions;  // every target that is not a case rolls with these
    std::vector<ShowdownOption> CaseOptions; // an empty list: no roll against that type
    bool UseFoeSpecialText = false;

    // The most one roll with `options` can deal with `currentFPs` fate available (every die +1).
    static int CalcMaxDamage(const std::vector<ShowdownOption>& options, int currentFPs);
    // Whether a roll can be made against this table entry of `game` now, and if not, why.
    RollableStatus DetermineRollableStatus(const GameState& game, const TargetState& targetState) const;
};

class BookDeck {
public:
    BookId Id = BookId::Undefined; // its index in `StaticData::BookDecks`
    bool Enabled = false;
    std::string StringKey;   // two letters; the stem of the book's string keys
    std::string AssetBundle; // the bundle of its card art, back and showdown art
    std::vector<zelk::Showdown> Showdowns;
    std::vector<TargetCard> Cards;
};

} // namespace zelk

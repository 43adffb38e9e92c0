// The game record: the whole live game, identical on every device of a game.
//
// It is both the state the rules work on and a file and wire format: it is written whole into the
// autosave and sent whole in the start, join and full-state messages, with its fields as JSON keys
// in declaration order (`Seed` first, the two target rows last). Every field the rules read derives
// from the record and the shared random stream alone. `Password` is kept in memory but always
// written empty. The obstacle register is derived, never saved: readers rebuild it after reading.
//
// Reading checks what a file or a peer could get wrong (ids, indexes, lengths), so that the rules
// never index past a table; a record that fails is rejected whole.
#pragma once

#include "base/record.h"
#include "model/abilities.h"
#include "model/enums.h"
#include "model/records.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace zelk {

class ActionCard;
class BookDeck;
class ModifyActionCost;
class ReplaceDice;
class TargetCard;

class GameState {
public:
    int Seed = 0;
    int RndIdx = 0;
    zelk::GameType GameType = GameType::Solitaire;
    zelk::Difficulty Difficulty = Difficulty::Wizard;
    zelk::BookId BookId = BookId::Undefined;
    int NumberOfPlayers = 1;
    zelk::TableTalkMode TableTalkMode = TableTalkMode::Normal;
    UnsavedText Password; // no rule reads it; never saved or sent
    zelk::OddmentsOptions OddmentsOptions;
    bool SolitaireExtraCard = false;
    std::vector<Player> Players;
    int TobrinPlayer = -1;
    bool IsTutorial = false;
    bool InProgress = false;
    bool InShowdown = false;
    int AvailableFate = 0;
    int SpentFate = 0;
    int ShowdownIdx = 0;
    std::vector<int> CasesSolved;
    std::vector<int> FoesDefeated;
    int FoesRemaining = 0;
    int ObstaclesRemoved = 0;
    int AdvantagesTaken = 0;
    std::vector<zelk::Turn> TurnOrder;
    int TurnIdx = -1;
    int ActivePlayerIdx = -1;
    int ActiveCharacterIdx = -1;
    CharacterId LockedActionCardDeckId = CharacterId::TobrinOstrevan;
    int LockedActionCardId = -1;
    std::vector<int> LockedActionCardFateRoll;
    std::vector<int> LockedActionCardDamageRoll;
    std::vector<int> LockedActionCardRangeRoll;
    std::vector<int> LockedActionCardTargetRoll;
    int LockedActionCardFateRollSum = 0;
    int LockedActionCardDamageRollSum = 0;
    int LockedActionCardRangeRollSum = 0;
    int LockedActionCardTotalFateCost = 0;
    int LockedActionCardTargetRollSum = 0;
    CharacterId ShowdownLead = CharacterId::TobrinOstrevan;
    bool IsLunessaUsingStunt = false;
    bool EarlyVictoryCheck = false;

    GameState();

    // Empty when the record is sound; else the first problem found. Called by the reader.
    std::string CheckRecord() const;
    // The part of the check that needs the content tables: books, decks, card and showdown ids.
    std::string CheckContent() const;

    // Equal records write the same text; the register is derived and not compared.
    bool operator==(const GameState& other) const;

    // ---- the game at a glance ----
    // The book being played (`BookId` must be set).
    const zelk::BookDeck& BookDeck() const;
    // The book card of a table entry.
    const TargetCard& CardOf(const TargetState& targetState) const;
    bool ActionCardLocked() const { return LockedActionCardId >= 0; }
    bool IsLocalGame() const { return GameType == GameType::Solitaire || GameType == GameType::Hotseat; }
    bool IsNetworkGame() const { return !IsLocalGame(); }
    // Some seat has the protagonist, or a character not chosen yet who may still be given him.
    bool TobrinOrRandomSelected() const;
    Player& ActivePlayer() { return Players[ActivePlayerIdx]; }
    const Player& ActivePlayer() const { return Players[ActivePlayerIdx]; }
    // The character of the current turn; `Undefined` while no turn names a seated character.
    CharacterId ActiveCharacterId() const { return GetCharacterId(ActivePlayerIdx, ActiveCharacterIdx); }

    // ---- rows and slots ----
    // A row value of 0 is the upper row; any other value the lower one.
    int GetRowLength(TargetRow row) const { return static_cast<int>(GetRow(row).size()); }
    int GetRowLength(int row) const { return static_cast<int>(GetRow(row).size()); }
    // The entry in the slot, or none when the slot is outside the row.
    // Inline: the rules ask for slots many times a move.
    TargetState* GetTargetState(TargetRow row, int slot) { return SlotOf(GetRow(row), slot); }
    TargetState* GetTargetState(int row, int slot) { return SlotOf(GetRow(row), slot); }
    const TargetState* GetTargetState(TargetRow row, int slot) const { return SlotOf(GetRow(row), slot); }
    const TargetState* GetTargetState(int row, int slot) const { return SlotOf(GetRow(row), slot); }
    // Appends a face-up entry without damage at the far end of the row.
    void AddTargetState(TargetRow row, int cardId);
    // Row 0, then row 1, from slot 0; face-down entries too. None: row `Upper` and slot -1.
    TargetState* FindTargetCard(int cardId, TargetRow& row, int& slot);
    const TargetState* FindTargetCard(int cardId, TargetRow& row, int& slot) const;
    TargetState* FindTargetState(int cardId);
    const TargetState* FindTargetState(int cardId) const;
    // The entries of the given cards on the table, row 0 then row 1, face-down ones too.
    std::vector<const TargetState*> GetProtectorStates(const std::vector<int>& protectors) const;
    // An entry of exactly this type (no group) lies in a row, face up or down.
    bool TargetsRemainOfType(TargetType targetType) const;
    // Entries of the type or group in both rows; `Any` counts nothing.
    int NumberOfCardsOfType(TargetType type, bool includeInactive) const;
    // Takes the entry out of its row and inserts it at the other place.
    void MoveCard(int fromRow, int fromSlot, int toRow, int toSlot);
    void SwapCards(int row0, int slot0, int row1, int slot1);
    // Turns a row face down (its obstacles leave the register) or face up (they come back).
    void DisableRow(int row);
    void EnableRow(int row);
    // Rebuilds the obstacle register from the two rows, face-down obstacles included.
    void RegisterObstacles();

    // ---- damage, removal and victory ----
    void ApplyDamage(const TargetCard& targetCard, TargetState& targetState, int damage, bool& defeated);
    void ApplyHealing(const TargetCard& targetCard, TargetState& targetState, int points);
    // Takes the card off the table and counts it; false (and a warning) when it is not there.
    bool RemoveTarget(const TargetCard& card);
    // Adds the foes of both rows to `FoesRemaining`.
    void CountFoes();
    bool CheckVictory() const;

    // ---- characters, seats and turns (two-player seats share the first character's cards) ----
    static bool IsCharacterOrVariant(CharacterId character1, CharacterId character2);
    bool IsCharacterActive(CharacterId characterId, bool includeVariants) const;
    // The seat and character that play the deck or a form of it; false with -1 and -1.
    bool FindOwnerOfDeck(CharacterId deckId, int& playerIdx, int& characterIdx) const;
    Character* GetCharacterForId(CharacterId id, bool includeVariants);
    const Character* GetCharacterForId(CharacterId id, bool includeVariants) const;
    // Undefined for a seat or character index out of range. Inline: asked many times a move.
    CharacterId GetCharacterId(int playerIdx, int characterIdx) const {
        if (playerIdx < 0 || playerIdx >= static_cast<int>(Players.size()))
            return CharacterId::Undefined;
        const std::vector<Character>& seat = Players[static_cast<std::size_t>(playerIdx)].Characters;
        if (characterIdx < 0 || characterIdx >= static_cast<int>(seat.size()))
            return CharacterId::Undefined;
        return seat[static_cast<std::size_t>(characterIdx)].Id;
    }
    Player* GetPlayerForCharacterId(CharacterId id);
    const Player* GetPlayerForCharacterId(CharacterId id) const;
    std::vector<PlayerCardId>* GetHandForCharacterId(CharacterId id);
    std::vector<PlayerCardId>* GetDiscardsForCharacterId(CharacterId id);
    int GetHandSize(int playerIdx, int characterIdx) const;
    // A discard without fate: logged, put on the discard pile, taken from the hand.
    void DiscardCard(int playerIdx, int characterIdx, CharacterId deckId, int cardId);
    int GetTurnIdxForCharacterId(CharacterId characterId) const;
    CharacterId GetCharacterIdForTurnIdx(int turnIdx) const;
    const std::vector<int>* GetCharacterVariants(CharacterId characterId) const;
    // Talents that must be armed start unready, all others ready.
    void InitTalents();
    bool TalentForCharacterIsReady(CharacterId characterId) const;
    void ClearLockedCard();

    // ---- finding abilities on the table (a card's ability matches when it is a T) ----
    template <class T>
    struct Carrier {
        const TargetState* State = nullptr;
        const T* Special = nullptr;
    };
    // The first T in the obstacle register (which leaves out the obstacles of a face-down row).
    template <class T>
    const T* FindObstacle() const {
        return static_cast<const T*>(FindRegistered(&IsA<T>));
    }
    // The first face-up carrier of a T, row 0 then row 1 in slot order; none when there is none.
    template <class T>
    const T* FindTargetWithSpecial(const TargetState** where = nullptr) const {
        const TargetState* state = FindFaceUp(FilterFor<T>());
        if (where)
            *where = state;
        return state ? static_cast<const T*>(SpecialOf(*state)) : nullptr;
    }
    // Every face-up carrier of a T, in the same order.
    template <class T>
    std::vector<Carrier<T>> FindTargetsWithSpecial() const {
        std::vector<Carrier<T>> carriers;
        for (const TargetState* state : FindAllFaceUp(FilterFor<T>()))
            carriers.push_back({state, static_cast<const T*>(SpecialOf(*state))});
        return carriers;
    }
    // A T is registered and a face-up card carries one.
    template <class T>
    bool HasObstacle() const {
        return FindObstacle<T>() != nullptr && FindTargetWithSpecial<T>() != nullptr;
    }

    // ---- rule modifiers: each reports the target whose marker changed the result, or none ----
    // Die replacement by the face-up `ReplaceDice` markers of rolls of `type` (or of all rolls).
    bool ModifyDiceRoll(DiceRollType type, const std::vector<int>& roll, std::vector<int>& result,
                        const TargetState*& modifierState) const;
    // ... of the dice of a played card: the marker's action type must also match.
    bool ModifyActionDiceRoll(ActionType actionType, DiceRollType type, const std::vector<int>& roll,
                              std::vector<int>& result, const TargetState*& modifierState) const;
    // ... of a discard for fate: fate or all-roll markers that are not for the cost only.
    bool ModifyDiscardDiceRoll(const std::vector<int>& roll, std::vector<int>& result,
                               const TargetState*& modifierState) const;
    // The fate cost of a play of `type` under the first face-up `ModifyActionCost`.
    bool ModifyActionCost(ActionType type, int cost, int& result, const TargetState*& modifier) const;
    void ComputeActionCostRange(const ActionCard& actionCard, int& minCost, int& maxCost) const;
    // Hits or clues of a play of exactly `type` under the first face-up `ModifyActionValue`.
    int ModifyAnyDamage(ActionType type, int baseDamage, const TargetState*& modifierState) const;
    // What one play deals to one target card: the protagonist's bonus and the pre-showdown cap.
    int ModifyTargetDamage(CharacterId characterId, const ActionCard& actionCard,
                           const TargetCard& targetCard, int baseDamage) const;
    int GetActionTargetDamage(CharacterId characterId, const ActionCard& actionCard,
                              const TargetCard& targetCard, const TargetState*& obstacle) const;
    // Row plays (cards with an `ActOnRow` ability): the row's damage, and that of its n-th target.
    int GetActionRowDamage(const ActionCard& actionCard, const TargetState*& obstacle) const;
    int GetActionRowTargetDamage(CharacterId characterId, const ActionCard& actionCard,
                                 const TargetCard& targetCard, int targetNumber,
                                 const TargetState*& obstacle) const;
    // The targets whose markers change this hand card, for highlighting.
    void FindAllActionModifiers(const ActionCard& actionCard,
                                std::vector<const TargetState*>& modifiers) const;
    bool IsTalentBlockedByObstacle(CharacterId characterId, const TargetState*& obstacle) const;
    bool RollRequiredForTalent() const;

    // ---- permissions: may a play, an effect, a take or a heal touch this table entry ----
    // Under a face-up row lock, only the entries of the locking card's row.
    bool CanAffectTarget(const TargetState& target) const;
    // The row that a face-up row lock leaves open (0 or 1); -1 when no card locks.
    int LockedRow() const;
    // A nearer card of its row (face up or down) blocks the reach of attacks and effects.
    bool IsRangeBlocked(const TargetState& targetState) const;
    bool IsProtectedBy(const std::vector<int>& protectors) const;
    bool CanTargetBeActedOnBy(const TargetState& targetState, CharacterId characterId,
                              const ActionCard& action, int currentDamage) const;
    bool CanTargetBeDamagedByEffect(const TargetState& targetState, CharacterId characterId,
                                    int currentDamage, int damageToApply) const;
    bool CanTargetBeTakenBy(const TargetState& targetState, CharacterId characterId) const;
    bool CanTargetBeHealedByEffect(const TargetState& targetState, int currentDamage) const;

private:
    using SpecialTest = bool (*)(const TargetSpecial&);
    // The finders run this test on every face-up card many times a move.
    template <class T>
    static bool IsA(const TargetSpecial& special) {
        return SpecialCast<T>(&special) != nullptr;
    }
    // A test of a card's ability together with which cards of the book pass it, found once a book:
    // the face-up finders run on every card of the table many times a move, and content is const.
    // Each filter is kept per thread, as the games of a thread are.
    class SpecialFilter {
    public:
        explicit SpecialFilter(SpecialTest test) : _test(test) {}
        // By card id of `book` (a book of the current tables): 1 where the card's ability passes.
        const std::vector<std::uint8_t>& PassesIn(const zelk::BookDeck& book) const;

    private:
        SpecialTest _test;
        mutable std::uint64_t _generation = 0; // of the tables the list was made from; 0: none yet
        mutable zelk::BookId _book{};
        mutable std::vector<std::uint8_t> _passes;
    };
    template <class T>
    static const SpecialFilter& FilterFor() {
        thread_local const SpecialFilter filter(&IsA<T>);
        return filter;
    }
    template <class Entries>
    static auto SlotOf(Entries& entries, int slot) -> decltype(&entries[0]) {
        return slot >= 0 && slot < static_cast<int>(entries.size()) ? &entries[static_cast<std::size_t>(slot)]
                                                                    : nullptr;
    }
    std::vector<TargetState>& GetRow(TargetRow row) {
        return row == TargetRow::Upper ? TargetRow0 : TargetRow1;
    }
    std::vector<TargetState>& GetRow(int row) { return row == 0 ? TargetRow0 : TargetRow1; }
    const std::vector<TargetState>& GetRow(TargetRow row) const {
        return row == TargetRow::Upper ? TargetRow0 : TargetRow1;
    }
    const std::vector<TargetState>& GetRow(int row) const { return row == 0 ? TargetRow0 : TargetRow1; }
    // The ability of an entry's card, or none (also for a card id outside the book).
    const TargetSpecial* SpecialOf(const TargetState& targetState) const;
    static const TargetSpecial* SpecialOf(const zelk::BookDeck* book, const TargetState& targetState);
    const TargetSpecial* FindRegistered(SpecialTest test) const;
    const TargetState* FindFaceUp(const SpecialFilter& filter) const;
    std::vector<const TargetState*> FindAllFaceUp(const SpecialFilter& filter) const;
    bool ApplyDiceMarkers(const std::vector<int>& roll, std::vector<int>& result,
                          const TargetState*& modifierState, bool (*passes)(const ReplaceDice&, const void*),
                          const void* filter) const;
    // The position of an entry that lies on the table; row `Upper` and slot -1 otherwise.
    void Locate(const TargetState& targetState, TargetRow& row, int& slot) const;
    bool CharacterTestOfCost(const zelk::ModifyActionCost& marker) const;

    // The rows: list index = slot, at most six entries, no gaps. Named as their keys in the format.
    std::vector<TargetState> TargetRow0;
    std::vector<TargetState> TargetRow1;
    // The abilities of the obstacle cards on the table, in the order registered (not saved).
    std::vector<const TargetSpecial*> _obstacles;

    BOOST_DESCRIBE_CLASS(GameState, (),
                         (Seed, RndIdx, GameType, Difficulty, BookId, NumberOfPlayers, TableTalkMode,
                          Password, OddmentsOptions, SolitaireExtraCard, Players, TobrinPlayer, IsTutorial,
                          InProgress, InShowdown, AvailableFate, SpentFate, ShowdownIdx, CasesSolved,
                          FoesDefeated, FoesRemaining, ObstaclesRemoved, AdvantagesTaken, TurnOrder, TurnIdx,
                          ActivePlayerIdx, ActiveCharacterIdx, LockedActionCardDeckId, LockedActionCardId,
                          LockedActionCardFateRoll, LockedActionCardDamageRoll, LockedActionCardRangeRoll,
                          LockedActionCardTargetRoll, LockedActionCardFateRollSum,
                          LockedActionCardDamageRollSum, LockedActionCardRangeRollSum,
                          LockedActionCardTotalFateCost, LockedActionCardTargetRollSum, ShowdownLead,
                          IsLunessaUsingStunt, EarlyVictoryCheck),
                         (), (TargetRow0, TargetRow1))
};

// Reads a record onto `state` and rebuilds the obstacle register; on failure `state` is unchanged.
// (Writing is the generic `ToJson`/`WriteJson`.)
ReadErrors ReadGameState(JsonNode node, GameState& state);
ReadErrors ReadGameState(std::string_view text, GameState& state);

} // namespace zelk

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
#include "model/enums.h"
#include "model/records.h"

#include <string>
#include <vector>

namespace zelk {

class TargetSpecial;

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

    // Rebuilds the obstacle register from the two rows.
    void RegisterObstacles();

    // Equal records write the same text; the register is derived and not compared.
    bool operator==(const GameState& other) const;

private:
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

// The set-up of a new game, and the two nodes the whole game uses to draw cards and change fate.
//
// `SetupGame` builds the turn order and stages the rest: the rows (`InitializeOpposition`, or
// `InitializeOddments` for the book composed at random), the range-six rule, the book cards' set-up
// hooks, the starting hands, the starting fate and the planning phase, which waits for the
// protagonist's seat to name who takes the first turn. Every peer draws from the shared stream in
// the same order: the turn order, the rows, then one draw per card dealt.
//
// A set-up that cannot be dealt (a book of fewer than twelve cards, an Oddments choice that enables
// too few cards of a kind or no showdown, a player count outside one to five) is refused before the
// first draw: the game then never starts, rather than indexing past a table.
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "play/play_sequencer.h"

#include <array>
#include <string>
#include <vector>

namespace zelk {

class FirstTurn;
class GameState;

class SetupGame : public PlayStateNode {
public:
    void Start() override;
    // Why the game record cannot be set up; empty when it can.
    static std::string CheckDealable(const GameState& game);
};

class InitializeOpposition : public PlayStateNode {
public:
    void Start() override;
};

class InitializeOddments : public PlayStateNode {
public:
    void Start() override;
    static bool CheckShowdownEnabled(int showdownIdx);
    static bool CheckCardEnabled(int cardId);
    // Appends `count` cards of `cards`, chosen at random (one draw per card of the set).
    static void SelectCards(const std::vector<int>& cards, int count, std::vector<int>& selection);
    // Cases, foes, obstacles and advantages for a roll of two fate dice.
    static std::array<int, 4> Composition(int firstDie, int secondDie);
};

// Kept for saved games that name it; nothing creates it.
class OddmentsSetup : public PlayStateNode {
public:
    void Start() override {}
};

class EnforceRangeSixRule : public PlayStateNode {
public:
    void Start() override;
};

class PreGameTargetSetup : public PlayStateNode {
public:
    void Start() override;
};

class DrawCards : public PlayStateNode {
public:
    DrawCards() = default;
    DrawCards(int playerIdx, int characterIdx, int numberOfCards)
        : _playerIdx(playerIdx), _characterIdx(characterIdx), _numberOfCards(numberOfCards) {}
    // For the seat that plays the deck (character 0 of a two-player seat).
    DrawCards(CharacterId characterId, int numberOfCards);
    void Start() override;

private:
    int _playerIdx = -1;
    int _characterIdx = -1;
    int _numberOfCards = 0;
    ZELK_FIELDS(DrawCards, _playerIdx, _characterIdx, _numberOfCards)
};

class AdjustAvailableFate : public PlayStateNode {
public:
    AdjustAvailableFate() = default;
    AdjustAvailableFate(int adjustment, bool forceValue) : _adjustment(adjustment), _forceValue(forceValue) {}
    void Start() override;

private:
    int _adjustment = 0;
    bool _forceValue = false;
    ZELK_FIELDS(AdjustAvailableFate, _adjustment, _forceValue)
};

// Waits for the protagonist's seat to name the character of the first turn.
class PreGamePlanning : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;
    // The turn a `FirstTurn` may name: a seated character of the game.
    static bool IsValidFirstTurn(const GameState& game, const zelk::Turn& turn);

private:
    void OnFirstTurn(const FirstTurn& message);
    CueHandle _waitState;
};

class SetupWintersWrath : public PlayStateNode {
public:
    void Start() override;
};

} // namespace zelk

// The showdown and the end of the game.
//
// `EnterShowdownPoll` asks every seat of a networked game whether to enter the showdown now;
// `BeginShowdown` enters it and settles the lead, the one character who makes every roll;
// `RunShowdown` is one pass: it waits for the next roll, or, when no case or foe is left to roll
// against, decides the game. Only cases and foes are scanned: the showdown card has options for
// nothing else, so an advantage or obstacle can never be rolled against. Each move is taken only
// from its seat (a vote from no seat, a lead named by another seat than the protagonist's, a roll by
// another seat than the lead's) and only when the prompt could have offered it.
#pragma once

#include "base/record.h"
#include "flow/cues.h"
#include "play/play_sequencer.h"

#include <array>

namespace zelk {

class CharactersSelected;
class GameState;
class ShowdownPollResponse;
class ShowdownRoll;

class EnterShowdownPoll : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;

private:
    void OnResponse(const ShowdownPollResponse& message);

    std::array<bool, 5> _responses{};
    std::array<bool, 5> _receivedResponse{};
    CueHandle _promptState;
    ZELK_FIELDS(EnterShowdownPoll, _responses, _receivedResponse)
};

class BeginShowdown : public PlayStateNode {
public:
    void Start() override;
    void EndGame() override;
    static bool FilterAllCharacters(CharacterId) { return true; }

private:
    void OnCharactersSelected(const CharactersSelected& message);
    CueHandle _waitState;
};

class RunShowdown : public PlayStateNode {
public:
    RunShowdown() = default;
    explicit RunShowdown(bool firstRun) : _firstRun(firstRun) {}
    void Start() override;
    void EndGame() override;
    // A case or foe on the table can still be rolled against.
    static bool AnyRollable(const GameState& game);
    // The roll the lead may make: a rollable case or foe, and an option of its type that the fate
    // pool can pay.
    static bool CanRoll(const GameState& game, int targetCardId, int option);

private:
    void OnShowdownRoll(const ShowdownRoll& message);

    bool _firstRun = true;
    CueHandle _promptOrWaitState;
    ZELK_FIELDS(RunShowdown, _firstRun)
};

class EndGameVictory : public PlayStateNode {
public:
    void Start() override;
};

class EndGameDefeat : public PlayStateNode {
public:
    void Start() override;
};

} // namespace zelk

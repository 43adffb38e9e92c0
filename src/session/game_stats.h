// Usage statistics of started and finished games, announced as named counters.
//
// At the start and at the end of a game the hooks raise one `OnIncrementStat` per counter to be
// increased by one, then `OnSaveStats`. They keep no counts and send nothing: whoever listens decides
// what to do (nothing in the game does yet). Only the host and local games count, so that a
// networked game is counted once: a guest device raises nothing.
//
// Keys: "games_started", "book_played_<book>", "player_count_<n>", "gametype_<type>" and one
// "character_<Character>" per character at the start; "games_played" and, when won, "book_won_<book>"
// at the end. Book and game-type names are in lower case, character names keep their case.
#pragma once

#include "base/signal.h"

#include <string>

namespace zelk {

class GameStats {
public:
    static GameStats& Instance();

    Signal<const std::string&> OnIncrementStat;
    Signal<> OnSaveStats;

    // The planning phase is over and play begins, on the current session's game.
    void GameStarting();
    // The showdown is over, or the play screen cut the game short.
    void GameEnding();

private:
    GameStats() = default;
    // Only the host and local games count; false on a guest device and without a game.
    static bool Counts();
};

} // namespace zelk

/*
 * Turns the start and the end of a game into named counter signals. Both hooks pass the same gate,
 * read the current session's game, raise one increment per counter and close with the save signal,
 * so a listener can store the whole batch at once.
 */
#include "session/game_stats.h"

#include "base/record.h"
#include "model/game_state.h"
#include "session/bridge.h"
#include "session/session.h"

#include <algorithm>
#include <cctype>

namespace zelk {

namespace {

// The result becomes part of a counter key, so a changed enum name changes the key.
template <class E>
std::string LowerName(E value) {
    std::string name = EnumName(value);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

} // namespace

GameStats& GameStats::Instance() {
    static GameStats instance;
    return instance;
}

bool GameStats::Counts() {
    const Session* session = Session::Instance();
    // This test is what lets both hooks dereference Session::Instance() without one of their own.
    if (!session)
        return false;
    if (!session->GameState().IsNetworkGame())
        return true;
    // A networked game without a bridge is not counted either.
    return session->Bridge() && session->Bridge()->Host();
}

void GameStats::GameStarting() {
    if (!Counts())
        return;
    const GameState& state = Session::Instance()->GameState();
    OnIncrementStat("games_started");
    OnIncrementStat("book_played_" + LowerName(state.BookId));
    OnIncrementStat("player_count_" + std::to_string(state.NumberOfPlayers));
    OnIncrementStat("gametype_" + LowerName(state.GameType));
    for (const Player& player : state.Players)
        for (const Character& character : player.Characters)
            OnIncrementStat("character_" + EnumName(character.Id));
    OnSaveStats();
}

void GameStats::GameEnding() {
    if (!Counts())
        return;
    const GameState& state = Session::Instance()->GameState();
    OnIncrementStat("games_played");
    if (state.CheckVictory())
        OnIncrementStat("book_won_" + LowerName(state.BookId));
    OnSaveStats();
}

} // namespace zelk

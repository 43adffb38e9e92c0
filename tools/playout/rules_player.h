// `RulesPlayer`: the answers of a player at the device, built only from what a prompt's cue offers
// (and, for the choice of action, from the same queries the turn checks its moves with). zelk-playout
// sends them straight to the rules; zelk-autoplay asks it what a player who plays to win would answer
// and taps the control that gives that answer.
//
// By default it mixes random and greedy choices, cancels and declines, so that random play reaches
// every corner of the rules. A player made `toWin` keeps only the greedy choices: no move for the sake
// of trying one, the best target every time, the showdown as soon as it looks won. The answer to each
// kind of cue is in rules_player.cpp.
#pragma once

#include "flow/cues.h"
#include "flow/messages.h"

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace zelk {

class GameState;

class RulesPlayer {
public:
    explicit RulesPlayer(std::uint32_t seed, bool toWin = false) : _rng(seed), _toWin(toWin) {}

    int Pick(int count);
    bool Chance(int percent);
    template <class T>
    const T& PickOf(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }

    // The move (or moves) that answer the cue; none when the cue offers nothing to send.
    std::vector<std::shared_ptr<IPayload>> Answer(const GameState& game, const Cue& cue);

    // The book cards (by id) this player acts on before all others whenever a play may: a player who
    // has come to a book to see what one of its cards does.
    void Favour(std::vector<int> bookCards) { _favoured = std::move(bookCards); }

private:
    struct Answers;

    std::mt19937 _rng;
    bool _toWin;
    std::vector<PlayerCardId> _playable, _lockable, _discardable, _candidates, _affordable;
    std::vector<CharacterId> _stunts;
    std::vector<int> _favoured;
};

} // namespace zelk

// Whether one play may act on the entries of the table, asked entry after entry.
//
// `GameState::CanTargetBeActedOnBy` asks it of one entry. Most of what it weighs belongs to the
// whole table (a row lock, a blocking or range-limiting obstacle, the gates, the hits or clues the
// play deals under the markers); a rating of the table asks it of every slot, so those are found
// once, on the first entry whose card the play's type can act on at all, and kept for the others.
// The record must not change while a permission is in use.
#pragma once

#include "model/enums.h"

#include <array>

namespace zelk {

class ActionCard;
class GameState;
struct TargetState;

class ActionPermission {
public:
    ActionPermission(const GameState& game, CharacterId characterId, const ActionCard& action)
        : _game(game), _characterId(characterId), _action(action) {}

    // The play may act on this entry, which holds `currentDamage`.
    bool Allows(const TargetState& targetState, int currentDamage) const;

private:
    void ScanTable() const;

    const GameState& _game;
    CharacterId _characterId;
    const ActionCard& _action;
    // What the table says for every entry, found on first use.
    mutable bool _scanned = false;
    mutable bool _shutOut = false; // a registered block of the play's type, or a gate at this seat
    mutable int _lockedRow = -1;   // the only row a face-up row lock leaves open; -1: no lock
    mutable int _reach = -1;       // the slots a range limiter leaves in reach; -1: no limiter
    // By row, the slot of the nearest card (face up or down) that blocks the reach of the play;
    // six when none does, or when the play's type is not blocked.
    mutable std::array<int, 2> _blockerSlot{6, 6};
    mutable int _amount = 0; // the hits or clues of the play under the markers
    mutable bool _protagonist = false;
    mutable bool _noVictory = false; // the play must not finish its target
};

} // namespace zelk

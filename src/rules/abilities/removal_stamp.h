// Which removal a value noted by a book card's `BeforeRemove` belongs to.
//
// Ability objects are shared by every game of the process, yet a few of them carry a value (their
// card id, a row) from `BeforeRemove` to the `OnRemove` of the same removal. A removal may stop
// short of `OnRemove` (a rule that takes a card off the record alone), so the value is stamped with
// the game record and its count of removed cards: the `OnRemove` that follows the noted removal
// sees the count risen by exactly one; any other sees a stale note and must not use it.
#pragma once

namespace zelk {

class RemovalStamp {
public:
    // From `BeforeRemove`, while the card still lies in its row.
    void Note();
    // From `OnRemove`: true when the note belongs to this removal. Clears the note either way.
    bool Take();

private:
    const void* _record = nullptr;
    int _seed = 0;
    int _removals = -1;
};

} // namespace zelk

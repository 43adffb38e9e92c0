// The play sequencer and the base of every play node: the rules of a game, one step at a time.
//
// Every rule step (set-up, the turn cycle, card plays, effects, talents, the showdown, the end) is a
// `PlayStateNode` run by the session's `PlaySequencer`. Play nodes never wait for animations: they
// change the record, write the game log and send cues, and stay current only while they wait for a
// move. A node that needs a choice cues a prompt when the deciding seat sits at this device
// (`Session::ActivePlayerIsLocal`) and a wait otherwise, and ends when the answering move arrives.
//
// The sequencer adds to the generic one the lists that a save game writes and reads back: the staged
// nodes in the order they will run (first staged first) and the queued nodes front first, so that
// writing and reading restores the same order of work.
#pragma once

#include "flow/state.h"

#include <memory>
#include <vector>

namespace zelk {

class PlayStateNode : public State<PlayStateNode> {
public:
    // The play screen cuts the game short (a seat was lost, the game was cancelled) after clearing
    // the sequencer's stack and queue. A node that keeps a wait or prompt ends it here; by default
    // nothing happens and the node stays current.
    virtual void EndGame() {}
};

class PlaySequencer : public StateSequencer<PlayStateNode> {
public:
    using Nodes = std::vector<std::shared_ptr<PlayStateNode>>;

    // The running game's sequencer; none between games and after the session's cleanup.
    static PlaySequencer* Instance();

    // The staged nodes in run order, first staged first.
    Nodes GetStagedStates() const;
    // The queued nodes, front first.
    Nodes GetSequenceStates() const;
    // Replace the stack (to run in list order) and the queue (front first); each node's sequencer
    // becomes this one.
    void SetStagedStates(const Nodes& nodes);
    void SetSequenceStates(const Nodes& nodes);
};

} // namespace zelk

// The play nodes that the session itself starts, made here so that the session needs no node class.
//
// They are defined with the nodes they make (the set-up of a new game and its planning phase).
#pragma once

#include <memory>

namespace zelk {

class PlayStateNode;

// The node that sets a new game up; the session queues it when play starts.
std::shared_ptr<PlayStateNode> MakeSetupGame();
// The node is the planning phase before the first turn (a game saved there resumes into it).
bool IsPreGamePlanning(const PlayStateNode& node);

} // namespace zelk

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
// The node is a player's turn still choosing its action: a card locked then is not yet played.
bool IsPlayerTurn(const PlayStateNode& node);
// Gives the rules (and the abilities) the factories through which they make play nodes. Done once at
// start-up; calling it again changes nothing.
void InstallPlayNodes();

} // namespace zelk

// Weak stand-ins for the play nodes that the session starts itself (the set-up of a new game and its
// planning phase), so that a test program links the whole core before those nodes are built; the
// real definitions take their place wherever they exist.
#include "play/play_nodes.h"
#include "play/play_sequencer.h"

namespace zelk {

[[gnu::weak]] std::shared_ptr<PlayStateNode> MakeSetupGame() {
    return nullptr;
}

[[gnu::weak]] bool IsPreGamePlanning(const PlayStateNode&) {
    return false;
}

} // namespace zelk

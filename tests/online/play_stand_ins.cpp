// Weak stand-ins for the play nodes the session starts itself, so that these programs link the
// whole core before the play flow defines them; the real definitions win wherever they exist.
#include "play/play_nodes.h"

namespace zelk {

[[gnu::weak]] std::shared_ptr<PlayStateNode> MakeSetupGame() {
    return nullptr;
}

[[gnu::weak]] bool IsPreGamePlanning(const PlayStateNode&) {
    return false;
}

} // namespace zelk

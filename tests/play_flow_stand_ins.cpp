// The set-up nodes belong to the play flow. The abilities link the session into every test program
// that builds the content tables, so weak stand-ins let those programs link; the real nodes, once
// linked, take their place.
#include "play/play_nodes.h"

#include <memory>

namespace zelk {

[[gnu::weak]] std::shared_ptr<PlayStateNode> MakeSetupGame() {
    return nullptr;
}
[[gnu::weak]] bool IsPreGamePlanning(const PlayStateNode&) {
    return false;
}

} // namespace zelk

// Until the play flow's nodes are linked in, the session's set-up node is a node that does
// nothing; the real definitions replace these weak ones.
#include "play/play_nodes.h"
#include "play/play_sequencer.h"

namespace zelk {

namespace {
struct IdleNode : PlayStateNode {
    void Start() override {}
};
} // namespace

[[gnu::weak]] std::shared_ptr<PlayStateNode> MakeSetupGame() {
    return std::make_shared<IdleNode>();
}
[[gnu::weak]] bool IsPreGamePlanning(const PlayStateNode&) {
    return false;
}

} // namespace zelk

// The transports need an event loop: one application object for every test of this program.
#include "play/play_nodes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace zelk {
// The bridge brings in the session, which names the play layer's set-up node; no test here starts a
// game, so these stand in wherever the play layer does not define them.
[[gnu::weak]] std::shared_ptr<PlayStateNode> MakeSetupGame() {
    return nullptr;
}
[[gnu::weak]] bool IsPreGamePlanning(const PlayStateNode&) {
    return false;
}
} // namespace zelk

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

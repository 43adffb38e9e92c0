#include "play/play_sequencer.h"

namespace zelk {

// `Instance` is defined with the session, which owns and publishes the sequencer.

PlaySequencer::Nodes PlaySequencer::GetStagedStates() const {
    // The stack keeps the first staged at the bottom (front of the vector): that is run order.
    return Nodes(CurrentStack().begin(), CurrentStack().end());
}

PlaySequencer::Nodes PlaySequencer::GetSequenceStates() const {
    return Nodes(CurrentQueue().begin(), CurrentQueue().end());
}

void PlaySequencer::SetStagedStates(const Nodes& nodes) {
    CurrentStack().clear();
    for (const auto& node : nodes)
        StageState(node);
}

void PlaySequencer::SetSequenceStates(const Nodes& nodes) {
    CurrentQueue().clear();
    for (const auto& node : nodes)
        EnqueueState(node);
}

} // namespace zelk

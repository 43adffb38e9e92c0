/*
 * Builds talent and target-removal nodes and returns them as `PlayStateNode` pointers, so callers
 * need only the base class declared; the includes with the full classes stay here.
 */
#include "play/other_nodes.h"

#include "play/talent_nodes.h"
#include "play/target_removal_nodes.h"

namespace zelk::play {

std::shared_ptr<PlayStateNode> MakeExecuteTalent() {
    return std::make_shared<ExecuteTalent>();
}

std::shared_ptr<PlayStateNode> MakeCheckTalentCounter(ActionType actionType, std::vector<int> targets) {
    return std::make_shared<CheckTalentCounter>(actionType, std::move(targets));
}

std::shared_ptr<PlayStateNode> MakeRemoveTargetCard(int cardId) {
    return std::make_shared<PlayState::RemoveTargetCard>(cardId);
}

} // namespace zelk::play

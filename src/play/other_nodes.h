// Play nodes whose classes live with the talents and the target-removal steps, made here for the
// nodes of the turn and the card plays, so that their headers stay out of the play flow's own.
#pragma once

#include "model/enums.h"

#include <memory>
#include <vector>

namespace zelk {

class PlayStateNode;

namespace play {

// The use-talent step after a discard for fate.
std::shared_ptr<PlayStateNode> MakeExecuteTalent();
// The talent-counter check after a card play, with the card's type and the targets it acted on.
std::shared_ptr<PlayStateNode> MakeCheckTalentCounter(ActionType actionType, std::vector<int> targets);
// The removal of an overcome obstacle.
std::shared_ptr<PlayStateNode> MakeRemoveTargetCard(int cardId);

} // namespace play
} // namespace zelk

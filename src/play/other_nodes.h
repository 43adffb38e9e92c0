// Play nodes whose classes live with the talents and the target-removal steps, made here for the
// nodes of the turn and the card plays. A maker gives none while its class is not part of the build;
// the caller then skips that step.
#pragma once

#include "base/record.h"
#include "model/enums.h"
#include "play/play_sequencer.h"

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

// Uses up a ready talent (the range talent, once a card is played beyond its normal reach).
class DisarmTalent : public PlayStateNode {
public:
    DisarmTalent() = default;
    explicit DisarmTalent(CharacterId characterId) : _characterId(characterId) {}
    void Start() override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    ZELK_FIELDS(DisarmTalent, _characterId)
};

} // namespace play
} // namespace zelk

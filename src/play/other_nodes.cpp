#include "play/other_nodes.h"

#include "flow/cues.h"
#include "model/game_state.h"
#include "play/play_support.h"
#include "session/session.h"

namespace zelk::play {

std::shared_ptr<PlayStateNode> MakeExecuteTalent() {
    return nullptr;
}

std::shared_ptr<PlayStateNode> MakeCheckTalentCounter(ActionType, std::vector<int>) {
    return nullptr;
}

std::shared_ptr<PlayStateNode> MakeRemoveTargetCard(int) {
    return nullptr;
}

void DisarmTalent::Start() {
    GameState& game = Game();
    if (Character* character = game.GetCharacterForId(_characterId, true);
        character && character->TalentReady) {
        character->TalentReady = false;
        Show(cue::FlipTalentCard{.Character = character->Id, .ToReady = false});
        if (ActiveIsLocal())
            Show(cue::EnableTalentArmedIcon{.Character = character->Id, .Enable = false});
    }
    End();
}

} // namespace zelk::play

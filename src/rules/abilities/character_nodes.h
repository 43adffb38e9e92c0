// The play nodes of the play flow that action-card abilities, talents and stunts start.
//
// The discards, the after-play actions and the extra turn of action cards are play nodes of the play
// flow, which lies above the rules; the abilities name them only through this factory, which the play
// flow installs at start-up (a test or tool installs its own that records what was asked for). Draws
// and a chosen character's discard come from `EffectNodes`, which the book cards share; the talent,
// stunt and table nodes are made directly. Whether a node is staged or enqueued stays with the
// ability that asks for it.
#pragma once

#include "model/enums.h"
#include "model/records.h"

#include <memory>

namespace zelk {

class PlayStateNode;

class CharacterNodes {
public:
    using Node = std::shared_ptr<PlayStateNode>;

    virtual ~CharacterNodes() = default;

    // ---- draws ----
    virtual Node AssignDrawFromDiscard(bool canTargetSelf, int numberOfCards) = 0;

    // ---- discards ----
    virtual Node DiscardAndDrawCards(int minCards, int maxCards) = 0;
    // The active character's owner discards a card, then takes `keepCard` back from the discards.
    virtual Node DiscardToKeepCard(int minCards, int maxCards, PlayerCardId keepCard) = 0;

    // ---- after a play ----
    // `amount` plus a roll of `dice`: hits on a foe, clues on a case, draws or fate.
    virtual Node ActAfter(CharacterId characterId, SpecialAction action, CharacterId actionDeck,
                          int actionCardId, int amount, int dice) = 0;
    virtual Node TakeNextTurn(CharacterId characterId, bool prompt) = 0;

    // The factory in use; none until the play flow (or a test) installs one. Not owned.
    static CharacterNodes* Current();
    static void Install(CharacterNodes* nodes);
    // The installed factory; asking with none installed is a programming error and stops the program.
    static CharacterNodes& Get();
};

} // namespace zelk

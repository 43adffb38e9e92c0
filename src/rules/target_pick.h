// The standard target pick of an action card: the twelve slots rated, and the prompt cued with them.
//
// A card ability's `SelectTarget` hands the pick to an `ActionTargetPicker`; this one rates the
// slots for the card with `RuleCalculator` (the same rating that then checks the answering play)
// and cues `SelectActionCardTarget` with the ratings on the session's outlet.
#pragma once

#include "model/abilities.h"

namespace zelk {

class StandardTargetPick : public ActionTargetPicker {
public:
    void PickActionCardTarget(int playerIdx, CharacterId deckId, int cardId, bool ignoreFateCost) override;
};

} // namespace zelk

/*
 * Rates the table for a card and enqueues a cue that asks the player to pick a target, with the
 * ratings included. A session must already exist, since its instance is dereferenced unchecked.
 */
#include "rules/target_pick.h"

#include "flow/cues.h"
#include "rules/rule_calculator.h"
#include "session/session.h"

namespace zelk {

void StandardTargetPick::PickActionCardTarget(int playerIdx, CharacterId deckId, int cardId,
                                              bool ignoreFateCost) {
    Session& session = *Session::Instance();
    // Leaves the calculator's kept arrays untouched, so prompting does not disturb their readers.
    TargetRatings ratings = RuleCalculator::RateTable(session.GameState(), deckId, cardId);
    session.Cues().Enqueue(cue::SelectActionCardTarget{.PlayerIdx = playerIdx,
                                                       .DeckId = deckId,
                                                       .CardId = cardId,
                                                       .IgnoreFate = ignoreFateCost,
                                                       .Slots = ratings.Slots});
}

} // namespace zelk

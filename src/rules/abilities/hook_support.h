// What the book-card hooks share: the running game, its sequencers and the factories of the play
// nodes they stage. Internal to the abilities' sources.
//
// The hooks run inside a rule step of the running session; they reach it here and nowhere else.
// Play nodes are only named (`shared_ptr` of a declared class), so this header stays free of the
// play flow's headers.
#pragma once

#include "flow/cues.h"
#include "model/enums.h"
#include "model/records.h"

#include <memory>
#include <string>
#include <vector>

namespace zelk {

class EffectNodes;
class GameState;
class PlayStateNode;
class RemovalStamp;
class RuleNodes;
class Session;
class TargetCard;
class TargetSpecial;

namespace hooks {

Session& TheSession();
GameState& Game();
CharacterId Actor();
bool InShowdown();

void Stage(std::shared_ptr<PlayStateNode> node);
void Enqueue(std::shared_ptr<PlayStateNode> node);
void ShowView(Cue cue);
EffectNodes& Effects();
RuleNodes& Rules();

// ---- common effects ----
void DrawActive(int count);
void DrawFor(CharacterId characterId, int count);
void EffectDamage(int targetId, int amount);
void GainFate(int amount);
// Without a play node: available fate + `amount`, kept within 0..13, and shown.
void SetFateDirectly(int amount);
// The hand that `characterId` plays from (shared in two-player seats); empty when none.
std::vector<PlayerCardId> HandOf(CharacterId characterId);

// The book card on the table with its entry; false when it is not there.
bool OnTable(int cardId, const TargetCard*& card, TargetState*& state);

// The card that carries `special` in the book being played; -1 when none does. The fallback of a
// hook whose `BeforeRemove` did not run for this removal.
int CardCarrying(const TargetSpecial& special);
// Takes the card id that `BeforeRemove` noted for this removal and clears it, so that it cannot
// reach a later removal; with a stale note or none, the card is found by its ability.
int TakeNotedCardId(int& noted, RemovalStamp& stamp, const TargetSpecial& special);

} // namespace hooks
} // namespace zelk

// The play nodes of the draw, discard, damage and end-of-game effects that book-card abilities stage.
//
// Those nodes belong to the play flow, which lies above the rules; the abilities name them only
// through this interface, which the play flow installs at start-up (a test or tool may install its
// own that records what was asked for). The nodes that remove, move or re-damage table cards are
// made by the abilities directly. Whether a node is staged or enqueued stays with the ability.
#pragma once

#include "model/enums.h"
#include "model/records.h"

#include <memory>
#include <vector>

namespace zelk {

class PlayStateNode;

class EffectNodes {
public:
    using Node = std::shared_ptr<PlayStateNode>;

    virtual ~EffectNodes() = default;

    // ---- draws (all of them draw nothing during the showdown) ----
    virtual Node DrawCards(int playerIdx, int characterIdx, int count) = 0;
    // For the seat that plays the deck or a form of it.
    virtual Node DrawCards(CharacterId characterId, int count) = 0;
    virtual Node AssignCardDraw(int targetCardId, int numberOfCards, bool includeSelf) = 0;
    // Rolls `dice` dice of its own first and adds their total.
    virtual Node AssignCardDraw(int targetCardId, int numberOfCards, int dice, bool includeSelf) = 0;
    virtual Node DrawFromDiscardToHand(CharacterId characterId) = 0;
    virtual Node ChooseDrawFromDeckOrDiscard(CharacterId drawCharacterId, int numberOfDraws) = 0;
    virtual Node ChooseDrawOrGainFate(CharacterId drawCharacterId, int cardDraws, int fate) = 0;
    virtual Node BeerAtBrewies() = 0;

    // ---- discards ----
    // The active character's owner discards one card matching `actionType`.
    virtual Node DiscardTypeCard(ActionType actionType) = 0;
    virtual Node DiscardCardFromList(CharacterId deckId, std::vector<PlayerCardId> options) = 0;
    // The owner of `characterId` discards one card of exactly `actionType` (all with `Any`).
    virtual Node PlayerDiscardTypeCard(ActionType actionType, CharacterId characterId) = 0;
    virtual Node AssignDiscardEntireHand() = 0;

    // ---- damage ----
    virtual Node ApplyEffectDamage(int targetId, int amount) = 0;
    // Rolls `dice` dice as a roll of `rollType` and adds their total to the damage.
    virtual Node ApplyEffectDamage(int targetId, int amount, int dice, DiceRollType rollType) = 0;
    virtual Node DistributeHits(TargetType targetType, int numHits) = 0;
    virtual Node UseOneDamageTalent(CharacterId characterId, bool forward, TargetType type, int damage) = 0;

    // ---- the end ----
    virtual Node EndGameDefeat() = 0;

    // The factory in use; none until the play flow (or a test) installs one. Not owned.
    static EffectNodes* Current();
    static void Install(EffectNodes* nodes);
    // The installed factory; an effect staged with none installed is a programming error and stops
    // the program.
    static EffectNodes& Get();
};

} // namespace zelk

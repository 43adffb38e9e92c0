// The rule steps that play nodes, card abilities, talents and stunts share.
//
// Each step changes the game record of the running session, writes the game log, sends the cues
// that replay the change on the table and stages or enqueues the play nodes that carry the rules on,
// always in the order of the rule; every peer runs the same steps in the same order. The only draws
// from the shared random stream are the dice of a lock and the card of a draw, so every peer's
// stream advances alike.
//
// Moves come from peers: a step that is handed a card, a slot or a target that the game does not
// hold refuses it (logged, nothing changed) instead of corrupting the record. The checks that a
// prompt, a play node and the playout tool need to agree on what is legal are the queries below
// (they take the record, as the model's queries do) and those of `RuleCalculator`.
#pragma once

#include "model/enums.h"
#include "model/records.h"

#include <string>
#include <vector>

namespace zelk {

class GameState;
class LockHandCard;
class LunessaTalentFired;
class Passed;
class PlayHandCard;
class PlayHandCardOnTargetAndAdjacent;
class PlayHandCardOnTargetsWithDamage;
class TargetCard;
class UseStunt;

class PlayerActionHelper {
public:
    // ---- locking and rolling the card to play ----
    static CardRollOutcome LockActionCard(const LockHandCard& message);
    // Locks the card, rolls its dice, works out its cost (none with `ignoreFate`) and rates targets.
    static CardRollOutcome LockActionCard(CharacterId deckId, int cardId, bool ignoreFate);
    // A card discarded for fate: locked and its fate dice rolled; no cost, no targets.
    static void LockDiscardCard(CharacterId deckId, int cardId);
    // A talent's re-roll replaces one roll of the locked card; cost and targets are worked out again.
    static CardRollOutcome ModifyActionRoll(DiceRollType rollType, const std::vector<int>& newRoll);
    // The text shown when the active character's lock ends the game in an accidental showdown.
    static std::string GetAccidentalShowdownMessage();

    // ---- plays: each enqueues the card-play node; false (and nothing enqueued) for a bad move ----
    static bool PlayCard(const PlayHandCard& message, bool ignoreCost);
    static bool PlayCard(const PlayHandCardOnTargetAndAdjacent& message, bool ignoreCost);
    static bool PlayCard(const PlayHandCardOnTargetsWithDamage& message, bool ignoreCost);

    // ---- turn actions ----
    // True when the stunt's node was staged; false when it cannot be used now (and the reason shown).
    static bool UseStunt(const zelk::UseStunt& message);
    // A stunt prompt was declined: a borrowed stunt is given back and the same turn starts over.
    static void CancelStuntUse();
    static void Passed(const zelk::Passed& message);

    // ---- target cards (the book's card and its entry on the table) ----
    static void HealTarget(const TargetCard& card, TargetState& state, int points);
    // Caps by a hit limit before the showdown, applies, shows, runs `OnDamaged`, removes a defeated
    // card. The damage hook runs here, once per damaged card: callers do not run it again.
    static void DamageTarget(const TargetCard& card, TargetState& state, int damage);
    // The same damage to each listed target (found again on the table by card id; gone ones are
    // skipped); the defeated ones are removed only after every target was damaged.
    static void DamageTargetList(const std::vector<TargetState>& targets, int damage);
    // False (nothing shown, no hook) when the card is not on the table.
    static bool RemoveTarget(const TargetCard& card);

    // ---- hands, discards and draws ----
    // From the hand of the actor's seat; refused when that hand does not hold the card.
    static bool DiscardCard(CharacterId deckId, int cardId);
    // From the hand of the seat of `discardCharacterId`.
    static bool DiscardPlayerCard(CharacterId discardCharacterId, CharacterId deckId, int cardId);
    // Cards taken back from a discard pile into a hand; a card that pile does not hold is skipped.
    static void DrawFromDiscardsToHand(CharacterId toCharacter, const std::vector<PlayerCardId>& cards);
    static void DrawFromDiscardsToHand(Turn toPlayer, const std::vector<PlayerCardId>& cards);
    // From the discards of `discardOwnerId` into the hand of `toCharacterId`'s seat.
    static void DrawFromDiscardsToHand(CharacterId discardOwnerId, CharacterId toCharacterId,
                                       const std::vector<PlayerCardId>& cards);
    // One random card of the seat's draw pile into its hand (an empty pile is first refilled from
    // the discards, the locked card excepted); false with (-1, -1) when nothing is left.
    static bool EnsureDrawPileAndDrawCard(int playerIdx, int characterIdx, PlayerCardId& draw);
    // The locked card has no target left after its roll: discard it, refund, advance the turn.
    static void TargetsNoLongerReachable(CharacterId deckId, int cardId, bool ignoreCost);

    // ---- table moves; false (nothing changed or shown) when the place to move from is empty ----
    static bool MoveCard(TargetRow fromRow, int fromSlot, TargetRow toRow, int toSlot);
    static bool SwapCards(TargetRow row0, int slot0, TargetRow row1, int slot1);
    static bool PushCardToEndOfRow(TargetRow row, int slot);
    // The same for a card named by id, found where it lies now: false when it has left the table
    // (a node that chose the card earlier moves nothing then, rather than whatever took its place).
    static bool MoveTargetCard(int cardId, TargetRow toRow, int toSlot);
    static bool SwapTargetCards(int firstCardId, int secondCardId);

    // ---- talents that fire during a card play ----
    static void CaedmarTalentFired();
    static void LunessaTalentFired(const zelk::LunessaTalentFired& message);

    // ---- queries (the record is handed in; nothing is changed) ----
    // The target lies beyond what the card reaches without the range talent's bonus: the talent
    // fires when the card is played on it. Never for a card without a reach limit, nor for a card
    // that is not on the table.
    static bool IsTargetOutsideNormalActionRange(const GameState& game, int targetCardId, CharacterId deckId,
                                                 int actionId);
    // The cards of a discard pile other than the locked action card (the one being played), in pile
    // order: what a draw from the discards may take.
    static std::vector<PlayerCardId> DiscardsBesidesLocked(const GameState& game,
                                                           const std::vector<PlayerCardId>& discards);
    static bool HoldsDiscardBesidesLocked(const GameState& game, const std::vector<PlayerCardId>& discards);
    // The seat of the character can still draw: a draw pile, or a discard other than the locked card.
    static bool CanDrawCards(const GameState& game, CharacterId characterId);
    // The card is one of the deck's and lies in the hand that the active character plays from.
    static bool CanLockActionCard(const GameState& game, CharacterId deckId, int cardId);
    // The lowest cost the card can come to (its fate dice all -1, the table's cost markers applied)
    // is within the available fate; always with `ignoreFate`.
    static bool CanPayLowestCost(const GameState& game, CharacterId deckId, int cardId, bool ignoreFate);
    // The discard pile of `discardOwnerId` (shared in two-player seats) holds the card.
    static bool DiscardsHold(const GameState& game, CharacterId discardOwnerId, PlayerCardId card);
    // What a damage step puts on the card: lowered to the hit limit before the showdown.
    static int CapDamage(const GameState& game, const TargetCard& card, const TargetState& state, int damage);
};

} // namespace zelk

/*
 * Supplies the behaviour of card abilities at three points of a play: picking targets, working out
 * damage, and following up once the card has been played. A target pick shows the player a cue
 * carrying the ability's settings and freshly rated slots. Damage hooks return a number, or may
 * cancel the damage after a die roll. Follow-ups mostly hand nodes to the play sequence, though
 * neighbour damage is applied on the spot. The objects themselves never change, so the rolls,
 * hands and table positions used here come from the running game and must already be settled when
 * a hook runs.
 */
#include "rules/abilities/action_abilities.h"

#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play/play_sequencer.h"
#include "play/table_effect_nodes.h"
#include "play/talent_nodes.h"
#include "rules/abilities/ability_support.h"
#include "rules/abilities/character_nodes.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/player_action_helper.h"
#include "rules/rule_calculator.h"
#include "rules/rule_content.h"
#include "rules/rule_nodes.h"
#include "rules/util.h"
#include "session/session.h"
#include "text/game_log.h"
#include <array>
#include <numeric>

// Cues are built with designated initializers; the members left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace zelk {

// The amount given at construction replaces the card's own damage, so both the game and the passed
// card damage are ignored. SelectTarget puts the same amount in its cue, which keeps prompt and
// result in step.
int DamageEachRow::BaseDamage(const GameState&, int) const {
    return _damageAmount;
}

// A fixed amount that takes the place of the card's damage. The cue shown by SelectTarget leaves
// its damage member at the default, so the amount is given here.
int DamageExtremeRange::BaseDamage(const GameState&, int) const {
    return Damage;
}

// Damage per target is fixed; the target roll changes how many targets are hit, not how hard.
int DamageMultipleTargets::BaseDamage(const GameState&, int) const {
    return _damageAmount;
}

// Starts from the card's own damage and adds a bonus for each removal counted so far in this game.
// With 2 card damage, 1 per target and 3 defeated foes the result is 2 + 1 * 3 = 5.
int IncreaseDamageForEachDefeatedTarget::BaseDamage(const GameState& game, int actionCardDamage) const {
    int removed = 0;
    switch (_targetType) {
    case TargetType::Advantage: removed = game.AdvantagesTaken; break;
    case TargetType::Case: removed = static_cast<int>(game.CasesSolved.size()); break;
    case TargetType::Foe: removed = static_cast<int>(game.FoesDefeated.size()); break;
    case TargetType::Obstacle: removed = game.ObstaclesRemoved; break;
    default: return actionCardDamage; // a group counts nothing
    }
    return actionCardDamage + _perTargetDamage * removed;
}

// Both bounds are inclusive. With a surcharge of 1 for rolls 5 to 6 and an initial cost of 2, a
// total of 5 gives 3, while a total of 4 leaves the cost at 2.
int ModifyCostOnRoll::AdjustCostBasedOnRoll(int totalActionRoll, int initialCost) const {
    if (totalActionRoll >= _minRoll && totalActionRoll <= _maxRoll)
        return initialCost + _fateAmount;
    return initialCost;
}

using namespace ability;

namespace {

// Rates the table's 12 slots for this card at the moment of the call. Each SelectTarget calls it
// while building its cue, so the prompt reflects the table as it stands then.
std::array<TargetValidity, 12> Rate(CharacterId deckId, int cardId) {
    return RuleCalculator::RateTable(Game(), deckId, cardId).Slots;
}

// The entry at (row, slot) still holds the played card's target, face up.
bool TargetStillPresent(const TargetCard& targetCard, TargetRow row, int slot) {
    // A negative slot means the target has left the table, so the row is not looked up. The id
    // must be compared as well, because another card may have moved into the slot when the row
    // closed up.
    const TargetState* state = slot >= 0 ? Game().GetTargetState(row, slot) : nullptr;
    return state && !state->Inactive && state->CardId == targetCard.Id;
}

// Shared last step of the three ActAfter abilities. It checks nothing itself: whether the target
// had to survive or be gone is decided by the caller beforehand.
void StageActAfter(CharacterId characterId, SpecialAction action, PlayerCardId card, int amount, int dice) {
    StagePlay(CharacterNodes::Get().ActAfter(characterId, action, card.DeckId, card.CardId, amount, dice));
}

// A character without a hand counts as holding 0 cards, so callers can compare sizes without a
// null check.
int HandSizeOfActive() {
    const std::vector<PlayerCardId>* hand = Game().GetHandForCharacterId(Game().ActiveCharacterId());
    return hand ? static_cast<int>(hand->size()) : 0;
}

// Both ends of the range count: with bounds 3 to 4, values 3 and 4 stage the gain and 5 stages
// nothing.
void StageFateIfWithin(int value, int minRoll, int maxRoll, int fateAmount) {
    if (value >= minRoll && value <= maxRoll)
        StagePlay(RuleNodes::Current()->AdjustAvailableFate(fateAmount, false));
}

} // namespace

// ---- target selection ----

void ActOnRow::SelectTarget(ActionTargetPicker&, int playerIdx, CharacterId deckId, int cardId,
                            bool ignoreFateCost) const {
    Show(cue::SelectActionTargetRow{.PlayerIdx = playerIdx,
                                    .DeckId = deckId,
                                    .CardId = cardId,
                                    .IgnoreFate = ignoreFateCost,
                                    .Slots = Rate(deckId, cardId)});
}

void DamageEachRow::SelectTarget(ActionTargetPicker&, int playerIdx, CharacterId deckId, int cardId,
                                 bool ignoreFateCost) const {
    Show(cue::SelectActionCardTargetInEachRow{.PlayerIdx = playerIdx,
                                              .DeckId = deckId,
                                              .CardId = cardId,
                                              .Damage = _damageAmount,
                                              .IgnoreFate = ignoreFateCost,
                                              .Slots = Rate(deckId, cardId)});
}

// The cue takes the choice between nearest and farthest, and between one row and both, from the
// constructor values; the slot ratings are passed along unfiltered.
void DamageExtremeRange::SelectTarget(ActionTargetPicker&, int playerIdx, CharacterId deckId, int cardId,
                                      bool ignoreFateCost) const {
    Show(cue::SelectActionCardTargetShortestOrLongestRange{.PlayerIdx = playerIdx,
                                                           .DeckId = deckId,
                                                           .CardId = cardId,
                                                           .Type = _targetType,
                                                           .Shortest = _shortest,
                                                           .BothRows = _bothRows,
                                                           .IgnoreFate = ignoreFateCost,
                                                           .Slots = Rate(deckId, cardId)});
}

void OvercomeExtremeRange::SelectTarget(ActionTargetPicker&, int playerIdx, CharacterId deckId, int cardId,
                                        bool ignoreFateCost) const {
    // The form without a target type: the card's own type decides.
    Show(cue::SelectActionCardTargetShortestOrLongestRange{.PlayerIdx = playerIdx,
                                                           .DeckId = deckId,
                                                           .CardId = cardId,
                                                           .Type = TargetType::Any,
                                                           .Shortest = _shortest,
                                                           .BothRows = false,
                                                           .IgnoreFate = ignoreFateCost,
                                                           .Slots = Rate(deckId, cardId)});
}

void DamageMultipleTargets::SelectTarget(ActionTargetPicker&, int playerIdx, CharacterId deckId, int cardId,
                                         bool ignoreFateCost) const {
    // The target roll must be locked before this runs, as its sum is read here. A base of 1 and a
    // roll sum of 2 give 3.
    int targets = _baseTargets + Game().LockedActionCardTargetRollSum;
    // Minimum and maximum are the same number, so the prompt asks for exactly that many targets
    // rather than up to that many.
    Show(cue::SelectActionCardTargets{.PlayerIdx = playerIdx,
                                      .DeckId = deckId,
                                      .CardId = cardId,
                                      .Type = _targetType,
                                      .Damage = _damageAmount,
                                      .MinTargets = targets,
                                      .MaxTargets = targets,
                                      .IgnoreFate = ignoreFateCost,
                                      .Slots = Rate(deckId, cardId)});
}

// The damage in this cue is the neighbour's share. The class does not override BaseDamage, so the
// main target's damage is not set here.
void DamageOneAdjacent::SelectTarget(ActionTargetPicker&, int playerIdx, CharacterId deckId, int cardId,
                                     bool ignoreFateCost) const {
    Show(cue::SelectActionTargetAndAdjacent{.PlayerIdx = playerIdx,
                                            .DeckId = deckId,
                                            .CardId = cardId,
                                            .Type = _adjacentTargetType,
                                            .Damage = _damage,
                                            .IgnoreFateCost = ignoreFateCost,
                                            .AllowSkip = _optional,
                                            .Slots = Rate(deckId, cardId)});
}

// Uses the same cue as DamageOneAdjacent, with damage 0 because the neighbour is taken or overcome
// instead of hit.
void TakeAdjacentObstacleOrAdvantage::SelectTarget(ActionTargetPicker&, int playerIdx, CharacterId deckId,
                                                   int cardId, bool ignoreFateCost) const {
    Show(cue::SelectActionTargetAndAdjacent{.PlayerIdx = playerIdx,
                                            .DeckId = deckId,
                                            .CardId = cardId,
                                            .Type = _adjacentTargetType,
                                            .Damage = 0,
                                            .IgnoreFateCost = ignoreFateCost,
                                            .AllowSkip = _optional,
                                            .Slots = Rate(deckId, cardId)});
}

void DivideHitsAmongTargets::SelectTarget(ActionTargetPicker&, int playerIdx, CharacterId deckId, int cardId,
                                          bool ignoreFateCost) const {
    ActionType actionType = Util::GetActionTypeForTarget(_targetType);
    const TargetState* modifier = nullptr;
    // The table's modifiers are applied to the whole pool before it is divided, so a bonus counts
    // once and not once per target. The cue must carry this modified number, not the
    // constructor's.
    int hits = Game().ModifyAnyDamage(actionType, _damageAmount, modifier);
    // The modifying card is shown before the prompt, so the player sees why the number of hits
    // differs from the card's.
    if (modifier)
        Show(cue::ShowDetailCard{.Card = *modifier, .Front = true});
    Show(cue::DistributeHitsToActionCardTargets{.PlayerIdx = playerIdx,
                                                .DeckId = deckId,
                                                .CardId = cardId,
                                                .Type = _targetType,
                                                .Damage = hits,
                                                .MinDamagePerTarget = 1,
                                                .IgnoreFate = ignoreFateCost,
                                                .Slots = Rate(deckId, cardId)});
}

// ---- the late die ----

bool InfectedVariant::LateModifyDamage(CharacterId, int, int, int& damage) const {
    // Rolls one die and shows it. Returns true only when the die fails, in which case damage
    // becomes 0; otherwise damage is left untouched and the result is false.
    std::vector<int> roll = TheSession().GetDiceRoll(1); // a copy: the session reuses its list
    std::vector<int> result(1, 0);
    const TargetState* modifier = nullptr;
    bool modified = Game().ModifyDiceRoll(DiceRollType::Hits, roll, result, modifier);
    // Without a modification the final result is the raw roll. From here on result holds the value
    // that counts, both for the log and for the failure test.
    if (!modified)
        result = roll;
    CharacterId actor = Game().ActiveCharacterId();
    // The raw die is shown first, even when it is about to be changed; the modifying card and the
    // changed die follow, so the player can trace the change.
    Show(
        cue::ShowDiceRoll{.Character = actor, .BaseValue = 0, .Dice = 1, .Roll = roll, .RollTotal = roll[0]});
    Journal().LogDiceRoll(actor, result);
    if (modified) {
        if (modifier)
            Show(cue::ShowDetailCard{.Card = *modifier, .Front = true});
        Show(cue::ShowDiceRoll{
            .Character = actor, .BaseValue = 0, .Dice = 1, .Roll = result, .RollTotal = result[0]});
    }
    // The test uses the modified die, so a table effect can turn a failure into a success or the
    // reverse. Only -1 fails.
    if (result[0] == -1) {
        damage = 0;
        return true;
    }
    return false;
}

// Makes the chosen character pay for a failed die. Nothing happens when no character is set, when
// that character has no hand, or when the played card is the only one held.
void InfectedVariant::FailedRoll(CharacterId playedDeckId, int playedCardId) const {
    if (DiscardCharacterId == CharacterId::Undefined)
        return;
    const std::vector<PlayerCardId>* hand = Game().GetHandForCharacterId(DiscardCharacterId);
    if (!hand)
        return;
    std::vector<PlayerCardId> candidates;
    // The played card is recognised by deck and card id together; a card that matches in only one
    // of them remains a candidate.
    for (const PlayerCardId& card : *hand)
        if (!(card.DeckId == playedDeckId && card.CardId == playedCardId))
            candidates.push_back(card);
    // With a single candidate there is nothing to choose, so it is discarded at once. With two or
    // more, a discard node is staged for the choice.
    if (candidates.size() == 1)
        PlayerActionHelper::DiscardPlayerCard(DiscardCharacterId, candidates[0].DeckId, candidates[0].CardId);
    else if (candidates.size() > 1)
        StagePlay(EffectNodes::Get().PlayerDiscardTypeCard(ActionType::Any, DiscardCharacterId));
}

// ---- after the play ----

void ActAfterAlways::AfterUse(PlayerCardId actionCard, const TargetCard&, TargetRow, int) const {
    StageActAfter(_characterId, _action, actionCard, _amount, _dice);
}

void ActAfterNonVictory::AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                                  int slot) const {
    // Stages the effect only when the same card is still face up in its slot. A target that left
    // the table has a negative slot and therefore stages nothing.
    if (TargetStillPresent(targetCard, row, slot))
        StageActAfter(_characterId, _action, actionCard, _amount, _dice);
}

void ActAfterVictory::AfterUse(PlayerCardId actionCard, const TargetCard& targetCard, TargetRow row,
                               int slot) const {
    // The exact opposite of ActAfterNonVictory: a negative slot, an inactive entry or a different
    // card in the slot all count as the target being gone.
    if (!TargetStillPresent(targetCard, row, slot))
        StageActAfter(_characterId, _action, actionCard, _amount, _dice);
}

void AddTokenToTalent::AfterUse(PlayerCardId, const TargetCard&, TargetRow, int) const {
    StagePlay(std::make_shared<IncrementTalentCounter>(_characterId));
}

void DiscardAndDraw::AfterUse(PlayerCardId, const TargetCard&, TargetRow, int) const {
    // A hand smaller than the minimum could not meet the discard, so the whole effect is skipped.
    // With a minimum of 2, a hand of 1 stages nothing; with a minimum of 0, even an empty hand
    // passes.
    if (HandSizeOfActive() >= _minCards)
        StagePlay(CharacterNodes::Get().DiscardAndDrawCards(_minCards, _maxCards));
}

void Card::DiscardToKeepCard::AfterUse(PlayerCardId actionCard, const TargetCard&, TargetRow, int) const {
    // Keeping the card is paid for with a discard, so an empty hand is offered nothing. The limits
    // 0 and 1 let the player decline.
    if (HandSizeOfActive() >= 1)
        StagePlay(CharacterNodes::Get().DiscardToKeepCard(0, 1, actionCard));
}

void DrawCard::AfterUse(PlayerCardId, const TargetCard&, TargetRow, int) const {
    EnqueuePlay(EffectNodes::Get().DrawCards(_characterId, _numberOfCards));
}

void GiveDiscardDraw::AfterUse(PlayerCardId, const TargetCard&, TargetRow, int) const {
    EnqueuePlay(CharacterNodes::Get().AssignDrawFromDiscard(_canTargetSelf, _numberOfCards));
}

// Only forwards to AdjustFateBasedOnRoll, which needs nothing but the card and so can also be
// called without a target.
void GainFateOnDiceRoll::AfterUse(PlayerCardId actionCard, const TargetCard&, TargetRow, int) const {
    AdjustFateBasedOnRoll(actionCard);
}

// Rebuilds the card's final value from its base plus the locked roll sum of the matching kind,
// then tests it against the bounds. An unknown card gains nothing.
void GainFateOnDiceRoll::AdjustFateBasedOnRoll(PlayerCardId card) const {
    const ActionCard* c = FindActionCard(card.DeckId, card.CardId);
    if (!c)
        return;
    const GameState& game = Game();
    int value = 0;
    switch (_rollType) {
    case DiceRollType::Fate: value = c->FPs + game.LockedActionCardFateRollSum; break;
    case DiceRollType::Hits:
    // CurrentDamage is used so that damage which depends on the state of the game is included
    // before the roll is added.
    case DiceRollType::Clues: value = c->CurrentDamage(game) + game.LockedActionCardDamageRollSum; break;
    case DiceRollType::Range: value = c->Range + game.LockedActionCardRangeRollSum; break;
    // The number of targets has no base value here: the roll sum alone is tested.
    case DiceRollType::Targets: value = game.LockedActionCardTargetRollSum; break;
    default: value = 0; break;
    }
    StageFateIfWithin(value, _minRoll, _maxRoll, _fateAmount);
}

void GainFateOnRangeRoll::AfterUse(PlayerCardId actionCard, const TargetCard&, TargetRow, int) const {
    AdjustFateBasedOnRoll(actionCard);
}

// A range of 2 and a locked range roll of 1 are tested as 3. The target plays no part, so the gain
// does not depend on one being present.
void GainFateOnRangeRoll::AdjustFateBasedOnRoll(PlayerCardId card) const {
    const ActionCard* c = FindActionCard(card.DeckId, card.CardId);
    if (c)
        StageFateIfWithin(c->Range + Game().LockedActionCardRangeRollSum, _minRoll, _maxRoll, _fateAmount);
}

// Finds the cards on either side of the target's former place, then damages those that match the
// type and can be hurt. The damage is applied directly here, not staged as a node.
void Pbaoe::AfterUse(PlayerCardId, const TargetCard& targetCard, TargetRow row, int slot) const {
    if (slot < 0)
        return; // the target has left the table: it has no neighbours
    GameState& game = Game();
    // For an obstacle this first value stands, whatever is now in the slot.
    int right = slot + 1;
    if (targetCard.Type == TargetType::Advantage) {
        right = slot; // the taken advantage left the row and the cards behind it closed up
    } else if (targetCard.Type != TargetType::Obstacle) {
        // Other targets may have survived or not, so the slot is checked. For slot 3, a surviving
        // target has neighbours at 2 and 4; if it has gone and the row closed up, they are at 2
        // and 3.
        const TargetState* there = game.GetTargetState(row, slot);
        right = there && there->CardId == targetCard.Id ? slot + 1 : slot;
    }
    CharacterId actor = game.ActiveCharacterId();
    // Both neighbours are judged before either is damaged; they are kept by id, since damage may
    // remove a card and close its row up.
    std::vector<int> hit;
    // A target in slot 0 has no left neighbour: -1 is skipped before any lookup. An empty place on
    // the right gives no state and is skipped too.
    for (int neighbour : {slot - 1, right}) {
        const TargetState* state = neighbour >= 0 ? game.GetTargetState(row, neighbour) : nullptr;
        const TargetCard* card = state ? BookCard(state->CardId) : nullptr;
        if (card && card->MatchesTargetType(_targetType) &&
            game.CanTargetBeDamagedByEffect(*state, actor, state->Damage, _amount))
            hit.push_back(state->CardId);
    }
    for (int cardId : hit) {
        // Looked up afresh by id, because damaging the first neighbour may have moved or removed
        // entries; a slot or pointer kept from the first loop could be stale. A card no longer on
        // the table is passed over.
        TargetState* state = game.FindTargetState(cardId);
        const TargetCard* card = BookCard(cardId);
        if (!state || !card)
            continue;
        // Logged before the damage is dealt, so this entry comes ahead of whatever the damage
        // itself sets off.
        Journal().LogDamageTarget(actor, cardId, _amount);
        PlayerActionHelper::DamageTarget(*card, *state, _amount);
    }
}

// The node receives no target, row or slot, so the swap is not tied to the place where the card
// was played.
void SwapCardRows::AfterUse(PlayerCardId, const TargetCard&, TargetRow, int) const {
    StagePlay(std::make_shared<PlaySwapCardsInColumn>());
}

void TakeImmediateNextTurn::AfterUse(PlayerCardId, const TargetCard&, TargetRow, int) const {
    StagePlay(CharacterNodes::Get().TakeNextTurn(Game().ActiveCharacterId(), true));
}

} // namespace zelk

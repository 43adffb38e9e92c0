/*
 * Applies the generic book-card effects when a hook fires on removal, damage, a play or a turn
 * start. Each hook reads the table or a hand, then acts at once through `PlayerActionHelper` where
 * nothing is left to choose, or stages a node that carries the effect out. The ability objects
 * keep no state between calls: what they hold is fixed at construction, and everything else is
 * read afresh from the current game. Several of the discard and draw effects do nothing during the
 * showdown.
 */
#include "rules/abilities/target_effects.h"

#include "base/log.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play/table_effect_nodes.h"
#include "play/target_removal_nodes.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/abilities/hook_support.h"
#include "rules/player_action_helper.h"
#include "rules/rule_content.h"

namespace zelk {

using namespace hooks;

// The sign picks the effect: 2 damages the related card by 2, while -2 heals it by 2, negated
// because the helper is given a positive amount. An adjustment of 0 takes the healing path. A
// related card that has left the table or is inactive is left alone.
void ChangeTargetDamageAfterVictory::OnRemove() const {
    const TargetCard* card = nullptr;
    TargetState* entry = nullptr;
    if (!OnTable(_targetId, card, entry) || entry->Inactive)
        return;
    GameState& game = Game();
    if (_adjustment >= 1) {
        if (game.CanTargetBeDamagedByEffect(*entry, Actor(), entry->Damage, _adjustment)) {
            PlayerActionHelper::DamageTarget(*card, *entry, _adjustment);
            // Returning on success leaves the code at the end to the refused cases alone.
            return;
        }
    } else if (game.CanTargetBeHealedByEffect(*entry, entry->Damage)) {
        PlayerActionHelper::HealTarget(*card, *entry, -_adjustment);
        return;
    }
    // Refused: show what protects the card.
    if (!card->ProtectedBy.empty()) {
        std::vector<const TargetState*> protectors = game.GetProtectorStates(card->ProtectedBy);
        if (!protectors.empty())
            ShowView(cue::ShowDetailCard{.Card = *protectors.front(), .Front = true});
    }
}

namespace {

// Shared by both hooks of `ChangeTargetDamageWhenActedUpon`. It splits on the sign as
// `ChangeTargetDamageAfterVictory` does, but a refusal is only logged and no protecting card is
// shown.
void ChangeRelatedDamage(int targetId, int adjustment) {
    const TargetCard* card = nullptr;
    TargetState* entry = nullptr;
    if (!OnTable(targetId, card, entry) || entry->Inactive) {
        Log::Info("No target for ChangeTargetDamageWhenActedUpon");
        return;
    }
    GameState& game = Game();
    if (adjustment <= 0) {
        if (game.CanTargetBeHealedByEffect(*entry, entry->Damage)) {
            Log::Info("Target {0} being healed by {1}", targetId, -adjustment);
            PlayerActionHelper::HealTarget(*card, *entry, -adjustment);
        } else {
            Log::Info("Target {0} cannot be healed by effects.", targetId);
        }
    } else if (game.CanTargetBeDamagedByEffect(*entry, Actor(), entry->Damage, adjustment)) {
        Log::Info("Target {0} being damaged by {1}", targetId, adjustment);
        PlayerActionHelper::DamageTarget(*card, *entry, adjustment);
    } else {
        Log::Info("Target {0} cannot be damaged by effects.", targetId);
    }
}

} // namespace

void ChangeTargetDamageWhenActedUpon::OnAttack(ActionType actionCardType, int) const {
    // Exactly the type: a group never fires from an attack or investigation.
    if (actionCardType == _actionType)
        ChangeRelatedDamage(_targetId, _adjustment);
}

// Matches through `MatchesActionType` rather than by equality, so an ability built with a group
// type can fire here although `OnAttack` passes it over.
void ChangeTargetDamageWhenActedUpon::ActedUponBy(const ActionCard& actionCard) const {
    if (actionCard.MatchesActionType(_actionType))
        ChangeRelatedDamage(_targetId, _adjustment);
    else
        Log::Info("Action card of type {0} does not match type {1}", EnumName(actionCard.Type),
                  EnumName(_actionType));
}

void Card::ChangeTypeDamageAfterVictory::OnRemove() const {
    // The `PlayState::` prefix is needed: inside this method the bare name means the ability class
    // itself, not the node.
    Stage(std::make_shared<PlayState::ChangeTypeDamageAfterVictory>(_targetType, _adjustment, _all));
}

void DiscardHighestCostAfterVictory::OnRemove() const {
    if (InShowdown())
        return;
    CharacterId actor = Actor();
    // Starting at 0 lets cards without a cost join through the equal branch. Costs 2, 5, 5 first
    // give the 2, then the first 5 alone, then both 5s, which leads to a choice. A hand of two
    // free cards also ends in a choice.
    int highest = 0;
    std::vector<PlayerCardId> candidates;
    for (const PlayerCardId& held : HandOf(actor)) {
        const ActionCard* card = FindActionCard(held.DeckId, held.CardId);
        // A card whose data is not found has no cost to compare, so it is skipped even when any
        // type is allowed.
        if (!card || (_cardType != ActionType::Any && card->Type != _cardType))
            continue;
        if (card->FPs > highest) {
            highest = card->FPs;
            candidates = {held};
        } else if (card->FPs == highest) {
            candidates.push_back(held);
        }
    }
    if (candidates.size() == 1)
        PlayerActionHelper::DiscardPlayerCard(actor, candidates.front().DeckId, candidates.front().CardId);
    else if (candidates.size() > 1)
        Stage(Effects().DiscardCardFromList(actor, candidates));
}

void DiscardOnTurnStart::OnTurnStart(CharacterId characterId) const {
    GameState& game = Game();
    if (!game.IsCharacterActive(_characterId, true))
        return;
    int playerIdx = -1;
    int characterIdx = -1;
    if (!game.FindOwnerOfDeck(characterId, playerIdx, characterIdx) ||
        game.GetHandSize(playerIdx, characterIdx) == 0)
        return;
    // One node is staged for each card, so a count of 2 makes two separate discards.
    for (int i = 0; i < _numCards; ++i)
        Stage(Effects().DiscardTypeCard(_cardType));
}

void DiscardWhenDamaged::OnDamaged(int) const {
    // The damage rolls nothing: `Dice` is data only.
    if (!InShowdown())
        Finish({}, 0);
}

void DiscardWhenDamaged::Finish(const std::vector<int>&, int diceRollTotal) const {
    // Tested here as well as in `OnDamaged`, because this method is public and can be called
    // without going through the hook.
    if (InShowdown())
        return;
    CharacterId actor = Actor();
    std::vector<PlayerCardId> hand = HandOf(actor);
    int matches = 0;
    PlayerCardId match;
    for (const PlayerCardId& held : hand) {
        const ActionCard* card = FindActionCard(held.DeckId, held.CardId);
        // With `Any`, a held card counts even if its data is not found; for any other type the
        // data is needed.
        if (CardType == ActionType::Any || (card && card->MatchesActionType(CardType))) {
            ++matches;
            match = held; // the last match in hand order
        }
    }
    // With one match there is nothing to choose, so that card goes at once and the amount is not
    // consulted.
    if (matches == 1) {
        Log::Info("{0} has only one card of type {1}: {2}", EnumName(actor), EnumName(CardType),
                  match.CardId);
        PlayerActionHelper::DiscardCard(match.DeckId, match.CardId);
    } else if (matches > 1) {
        Log::Info("Prompting {0} to discard a card of type {1}", EnumName(actor), EnumName(CardType));
        // A base amount of 1 with a total of 2 stages three discards, one node for each.
        int count = diceRollTotal + BaseAmount;
        for (int i = 0; i < count; ++i)
            Stage(Effects().DiscardTypeCard(CardType));
    } else {
        Log::Info("{0} has no cards of type {1}", EnumName(actor), EnumName(CardType));
    }
}

void DrawUpToHandAfterVictory::OnRemove() const {
    if (InShowdown())
        return;
    GameState& game = Game();
    CharacterId drawer = DrawCharacterId == CharacterId::Undefined ? Actor() : DrawCharacterId;
    int playerIdx = -1;
    int characterIdx = -1;
    if (!game.FindOwnerOfDeck(drawer, playerIdx, characterIdx))
        return;
    // Holding 3 with a `HandCount` of 5 draws 2. A hand of 5 or more draws nothing and is not cut
    // down.
    int held = game.GetHandSize(playerIdx, characterIdx);
    if (held < HandCount)
        DrawFor(drawer, HandCount - held);
}

void TobrinDiscardAfterVictory::OnRemove() const {
    if (InShowdown())
        return;
    GameState& game = Game();
    int playerIdx = -1;
    int characterIdx = -1;
    if (!game.FindOwnerOfDeck(CharacterId::TobrinOstrevan, playerIdx, characterIdx))
        return;
    std::vector<PlayerCardId> matching;
    for (const PlayerCardId& held : HandOf(game.GetCharacterId(playerIdx, characterIdx))) {
        const ActionCard* card = FindActionCard(held.DeckId, held.CardId);
        if (CardType == ActionType::Any || (card && card->Type == CardType))
            matching.push_back(held);
    }
    if (matching.empty())
        return;
    // When the matches do not exceed the number asked for, all of them go without a prompt: two
    // matches with `NumberOfCards` 2 are both discarded. The loop runs over the separate
    // `matching` list, so discarding does not disturb it.
    if (static_cast<int>(matching.size()) <= NumberOfCards) {
        for (const PlayerCardId& card : matching)
            PlayerActionHelper::DiscardPlayerCard(CharacterId::TobrinOstrevan, card.DeckId, card.CardId);
    } else {
        Stage(Effects().PlayerDiscardTypeCard(CardType, CharacterId::TobrinOstrevan));
    }
}

void TobrinDrawAfterVictory::OnRemove() const {
    if (!InShowdown())
        DrawFor(CharacterId::TobrinOstrevan, NumberOfCards);
}

// Each card to move gets a node of its own, so the moves are made one after another.
void MoveRowCardToAnyRange::OnRemove() const {
    for (int i = 0; i < _numCards; ++i)
        Stage(std::make_shared<MoveTypeCard>(TargetType::Any, 6));
}

void MultiplyTargetDamage::OnRemove() const {
    Stage(std::make_shared<MultiplyTypeDamageAfterVictory>(_targetType, _multiplier, false));
}

// Collects copies of the matching states from both rows, six slots each, as the table stands when
// the hook runs. Empty slots and cards without book data are skipped, and the list is then handed
// over to the node.
void RemoveTargetTypeAfterVictory::OnRemove() const {
    const GameState& game = Game();
    std::vector<TargetState> candidates;
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < 6; ++slot)
            if (const TargetState* state = game.GetTargetState(row, slot)) {
                const TargetCard* card = FindBookCard(game, state->CardId);
                if (card && card->MatchesTargetType(TargetType))
                    candidates.push_back(*state);
            }
    // Staged even without a candidate: the node then ends at once.
    Stage(std::make_shared<ChooseTargetToRemove>(std::move(candidates), TargetType));
}

} // namespace zelk

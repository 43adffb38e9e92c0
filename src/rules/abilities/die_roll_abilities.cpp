/*
 * Turns the removal of a book card into a dice roll followed by a reward. BeforeRemove notes the
 * card id, OnRemove passes it through StageRoll into a staged roll node, and that node later calls
 * Finish with the dice total, to which the rewards add BaseAmount. A reward may change the game
 * directly, as SetFateDirectly and AddOneHitToFoe do, or stage further nodes that resolve
 * afterwards, so the order of calls within a Finish matters.
 */
#include "rules/abilities/die_roll_abilities.h"

#include "base/log.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "play/table_effect_nodes.h"
#include "play/target_removal_nodes.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/abilities/hook_support.h"
#include "rules/player_action_helper.h"
#include "rules/rule_content.h"
#include "rules/util.h"

#include <algorithm>

namespace zelk {

using namespace hooks;

namespace {

constexpr const char* GainFateReason = "Dice-Roll-Gain-Fate";

// `AlphasToTheRescue`: every active foe, slot by slot and the upper row first, takes 1 hit where an
// effect may hit it. The ids are taken first: a foe defeated on the way leaves its row at once.
void AddOneHitToFoe() {
    GameState& game = Game();
    std::vector<int> foes;
    for (int slot = 0; slot < 6; ++slot)
        for (int row = 0; row < 2; ++row)
            if (const TargetState* state = game.GetTargetState(row, slot)) {
                const TargetCard* card = FindBookCard(game, state->CardId);
                if (card && !state->Inactive && card->Type == TargetType::Foe)
                    foes.push_back(state->CardId);
            }
    // Each id is looked up afresh, because an earlier hit may have taken this foe off the table
    // and a kept pointer could then be stale.
    for (int foeId : foes) {
        const TargetCard* card = nullptr;
        TargetState* state = nullptr;
        if (OnTable(foeId, card, state) && game.CanTargetBeDamagedByEffect(*state, Actor(), state->Damage, 1))
            PlayerActionHelper::DamageTarget(*card, *state, 1);
    }
}

// `DivineProvidence`: the characters holding the fewest cards draw (two-player seats count once).
void FewestCardsDraw() {
    GameState& game = Game();
    bool duo = game.NumberOfPlayers == Constants::DuoCharacterPlayers;
    // Starts above any real hand size, so the first hand counted becomes the minimum.
    int fewest = 999;
    std::vector<CharacterId> holders;
    for (int p = 0; p < static_cast<int>(game.Players.size()); ++p) {
        int characters = static_cast<int>(game.Players[p].Characters.size());
        // The characters of such a seat share one hand; counting it twice would turn a lone lowest
        // hand into a tie. Taking the minimum also keeps a seat without characters at 0.
        if (duo)
            characters = std::min(1, characters);
        for (int c = 0; c < characters; ++c) {
            int held = game.GetHandSize(p, c);
            CharacterId id = game.Players[p].Characters[c].Id;
            // A smaller hand restarts the list and an equal one joins it: hands of 4, 3 and 3 end
            // with fewest at 3 and two holders.
            if (held < fewest) {
                fewest = held;
                holders = {id};
            } else if (held == fewest) {
                holders.push_back(id);
            }
        }
    }
    // A lone holder is filled up to five cards, so a hand of 2 draws 3 and a hand of 5 or more
    // draws nothing. Tied holders draw one card each, whatever their hand size.
    if (holders.size() == 1) {
        if (fewest < 5)
            DrawFor(holders.front(), 5 - fewest);
    } else {
        for (CharacterId id : holders)
            DrawFor(id, 1);
    }
}

} // namespace

void TargetSpecialWithDieRoll::BeforeRemove(const TargetState& targetState, TargetRow, int) const {
    // The field is mutable because the hooks are const. Id and stamp are written together, since
    // TakeCardId trusts the id only when the stamp fits the current removal.
    CardId = targetState.CardId;
    _noted.Note();
}

// Resets CardId to -1 as it reads it. Without a valid note the id is found by searching the book
// for this ability, and is -1 if no card carries it.
int TargetSpecialWithDieRoll::TakeCardId() const {
    return TakeNotedCardId(CardId, _noted, *this);
}

// The node carries the card id from here on (and hands it back for `Finish`).
void TargetSpecialWithDieRoll::StageRoll(const char* reasonKey) const {
    Stage(std::make_shared<RemoveTargetWithDieRoll>(TakeCardId(), reasonKey));
}

void TargetSpecialWithDieRoll::Finish(const std::vector<int>&, int) const {}

// ---- the rolls ----

void AllyWithKesriel::OnRemove() const {
    StageRoll(GainFateReason);
}
void AlphasToTheRescue::OnRemove() const {
    StageRoll(GainFateReason);
}
void CallInStarmoot::OnRemove() const {
    StageRoll(GainFateReason);
}
void ChangeFateAfterVictory::OnRemove() const {
    StageRoll(GainFateReason);
}
void ConsultTheWeavenet::OnRemove() const {
    StageRoll(GainFateReason);
}
void ConsultWithGunnolf::OnRemove() const {
    // The obstacle moves to the front before the dice are rolled.
    Stage(std::make_shared<MoveTypeCardToExtremeRange>(TargetType::Obstacle, false));
    StageRoll(GainFateReason);
}
void DiscardAfterVictory::OnRemove() const {
    if (InShowdown()) {
        TakeCardId(); // nothing to roll: the note is dropped
        return;
    }
    StageRoll("Dice-Roll-Discard-Cards");
}
void DistributeCardDrawsOnVictory::OnRemove() const {
    StageRoll("Dice-Roll-Assign-Card-Draws");
}
void DivineProvidence::OnRemove() const {
    StageRoll(GainFateReason);
}
void DrawAfterVictory::OnRemove() const {
    if (InShowdown()) {
        TakeCardId(); // nothing to roll: the note is dropped
        return;
    }
    StageRoll("Dice-Roll-Draw-Cards");
}
void GetHelpFromAldermoth::OnRemove() const {
    StageRoll(GainFateReason);
}
void HelpFromCatMirrow::OnRemove() const {
    StageRoll(GainFateReason);
}
void HelpFromElves::OnRemove() const {
    StageRoll(GainFateReason);
}
void JoinTheDuskmoot::OnRemove() const {
    StageRoll(GainFateReason);
}
void LeadTheWildHunt::OnRemove() const {
    StageRoll("Dice-Roll-Distribute-Hits");
}

// ---- the rewards ----

void AllyWithKesriel::Finish(const std::vector<int>&, int diceRollTotal) const {
    // The total excludes the base: with a base of 3, dice adding up to 4 ask for 7 fate.
    GainFate(diceRollTotal + BaseAmount);
    EffectDamage(Velmira, 2);
}

void AlphasToTheRescue::Finish(const std::vector<int>&, int diceRollTotal) const {
    // These hits land during this call, while the fate gain is only staged, so foes may already be
    // defeated when the fate changes.
    AddOneHitToFoe();
    GainFate(diceRollTotal + BaseAmount);
}

void CallInStarmoot::Finish(const std::vector<int>&, int diceRollTotal) const {
    GainFate(diceRollTotal + BaseAmount);
    EffectDamage(Mordaxe, 2);
}

void ChangeFateAfterVictory::Finish(const std::vector<int>&, int diceRollTotal) const {
    // Written straight to the game and clamped, so a negative base can lower fate but not below
    // zero: 2 available with an adjustment of -3 and no dice leaves 0.
    SetFateDirectly(diceRollTotal + BaseAmount);
}

void ConsultTheWeavenet::Finish(const std::vector<int>&, int diceRollTotal) const {
    GainFate(diceRollTotal + BaseAmount);
    Stage(std::make_shared<PlayState::ChangeTypeDamageAfterVictory>(CardType, TargetAdjustment, false));
}

void ConsultWithGunnolf::Finish(const std::vector<int>&, int diceRollTotal) const {
    SetFateDirectly(diceRollTotal + BaseAmount);
}

void DiscardAfterVictory::Finish(const std::vector<int>&, int diceRollTotal) const {
    // Tested again because Finish runs later than OnRemove: a roll staged before the showdown
    // discards nothing once it has begun.
    if (InShowdown())
        return;
    CharacterId actor = Actor();
    std::vector<PlayerCardId> candidates;
    // HandOf returns a copy and the matches are copied again, so the discards below cannot disturb
    // either loop.
    for (const PlayerCardId& held : HandOf(actor)) {
        const ActionCard* card = FindActionCard(held.DeckId, held.CardId);
        // Any accepts a held card even if its definition is not found; a specific type needs the
        // definition in order to match.
        if (_cardType == ActionType::Any || (card && ActionTypeMethods::ActionMatches(card->Type, _cardType)))
            candidates.push_back(held);
    }
    // Capped at the matching cards. With a base of 1 and a roll of 2, four matches give three
    // chosen discards, while two matches are both discarded.
    int count = std::min(static_cast<int>(candidates.size()), diceRollTotal + BaseAmount);
    if (candidates.empty() || count == 0) {
        Log::Info("{0} has no cards of type {1}", EnumName(actor), EnumName(_cardType));
    } else if (count == static_cast<int>(candidates.size())) {
        // Nothing is left to choose when every match must go, so the cards are discarded here
        // without staging a node.
        for (const PlayerCardId& card : candidates)
            PlayerActionHelper::DiscardCard(card.DeckId, card.CardId);
    } else {
        // One node per card, so the owner makes a separate choice for each discard.
        for (int i = 0; i < count; ++i)
            Stage(Effects().DiscardTypeCard(_cardType));
    }
}

void DistributeCardDrawsOnVictory::Finish(const std::vector<int>&, int diceRollTotal) const {
    // StageRoll has cleared CardId, so this relies on the roll node having put the id back before
    // calling Finish.
    Stage(Effects().AssignCardDraw(CardId, diceRollTotal + BaseAmount, IncludeSelf));
}

void DivineProvidence::Finish(const std::vector<int>&, int diceRollTotal) const {
    GainFate(diceRollTotal + BaseAmount);
    // Hand sizes are compared now, before the draws staged here can change them.
    FewestCardsDraw();
}

void DrawAfterVictory::Finish(const std::vector<int>&, int diceRollTotal) const {
    // Repeats the test from OnRemove, since the showdown may have started while the roll was
    // pending.
    if (!InShowdown())
        DrawActive(diceRollTotal + BaseAmount);
}

void GetHelpFromAldermoth::Finish(const std::vector<int>&, int diceRollTotal) const {
    GainFate(diceRollTotal + BaseAmount);
    EffectDamage(SkeldasScourge, 3);
}

void HelpFromCatMirrow::Finish(const std::vector<int>&, int diceRollTotal) const {
    SetFateDirectly(diceRollTotal + BaseAmount);
    // This overload rolls one die of its own: 2 draws plus a die total of 2 share out 4 cards,
    // none to the active character.
    Stage(Effects().AssignCardDraw(CardId, 2, 1, false));
}

void HelpFromElves::Finish(const std::vector<int>&, int diceRollTotal) const {
    GainFate(diceRollTotal + BaseAmount);
    Stage(Effects().UseOneDamageTalent(Actor(), false, TargetType::Foe, 2));
}

void JoinTheDuskmoot::Finish(const std::vector<int>&, int diceRollTotal) const {
    // Staged ahead of the fate gain, so the draw comes first.
    DrawActive(1);
    GainFate(diceRollTotal + BaseAmount);
}

void LeadTheWildHunt::Finish(const std::vector<int>&, int diceRollTotal) const {
    // The base of 5 is guaranteed: three dice totalling 4 give 9 hits to spread.
    Stage(Effects().DistributeHits(TargetType::Foe, diceRollTotal + BaseAmount));
}

} // namespace zelk

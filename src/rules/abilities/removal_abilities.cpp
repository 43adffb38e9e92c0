/*
 * Carries out the rewards of book cards as they leave the table. Many rewards stage nodes for
 * draws, damage or choices, which the sequencer resolves after the hook, while RemoveAtOnce and
 * DamageIfAllowed change the table during the hook itself. Cards that need their own id note it in
 * BeforeRemove and take it back in OnRemove, so both hooks must run in that order within one
 * removal. Several rewards look up another card first and pass over it when it is gone or does not
 * qualify.
 */
#include "rules/abilities/removal_abilities.h"

#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "play/table_effect_nodes.h"
#include "play/target_removal_nodes.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/abilities/hook_support.h"
#include "rules/player_action_helper.h"
#include "rules/rule_content.h"
#include "rules/rule_nodes.h"
#include "session/session.h"

namespace zelk {

using namespace hooks;

namespace {

void DrawFromDiscard(CharacterId characterId) {
    Stage(Effects().DrawFromDiscardToHand(characterId));
}

// A draw choice only for a character that has something to draw.
void OfferDrawChoice(CharacterId characterId, int draws) {
    // Tested when the hook runs; a character that cannot draw gets no node and so no empty prompt.
    if (PlayerActionHelper::CanDrawCards(Game(), characterId))
        Stage(Effects().ChooseDrawFromDeckOrDiscard(characterId, draws));
}

// Shows the card dropping to no damage and removes it at once (its own removal hooks run).
void RemoveAtOnce(const TargetCard& card) {
    // Queued before the removal, so it precedes any cues that the removal and its hooks add.
    ShowView(cue::ChangeTargetDamage{.CardId = card.Id, .NewDamageValue = 0, .Immediate = false});
    PlayerActionHelper::RemoveTarget(card);
}

// Maps any index into the turn order, negative ones included. With four entries, -1 gives -1 % 4 =
// -1, then 3, while 4 gives 0. An empty order returns 0 to avoid dividing by zero, so callers that
// need a real entry must check for that.
int WrapTurnIdx(int turnIdx) {
    int count = static_cast<int>(Game().TurnOrder.size());
    if (count == 0)
        return 0;
    return ((turnIdx % count) + count) % count;
}

} // namespace

void AllianceWithYsmay::OnRemove() const {
    DrawActive(2);
    EffectDamage(LordVornaysWeakness, 2);
}

void ReanimateBonnaTheTRex::OnRemove() const {
    DrawActive(2);
    EffectDamage(Hoshiru, 2);
}

void SavedByOrvaneWest::OnRemove() const {
    DrawActive(2);
    EffectDamage(_whichWolfIsWhich, 2);
}

void SanctumInvocation::OnRemove() const {
    // Goes to this named character, whoever is active.
    DrawFor(CharacterId::TobrinOstrevan, 2);
    EffectDamage(Skarrowen, 4);
}

void SummonTobrinsGhost::OnRemove() const {
    DrawFor(CharacterId::TobrinOstrevan, 2);
    EffectDamage(DrevakGhost, 4);
}

void HireStalbrand::OnRemove() const {
    DrawFromDiscard(Actor());
    EffectDamage(Skelda, 3);
}

void PsychicLinkWithSyrene::OnRemove() const {
    DrawFromDiscard(Actor());
    EffectDamage(VhorinAgent, 2);
}

void KaemonsSacrifice::OnRemove() const {
    DrawFromDiscard(CharacterId::TobrinOstrevan);
    Stage(std::make_shared<PlayState::MoveCard>(TobrinCaptured, 3, false));
}

void WhosBehindTheFetches::OnRemove() const {
    EffectDamage(Scarecrow, 2);
    EffectDamage(Reaper, 2);
    EffectDamage(Grollvek, 2);
}

void TollanderGrey::OnRemove() const {
    // Each amount is a fixed 4 plus the dice of its own node, one here and two below: a total of 3
    // makes 7 damage.
    Stage(Effects().ApplyEffectDamage(Brakkuth, 4, 1, DiceRollType::Hits));
    Stage(Effects().ApplyEffectDamage(MerritTolvane, 4, 2, DiceRollType::Hits));
}

void GateOfBlood::OnRemove() const {
    // As much again as it carries now: where effects may damage it, its damage doubles.
    const TargetCard* card = nullptr;
    TargetState* state = nullptr;
    // The amount is fixed now: a card with 5 damage is dealt 5 more, even if its damage changes
    // before the node runs. The other card's damage is staged whether or not this one is on the
    // table.
    if (OnTable(Sabrae, card, state) && !state->Inactive)
        EffectDamage(Sabrae, state->Damage);
    EffectDamage(StealTheHolyGrail, 6);
}

void TraskelNoose::OnRemove() const {
    DrawActive(1);
    // The character before the current one in turn order; at index 0 this wraps to the last entry.
    DrawFor(Game().GetCharacterIdForTurnIdx(WrapTurnIdx(Game().TurnIdx - 1)), 1);
    EffectDamage(_morthane, 2);
}

void EatAtBrewicks::BeforeRemove(const TargetState& targetState, TargetRow, int) const {
    // OnRemove receives no arguments, so the id has to be kept from here.
    _cardId = targetState.CardId;
    _noted.Note();
}

void EatAtBrewicks::OnRemove() const {
    // Taking the id also clears the note, so it cannot serve a later removal of a card that shares
    // this ability object.
    int cardId = TakeNotedCardId(_cardId, _noted, *this);
    DrawActive(1);
    // The active character is left out of this shared draw, having received a card of their own
    // above.
    Stage(Effects().AssignCardDraw(cardId, 1, false));
}

void ShakeDownUlbrecht::BeforeRemove(const TargetState& targetState, TargetRow, int) const {
    _cardId = targetState.CardId;
    _noted.Note();
}

void ShakeDownUlbrecht::OnRemove() const {
    // Falls back to a search for this ability if BeforeRemove left no valid note.
    int cardId = TakeNotedCardId(_cardId, _noted, *this);
    DrawActive(1);
    Stage(Effects().AssignCardDraw(cardId, 1, false));
    EffectDamage(WhoSentTheNightmare, 3);
}

void Reinforcements::BeforeRemove(const TargetState& targetState, TargetRow, int) const {
    _cardId = targetState.CardId;
    _noted.Note();
}

void Reinforcements::OnRemove() const {
    int cardId = TakeNotedCardId(_cardId, _noted, *this);
    // Enqueued, so the two staged damages resolve before the draws are shared out.
    Enqueue(Effects().AssignCardDraw(cardId, 3, false));
    EffectDamage(VellarioEttari, 2);
    EffectDamage(Ghouls, 2);
}

void AlphasPlayUlmara::OnRemove() const {
    OfferDrawChoice(Actor(), 1);
}

void TibbTibbAndFriends::OnRemove() const {
    OfferDrawChoice(Actor(), 1);
    // The next character in turn order, wrapping from the last entry to the first. Each offer has
    // its own check, so one character may be offered a draw while the other is not.
    OfferDrawChoice(Game().GetCharacterIdForTurnIdx(WrapTurnIdx(Game().TurnIdx + 1)), 1);
}

void ZephaelsWhisper::OnRemove() const {
    DrawActive(1);
    OfferDrawChoice(CharacterId::TobrinOstrevan, 2);
}

void GainSummersAid::OnRemove() const {
    // Four single draws around the turn order from the active character; fewer than four entries
    // wrap, so some characters draw twice.
    GameState& game = Game();
    // WrapTurnIdx would return 0 for an empty order, which names no entry.
    if (game.TurnOrder.empty())
        return;
    int start =
        game.GetTurnIdxForCharacterId(game.GetCharacterId(game.ActivePlayerIdx, game.ActiveCharacterIdx));
    // With three entries and a start of 2, the indices are 2, 0, 1 and 2, so the active character
    // draws twice.
    for (int i = 0; i < 4; ++i)
        DrawFor(game.GetCharacterIdForTurnIdx(WrapTurnIdx(start + i)), 1);
}

void SummonMinorDemon::OnRemove() const {
    // The choice is between 2 cards and 6 fate.
    Stage(Effects().ChooseDrawOrGainFate(Actor(), 2, 6));
}

void TheWays::OnRemove() const {
    // The showdown cancels the whole reward, not just the draw.
    if (InShowdown())
        return;
    DrawActive(1);
    Stage(std::make_shared<PlayTheWays>(Actor()));
}

void TheMothers::OnRemove() const {
    if (Game().NumberOfCardsOfType(TargetType::Obstacle, false) > 0)
        Stage(std::make_shared<MoveTypeCard>(TargetType::Obstacle, 3));
    else if (TheSession().ActivePlayerIsLocal())
        ShowView(cue::ShowSimpleMessage{.IsKey = true, .Message = "Play-Move-Card-No-Obstacle"});
    // Drawn whether or not there was an obstacle to move; the notice above appears only where the
    // active player is local.
    DrawActive(2);
}

void Quillfen::OnRemove() const {
    // The message is shown during the showdown too; only the draw is skipped.
    TheSession().Cues().Stage(cue::ShowCharacterMessageDialog{
        .Character = CharacterId::TobrinOstrevan, .Message = "Dialog-Special-Quillfen", .IsKey = true});
    if (!InShowdown())
        DrawFor(CharacterId::TobrinOstrevan, 1);
}

void Card::BeerAtBrewies::OnRemove() const {
    // Enqueued rather than staged, so nodes already staged resolve first.
    Enqueue(Effects().BeerAtBrewies());
}

void Card::SpeedPotion::OnRemove() const {
    Enqueue(std::make_shared<PlayState::SpeedPotion>(_ghorvathCard));
}

void ForTheQuorlLord::OnRemove() const {
    Stage(std::make_shared<PlayState::ChangeTypeDamageAfterVictory>(TargetType::Foe, 1, true));
}

void SorvelVornay::OnRemove() const {
    // Two fate per solved case: three cases give 6, none gives 0.
    GainFate(2 * static_cast<int>(Game().CasesSolved.size()));
}

void DovricsAgenda::OnRemove() const {
    Stage(Effects().AssignDiscardEntireHand());
    std::vector<TargetState> blockers;
    // Copies the entries, so the node does not hold pointers into table rows that may change
    // before it runs.
    for (const auto& carrier : Game().FindTargetsWithSpecial<BlockShowdownRolls>())
        blockers.push_back(*carrier.State);
    Stage(std::make_shared<ChooseTargetToRemove>(std::move(blockers), TargetType::Any));
}

void QeshavinAttacks::OnRemove() const {
    const TargetCard* card = nullptr;
    TargetState* state = nullptr;
    // The threshold is inclusive: 10 damage removes the card, 9 leaves it.
    if (OnTable(Skarrowen, card, state) && state->Damage >= 10)
        RemoveAtOnce(*card);
}

void BrannochsSacrifice::OnRemove() const {
    const TargetCard* card = nullptr;
    TargetState* state = nullptr;
    // Damage does not matter here; being on the table and active is enough.
    if (OnTable(WizardThrockle, card, state) && !state->Inactive)
        RemoveAtOnce(*card);
}

namespace {

// Applies the damage during the hook instead of staging it, so the rule that EffectDamage leaves
// to its node is checked here, using the current damage and the amount to add. A card that is
// absent, inactive or protected is skipped silently.
void DamageIfAllowed(int targetId, int adjustment) {
    const TargetCard* card = nullptr;
    TargetState* state = nullptr;
    if (OnTable(targetId, card, state) && !state->Inactive &&
        Game().CanTargetBeDamagedByEffect(*state, Actor(), state->Damage, adjustment))
        PlayerActionHelper::DamageTarget(*card, *state, adjustment);
}

} // namespace

void SirAmbrelColdharrow::OnRemove() const {
    DamageIfAllowed(_wraiths, 3);
    // Looked up only after the first damage has landed, so any change that it made to the table is
    // taken into account.
    DamageIfAllowed(_lostMemories, 3);
}

void Spiritflame::OnRemove() const {
    Stage(std::make_shared<PlayState::MoveCard>(VitranoAndPimsey, 3, false));
    // The one active foe more damaged than every other; none on a tie or without damage.
    GameState& game = Game();
    int highest = 0;
    const TargetCard* chosen = nullptr;
    for (const TargetCard& card : game.BookDeck().Cards) {
        const TargetState* state = game.FindTargetState(card.Id);
        if (card.Type != TargetType::Foe || !state || state->Inactive)
            continue;
        // Damages of 3, 5 and 5 choose the second foe and then clear the choice at the third; a
        // following 6 would be chosen again. Starting from 0 means an undamaged foe is never
        // chosen.
        if (state->Damage > highest) {
            highest = state->Damage;
            chosen = &card;
        } else if (state->Damage == highest) {
            // The highest value stays, so a less damaged foe later in the deck cannot win after a
            // tie.
            chosen = nullptr;
        }
    }
    // Removed only after the scan, because the removal runs other hooks that may change the table
    // being searched.
    if (chosen)
        RemoveAtOnce(*chosen);
}

} // namespace zelk

/*
 * Connects the book-card hooks to the running session and ties each removal to the note taken
 * before it. The effect helpers build a node and stage it, while SetFateDirectly changes the game
 * at once. RemovalStamp records the game and its removal count before a card goes, and
 * TakeNotedCardId accepts the noted id only if exactly one removal has been counted since.
 */
#include "rules/abilities/hook_support.h"

#include "rules/abilities/removal_stamp.h"

#include "base/log.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play/play_sequencer.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/rule_content.h"
#include "rules/rule_nodes.h"
#include "session/session.h"

#include <algorithm>
#include <cstdlib>

namespace zelk::hooks {

Session& TheSession() {
    // A session must exist before this is called; RemovalStamp therefore tests Instance before it
    // asks for the game.
    return *Session::Instance();
}

GameState& Game() {
    return TheSession().GameState();
}

CharacterId Actor() {
    return Game().ActiveCharacterId();
}

bool InShowdown() {
    return Game().InShowdown;
}

void Stage(std::shared_ptr<PlayStateNode> node) {
    PlaySequencer::Instance()->StageState(std::move(node));
}

void Enqueue(std::shared_ptr<PlayStateNode> node) {
    PlaySequencer::Instance()->EnqueueState(std::move(node));
}

void ShowView(Cue cue) {
    TheSession().Cues().Enqueue(std::move(cue));
}

EffectNodes& Effects() {
    return EffectNodes::Get();
}

RuleNodes& Rules() {
    RuleNodes* nodes = RuleNodes::Current();
    if (!nodes) {
        Log::Error("No play nodes are installed for the rules");
        std::abort();
    }
    return *nodes;
}

void DrawActive(int count) {
    const GameState& game = Game();
    Stage(Effects().DrawCards(game.ActivePlayerIdx, game.ActiveCharacterIdx, count));
}

void DrawFor(CharacterId characterId, int count) {
    Stage(Effects().DrawCards(characterId, count));
}

void EffectDamage(int targetId, int amount) {
    Stage(Effects().ApplyEffectDamage(targetId, amount));
}

void GainFate(int amount) {
    Stage(Rules().AdjustAvailableFate(amount, false));
}

void SetFateDirectly(int amount) {
    GameState& game = Game();
    // Available and spent fate must add up to the total. With a total of 13, 11 available plus 5
    // is clamped to 13, leaving 0 spent.
    int value = std::clamp(game.AvailableFate + amount, 0, Constants::TotalFate);
    game.AvailableFate = value;
    game.SpentFate = Constants::TotalFate - value;
    ShowView(cue::ShowFateChange{.NewValue = value, .Immediate = false});
}

std::vector<PlayerCardId> HandOf(CharacterId characterId) {
    const std::vector<PlayerCardId>* hand = Game().GetHandForCharacterId(characterId);
    // Returned by value, so a caller can discard cards while walking through the result.
    return hand ? *hand : std::vector<PlayerCardId>{};
}

bool OnTable(int cardId, const TargetCard*& card, TargetState*& state) {
    GameState& game = Game();
    card = FindBookCard(game, cardId);
    state = game.FindTargetState(cardId);
    return card && state;
}

int CardCarrying(const TargetSpecial& special) {
    for (const TargetCard& card : Game().BookDeck().Cards)
        if (card.Special.get() == &special)
            return card.Id;
    return -1;
}

int TakeNotedCardId(int& noted, RemovalStamp& stamp, const TargetSpecial& special) {
    int cardId = std::exchange(noted, -1);
    // The stamp is taken first, so it is used up even when no id was noted.
    if (stamp.Take() && cardId >= 0)
        return cardId;
    cardId = CardCarrying(special);
    Log::Warning("Card {0} left the table without noting its removal", cardId);
    return cardId;
}

} // namespace zelk::hooks

namespace zelk {

namespace {

// Every removal counts the card once, whatever its type.
int RemovalCount(const GameState& game) {
    return static_cast<int>(game.CasesSolved.size() + game.FoesDefeated.size()) + game.AdvantagesTaken +
           game.ObstaclesRemoved;
}

} // namespace

void RemovalStamp::Note() {
    *this = RemovalStamp();
    if (!Session::Instance())
        return; // no game: nothing to belong to
    const GameState& game = hooks::Game();
    // The seed is kept beside the address, because a later game could occupy the same object.
    _record = &game;
    _seed = game.Seed;
    _removals = RemovalCount(game);
}

bool RemovalStamp::Take() {
    if (!Session::Instance()) {
        *this = RemovalStamp();
        return false;
    }
    const GameState& game = hooks::Game();
    // The count must already include this removal: noted at 7, the stamp is valid at 8 and stale
    // at 7 or 9.
    bool current =
        _record == &game && _seed == game.Seed && _removals >= 0 && RemovalCount(game) == _removals + 1;
    *this = RemovalStamp();
    return current;
}

} // namespace zelk

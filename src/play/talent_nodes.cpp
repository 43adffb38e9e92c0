/*
 * Carries out character talents as play nodes: readying or spending a talent, rolling for leave to
 * use one, choosing whose talent runs, and applying its damage, healing, moves, swaps or draws. A
 * node that needs an answer registers its handler in Start before any prompt appears, then either
 * resolves at once or waits for a move. That move must come from the expected seat and is checked
 * against the current table. An accepted move changes the game, closes any wait view and ends the
 * node. The EndGame overrides here return at once on the active player's device and end the node
 * on the others.
 */
#include "play/talent_nodes.h"

#include "base/log.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "model/static_data.h"
#include "rules/abilities/ability_support.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/player_action_helper.h"
#include "rules/rule_content.h"
#include "rules/rule_nodes.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>

// Cues are built with designated initializers; the members left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace zelk {

using namespace ability;

namespace {

// Can yield null, so callers test the pointer before they touch the character.
Character* CharacterOf(CharacterId id) {
    return Game().GetCharacterForId(id, true);
}

CharacterId Active() {
    return Game().ActiveCharacterId();
}

// Compares the printed type with ==, so a combined type such as CaseOrFoe does not match a plain
// Case or Foe card. Code that accepts both has to ask twice, as UseTalentMantleOfWinter::Movable
// does. False also when the card id is not in the book.
bool IsExactly(const GameState& game, const TargetState& state, TargetType type) {
    const TargetCard* card = FindBookCard(game, state.CardId);
    return card && card->Type == type;
}

// Logs and applies talent damage to the card, found again by id.
void ApplyDamage(CharacterId actor, int cardId, int damage) {
    TargetState* state = Game().FindTargetState(cardId);
    const TargetCard* card = BookCard(cardId);
    // A card that has left the table since it was chosen is passed over without a log entry.
    if (!state || !card)
        return;
    // Logged before the hit, so whatever the damage sets off is recorded after its cause.
    Journal().LogDamageTarget(actor, cardId, damage);
    PlayerActionHelper::DamageTarget(*card, *state, damage);
}

std::vector<int> IdsOf(const std::vector<TargetState>& states) {
    std::vector<int> ids;
    ids.reserve(states.size());
    for (const TargetState& state : states)
        ids.push_back(state.CardId);
    return ids;
}

// The returned reference is the caller's own `text`, so it lives only as long as that string.
// Without a deck for the character the title is empty.
const std::string& TalentTitle(CharacterId characterId, std::string& text) {
    const CharacterDeck* deck = FindCharacterDeck(characterId);
    text = deck ? Text(StringDomain::CharDeck, deck->StringKey + "-Talent-Title") : std::string();
    return text;
}

} // namespace

// ---- ArmTalent, DisarmTalent, IncrementTalentCounter ----

void ArmTalent::Start() {
    Character* character = CharacterOf(_characterId);
    // Arming a talent that is already ready changes nothing and shows no second flip. The node
    // still ends, so the play goes on either way.
    if (character && !character->TalentReady) {
        character->TalentReady = true;
        Show(cue::FlipTalentCard{.Character = _characterId, .ToReady = true});
        if (ActiveIsLocal())
            Show(cue::EnableTalentArmedIcon{.Character = _characterId, .Enable = true});
    }
    End();
}

void DisarmTalent::Start() {
    Character* character = CharacterOf(_characterId);
    // The mirror of ArmTalent: a talent that is not ready is left alone, and the icon is switched
    // off only where the active player is local.
    if (character && character->TalentReady) {
        character->TalentReady = false;
        Show(cue::FlipTalentCard{.Character = _characterId, .ToReady = false});
        if (ActiveIsLocal())
            Show(cue::EnableTalentArmedIcon{.Character = _characterId, .Enable = false});
    }
    End();
}

void IncrementTalentCounter::Start() {
    if (Character* character = CharacterOf(_characterId)) {
        // The counter has no cap here and goes up before the cue reads it: from 2, the cue shows
        // 3. The talent is also made ready each time, without the flip cue that ArmTalent shows.
        ++character->TalentCounter;
        Journal().LogIncrementTalent(Active(), character->Id);
        Show(cue::UpdateTalentCounter{.Character = _characterId, .NewCount = character->TalentCounter});
        character->TalentReady = true;
    }
    End();
}

// ---- CheckTalentCounter ----

CharacterId CheckTalentCounter::TalentCharacter() const {
    // The action type decides whose counter can be spent, whoever is taking the turn. Undefined
    // for any other action makes ValidTargets return an empty list and Start end the node without
    // a prompt.
    switch (_actionType) {
    case ActionType::Attack: return CharacterId::HaldisStalbrand;
    case ActionType::Investigate: return CharacterId::UlbrechtHarrowfen;
    default: return CharacterId::Undefined;
    }
}

// Walks the ids given to the node, in their order, and keeps those still on the table, of the
// fitting type and able to take 1 damage. HandleMessage calls it again, so a target that became
// immune or left after the prompt is no longer accepted. The type test is MatchesTargetType, which
// is not the strict comparison of IsExactly.
std::vector<TargetState> CheckTalentCounter::ValidTargets(const GameState& game) const {
    std::vector<TargetState> valid;
    CharacterId talent = TalentCharacter();
    if (talent == CharacterId::Undefined)
        return valid;
    TargetType type = _actionType == ActionType::Attack ? TargetType::Foe : TargetType::Case;
    for (int id : _targets) {
        const TargetState* state = game.FindTargetState(id);
        const TargetCard* card = FindBookCard(game, id);
        if (state && card && card->MatchesTargetType(type) &&
            game.CanTargetBeDamagedByEffect(*state, talent, state->Damage, 1))
            valid.push_back(*state);
    }
    return valid;
}

void CheckTalentCounter::Start() {
    RegisterHandlers([this](const TargetSelected& move) { HandleMessage(move); });
    CharacterId talent = TalentCharacter();
    if (talent == CharacterId::Undefined) {
        End();
        return;
    }
    std::vector<TargetState> targets = ValidTargets(Game());
    const Character* character = Game().GetCharacterForId(talent, true);
    // Nobody is asked unless there is both something to hit and a counter to spend; otherwise the
    // node ends silently.
    if (!targets.empty() && character && character->TalentCounter != 0) {
        PromptForTalentUse(talent, targets);
        return;
    }
    End();
}

void CheckTalentCounter::PromptForTalentUse(CharacterId characterId,
                                            const std::vector<TargetState>& targets) {
    Session& session = TheSession();
    GameState& game = Game();
    std::string talentTitle;
    TalentTitle(characterId, talentTitle);
    // The question goes to the seat that owns the talent, which need not be the active one. The
    // turn order is searched first, and SeatOf steps in when the character has no index there.
    // HandleMessage finds the seat in the same two steps, so both must change together or the
    // rightful answer would be refused.
    int turnIdx = game.GetTurnIdxForCharacterId(characterId);
    Turn seat = turnIdx >= 0 ? game.TurnOrder[turnIdx] : SeatOf(game, characterId);
    std::string prompt = Format(
        Text(StringDomain::UI, "Play-Use-Talent-Counter-" + EnumName(_actionType) + "-Prompt"), talentTitle);
    cue::PromptPickTargetFromList list{.Targets = targets, .Prompt = prompt, .CanSkip = true};
    bool local = seat.PlayerIdx == session.CurrentLocalPlayerIdx &&
                 seat.CharacterIdx == session.CurrentLocalCharacterIdx;
    if (local || game.GameType == GameType::Solitaire) {
        // Only a wait view leaves a handle behind for HandleMessage to close; the branches that
        // show the pick list leave it empty.
        _promptOrWaitState = {};
        Show(std::move(list));
    } else if (!game.IsLocalGame()) {
        Log::Info("Draw does not go to local character.");
        _promptOrWaitState = Show(cue::WaitWithMessage{.Key = "Play-Wait-Play-Card",
                                                       .Args = {Nickname(characterId), talentTitle},
                                                       .Character = characterId});
    } else {
        Log::Info("Hotseat - not local character.");
        Show(cue::ShowTurnChange{
            .PlayerIdx = seat.PlayerIdx, .CharacterIdx = seat.CharacterIdx, .SkipCover = false});
        Show(cue::Delay{.Seconds = 0.01});
        _promptOrWaitState = {};
        Show(std::move(list));
        // The device comes back once the choice is made, for what the hit sets off may be the
        // active seat's to answer.
        _handedOver = true;
    }
}

void CheckTalentCounter::HandleMessage(const TargetSelected& move) {
    GameState& game = Game();
    CharacterId talent = TalentCharacter();
    int turnIdx = game.GetTurnIdxForCharacterId(talent);
    // The answer is expected from the talent owner's seat, not from the active player, to match
    // whom PromptForTalentUse asked.
    int seat = turnIdx >= 0 ? game.TurnOrder[turnIdx].PlayerIdx : SeatOf(game, talent).PlayerIdx;
    if (!AcceptFrom(move, seat))
        return;
    // A target id of -1 declines the offer: it skips this check, spends no counter and deals no
    // damage, yet still closes the view and ends the node.
    if (move.TargetId != -1 && !Contains(IdsOf(ValidTargets(game)), move.TargetId)) {
        RefuseMove(move, "not a target the token may damage");
        return;
    }
    if (move.TargetId != -1) {
        Character* character = game.GetCharacterForId(talent, true);
        if (character) {
            // One counter pays for one point of damage. It is spent before the hit, so anything
            // the damage sets off already sees the lower count, for example 1 instead of 2.
            --character->TalentCounter;
            Show(cue::ShowCharacterDetailCard{.Character = talent, .Stunt = false, .Front = true});
            Show(cue::UpdateTalentCounter{.Character = talent, .NewCount = character->TalentCounter});
            Journal().LogConsumeTalent(character->Id, talent);
            ApplyDamage(character->Id, move.TargetId, 1);
        }
    }
    // Gives the shared device back to the active seat after a hotseat handover, unless advancing
    // the turn comes next.
    if (_handedOver && !AdvanceTurnIsNext())
        Show(cue::ShowTurnChange{
            .PlayerIdx = game.ActivePlayerIdx, .CharacterIdx = game.ActiveCharacterIdx, .SkipCover = false});
    EndShow(_promptOrWaitState);
    End();
}

void CheckTalentCounter::EndGame() {
    if (ActiveIsLocal())
        return;
    EndShow(_promptOrWaitState);
    End();
}

// ---- ExecuteTalent ----

void ExecuteTalent::Register() {
    // The type is written as zelk::SelectTalent because inside this class the plain name finds the
    // member function SelectTalent. Both Start and Restart call Register, so a restored node can
    // take either answer.
    RegisterHandlers([this](const zelk::SelectTalent& move) { HandleMessage(move); },
                     [this](const LunessaTalentFired& move) { HandleMessage(move); });
}

void ExecuteTalent::Start() {
    Register();
    GameState& game = Game();
    const TargetState* forcing = nullptr;
    // Without a card that carries RollToUseTalent there is no die to pass and the talent choice
    // follows directly. The same lookup supplies the card that is shown as the reason for the
    // roll.
    if (!game.FindTargetWithSpecial<RollToUseTalent>(&forcing) || !forcing) {
        Finish();
        return;
    }
    Show(cue::ShowDetailCard{.Card = *forcing, .Front = true});
    std::vector<int> roll = TheSession().GetDiceRoll(1);
    // After the next few lines `result` holds the die that counts: the modified one when
    // ModifyDiceRoll reports a change, otherwise the raw roll. The raw roll is shown and logged
    // first in both cases, so players see what was rolled before they see what it became.
    std::vector<int> result(1, 0);
    const TargetState* modifier = nullptr;
    bool modified = game.ModifyDiceRoll(DiceRollType::All, roll, result, modifier);
    if (!modified)
        result = roll;
    CharacterId actor = Active();
    Show(cue::ShowDiceRoll{
        .Character = actor, .Dice = 1, .Roll = roll, .RollTotal = roll[0], .ReasonKey = {}, .NoTotal = true});
    Journal().LogDiceRoll(actor, roll);
    if (modified) {
        if (modifier)
            Show(cue::ShowDetailCard{.Card = *modifier, .Front = true});
        Show(cue::ShowDiceRoll{.Character = actor,
                               .Dice = 1,
                               .Roll = result,
                               .RollTotal = result[0],
                               .ReasonKey = {},
                               .NoTotal = true});
    }
    // Only -1 fails. A raw -1 that a modifier turns into 1 goes on to Finish, while a raw 1 turned
    // into -1 stops here.
    if (result[0] != -1) {
        Finish();
        return;
    }
    // A failed die can still be saved by a re-roll, provided Lunessa is in the game and her talent
    // is ready. The flag and the die are stored in the node because the answer is checked against
    // them and Restart repeats the offer from them.
    const Character* lady = game.GetCharacterForId(CharacterId::WinterLadyLunessa, true);
    if (game.IsCharacterActive(CharacterId::WinterLadyLunessa, false) && lady && lady->TalentReady) {
        _promptingLunessa = true;
        _diceRoll = result;
        PromptReroll();
        return;
    }
    End(); // no talent this turn
}

void ExecuteTalent::PromptReroll() {
    if (!ActiveIsLocal())
        return; // the other devices wait without a view
    // The forcing card is looked up afresh because Restart also comes here, without the pointer
    // that Start had. If none is found, the prompt gets card id -1.
    const TargetState* forcing = nullptr;
    Game().FindTargetWithSpecial<RollToUseTalent>(&forcing);
    Show(cue::PromptTalentReroll{.Talent = CharacterId::WinterLadyLunessa,
                                 .CardId = forcing ? forcing->CardId : -1,
                                 .OriginalRoll = _diceRoll,
                                 .RollType = DiceRollType::All});
}

// Gives a list only in the mode where one player runs two characters; in any other mode it is
// empty, so a SelectTalent move is refused there. A character qualifies when its deck has a
// talent, no obstacle blocks it and the talent can be played now. The prompt and the check of the
// answer both use this list, so they cannot disagree about the same table.
std::vector<CharacterId> ExecuteTalent::SelectableTalents(const GameState& game) {
    std::vector<CharacterId> selectable;
    if (game.NumberOfPlayers != Constants::DuoCharacterPlayers || game.ActivePlayerIdx < 0 ||
        game.ActivePlayerIdx >= static_cast<int>(game.Players.size()))
        return selectable;
    for (const Character& character : game.Players[game.ActivePlayerIdx].Characters) {
        const TargetState* obstacle = nullptr;
        const CharacterDeck* deck = FindCharacterDeck(character.Id);
        if (deck && deck->Talent && !game.IsTalentBlockedByObstacle(character.Id, obstacle) &&
            deck->Talent->CanBePlayed(game))
            selectable.push_back(character.Id);
    }
    return selectable;
}

// Decides whose talent is used once the die, if there was one, has been passed. With two
// characters the player is asked only when both talents are free and playable; a single usable one
// is taken without a question.
void ExecuteTalent::Finish() {
    GameState& game = Game();
    if (game.NumberOfPlayers == Constants::DuoCharacterPlayers &&
        game.ActivePlayer().Characters.size() >= 2) {
        const std::vector<Character>& seat = game.ActivePlayer().Characters;
        CharacterId c0 = seat[0].Id;
        CharacterId c1 = seat[1].Id;
        const TargetState* o0 = nullptr;
        const TargetState* o1 = nullptr;
        bool b0 = game.IsTalentBlockedByObstacle(c0, o0);
        if (b0 && o0)
            Show(cue::ShowDetailCard{.Card = *o0, .Front = true});
        bool b1 = game.IsTalentBlockedByObstacle(c1, o1);
        // An obstacle that blocks both characters is shown once: with card 12 blocking both, only
        // the first cue appears, while cards 12 and 15 each get their own.
        if (b1 && o1 && !(b0 && o0 && o0->CardId == o1->CardId))
            Show(cue::ShowDetailCard{.Card = *o1, .Front = true});
        // The obstacle cards just shown explain why nothing happens, so no further message is
        // given.
        if (b0 && b1) {
            End();
            return;
        }
        const CharacterDeck* d0 = FindCharacterDeck(c0);
        const CharacterDeck* d1 = FindCharacterDeck(c1);
        bool t0 = d0 && d0->Talent && d0->Talent->CanBePlayed(game);
        bool t1 = d1 && d1->Talent && d1->Talent->CanBePlayed(game);
        if (!b0 && !b1 && t0 && t1) {
            PromptTalentSelection();
            return;
        }
        // SelectTalent ends the node itself, which is why only the last branch calls End here.
        if (!b0 && t0) {
            SelectTalent(c0);
        } else if (!b1 && t1) {
            SelectTalent(c1);
        } else {
            Show(cue::TalentUnplayable{.Character = c0});
            End();
        }
        return;
    }
    // With one character there is nothing to choose, and SelectTalent does its own checks for a
    // block and for playability.
    SelectTalent(Active());
}

void ExecuteTalent::PromptTalentSelection() {
    if (ActiveIsLocal())
        _selectTalentState = Show(cue::SelectTalentToPlay{.Eligible = SelectableTalents(Game())});
    else
        _selectTalentState = Show(cue::WaitForSelectTalent{});
}

// Ends the node whatever the outcome: a blocked talent shows its obstacle, a playable one is
// logged and its own play state staged, and any other shows that it cannot be played. The checks
// are made here as well as in Finish, because the single-character path and Restart arrive without
// them.
void ExecuteTalent::SelectTalent(CharacterId characterId) {
    GameState& game = Game();
    const CharacterDeck* deck = FindCharacterDeck(characterId);
    const TargetState* obstacle = nullptr;
    if (game.IsTalentBlockedByObstacle(characterId, obstacle)) {
        if (obstacle)
            Show(cue::ShowDetailCard{.Card = *obstacle, .Front = true});
    } else if (deck && deck->Talent && deck->Talent->CanBePlayed(game)) {
        Journal().LogActivateTalent(Active(), characterId);
        // A talent that does not depend on being ready has its character card shown here.
        if (!deck->Talent->RequiresReady())
            Show(cue::ShowCharacterDetailCard{.Character = characterId, .Stunt = false, .Front = true});
        // A talent may create no play state; then nothing is staged and the node still ends.
        if (auto node = deck->Talent->CreatePlayState())
            StagePlay(std::move(node));
    } else {
        Show(cue::TalentUnplayable{.Character = characterId});
    }
    End();
}

void ExecuteTalent::HandleMessage(const zelk::SelectTalent& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    std::vector<CharacterId> selectable = SelectableTalents(Game());
    // While a re-roll is on offer the die still stands as failed, so picking a talent is refused
    // even if the character would be eligible.
    if (_promptingLunessa ||
        std::find(selectable.begin(), selectable.end(), move.CharacterId) == selectable.end()) {
        RefuseMove(move, "not a talent the choice offers");
        return;
    }
    // The handle is set aside first because SelectTalent ends this node; the choice view is then
    // closed last, after the talent's own cues have been shown.
    CueHandle view = _selectTalentState;
    _selectTalentState = {};
    SelectTalent(move.CharacterId);
    EndShow(view);
}

void ExecuteTalent::HandleMessage(const LunessaTalentFired& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    // An empty roll declines the offer and needs no further check. A roll with dice must be a
    // possible re-roll of the stored die by Lunessa.
    if (!_promptingLunessa ||
        (!move.Roll.empty() && !IsRerollOf(_diceRoll, move.Roll, CharacterId::WinterLadyLunessa))) {
        RefuseMove(move, "no such re-roll was offered");
        return;
    }
    // Must be cleared before Finish, which may ask for a talent: the handler of that answer
    // refuses every move while this flag is set.
    _promptingLunessa = false;
    if (!move.Roll.empty()) {
        PlayerActionHelper::LunessaTalentFired(move);
        CharacterId actor = Active();
        // The old value can be written as -1 because the offer is made for no other result.
        Journal().LogModifyDiceRoll(actor, {-1}, move.Roll);
        Show(cue::ShowDiceRoll{.Character = actor,
                               .Dice = 1,
                               .Roll = move.Roll,
                               .RollTotal = move.Roll[0],
                               .ReasonKey = {},
                               .NoTotal = true});
        // A second -1 falls through to End, just as a declined offer does. With the stored die at
        // -1, an answer of 1 leads to Finish, while -1 or an empty roll ends the node with no
        // talent used.
        if (move.Roll[0] != -1) {
            Finish();
            return;
        }
    }
    End();
}

void ExecuteTalent::Restart() {
    Register();
    // Saved at the re-roll offer: the failed die stands until the offer is answered.
    if (_promptingLunessa) {
        PromptReroll();
        return;
    }
    // Picks up after the roll without rolling again. Two eligible talents bring the choice back;
    // with fewer, Finish settles the matter as it would have after Start.
    if (Game().NumberOfPlayers == Constants::DuoCharacterPlayers && SelectableTalents(Game()).size() == 2)
        PromptTalentSelection();
    else if (Game().NumberOfPlayers == Constants::DuoCharacterPlayers)
        Finish();
    else
        SelectTalent(Active());
}

void ExecuteTalent::EndGame() {
    if (ActiveIsLocal())
        return;
    EndShow(_selectTalentState);
    End();
}

// ---- UseOneDamageTalent ----

bool UseOneDamageTalent::FindTargets(const GameState& game, TargetType type, bool forward,
                                     CharacterId characterId, int damage, const TargetState*& upper,
                                     const TargetState*& lower) {
    // Goes through the columns from slot 0 up or from slot 5 down and stops at the first that
    // holds an active card of the type. That column decides even if its cards cannot be damaged:
    // with an immune foe in slot 1 and an ordinary one in slot 2, a forward search returns false.
    // Both outputs are cleared first because Start ignores the return value and reads only the
    // pointers.
    upper = nullptr;
    lower = nullptr;
    for (int step = 0; step < 6; ++step) {
        // Backwards, steps 0, 1 and 2 look at slots 5, 4 and 3.
        int slot = forward ? step : 5 - step;
        const TargetState* u = game.GetTargetState(0, slot);
        const TargetState* l = game.GetTargetState(1, slot);
        bool uFits = u && !u->Inactive && IsExactly(game, *u, type);
        bool lFits = l && !l->Inactive && IsExactly(game, *l, type);
        if (!uFits && !lFits)
            continue;
        if (uFits && game.CanTargetBeDamagedByEffect(*u, characterId, u->Damage, damage))
            upper = u;
        if (lFits && game.CanTargetBeDamagedByEffect(*l, characterId, l->Damage, damage))
            lower = l;
        return upper || lower;
    }
    return false;
}

void UseOneDamageTalent::Start() {
    RegisterHandlers([this](const OneDamageTalentPlayed& move) { HandleMessage(move); });
    const TargetState* upper = nullptr;
    const TargetState* lower = nullptr;
    _breakTie = false;
    FindTargets(Game(), _targetType, _forward, _characterId, _damage, upper, lower);
    // Both pointers are set only when the upper and the lower card of the same column can be hit.
    // That tie is the one case the player has to break.
    if (upper && lower) {
        _breakTie = true;
        if (ActiveIsLocal())
            _promptOrWaitState = Show(cue::PromptOneDamageTalent{.Character = _characterId,
                                                                 .Type = _targetType,
                                                                 .UpperCardId = upper->CardId,
                                                                 .LowerCardId = lower->CardId,
                                                                 .NumHits = _damage});
        else
            _promptOrWaitState = Show(cue::WaitForRemoteTalent{.Character = _characterId});
        return;
    }
    // At most one pointer is set by now, so a lone candidate is hit without asking, and with none
    // the talent does nothing.
    if (upper || lower)
        ApplyDamage(_characterId, (upper ? upper : lower)->CardId, _damage);
    End();
}

void UseOneDamageTalent::HandleMessage(const OneDamageTalentPlayed& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    const TargetState* upper = nullptr;
    const TargetState* lower = nullptr;
    FindTargets(Game(), _targetType, _forward, _characterId, _damage, upper, lower);
    // There is no way to decline: an id that is neither candidate is refused and the prompt stays
    // open. Each pointer is tested for null first, since the search may now find only one card.
    if (!((upper && upper->CardId == move.TargetCardId) || (lower && lower->CardId == move.TargetCardId))) {
        RefuseMove(move, "not one of the two candidates");
        return;
    }
    ApplyDamage(_characterId, move.TargetCardId, _damage);
    EndShow(_promptOrWaitState);
    End();
}

void UseOneDamageTalent::EndGame() {
    if (ActiveIsLocal())
        return;
    EndShow(_promptOrWaitState);
    End();
}

// ---- UseAddDamageTalent ----

bool UseAddDamageTalent::FindTargets(const GameState& game, TargetType type, CharacterId characterId,
                                     int minStartingDamage, int damage, std::vector<TargetState>& targets) {
    // Collects fitting cards from the whole table, unlike the column search of UseOneDamageTalent.
    // The starting damage is a lower bound that counts itself: with a minimum of 2, cards with 2
    // or 3 damage qualify and a card with 1 does not. The list is emptied first, so a caller's old
    // entries do not survive.
    targets.clear();
    for (const TargetState* state : ScanBySlot(game))
        if (!state->Inactive && IsExactly(game, *state, type) && state->Damage >= minStartingDamage &&
            game.CanTargetBeDamagedByEffect(*state, characterId, state->Damage, damage))
            targets.push_back(*state);
    return !targets.empty();
}

void UseAddDamageTalent::Start() {
    RegisterHandlers([this](const OneDamageTalentPlayed& move) { HandleMessage(move); });
    std::vector<TargetState> targets;
    FindTargets(Game(), _targetType, _characterId, _minStartingDamage, _damage, targets);
    _breakTie = false;
    // Two or more candidates need a decision; exactly one is hit at once, and none lets the talent
    // pass without effect.
    if (targets.size() > 1) {
        _breakTie = true;
        if (ActiveIsLocal())
            _promptOrWaitState = Show(cue::PromptAddDamageTalent{.Character = _characterId,
                                                                 .Type = _targetType,
                                                                 .MinStartingDamage = _minStartingDamage,
                                                                 .Damage = _damage,
                                                                 .Eligible = IdsOf(targets)});
        else
            _promptOrWaitState = Show(cue::WaitForRemoteTalent{.Character = _characterId});
        return;
    }
    if (targets.size() == 1)
        ApplyDamage(_characterId, targets[0].CardId, _damage);
    End();
}

void UseAddDamageTalent::HandleMessage(const OneDamageTalentPlayed& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    std::vector<TargetState> targets;
    FindTargets(Game(), _targetType, _characterId, _minStartingDamage, _damage, targets);
    if (!Contains(IdsOf(targets), move.TargetCardId)) {
        RefuseMove(move, "not a candidate");
        return;
    }
    ApplyDamage(_characterId, move.TargetCardId, _damage);
    EndShow(_promptOrWaitState);
    End();
}

// ---- UseCaptainOfTheWardensTalent ----

void UseCaptainOfTheWardensTalent::FindTargets(const GameState& game, CharacterId characterId,
                                               std::vector<TargetState>& targets) {
    // Foes and cases are ranked separately, so the result can hold the top foes and the top cases
    // together. Foe values 3, 5, 5, 4 go like this: 3 is listed, the first 5 clears the list and
    // replaces it, the second 5 joins, and 4 is skipped.
    std::vector<TargetState> foes;
    std::vector<TargetState> cases;
    int highestFoe = 0;
    int highestCase = 0;
    for (const TargetState* state : ScanBySlot(game)) {
        const TargetCard* card = FindBookCard(game, state->CardId);
        if (state->Inactive || !card || (card->Type != TargetType::Foe && card->Type != TargetType::Case))
            continue;
        bool foe = card->Type == TargetType::Foe;
        std::vector<TargetState>& list = foe ? foes : cases;
        int& highest = foe ? highestFoe : highestCase;
        // The highest value is raised before the damage test, so an immune card still sets the
        // bar. If the only foe of value 5 cannot be damaged, the foe list ends up empty and a foe
        // of value 3 does not take its place. A card of value 0 equals the starting bar and can
        // still be listed.
        if (card->Value > highest) {
            list.clear();
            highest = card->Value;
        } else if (card->Value < highest) {
            continue;
        }
        if (game.CanTargetBeDamagedByEffect(*state, characterId, state->Damage, 1))
            list.push_back(*state);
    }
    targets = foes;
    targets.insert(targets.end(), cases.begin(), cases.end());
}

void UseCaptainOfTheWardensTalent::Start() {
    RegisterHandlers([this](const TargetSelected& move) { HandleMessage(move); });
    std::vector<TargetState> targets;
    FindTargets(Game(), _characterId, targets);
    // A single target is hit without asking. One top foe beside one top case already makes two, so
    // the player then chooses between the types.
    if (targets.size() <= 1) {
        if (!targets.empty())
            ApplyDamage(_characterId, targets[0].CardId, 1);
        End();
        return;
    }
    if (ActiveIsLocal())
        Show(cue::PromptPickTargetFromList{.Targets = targets,
                                           .Prompt =
                                               Text(StringDomain::UI, "Play-Pick-CaseOrFoe-Target-Prompt"),
                                           .CanSkip = false});
    else
        _promptOrWaitState = Show(cue::WaitForRemoteTalent{.Character = _characterId});
}

void UseCaptainOfTheWardensTalent::HandleMessage(const TargetSelected& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    std::vector<TargetState> targets;
    FindTargets(Game(), _characterId, targets);
    if (!Contains(IdsOf(targets), move.TargetId)) {
        RefuseMove(move, "not a target of the highest value");
        return;
    }
    ApplyDamage(_characterId, move.TargetId, 1);
    EndShow(_promptOrWaitState);
    End();
}

void UseCaptainOfTheWardensTalent::EndGame() {
    if (ActiveIsLocal())
        return;
    EndShow(_promptOrWaitState);
    End();
}

// ---- UseTalentMoveDamage ----

namespace {

// The active cards of exactly `type` that pass, cut down to those of the highest damage when asked.
template <class Test>
std::vector<int> CandidatesOfType(const GameState& game, TargetType type, bool highest, Test&& test) {
    // The test comes before the cut to the highest damage, so a card that fails it does not set
    // the bar. With damages 4, 3, 3 and 1, where the 4 fails, both cards with 3 remain. This
    // differs from the value ranking of UseCaptainOfTheWardensTalent, where an immune card still
    // counts.
    std::vector<const TargetState*> fitting;
    for (const TargetState* state : ScanBySlot(game))
        if (!state->Inactive && IsExactly(game, *state, type) && test(*state))
            fitting.push_back(state);
    if (highest && !fitting.empty()) {
        int top = 0;
        for (const TargetState* state : fitting)
            top = std::max(top, state->Damage);
        std::erase_if(fitting, [top](const TargetState* state) { return state->Damage != top; });
    }
    std::vector<int> ids;
    ids.reserve(fitting.size());
    for (const TargetState* state : fitting)
        ids.push_back(state->CardId);
    return ids;
}

} // namespace

// A card without damage is not a source, since there would be nothing to take from it.
std::vector<int> UseTalentMoveDamage::Sources(const GameState& game) const {
    return CandidatesOfType(game, _fromType, _sourceHighest, [&](const TargetState& state) {
        return state.Damage > 0 && game.CanTargetBeHealedByEffect(state, state.Damage);
    });
}

// Tested with the amount to be dealt, _toDamage, which is separate from the _fromDamage healed at
// the source.
std::vector<int> UseTalentMoveDamage::Destinations(const GameState& game) const {
    return CandidatesOfType(game, _toType, _targetHighest, [&](const TargetState& state) {
        return game.CanTargetBeDamagedByEffect(state, _characterId, state.Damage, _toDamage);
    });
}

void UseTalentMoveDamage::Start() {
    RegisterHandlers([this](const MoveDamagePlayed& move) { HandleMessage(move); });
    // The prompt appears even when a list is empty; a move with Skip set then ends the talent.
    if (ActiveIsLocal())
        _promptOrWaitState = Show(cue::PromptMoveDamageSelect{.Character = _characterId,
                                                              .FromType = _fromType,
                                                              .FromDamage = _fromDamage,
                                                              .ToType = _toType,
                                                              .ToDamage = _toDamage,
                                                              .SourceHighest = _sourceHighest,
                                                              .TargetHighest = _targetHighest,
                                                              .Sources = Sources(Game()),
                                                              .Destinations = Destinations(Game())});
    else
        _promptOrWaitState = Show(cue::WaitForRemoteTalent{.Character = _characterId});
}

void UseTalentMoveDamage::HandleMessage(const MoveDamagePlayed& move) {
    if (!AcceptFrom(move, Game().ActivePlayerIdx))
        return;
    // Skip bypasses the card checks. Otherwise both ids must be in the lists as they stand now,
    // and they must differ, because with equal types one card could appear in both.
    if (!move.Skip && (!Contains(Sources(Game()), move.FromCardId) ||
                       !Contains(Destinations(Game()), move.ToCardId) || move.FromCardId == move.ToCardId)) {
        RefuseMove(move, "not a source and destination the prompt offers");
        return;
    }
    if (!move.Skip) {
        // Healing comes first, and ApplyDamage then finds the destination by id, so no pointer to
        // it is held while the heal runs. The amounts can differ: with _fromDamage 1 and _toDamage
        // 2, the source loses 1 and the destination gains 2.
        TargetState* source = Game().FindTargetState(move.FromCardId);
        const TargetCard* sourceCard = BookCard(move.FromCardId);
        if (source && sourceCard) {
            Journal().LogHealTarget(_characterId, move.FromCardId, _fromDamage);
            PlayerActionHelper::HealTarget(*sourceCard, *source, _fromDamage);
        }
        ApplyDamage(_characterId, move.ToCardId, _toDamage);
    }
    EndShow(_promptOrWaitState);
    End();
}

void UseTalentMoveDamage::EndGame() {
    if (ActiveIsLocal())
        return;
    EndShow(_promptOrWaitState);
    End();
}

// ---- UseTalentMantleOfWinter ----

std::vector<int> UseTalentMantleOfWinter::Movable(const GameState& game) {
    std::vector<int> ids;
    for (const TargetState* state : ScanByRow(game)) {
        // FindTargetCard fills in the row, whose length is then tested: a card alone in its row
        // has no neighbouring slot to move to. Inactive or damaged cards are left out as well.
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        game.FindTargetCard(state->CardId, row, slot);
        if (game.GetRowLength(row) < 2 || state->Inactive || state->Damage != 0)
            continue;
        if (IsExactly(game, *state, TargetType::Case) || IsExactly(game, *state, TargetType::Foe))
            ids.push_back(state->CardId);
    }
    return ids;
}

void UseTalentMantleOfWinter::Start() {
    RegisterHandlers([this](const CardMoved& move) { HandleMessage(move); });
    if (ActiveIsLocal())
        _promptOrWaitState = Show(cue::PromptMoveTypeCard{
            .CardType = TargetType::CaseOrFoe, .Range = 1, .Eligible = Movable(Game())});
    else
        _promptOrWaitState = Show(cue::WaitForRemoteTalent{.Character = CharacterId::WinterKnightTobrin});
}

void UseTalentMantleOfWinter::HandleMessage(const CardMoved& move) {
    GameState& game = Game();
    if (!AcceptFrom(move, game.ActivePlayerIdx))
        return;
    if (!move.Skip) {
        const TargetState* state = game.GetTargetState(move.Row0, move.Slot0);
        int length = game.GetRowLength(move.Row0);
        // The card must stay in its row and move exactly one slot to a place inside it. In a row
        // of 4, moving from slot 2 to 3 passes, while 3 to 4 fails on length and 0 to 2 fails on
        // distance. The null test stands first because the last condition reads the card's id.
        if (!state || move.Row0 != move.Row1 || std::abs(move.Slot1 - move.Slot0) != 1 || move.Slot1 < 0 ||
            move.Slot1 >= length || !Contains(Movable(game), state->CardId)) {
            RefuseMove(move, "not a move of one undamaged case or foe by one slot");
            return;
        }
        // The id is read for the log before MoveCard rearranges the row, as the slot may hold
        // another card afterwards.
        Journal().LogMoveCard(Active(), state->CardId, move.Slot0, move.Slot1);
        game.MoveCard(ToInt(move.Row0), move.Slot0, ToInt(move.Row1), move.Slot1);
        Show(cue::ShowMoveTypeCardResult{
            .FromRow = move.Row0, .FromSlot = move.Slot0, .ToRow = move.Row0, .ToSlot = move.Slot1});
    }
    EndShow(_promptOrWaitState);
    End();
}

void UseTalentMantleOfWinter::EndGame() {
    if (ActiveIsLocal())
        return;
    EndShow(_promptOrWaitState);
    End();
}

// ---- UseTalentWizardPi ----

void UseTalentWizardPi::Start() {
    RegisterHandlers([this](const WizardPiPlayed& move) { HandleMessage(move); });
    if (ActiveIsLocal())
        _promptOrWaitState = Show(cue::PromptWizardPISelect{});
    else
        _promptOrWaitState = Show(cue::WaitForRemoteTalent{.Character = CharacterId::TobrinOstrevan});
}

void UseTalentWizardPi::HandleMessage(const WizardPiPlayed& move) {
    GameState& game = Game();
    if (!AcceptFrom(move, game.ActivePlayerIdx))
        return;
    if (!move.Skip) {
        // The move carries one row for both slots, so a swap across rows cannot be asked for. Both
        // slots must hold a card and must differ, but the cards need not be adjacent, of a certain
        // type or undamaged.
        const TargetState* first = game.GetTargetState(move.Row, move.Slot0);
        if (!first || !game.GetTargetState(move.Row, move.Slot1) || move.Slot0 == move.Slot1) {
            RefuseMove(move, "not two cards of one row");
            return;
        }
        // Logged before the swap, while Slot0 still holds the first card.
        Journal().LogMoveCard(CharacterId::TobrinOstrevan, first->CardId, move.Slot0, move.Slot1);
        game.SwapCards(ToInt(move.Row), move.Slot0, ToInt(move.Row), move.Slot1);
        Show(cue::ShowWizardPIResult{.Row = move.Row, .FirstSlot = move.Slot0, .SecondSlot = move.Slot1});
    }
    EndShow(_promptOrWaitState);
    End();
}

void UseTalentWizardPi::EndGame() {
    if (ActiveIsLocal())
        return;
    EndShow(_promptOrWaitState);
    End();
}

// ---- UseTalentAgnosticKnight ----

void UseTalentAgnosticKnight::Start() {
    // Nobody has to answer, so no handler is registered: the fate change is staged as its own node
    // and this one ends.
    StagePlay(RuleNodes::Current()->AdjustAvailableFate(1, false));
    End();
}

// ---- UseFooDogTalent ----

std::vector<Turn> UseFooDogTalent::Discarders(const GameState& game) {
    // Lists the seats whose character has at least one card in hand, since an empty hand could not
    // supply the discard. A seat for which PileHolder finds no one is left out.
    std::vector<Turn> discarders;
    for (const Turn& seat : AllSeats(game)) {
        const Character* holder = PileHolder(game, game.GetCharacterId(seat.PlayerIdx, seat.CharacterIdx));
        if (holder && !holder->Hand.empty())
            discarders.push_back(seat);
    }
    return discarders;
}

void UseFooDogTalent::Register() {
    // CharactersSelected answers two different questions, who discards and later who draws, while
    // HandCardSelected answers the one between them. The two flags tell the handlers which
    // question is open.
    RegisterHandlers([this](const CharactersSelected& move) { HandleMessage(move); },
                     [this](const HandCardSelected& move) { HandleMessage(move); });
}

void UseFooDogTalent::Start() {
    Register();
    AskForDiscarder();
}

void UseFooDogTalent::Restart() {
    Register();
    // The flags name the open step: _isDiscarding means the discarder is still to be chosen,
    // neither flag means the card is awaited, and _hasDiscarded means the drawer is next. They
    // must be kept right at every step, or a restored game would ask the wrong question.
    if (_isDiscarding)
        AskForDiscarder();
    else if (!_hasDiscarded)
        AskForDiscard();
    else
        AskForDrawer();
}

void UseFooDogTalent::AskForDiscarder() {
    _isDiscarding = true;
    if (ActiveIsLocal())
        Show(cue::PromptSelectCharacters{.TitleDomain = StringDomain::CharDeck,
                                         .TitleKey = "GR-Talent-Title",
                                         .PromptKey = "Play-Pick-Character-Discard-Card",
                                         .IncludeSelf = true,
                                         .SelectPlayers = true,
                                         .CanCancel = true,
                                         .Eligible = Discarders(Game())});
}

// Puts the discard to the chosen character, who may sit at another device or share this one. If no
// holder is found the hand is treated as empty, so the prompt offers no card.
void UseFooDogTalent::AskForDiscard() {
    Session& session = TheSession();
    GameState& game = Game();
    Turn seat = SeatOf(game, _discardCharacterId);
    const Character* holder = PileHolder(game, _discardCharacterId);
    std::vector<PlayerCardId> hand = holder ? holder->Hand : std::vector<PlayerCardId>{};
    CharacterId active = Active();
    // In a networked game the discarder's seat decides, also for its second character.
    bool local =
        game.GetCharacterId(session.CurrentLocalPlayerIdx, session.CurrentLocalCharacterIdx) ==
            _discardCharacterId ||
        (game.IsNetworkGame() && seat.PlayerIdx >= 0 && seat.PlayerIdx == session.CurrentLocalPlayerIdx);
    if (local) {
        Show(cue::PromptFooDogDiscard{.Character = active, .Eligible = hand});
    } else if (game.GameType == GameType::Hotseat) {
        // On a shared device the prompt stands between two turn changes, one to the discarder's
        // seat and one back to the seat that was local before.
        Show(cue::ShowTurnChange{
            .PlayerIdx = seat.PlayerIdx, .CharacterIdx = seat.CharacterIdx, .SkipCover = false});
        Show(cue::Delay{.Seconds = 0.01});
        Show(cue::PromptFooDogDiscard{.Character = active, .Eligible = hand});
        Show(cue::ShowTurnChange{.PlayerIdx = session.CurrentLocalPlayerIdx,
                                 .CharacterIdx = session.CurrentLocalCharacterIdx,
                                 .SkipCover = false});
    } else if (game.GameType == GameType::Solitaire) {
        Show(cue::PromptDiscardTypeCard{.Type = ActionType::Any,
                                        .Character = _discardCharacterId,
                                        .CanCancel = true,
                                        .ShowDialog = true,
                                        .Eligible = hand});
    } else {
        // On a networked device that does not belong to the discarder this view stays up until the
        // discard or refusal arrives, and HandleMessage closes it through the saved handle.
        _waitState = Show(cue::WaitWithMessage{.Key = "Play-Wait-Discard",
                                               .Args = {Nickname(_discardCharacterId)},
                                               .Character = _discardCharacterId});
    }
}

void UseFooDogTalent::AskForDrawer() {
    // Any seat may draw, also one with an empty hand or the one that has just discarded. The
    // prompt cannot be cancelled, because the card has already been given up.
    if (ActiveIsLocal())
        Show(cue::PromptSelectCharacters{.TitleDomain = StringDomain::UI,
                                         .TitleKey = "Play-Select-Character-Title",
                                         .PromptKey = "Play-Pick-Character-Draw-Card",
                                         .IncludeSelf = true,
                                         .SelectPlayers = true,
                                         .CanCancel = false,
                                         .Eligible = AllSeats(Game())});
}

void UseFooDogTalent::HandleMessage(const CharactersSelected& move) {
    GameState& game = Game();
    if (!AcceptFrom(move, game.ActivePlayerIdx))
        return;
    if (_isDiscarding) {
        // An empty selection cancels the talent while nothing has been discarded yet, so no card
        // is lost.
        if (move.Characters.empty()) {
            End();
            return;
        }
        std::vector<Turn> discarders = Discarders(game);
        // The size is tested first, so reading the first entry is valid.
        if (move.Characters.size() != 1 ||
            std::find(discarders.begin(), discarders.end(), move.Characters[0]) == discarders.end()) {
            RefuseMove(move, "not one character with cards in hand");
            return;
        }
        _discardCharacterId =
            game.GetCharacterId(move.Characters[0].PlayerIdx, move.Characters[0].CharacterIdx);
        _isDiscarding = false;
        AskForDiscard();
        return;
    }
    std::vector<Turn> seats = AllSeats(game);
    // Reached while the discard is still awaited, this refuses the move, as _hasDiscarded is not
    // yet set. An empty selection, which cancels in the first step, is refused here.
    if (!_hasDiscarded || move.Characters.size() != 1 ||
        std::find(seats.begin(), seats.end(), move.Characters[0]) == seats.end()) {
        RefuseMove(move, "not the one character who draws");
        return;
    }
    for (const Turn& seat : move.Characters)
        StagePlay(EffectNodes::Get().DrawCards(seat.PlayerIdx, seat.CharacterIdx, 1));
    End();
}

void UseFooDogTalent::HandleMessage(const HandCardSelected& move) {
    GameState& game = Game();
    // The card must come from the discarder's seat, which can differ from the active player who
    // chose that character.
    if (!AcceptFrom(move, SeatOf(game, _discardCharacterId).PlayerIdx))
        return;
    const Character* holder = PileHolder(game, _discardCharacterId);
    // An Undefined deck id stands for declining, so it needs no matching card in hand. Any other
    // answer must name a card the discarder holds now, and it counts only between the choice of
    // the discarder and the discard.
    bool declined = move.DeckId == CharacterId::Undefined;
    if (_isDiscarding || _hasDiscarded || _discardCharacterId == CharacterId::Undefined ||
        (!declined && (!holder || !Holds(holder->Hand, {move.DeckId, move.CardId})))) {
        RefuseMove(move, "not a card of the discarder's hand");
        return;
    }
    // A refusal ends the talent at once: the message names who declined, and since nothing was
    // discarded nobody draws.
    if (declined) {
        const CharacterDeck* deck = FindCharacterDeck(_discardCharacterId);
        // The wording follows the number of the deck: 2 or more takes the plural text, 1 the
        // singular.
        std::string key = deck && deck->Number >= 2 ? "Play-Discard-Decline-Plural" : "Play-Discard-Decline";
        Show(cue::ShowSimpleMessage{
            .IsKey = false, .Message = Format(Text(StringDomain::UI, key), Nickname(_discardCharacterId))});
        EndShow(_waitState);
        End();
        return;
    }
    EndShow(_waitState);
    PlayerActionHelper::DiscardPlayerCard(_discardCharacterId, move.DeckId, move.CardId);
    _isDiscarding = false;
    // Set before the drawer is asked for, because the handler of that answer refuses every choice
    // until the discard is marked as done.
    _hasDiscarded = true;
    AskForDrawer();
}

void UseFooDogTalent::EndGame() {
    if (!ActiveIsLocal())
        End();
}

} // namespace zelk

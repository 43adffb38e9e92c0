/*
 * Runs the effects that bring cards into hands, from a draw pile or back from a discard pile, and
 * the choice between drawing and gaining fate. A node's Start registers its answer handlers and
 * works out who or what may be chosen, then shows a prompt on the deciding device and a wait or a
 * hand-over elsewhere. The answer comes back as a message, which is checked for its seat and
 * against the candidates before anything changes. Draws from a draw pile are staged as DrawCards
 * nodes, while cards from the discards move at once through PlayerActionHelper. The handle kept in
 * _promptOrWaitState lets the answer close the open view before the node ends.
 */
#include "play/hand_nodes.h"

#include "base/log.h"
#include "base/text_format.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "play/play_support.h"
#include "play/setup_nodes.h"
#include "rules/player_action_helper.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>

namespace zelk {

using namespace play;

namespace {

// The discards of the seat that plays `id`, the locked card left out, in pile order.
std::vector<PlayerCardId> DiscardsBesidesLocked(CharacterId id) {
    GameState& game = Game();
    const std::vector<PlayerCardId>* discards = game.GetDiscardsForCharacterId(id);
    // A missing pile counts as an empty one, so callers need a single test for "nothing to take".
    return discards ? PlayerActionHelper::DiscardsBesidesLocked(game, *discards)
                    : std::vector<PlayerCardId>();
}

// The result is the tail of a text key in WaitForDiscardDraw, for example
// "Play-Wait-Draw-Discard-Female", so these words must match the keys of the text tables and are
// not display text. Values other than Female and Male share the neutral text.
std::string GenderName(Gender gender) {
    switch (gender) {
    case Gender::Female: return "Female";
    case Gender::Male: return "Male";
    default: return "Irrelevant";
    }
}

// The wait of a networked game while another device takes a card back from a discard pile.
CueHandle WaitForDiscardDraw(int playerIdx, int characterIdx) {
    Log::Info("Draw does not go to local character.");
    CharacterId id = Game().GetCharacterId(playerIdx, characterIdx);
    const CharacterDeck* deck = DeckOf(id);
    // Without a deck the neutral key is used, so the wait still has a message.
    std::string key = "Play-Wait-Draw-Discard-" + GenderName(deck ? deck->Gender : Gender::Irrelevant);
    return Show(cue::WaitWithMessage{.Key = key, .Args = {}, .Character = id});
}

// The first turn-order entry of the seat that is not active (two-player games).
Turn OtherSeat(const GameState& game) {
    // Only seats 0 and 1 are considered: active seat 0 gives 1, and any other active seat gives 0.
    int other = game.ActivePlayerIdx == 0 ? 1 : 0;
    for (const Turn& turn : game.TurnOrder)
        if (turn.PlayerIdx == other)
            return turn;
    // With no entry for that seat in the turn order, its first character stands in.
    return Turn(other, 0);
}

// The answer to a one-card pick from the discards: one of the offered cards, or none (what the
// dialog sends when it cannot show the pile).
bool OneOfferedCard(const CardsSelected& message, const std::vector<PlayerCardId>& offered) {
    // An empty answer passes here, so callers must test for it before they move a card; they then
    // end the node without a draw.
    if (message.Cards.empty() || (message.Cards.size() == 1 && Holds(offered, message.Cards[0])))
        return true;
    return Refuse(message, "not one of the offered discards");
}

// The answer to a two-option prompt: an option it showed.
bool OneOfTwoOptions(const OptionSelected& message) {
    // Callers treat 0 as the first option and use a plain else for the second, so any other index
    // has to be stopped here.
    return message.SelectedOptionIdx == 0 || message.SelectedOptionIdx == 1 ||
           Refuse(message, "not an option of the prompt");
}

// Picks the view by who holds the device. The local seat, or any seat in a solitaire game, gets
// the prompt at once; in a hotseat game the device is first handed over to the drawing seat;
// otherwise the prompt is dropped and a wait is shown, as another device asks the question. The
// local test comes first, so a hotseat game does not hand the device to a seat that already has
// it. Callers keep the returned handle to close the view later.
CueHandle PromptOrHandOver(int playerIdx, int characterIdx, Cue prompt) {
    const GameState& game = Game();
    if (IsLocalSeat(playerIdx, characterIdx) || game.GameType == GameType::Solitaire)
        return Show(std::move(prompt));
    if (game.GameType == GameType::Hotseat) {
        Log::Info("Hotseat - draw does not go to local character.");
        return HandOver(playerIdx, characterIdx, std::move(prompt));
    }
    return WaitForDiscardDraw(playerIdx, characterIdx);
}

} // namespace

// ---- AssignCardDraw ----

void AssignCardDraw::Start() {
    RegisterHandlers(&AssignCardDraw::OnCharactersSelected, &AssignCardDraw::OnLunessaTalentFired);
    // Cleared before the test for no dice, so an effect without dice goes on to Finish with no
    // roll counted from an earlier start.
    _diceRollTotal = 0;
    if (_dice == 0) {
        Finish();
        return;
    }
    GameState& game = Game();
    std::vector<int> raw = TheSession().GetDiceRoll(_dice);
    _diceRoll.clear();
    const TargetState* modifier = nullptr;
    // The raw roll stays untouched and the result goes to _diceRoll, which later steps use.
    // Keeping both lets the players see the raw roll first and the changed one after it.
    bool modified = game.ModifyDiceRoll(DiceRollType::All, raw, _diceRoll, modifier);
    _diceRollTotal = Sum(_diceRoll, _dice);
    CharacterId actor = Actor();
    GameLog::Instance().LogDiceRoll(actor, _diceRoll);
    std::string reason = "Dice-Roll-Assign-Card-Draws";
    Show(cue::ShowDiceRoll{.Character = actor,
                           .BaseValue = _numberOfCards,
                           .Dice = _dice,
                           .Roll = raw,
                           .RollTotal = Sum(raw),
                           .ReasonKey = reason});
    if (modified) {
        // A roll can be modified without a card to show for it, so the pointer is tested
        // separately from the flag.
        if (modifier)
            Show(cue::ShowDetailCard{.Card = *modifier, .Front = true});
        Show(cue::ShowDiceRoll{.Character = actor,
                               .BaseValue = _numberOfCards,
                               .Dice = _dice,
                               .Roll = _diceRoll,
                               .RollTotal = _diceRollTotal,
                               .ReasonKey = reason});
    }
    const Character* lunessa = game.GetCharacterForId(CharacterId::LunessaDunmoral, true);
    if (game.IsCharacterActive(CharacterId::LunessaDunmoral, true) && lunessa && lunessa->TalentReady) {
        // The flag has to be set before Restart, which would otherwise go straight to Finish and
        // skip the reroll offer. From here the node waits, and OnLunessaTalentFired carries it on.
        _promptingLunessa = true;
        Restart();
        return;
    }
    Finish();
}

// Serves both as the way into the reroll offer from Start and as the way to resume the node. It
// never rolls again: the stored roll is offered or, when no reroll is pending, Finish asks for the
// draws based on it.
void AssignCardDraw::Restart() {
    RegisterHandlers(&AssignCardDraw::OnCharactersSelected, &AssignCardDraw::OnLunessaTalentFired);
    if (!_promptingLunessa) {
        Finish();
        return;
    }
    // Other devices show no prompt here but have the handlers registered, so they follow the same
    // answer when it arrives.
    if (ActiveIsLocal()) {
        const GameState& game = Game();
        // Two forms of the character can own the talent; the prompt names the Winter Lady form
        // when that one is active and the other form otherwise.
        CharacterId talent = game.IsCharacterActive(CharacterId::WinterLadyLunessa, false)
                                 ? CharacterId::WinterLadyLunessa
                                 : CharacterId::LunessaDunmoral;
        _promptOrWaitState = Show(cue::PromptTalentReroll{.Talent = talent,
                                                          .CardId = _targetCardId,
                                                          .OriginalRoll = _diceRoll,
                                                          .RollType = DiceRollType::All});
    }
}

void AssignCardDraw::OnLunessaTalentFired(const LunessaTalentFired& message) {
    // The flag is cleared once an answer is taken, so a repeated message does nothing.
    if (!_promptingLunessa || !FromActiveSeat(message))
        return;
    // An empty roll means the talent was declined and is let through. Otherwise the new roll must
    // have as many dice as the old one: after a roll of two dice, an answer with three faces is
    // refused.
    if (!message.Roll.empty() && (message.Roll.size() != _diceRoll.size() || !ValidFaces(message.Roll)))
        return void(Refuse(message, "not a roll of this node's dice"));
    EndView(_promptOrWaitState);
    if (!message.Roll.empty()) {
        CharacterId actor = Actor();
        // Logged before _diceRoll is overwritten, because the entry takes both the old and the new
        // roll.
        GameLog::Instance().LogModifyDiceRoll(actor, _diceRoll, message.Roll);
        _diceRoll = message.Roll;
        _diceRollTotal = Sum(_diceRoll, _dice);
        PlayerActionHelper::LunessaTalentFired(message);
        Show(cue::ShowDiceRoll{.Character = actor,
                               .BaseValue = _numberOfCards,
                               .Dice = _dice,
                               .Roll = _diceRoll,
                               .RollTotal = _diceRollTotal,
                               .ReasonKey = "Dice-Roll-Assign-Card-Draws"});
    }
    // Cleared before Finish, so a restart during the assignment of draws returns to that step and
    // does not offer the reroll again.
    _promptingLunessa = false;
    Finish();
}

// Leaves out the active character when the effect excludes it. Seat and character must both match:
// with character 1 of seat 0 active, character 0 of the same seat stays in the list. The prompt
// and the check of its answer both use this list, so they agree on who may be named.
std::vector<Turn> AssignCardDraw::Recipients() const {
    const GameState& game = Game();
    std::vector<Turn> characters;
    for (const Turn& turn : game.TurnOrder)
        if (_includeSelf ||
            !(turn.PlayerIdx == game.ActivePlayerIdx && turn.CharacterIdx == game.ActiveCharacterIdx))
            characters.push_back(turn);
    return characters;
}

void AssignCardDraw::Finish() {
    const GameState& game = Game();
    int total = Draws();
    // With two players and the active character excluded there is only one seat to choose, so the
    // whole total goes to it without a prompt.
    if (game.NumberOfPlayers == Constants::DuoCharacterPlayers && !_includeSelf) {
        Turn other = OtherSeat(game);
        StageState(std::make_shared<DrawCards>(other.PlayerIdx, other.CharacterIdx, total));
        End();
        return;
    }
    if (total <= 0) {
        End();
        return;
    }
    // Set on every device, not just the one that asks, because OnCharactersSelected ignores
    // answers until it is set and the waiting devices must act on the same answer.
    _promptingDraws = true;
    if (ActiveIsLocal()) {
        std::vector<Turn> characters = Recipients();
        // A single draw uses the plain character picker and several use the assignment dialog.
        // Both are answered with CharactersSelected, so one handler covers them.
        if (total == 1)
            _promptOrWaitState =
                Show(cue::PromptSelectCharacters{.TitleDomain = StringDomain::UI,
                                                 .TitleKey = "Play-Select-Character-Title",
                                                 .PromptKey = "Play-Pick-Character-Draw-Card",
                                                 .MinCharacters = 1,
                                                 .MaxCharacters = 1,
                                                 .IncludeSelf = _includeSelf,
                                                 .SelectPlayers = true,
                                                 .CanCancel = false,
                                                 .Eligible = characters});
        else
            _promptOrWaitState = Show(cue::PromptAssignCardDraw{
                .NumberOfCards = total, .IncludeSelf = _includeSelf, .Characters = characters});
    } else {
        _promptOrWaitState =
            Show(cue::WaitWithMessage{.Key = "Play-Wait-Select-Character", .Args = {}, .Character = Actor()});
    }
}

void AssignCardDraw::OnCharactersSelected(const CharactersSelected& message) {
    if (!_promptingDraws || !FromActiveSeat(message))
        return;
    // One entry a draw, each a character the prompt offered.
    std::vector<Turn> recipients = Recipients();
    // The list holds one entry for each draw and may repeat a character: for three draws, the
    // entries A, A, B give A two cards and B one. A shorter or longer list is refused.
    if (static_cast<int>(message.Characters.size()) != Draws())
        return void(Refuse(message, "not one character for each draw"));
    // The whole list is checked before the first draw is staged, so a refused answer leaves
    // nothing half done and the prompt stays open.
    for (const Turn& turn : message.Characters)
        if (std::find(recipients.begin(), recipients.end(), turn) == recipients.end())
            return void(Refuse(message, "a character the draws may not go to"));
    for (const Turn& turn : message.Characters)
        StageState(std::make_shared<DrawCards>(turn.PlayerIdx, turn.CharacterIdx, 1));
    EndView(_promptOrWaitState);
    End();
}

void AssignCardDraw::EndGame() {
    // The active character's own device leaves its view alone here; the other devices close theirs
    // and end the node.
    if (ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

// ---- BeerAtBrewies ----

namespace PlayState {

void BeerAtBrewies::Start() {
    RegisterHandlers(&BeerAtBrewies::OnCharactersSelected);
    const GameState& game = Game();
    if (game.NumberOfPlayers == Constants::DuoCharacterPlayers) {
        // The only possible partner is the other seat, so it is named without a prompt and gets
        // two cards.
        DistributeCards({OtherSeat(game)});
        return;
    }
    // Built on every device before the local test below, since each one checks the answer against
    // this list.
    _eligible.clear();
    for (const Turn& turn : game.TurnOrder)
        if (!(turn.PlayerIdx == game.ActivePlayerIdx && turn.CharacterIdx == game.ActiveCharacterIdx))
            _eligible.push_back(turn);
    if (_eligible.empty()) {
        // With nobody to share with, the active character still draws its own card.
        DistributeCards({});
        return;
    }
    if (ActiveIsLocal())
        Show(cue::PromptBeerAtBrewies{.Eligible = _eligible});
}

void BeerAtBrewies::OnCharactersSelected(const CharactersSelected& message) {
    if (!FromActiveSeat(message))
        return;
    if (message.Characters.empty() || message.Characters.size() > 2)
        return void(Refuse(message, "one or two characters"));
    // Compared with the list stored at Start, so the answer is judged by what the dialog offered.
    for (const Turn& turn : message.Characters)
        if (std::find(_eligible.begin(), _eligible.end(), turn) == _eligible.end())
            return void(Refuse(message, "a character the dialog does not list"));
    DistributeCards(message.Characters);
}

// The active character draws one card, staged ahead of the others. One named character then draws
// two, while two named characters draw one each, so three cards are drawn in both cases. An empty
// list leaves only the active character's draw.
void BeerAtBrewies::DistributeCards(const std::vector<Turn>& characters) {
    const GameState& game = Game();
    StageState(std::make_shared<DrawCards>(game.ActivePlayerIdx, game.ActiveCharacterIdx, 1));
    for (const Turn& turn : characters)
        StageState(
            std::make_shared<DrawCards>(turn.PlayerIdx, turn.CharacterIdx, characters.size() == 1 ? 2 : 1));
    End();
}

void BeerAtBrewies::EndGame() {
    // No view handle is kept for this prompt, so there is nothing to close before ending.
    if (!ActiveIsLocal())
        End();
}

} // namespace PlayState

// ---- AssignDrawFromDiscard ----

bool AssignDrawFromDiscard::FilterCharactersWithDiscards(CharacterId characterId) const {
    int playerIdx = -1;
    int characterIdx = -1;
    SeatOf(characterId, playerIdx, characterIdx);
    // "Self" is the active seat: the same on every device (this device's own seat differs from one
    // device to the next, and the candidates must not).
    const GameState& game = Game();
    // With two players the whole active seat counts as self; with more, only the active character
    // does. If (0, 0) is active and self is excluded, (0, 1) is left out in a two-player game but
    // stays a candidate in a larger one.
    if (!_canTargetSelf && playerIdx == game.ActivePlayerIdx &&
        (game.NumberOfPlayers == Constants::DuoCharacterPlayers || characterIdx == game.ActiveCharacterIdx))
        return false;
    return !DiscardsBesidesLocked(characterId).empty();
}

void AssignDrawFromDiscard::Start() {
    // Both handlers are registered at once because the node asks twice: first the active seat
    // names who draws, then that character's seat picks the card. _drawTurn tells the two steps
    // apart, unset during the first and set during the second.
    RegisterHandlers(&AssignDrawFromDiscard::OnCharactersSelected, &AssignDrawFromDiscard::OnCardsSelected);
    const GameState& game = Game();
    _drawTurn = Turn(); // a restart names the character again
    _eligible.clear();
    for (const Turn& turn : game.TurnOrder)
        if (FilterCharactersWithDiscards(game.GetCharacterId(turn.PlayerIdx, turn.CharacterIdx)))
            _eligible.push_back(turn);
    // Nobody to name: nothing can be done.
    if (_eligible.empty()) {
        End();
        return;
    }
    if (ActiveIsLocal())
        _promptOrWaitState =
            Show(cue::PromptSelectCharacters{.TitleDomain = StringDomain::UI,
                                             .TitleKey = "Play-Select-Character-Title",
                                             .PromptKey = "Play-Pick-Character-Draw-From-Discard",
                                             .MinCharacters = _numberOfCards,
                                             .MaxCharacters = _numberOfCards,
                                             .IncludeSelf = true,
                                             .SelectPlayers = true,
                                             .CanCancel = true,
                                             .Eligible = _eligible});
}

void AssignDrawFromDiscard::OnCharactersSelected(const CharactersSelected& message) {
    if (!FromActiveSeat(message))
        return;
    // A second naming would change who draws while the card prompt is already open for the first
    // character.
    if (_drawTurn.PlayerIdx >= 0)
        return void(Refuse(message, "the character who draws is already named"));
    // The prompt can be cancelled, and an empty list is how that arrives: the node ends with no
    // card moved.
    if (message.Characters.empty()) {
        EndView(_promptOrWaitState);
        End();
        return;
    }
    if (static_cast<int>(message.Characters.size()) != _numberOfCards)
        return void(Refuse(message, "not one character for each card"));
    for (const Turn& turn : message.Characters)
        if (std::find(_eligible.begin(), _eligible.end(), turn) == _eligible.end())
            return void(Refuse(message, "a character without discards"));
    _drawTurn = message.Characters[0];
    const GameState& game = Game();
    CharacterId id = game.GetCharacterId(_drawTurn.PlayerIdx, _drawTurn.CharacterIdx);
    // The second question belongs to the seat of the named character, which may be on another
    // device, so the view is chosen again for that seat and not for the active one.
    _promptOrWaitState =
        PromptOrHandOver(_drawTurn.PlayerIdx, _drawTurn.CharacterIdx,
                         cue::PromptDrawFromDiscardToHand{.PlayerIdx = _drawTurn.PlayerIdx,
                                                          .CharacterIdx = _drawTurn.CharacterIdx,
                                                          .NumCards = 1,
                                                          .Eligible = DiscardsBesidesLocked(id),
                                                          .CanCancel = false});
}

void AssignDrawFromDiscard::OnCardsSelected(const CardsSelected& message) {
    // Cards are accepted only after a character has been named, and only from that character's
    // seat, even when another seat is active.
    if (_drawTurn.PlayerIdx < 0 || !FromSeat(message, _drawTurn.PlayerIdx))
        return;
    const GameState& game = Game();
    // The candidates are read again from the pile as it is now, so a card that has left it since
    // the prompt opened is refused.
    if (!OneOfferedCard(
            message, DiscardsBesidesLocked(game.GetCharacterId(_drawTurn.PlayerIdx, _drawTurn.CharacterIdx))))
        return;
    if (!message.Cards.empty())
        PlayerActionHelper::DrawFromDiscardsToHand(_drawTurn, message.Cards);
    EndView(_promptOrWaitState);
    End();
}

void AssignDrawFromDiscard::EndGame() {
    if (ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

// ---- DrawFromDiscardToHand ----

void DrawFromDiscardToHand::Start() {
    RegisterHandlers(&DrawFromDiscardToHand::OnCardsSelected);
    // The pile may belong to a different character than _characterId, so the seat and the
    // candidates come from the pile's character, while the draw itself is made for _characterId.
    CharacterId pile = PileCharacter(_characterId);
    int playerIdx = -1;
    int characterIdx = -1;
    SeatOf(pile, playerIdx, characterIdx);
    std::vector<PlayerCardId> cards = DiscardsBesidesLocked(pile);
    if (cards.empty()) {
        Log::Info("Character {0} ({1}) has no cards in their discard pile.", pile, _characterId);
        End();
        return;
    }
    // A single candidate leaves no choice, so it is taken at once. This happens on every device
    // without a message, since all of them find the same single card.
    if (cards.size() == 1) {
        PlayerActionHelper::DrawFromDiscardsToHand(_characterId, cards);
        End();
        return;
    }
    if (Game().GameType == GameType::Solitaire && !IsLocalSeat(playerIdx, characterIdx))
        Log::Info("Draw to other solitaire character.");
    _promptOrWaitState = PromptOrHandOver(playerIdx, characterIdx,
                                          cue::PromptDrawFromDiscardToHand{.PlayerIdx = playerIdx,
                                                                           .CharacterIdx = characterIdx,
                                                                           .NumCards = 1,
                                                                           .Eligible = cards,
                                                                           .CanCancel = false});
}

void DrawFromDiscardToHand::OnCardsSelected(const CardsSelected& message) {
    CharacterId pile = PileCharacter(_characterId);
    int playerIdx = -1;
    int characterIdx = -1;
    // The order matters: SeatOf fills playerIdx, which FromSeat then reads. A character without a
    // seat stops the check before the unset index is used.
    if (!SeatOf(pile, playerIdx, characterIdx) || !FromSeat(message, playerIdx) ||
        !OneOfferedCard(message, DiscardsBesidesLocked(pile)))
        return;
    if (!message.Cards.empty())
        PlayerActionHelper::DrawFromDiscardsToHand(_characterId, message.Cards);
    EndView(_promptOrWaitState);
    End();
}

void DrawFromDiscardToHand::EndGame() {
    if (ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

// ---- ChooseDrawFromDeckOrDiscard ----

ChooseDrawFromDeckOrDiscard::ChooseDrawFromDeckOrDiscard(CharacterId drawCharacterId, int numberOfDraws)
    : _drawCharacterId(PileCharacter(drawCharacterId)), _numberOfDraws(numberOfDraws) {
    // Looks up the mapped character already stored in the member, not the argument, so the seat
    // matches the one whose piles are checked and drawn from.
    SeatOf(_drawCharacterId, _drawPlayerIdx, _drawCharacterIdx);
}

// Both flags are written on every call and are false for an unknown character. Locked cards do not
// count as discards, so a pile holding nothing else reads as empty.
bool ChooseDrawFromDeckOrDiscard::CheckCharactersHasDiscardOrDeckCards(CharacterId characterId,
                                                                       bool& hasDiscards,
                                                                       bool& hasDrawCards) {
    const Character* character = Game().GetCharacterForId(characterId, true);
    hasDrawCards = character && !character->DrawPile.empty();
    hasDiscards = character && PlayerActionHelper::HoldsDiscardBesidesLocked(Game(), character->Discards);
    return hasDiscards || hasDrawCards;
}

void ChooseDrawFromDeckOrDiscard::Start() {
    RegisterHandlers(&ChooseDrawFromDeckOrDiscard::OnOptionSelected,
                     &ChooseDrawFromDeckOrDiscard::OnCardsSelected);
    bool hasDiscards = false;
    bool hasDrawCards = false;
    // The player is asked only when both piles have something to give. With neither the node ends,
    // and with one that source is used directly.
    CheckCharactersHasDiscardOrDeckCards(_drawCharacterId, hasDiscards, hasDrawCards);
    if (!hasDiscards && !hasDrawCards) {
        End();
        return;
    }
    if (!hasDiscards) {
        DrawPileSelected();
        return;
    }
    if (!hasDrawCards) {
        // The picking is left to a node of its own, which also takes a lone card without asking.
        StageState(std::make_shared<DrawFromDiscardToHand>(_drawCharacterId));
        End();
        return;
    }
    const GameState& game = Game();
    if (IsLocalSeat(_drawPlayerIdx, _drawCharacterIdx) || game.GameType == GameType::Solitaire) {
        ShowOptionPrompt();
    } else if (game.GameType == GameType::Hotseat) {
        Log::Info("Hotseat - draw does not go to local character.");
        // In a hotseat game the drawing seat answers on this same device, so the later card pick
        // must open here too.
        _selectionIsLocal = true;
        _waitingForOption = true;
        HandOver(_drawPlayerIdx, _drawCharacterIdx, OptionPrompt(), 1.0);
    } else {
        Log::Info("Draw does not go to local character.");
        // Another device makes the choice. This flag keeps DiscardSelected from opening the card
        // pick here, while the answers are still followed.
        _selectionIsLocal = false;
        _waitingForOption = true;
        _promptOrWaitState = Show(
            cue::WaitWithMessage{.Key = "Play-Wait-Pick-Option", .Args = {}, .Character = _drawCharacterId});
    }
}

cue::PromptSelectOptionFromList ChooseDrawFromDeckOrDiscard::OptionPrompt() const {
    std::string prompt = _numberOfDraws == 1 ? UiText("Play-Pick-Draw-Discard-Or-DrawPile-Prompt")
                                             : UiText("Play-Pick-Draw-Multiple-Or-From-Discard-Prompt");
    std::string draw =
        _numberOfDraws == 1 ? UiText("Play-Pick-Option-Draw-Card") : UiText("Play-Pick-Option-Draw-Cards");
    // The order of the options is a contract with OnOptionSelected: 0 draws from the pile and 1
    // takes from the discards. The two differ in size: with _numberOfDraws at 3, the first gives
    // three cards and the second a single one.
    return cue::PromptSelectOptionFromList{
        .Character = _drawCharacterId,
        .PromptTitle = UiText("Play-Pick-Draw-Discard-Or-DrawPile-Title"),
        .Prompt = Format(prompt, _numberOfDraws),
        .Options = {Format(draw, _numberOfDraws), UiText("Play-Pick-Option-Draw-From-Discard")}};
}

void ChooseDrawFromDeckOrDiscard::ShowOptionPrompt() {
    _selectionIsLocal = true;
    _waitingForOption = true;
    Show(OptionPrompt());
}

void ChooseDrawFromDeckOrDiscard::Restart() {
    RegisterHandlers(&ChooseDrawFromDeckOrDiscard::OnOptionSelected,
                     &ChooseDrawFromDeckOrDiscard::OnCardsSelected);
    // Goes back to the step whose flag is set, so a choice already made for the discards is not
    // asked again.
    if (_waitingForOption)
        ShowOptionPrompt();
    else if (_waitingForCards)
        DiscardSelected();
}

void ChooseDrawFromDeckOrDiscard::OnOptionSelected(const OptionSelected& message) {
    if (!_waitingForOption || !FromSeat(message, _drawPlayerIdx) || !OneOfTwoOptions(message))
        return;
    Log::Info("Handle Option Selected");
    // Cleared before acting, so a repeated answer cannot stage the draw twice or reopen the card
    // pick.
    _waitingForOption = false;
    if (message.SelectedOptionIdx == 0)
        DrawPileSelected();
    else
        DiscardSelected();
}

void ChooseDrawFromDeckOrDiscard::DrawPileSelected() {
    StageState(std::make_shared<DrawCards>(_drawPlayerIdx, _drawCharacterIdx, _numberOfDraws));
    EndView(_promptOrWaitState);
    End();
}

void ChooseDrawFromDeckOrDiscard::DiscardSelected() {
    // Set before the local test, because devices that only wait must also accept the CardsSelected
    // message that follows.
    _waitingForCards = true;
    if (!_selectionIsLocal)
        return;
    // The old handle is saved because the member is about to hold the new prompt; closing through
    // the member afterwards would end the card pick just opened. The old view goes only once its
    // successor is staged.
    CueHandle previous = _promptOrWaitState;
    _promptOrWaitState =
        Cues().Stage(cue::PromptDrawFromDiscardToHand{.PlayerIdx = _drawPlayerIdx,
                                                      .CharacterIdx = _drawCharacterIdx,
                                                      .NumCards = 1,
                                                      .Eligible = DiscardsBesidesLocked(_drawCharacterId),
                                                      .CanCancel = false});
    EndView(previous);
}

void ChooseDrawFromDeckOrDiscard::OnCardsSelected(const CardsSelected& message) {
    // The drawing seat answers here, as it did for the option, and the pile is read again to check
    // the card.
    if (!_waitingForCards || !FromSeat(message, _drawPlayerIdx) ||
        !OneOfferedCard(message, DiscardsBesidesLocked(_drawCharacterId)))
        return;
    if (!message.Cards.empty())
        PlayerActionHelper::DrawFromDiscardsToHand(_drawCharacterId, message.Cards);
    EndView(_promptOrWaitState);
    End();
}

void ChooseDrawFromDeckOrDiscard::EndGame() {
    if (ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

// ---- ChooseDrawOrGainFate ----

ChooseDrawOrGainFate::ChooseDrawOrGainFate(CharacterId drawCharacterId, int cardDraws, int fps)
    : _drawCharacterId(drawCharacterId), _cardDraws(cardDraws), _fps(fps) {
    SeatOf(drawCharacterId, _drawPlayerIdx, _drawCharacterIdx);
    // In a two-player game the draw is addressed to the seat's first character, whichever one was
    // named. This has to follow SeatOf, which would overwrite it.
    if (Game().NumberOfPlayers == Constants::DuoCharacterPlayers)
        _drawCharacterIdx = 0;
}

void ChooseDrawOrGainFate::Start() {
    RegisterHandlers(&ChooseDrawOrGainFate::OnOptionSelected);
    // When the actor cannot draw there is no real choice, so the fate is gained without a prompt.
    if (!PlayerActionHelper::CanDrawCards(Game(), Actor())) {
        FateSelected();
        return;
    }
    // The active seat decides even when the cards would go to someone else, which is why the
    // handler checks for the active seat and not the drawing one.
    if (ActiveIsLocal())
        ShowOptionPrompt();
    else
        _promptOrWaitState = Show(
            cue::WaitWithMessage{.Key = "Play-Wait-Pick-Option", .Args = {}, .Character = _drawCharacterId});
}

void ChooseDrawOrGainFate::ShowOptionPrompt() {
    // The option order must match OnOptionSelected, where 0 stages the draw and 1 the fate gain.
    Show(cue::PromptSelectOptionFromList{
        .Character = _drawCharacterId,
        .PromptTitle = UiText("Play-Pick-Draw-Cards-Or-Fate-Title"),
        .Prompt = Format(UiText("Play-Pick-Draw-Cards-Or-Fate-Prompt"), _cardDraws, _fps),
        .Options = {Format(UiText("Play-Pick-Option-Draw-Cards"), _cardDraws),
                    Format(UiText("Play-Pick-Option-Gain-Fate"), _fps)}});
}

void ChooseDrawOrGainFate::OnOptionSelected(const OptionSelected& message) {
    if (!FromActiveSeat(message) || !OneOfTwoOptions(message))
        return;
    if (message.SelectedOptionIdx == 0)
        DrawPileSelected();
    else
        FateSelected();
}

void ChooseDrawOrGainFate::DrawPileSelected() {
    // The draw goes to the seat stored at construction, while the log names the actor as the one
    // who chose it.
    StageState(std::make_shared<DrawCards>(_drawPlayerIdx, _drawCharacterIdx, _cardDraws));
    GameLog::Instance().LogSelectPlayerDrawsCards(Actor(), _drawCharacterId, _cardDraws);
    EndView(_promptOrWaitState);
    End();
}

void ChooseDrawOrGainFate::FateSelected() {
    // Also reached straight from Start, when no prompt was shown; the stored handle is then still
    // as the node was created.
    StageState(std::make_shared<AdjustAvailableFate>(_fps, false));
    GameLog::Instance().LogFateGain(Actor(), _fps);
    EndView(_promptOrWaitState);
    End();
}

void ChooseDrawOrGainFate::EndGame() {
    if (ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

} // namespace zelk

/*
 * Takes cards out of hands for the running play: a whole hand, one card of a type or from a list,
 * or several cards exchanged for draws. Where there is a choice, Start works out what qualifies,
 * then shows a prompt to the seat that decides or a wait view to the others; with nothing to
 * discard there is no prompt and the state moves on. Answers return as messages. A handler drops
 * one from the wrong seat, then works out the candidates again, so the choice is checked against
 * the hand as it is now. A refused choice leaves the state waiting, while an accepted one is
 * discarded before the state ends.
 */
#include "play/discard_nodes.h"

#include "base/log.h"
#include "base/record.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "play/play_support.h"
#include "play/setup_nodes.h"
#include "rules/player_action_helper.h"
#include "rules/util.h"
#include "session/session.h"

#include <algorithm>

namespace zelk {

using namespace play;

namespace {

// The cards of the hand that `id` plays from whose type matches.
std::vector<PlayerCardId> MatchingCards(CharacterId id, ActionType type) {
    // A missing hand gives an empty list, and an id with no action card behind it is skipped. Any
    // takes every action card without asking ActionMatches. The result is a separate list, so
    // callers can discard while they hold it.
    std::vector<PlayerCardId> cards;
    if (const std::vector<PlayerCardId>* hand = HandOf(id))
        for (const PlayerCardId& card : *hand)
            if (const ActionCard* action = ActionCardOf(card.DeckId, card.CardId);
                action && (type == ActionType::Any || ActionTypeMethods::ActionMatches(action->Type, type)))
                cards.push_back(card);
    return cards;
}

} // namespace

// ---- AssignDiscardEntireHand ----

std::vector<Turn> AssignDiscardEntireHand::CharactersWithCards() {
    // A turn counts when the hand of whoever owns its character's deck has cards, so the size is
    // looked up by owner and not by the turn's own seat. The indices are read only after
    // FindOwnerOfDeck succeeds, because && stops at the first false. The list keeps turn order.
    const GameState& game = Game();
    std::vector<Turn> turns;
    for (const Turn& turn : game.TurnOrder) {
        int playerIdx = -1;
        int characterIdx = -1;
        if (game.FindOwnerOfDeck(game.GetCharacterId(turn.PlayerIdx, turn.CharacterIdx), playerIdx,
                                 characterIdx) &&
            game.GetHandSize(playerIdx, characterIdx) > 0)
            turns.push_back(turn);
    }
    return turns;
}

void AssignDiscardEntireHand::Start() {
    RegisterHandlers(&AssignDiscardEntireHand::OnCharactersSelected);
    std::vector<Turn> holders = CharactersWithCards();
    if (holders.empty()) {
        End();
        return;
    }
    // With a single holder there is nothing to choose, so the hand goes without a prompt. From two
    // holders on, exactly one must be picked and the prompt cannot be cancelled.
    if (holders.size() == 1) {
        DiscardAllCards(holders);
        return;
    }
    if (ActiveIsLocal())
        _promptOrWaitState = Show(cue::PromptSelectCharacters{.TitleDomain = StringDomain::UI,
                                                              .TitleKey = "Play-Select-Character-Title",
                                                              .PromptKey = "Play-Pick-Character-Discard-Hand",
                                                              .MinCharacters = 1,
                                                              .MaxCharacters = 1,
                                                              .IncludeSelf = true,
                                                              .SelectPlayers = true,
                                                              .CanCancel = false,
                                                              .Eligible = holders});
    else
        _promptOrWaitState =
            Show(cue::WaitWithMessage{.Key = "Play-Wait-Select-Character", .Args = {}, .Character = Actor()});
}

void AssignDiscardEntireHand::OnCharactersSelected(const CharactersSelected& message) {
    if (!FromActiveSeat(message))
        return;
    std::vector<Turn> holders = CharactersWithCards();
    // The size test has to come first: it keeps Characters[0] from being read on an empty list.
    if (message.Characters.size() != 1 ||
        std::find(holders.begin(), holders.end(), message.Characters[0]) == holders.end())
        return void(Refuse(message, "not one character holding cards"));
    // The same handle holds either the prompt or the wait view, so one call closes whichever this
    // client shows.
    EndView(_promptOrWaitState);
    DiscardAllCards(message.Characters);
}

void AssignDiscardEntireHand::DiscardAllCards(const std::vector<Turn>& turns) {
    GameState& game = Game();
    for (const Turn& turn : turns) {
        CharacterId id = game.GetCharacterId(turn.PlayerIdx, turn.CharacterIdx);
        const std::vector<PlayerCardId>* hand = game.GetHandForCharacterId(id);
        if (!hand)
            continue;
        // Discarding changes the hand that the pointer refers to, so the loop runs over a copy;
        // iterating the live vector while cards leave it would invalidate the iterators.
        std::vector<PlayerCardId> copy = *hand;
        for (const PlayerCardId& card : copy) {
            Log::Info("Discarding: {0} card {1}", card.DeckId, card.CardId);
            PlayerActionHelper::DiscardPlayerCard(id, card.DeckId, card.CardId);
        }
    }
    End();
}

// Closes the state only where the active seat is not local. The client of the active seat returns
// early and keeps its prompt. The other EndGame methods here follow the same pattern.
void AssignDiscardEntireHand::EndGame() {
    if (ActiveIsLocal())
        return;
    EndView(_promptOrWaitState);
    End();
}

// ---- DiscardOneCard ----

void DiscardOneCard::RegisterAnswers() {
    // Two kinds of message can answer, and both are reduced to one card for Answer. Of a
    // CardsSelected list only the first card counts; an empty list becomes a default PlayerCardId,
    // since front() on an empty vector is undefined, and goes through the same candidate check.
    RegisterHandlers(
        [this](const HandCardSelected& message) {
            Answer(message, {message.DeckId, message.CardId});
        },
        [this](const CardsSelected& message) {
            Answer(message, message.Cards.empty() ? PlayerCardId() : message.Cards.front());
        });
}

// Shared by the single-card states, which supply Candidates, DecidingSeat and Discard. The
// candidate check must run before Discard, while the card is still in the hand.
void DiscardOneCard::Answer(const IPayload& message, PlayerCardId card) {
    if (!FromSeat(message, DecidingSeat()))
        return;
    if (!Holds(Candidates(), card))
        return void(Refuse(message, "not a card the prompt offers"));
    Discard(card);
    EndView(_waitState);
    End();
}

void DiscardOneCard::EndGame() {
    if (ActiveIsLocal())
        return;
    EndView(_waitState);
    End();
}

// ---- DiscardTypeCard ----

std::vector<PlayerCardId> DiscardTypeCard::Candidates() const {
    return MatchingCards(Actor(), _actionType);
}

int DiscardTypeCard::DecidingSeat() const {
    return Game().ActivePlayerIdx;
}

void DiscardTypeCard::Discard(PlayerCardId card) {
    PlayerActionHelper::DiscardCard(card.DeckId, card.CardId);
}

void DiscardTypeCard::Start() {
    RegisterAnswers();
    std::vector<PlayerCardId> candidates = Candidates();
    if (candidates.empty()) {
        End();
        return;
    }
    if (ActiveIsLocal())
        Show(cue::PromptDiscardTypeCard{.Type = _actionType,
                                        .Character = Actor(),
                                        .CanCancel = false,
                                        .ShowDialog = false,
                                        .Eligible = candidates});
    else
        _waitState = Show(cue::WaitWithMessage{.Key = "Play-Wait-Discard", .Args = {}, .Character = Actor()});
}

// ---- PlayerDiscardTypeCard ----

std::vector<PlayerCardId> PlayerDiscardTypeCard::Candidates() const {
    return MatchingCards(PileCharacter(_characterId), _actionType);
}

// The answer must come from the seat of the named character, who need not be the active player.
int PlayerDiscardTypeCard::DecidingSeat() const {
    int playerIdx = -1;
    int characterIdx = -1;
    SeatOf(_characterId, playerIdx, characterIdx);
    return playerIdx;
}

void PlayerDiscardTypeCard::Discard(PlayerCardId card) {
    PlayerActionHelper::DiscardPlayerCard(_characterId, card.DeckId, card.CardId);
}

void PlayerDiscardTypeCard::Start() {
    RegisterAnswers();
    std::vector<PlayerCardId> candidates = Candidates();
    if (candidates.empty()) {
        End();
        return;
    }
    // The cards on offer belong to the pile character, while the seat that is asked is found from
    // _characterId itself.
    CharacterId pile = PileCharacter(_characterId);
    int playerIdx = -1;
    int characterIdx = -1;
    SeatOf(_characterId, playerIdx, characterIdx);
    cue::PromptDiscardTypeCard prompt{.Type = _actionType,
                                      .Character = pile,
                                      .CanCancel = false,
                                      .ShowDialog = false,
                                      .Eligible = candidates};
    const GameState& game = Game();
    // A local seat is prompted directly. Otherwise the game type decides: Solitaire shows the same
    // prompt here with its dialog on, Hotseat passes the prompt to HandOver for that seat, and any
    // other type shows a wait view naming the character.
    if (IsLocalSeat(playerIdx, characterIdx)) {
        Show(prompt);
    } else if (game.GameType == GameType::Solitaire) {
        prompt.ShowDialog = true;
        Show(prompt);
    } else if (game.GameType == GameType::Hotseat) {
        HandOver(playerIdx, characterIdx, prompt);
    } else {
        _waitState = Show(cue::WaitWithMessage{.Key = "Play-Wait-Discard",
                                               .Args = {CharacterNickname(_characterId)},
                                               .Character = _characterId});
    }
}

// ---- DiscardCardFromList ----

std::vector<PlayerCardId> DiscardCardFromList::Candidates() const {
    // Keeps the options that are still in the hand, in the order of _options. With options A, B, C
    // and a hand of B and D, only B remains; with no hand, nothing does.
    std::vector<PlayerCardId> candidates;
    if (const std::vector<PlayerCardId>* hand = HandOf(_deckId))
        for (const PlayerCardId& card : _options)
            if (Holds(*hand, card))
                candidates.push_back(card);
    return candidates;
}

int DiscardCardFromList::DecidingSeat() const {
    return Game().ActivePlayerIdx;
}

void DiscardCardFromList::Discard(PlayerCardId card) {
    PlayerActionHelper::DiscardCard(card.DeckId, card.CardId);
}

void DiscardCardFromList::Start() {
    RegisterAnswers();
    std::vector<PlayerCardId> candidates = Candidates();
    if (candidates.empty()) {
        End();
        return;
    }
    if (ActiveIsLocal())
        Show(cue::PromptDiscardFromList{.Actor = _deckId, .Options = candidates});
    else
        _waitState = Show(cue::WaitWithMessage{.Key = "Play-Wait-Discard", .Args = {}, .Character = _deckId});
}

// ---- DiscardAndDrawCards ----

DiscardAndDrawCards::DiscardAndDrawCards(int minCards, int maxCards)
    : _deckId(Actor()), _minCards(minCards), _maxCards(maxCards) {}

// Only Start zeroes the count. Restart registers the handler and prompts again but leaves the
// count alone, so discards already made still count towards the minimum and maximum.
void DiscardAndDrawCards::Start() {
    _discardCount = 0;
    Restart();
}

void DiscardAndDrawCards::Restart() {
    RegisterHandlers(&DiscardAndDrawCards::OnHandCardSelected);
    Prompt();
}

// Runs once at the start and again after each discard below the maximum. With a minimum of 1 and a
// maximum of 3, the first prompt cannot be cancelled, the second and third can, and the third
// discard goes straight to Draw(3). A hand that runs out ends the exchange even below the minimum:
// two cards against a minimum of 3 give Draw(2).
void DiscardAndDrawCards::Prompt() {
    std::vector<PlayerCardId> candidates = MatchingCards(_deckId, ActionType::Any);
    if (candidates.empty()) {
        Draw(_discardCount);
        return;
    }
    // The waiting side tests _waitState so that repeated calls do not stack a second wait view.
    if (ActiveIsLocal())
        Show(cue::PromptDiscardTypeCard{.Type = ActionType::Any,
                                        .Character = _deckId,
                                        .CanCancel = _discardCount >= _minCards,
                                        .ShowDialog = false,
                                        .Eligible = candidates});
    else if (!_waitState)
        _waitState = Show(cue::WaitWithMessage{.Key = "Play-Wait-Discard", .Args = {}, .Character = _deckId});
}

void DiscardAndDrawCards::OnHandCardSelected(const HandCardSelected& message) {
    if (!FromActiveSeat(message))
        return;
    // An undefined deck id means the player stops here. The minimum is checked again, so stopping
    // does not depend on the prompt's CanCancel alone.
    if (message.DeckId == CharacterId::Undefined) {
        if (_discardCount < _minCards)
            return void(Refuse(message, "more discards are required"));
        Draw(_discardCount);
        return;
    }
    PlayerCardId card(message.DeckId, message.CardId);
    if (!Holds(MatchingCards(_deckId, ActionType::Any), card))
        return void(Refuse(message, "not a card of the hand"));
    PlayerActionHelper::DiscardCard(card.DeckId, card.CardId);
    ++_discardCount;
    if (_discardCount >= _maxCards) {
        Draw(_discardCount);
        return;
    }
    Prompt();
}

// Common exit of the exchange: one card is drawn for each one discarded. The draw is staged as a
// state of its own before this one ends, and a count of zero stages nothing.
void DiscardAndDrawCards::Draw(int count) {
    EndView(_waitState);
    const GameState& game = Game();
    if (count > 0)
        StageState(std::make_shared<DrawCards>(game.ActivePlayerIdx, game.ActiveCharacterIdx, count));
    End();
}

void DiscardAndDrawCards::EndGame() {
    if (ActiveIsLocal())
        return;
    EndView(_waitState);
    End();
}

// ---- DiscardToKeepCard ----

namespace PlayState {

// The two integers are ignored; the hand is that of the actor at construction.
DiscardToKeepCard::DiscardToKeepCard(int, int, PlayerCardId keepCard)
    : _deckId(Actor()), _keepCards{keepCard} {}

void DiscardToKeepCard::Start() {
    RegisterHandlers(&DiscardToKeepCard::OnHandCardSelected);
    std::vector<PlayerCardId> candidates = MatchingCards(_deckId, ActionType::Any);
    if (candidates.empty()) {
        End();
        return;
    }
    if (ActiveIsLocal())
        Show(cue::PromptDiscardTypeCard{.Type = ActionType::Any,
                                        .Character = _deckId,
                                        .CanCancel = true,
                                        .ShowDialog = false,
                                        .Eligible = candidates});
    else
        _waitState = Show(cue::WaitWithMessage{.Key = "Play-Wait-Discard", .Args = {}, .Character = _deckId});
}

void DiscardToKeepCard::OnHandCardSelected(const HandCardSelected& message) {
    if (!FromActiveSeat(message))
        return;
    // Declining ends the state with nothing discarded, and the kept card is not drawn. An empty
    // hand in Start has the same outcome.
    if (message.DeckId == CharacterId::Undefined) {
        EndView(_waitState);
        End();
        return;
    }
    PlayerCardId card(message.DeckId, message.CardId);
    if (!Holds(MatchingCards(_deckId, ActionType::Any), card))
        return void(Refuse(message, "not a card of the hand"));
    // The chosen card is paid first, and only then are the kept cards drawn from the discards into
    // the hand.
    PlayerActionHelper::DiscardCard(card.DeckId, card.CardId);
    EndView(_waitState);
    PlayerActionHelper::DrawFromDiscardsToHand(_deckId, _keepCards);
    End();
}

void DiscardToKeepCard::EndGame() {
    if (ActiveIsLocal())
        return;
    EndView(_waitState);
    End();
}

} // namespace PlayState

// ---- DiscardCard ----

void DiscardCard::Start() {
    // The card is fixed in advance, so this state asks nobody and ends in the same call.
    PlayerActionHelper::DiscardCard(_deckId, _cardId);
    End();
}

std::string DiscardCard::StateName() const {
    return "DiscardCard (" + EnumName(_deckId) + ": " + std::to_string(_cardId) + ")";
}

} // namespace zelk

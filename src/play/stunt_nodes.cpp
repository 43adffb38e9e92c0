/*
 * Each play node here carries a stunt from prompt to effect. Nodes without a choice do it all in
 * Start; the others register handlers, prompt, and wait for the move that answers. A handler
 * checks the sender, tests the move against the eligibility rule behind the prompt, and refuses it
 * with a reason or applies it. Applying usually marks the stunt used, changes the table through
 * PlayerActionHelper, queues the turn advance and ends the node. Two-step nodes keep the first
 * choice in a field, which also tells Restart which prompt to show again.
 */
#include "play/stunt_nodes.h"

#include "base/log.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "rules/abilities/ability_support.h"
#include "rules/abilities/effect_nodes.h"
#include "rules/abilities/stunts.h"
#include "rules/player_action_helper.h"
#include "rules/rule_calculator.h"
#include "rules/rule_content.h"
#include "rules/rule_nodes.h"
#include "rules/util.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>
#include <numeric>

// Cues are built with designated initializers; the members left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace zelk {

using namespace ability;

namespace {

CharacterId Active() {
    return Game().ActiveCharacterId();
}

// Handlers ask this before they read what the move contains, so a move that AcceptFrom turns down
// changes nothing in the node. The card pick in PlayGotYourBack is the exception: it is accepted
// from the drawing seat instead.
bool FromActive(const IPayload& move) {
    return AcceptFrom(move, Game().ActivePlayerIdx);
}

// The pointer is dereferenced at once, so a RuleNodes must be current whenever a node here queues
// a turn or stages a fate change.
RuleNodes& Rules() {
    return *RuleNodes::Current();
}

// Contract step 2: only the deck's own character marks its stunt; a lent stunt is marked by the
// lending node on the borrower's card.
void MarkUsed(CharacterId deck, CharacterId characterId) {
    // When PlayTalentedGlimmerist lends a stunt, characterId is the borrower and differs from
    // deck, so neither the flag nor the flip happens here.
    if (characterId != deck)
        return;
    if (Character* character = Game().GetCharacterForId(deck, true))
        character->StuntUsed = true;
    Show(cue::FlipStuntCard{.Character = deck, .FlipToBack = true});
}

// Ends the node without queueing a turn advance. Callers use it only before they have called
// MarkUsed, so there is no marked card or dealt damage of their own to take back.
void Cancel(PlayStateNode& node) {
    PlayerActionHelper::CancelStuntUse();
    node.End();
}

// Finds the card by id at the moment of the call, so a caller may move cards first. A card that
// has left the table is passed over without a journal entry.
void Damage(CharacterId actor, int cardId, int damage) {
    TargetState* state = Game().FindTargetState(cardId);
    const TargetCard* card = BookCard(cardId);
    if (!state || !card)
        return;
    // Logged before the damage, while the card is still on the table; the damage may remove it.
    Journal().LogDamageTarget(actor, cardId, damage);
    PlayerActionHelper::DamageTarget(*card, *state, damage);
}

// Read row and slot only after a true result. The test for a negative slot means that true always
// comes with a slot that can be used as an index.
bool Locate(int cardId, TargetRow& row, int& slot) {
    return Game().FindTargetCard(cardId, row, slot) && slot >= 0;
}

// An empty place gives -1, so two empty places compare as equal.
int CardAt(TargetRow row, int slot) {
    const TargetState* state = Game().GetTargetState(row, slot);
    return state ? state->CardId : -1;
}

// Serves both the prompt and the check of the reply, so the two apply the same filter. The result
// keeps the order of AllSeats.
std::vector<Turn> SeatsPassing(const GameState& game, const std::function<bool(CharacterId)>& filter) {
    std::vector<Turn> seats;
    for (const Turn& seat : AllSeats(game))
        if (filter(game.GetCharacterId(seat.PlayerIdx, seat.CharacterIdx)))
            seats.push_back(seat);
    return seats;
}

// Wants exactly one seat: an empty list fails, and so do two seats that are both eligible.
bool IsOneOf(const std::vector<Turn>& seats, const std::vector<Turn>& chosen) {
    return chosen.size() == 1 && std::find(seats.begin(), seats.end(), chosen[0]) != seats.end();
}

// The advance is only queued, so a node can still finish its own work after calling this.
// PlayGotYourBack even waits for another move after it.
void AdvanceTurn() {
    EnqueuePlay(Rules().AdvanceTurn());
}

} // namespace

// ---- no choice ----

void PlayAlphaPackAttack::Start() {
    MarkUsed(CharacterId::JoralAndOrsolva, _characterId);
    // Targets are copied during the scan and damaged in one call afterwards. Damage dealt inside
    // the loop could take a card off the table while the rows are still being scanned.
    std::vector<TargetState> targets;
    targets.reserve(12);
    for (const TargetState* state : ScanBySlot(Game()))
        if (AlphaPackAttack::IsValidTarget(Game(), _characterId, state)) {
            Journal().LogDamageTarget(_characterId, state->CardId, 1);
            targets.push_back(*state);
        }
    if (!targets.empty())
        PlayerActionHelper::DamageTargetList(targets, 1);
    AdvanceTurn();
    End();
}

void PlayEureka::Start() {
    MarkUsed(CharacterId::PellamDrummet, _characterId);
    // Collected first and damaged together, for the same reason as in PlayAlphaPackAttack.
    std::vector<TargetState> targets;
    for (const TargetState* state : ScanBySlot(Game()))
        if (Eureka::IsValidTarget(Game(), state)) {
            Journal().LogDamageTarget(_characterId, state->CardId, 1);
            targets.push_back(*state);
        }
    if (!targets.empty())
        PlayerActionHelper::DamageTargetList(targets, 1);
    AdvanceTurn();
    End();
}

void PlayRawDetermination::Start() {
    MarkUsed(CharacterId::IdrelleVantosk, _characterId);
    cue::ShowRawDetermination slots;
    // Upper and lower slots are gathered apart because the cue shows the rows separately; the fate
    // gained counts both.
    for (int slot = 0; slot < 6; ++slot) {
        if (RawDetermination::IsValidTarget(Game(), Game().GetTargetState(0, slot)))
            slots.UpperSlots.push_back(slot);
        if (RawDetermination::IsValidTarget(Game(), Game().GetTargetState(1, slot)))
            slots.LowerSlots.push_back(slot);
    }
    // Counted before the cue is moved from, since the slot lists cannot be relied on afterwards.
    // Two valid upper cards and one lower card give 3 fate.
    int fate = static_cast<int>(slots.UpperSlots.size() + slots.LowerSlots.size());
    Show(std::move(slots));
    StagePlay(Rules().AdjustAvailableFate(fate, false));
    AdvanceTurn();
    End();
}

// ---- one target card ----

void PlayTargetStunt::Start() {
    // Registered before the check for the local seat: a client that shows no prompt must still
    // receive the active player's move and apply it.
    RegisterHandlers([this](const StuntUsed& move) { HandleMessage(move); },
                     [this](const StuntCanceled& move) { HandleMessage(move); });
    if (!ActiveIsLocal())
        return;
    cue::PromptStuntTarget prompt{.Stunt = StuntDeck(), .Eligible = Eligible(Game())};
    // StagesPrompt changes only how the cue is shown; the eligible cards are worked out here in
    // both cases.
    if (StagesPrompt())
        StageShow(std::move(prompt));
    else
        Show(std::move(prompt));
}

void PlayTargetStunt::HandleMessage(const StuntUsed& move) {
    if (!FromActive(move))
        return;
    // Eligibility is worked out again from the game as it stands when the move arrives, not
    // remembered from the prompt.
    if (!Contains(Eligible(Game()), move.Target)) {
        RefuseMove(move, "not a card the stunt's prompt offers");
        return;
    }
    // The derived class does the marking and the effect in Apply. The turn advance is added here,
    // so an Apply must not queue one of its own.
    Apply(move.Target);
    AdvanceTurn();
    End();
}

void PlayTargetStunt::HandleMessage(const StuntCanceled& move) {
    // Nothing has been marked while the prompt is open, so a cancel needs no further check.
    if (FromActive(move))
        Cancel(*this);
}

void PlayTargetStunt::EndGame() {
    // Where the active seat is local the node stays, and still ends through its handlers once the
    // prompt is answered.
    if (!ActiveIsLocal())
        End();
}

std::vector<int> PlayVeritane::Eligible(const GameState& game) const {
    // Only the verdict Guaranteed puts a card in the list; a card with another verdict is neither
    // offered nor accepted.
    return IdsPassing(ScanBySlot(game), [&](const TargetState& state) {
        return Veritane::IsValidTarget(game, &state) == TargetValidity::Guaranteed;
    });
}

void PlayVeritane::Apply(int cardId) {
    MarkUsed(CharacterId::CaedmarDunmoral, _characterId);
    Damage(_characterId, cardId, 3);
    // A card that the damage took off the table is not moved; nor is what took its place.
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    // Looked up after the damage, so that the row and slot are the card's present ones.
    if (Locate(cardId, row, slot))
        PlayerActionHelper::PushCardToEndOfRow(row, slot);
}

std::vector<int> PlayBlastingRod::Eligible(const GameState& game) const {
    CharacterId active = game.ActiveCharacterId();
    // The rule is asked for the active character, not for _characterId, because Eligible works
    // from the game it is given.
    return IdsPassing(ScanBySlot(game), [&](const TargetState& state) {
        return BlastingRod::IsValidTarget(game, active, &state) == TargetValidity::Guaranteed;
    });
}

void PlayBlastingRod::Apply(int cardId) {
    // MarkUsed compares ids for equality and would pass over a variant of this character. Here a
    // variant counts too, and the flag and flip go to the card under the TobrinOstrevan id.
    if (GameState::IsCharacterOrVariant(_characterId, CharacterId::TobrinOstrevan)) {
        if (Character* tobrin = Game().GetCharacterForId(CharacterId::TobrinOstrevan, true))
            tobrin->StuntUsed = true;
        Show(cue::FlipStuntCard{.Character = CharacterId::TobrinOstrevan, .FlipToBack = true});
    }
    Damage(_characterId, cardId, 4);
}

std::vector<int> PlayHandOfHope::Eligible(const GameState& game) const {
    return IdsPassing(ScanBySlot(game), [&](const TargetState& state) {
        return HandOfHope::IsValidTarget(game, &state) == TargetValidity::Guaranteed;
    });
}

void PlayHandOfHope::Apply(int cardId) {
    MarkUsed(CharacterId::Ilvaro, _characterId);
    Damage(_characterId, cardId, 3);
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    // Moves the card to the front of its own row, if the damage left it on the table. A card in
    // slot 3 is logged as going from 3 to 0, and the cards it passes are left to MoveCard.
    if (Locate(cardId, row, slot)) {
        Journal().LogMoveCard(Active(), cardId, slot, 0);
        PlayerActionHelper::MoveCard(row, slot, row, 0);
    }
}

// ---- PlayTimelyAssist ----

void PlayTimelyAssist::Start() {
    // Both handlers are registered whether or not the prompt is shown here, as in PlayTargetStunt.
    RegisterHandlers([this](const StuntUsed& move) { HandleMessage(move); },
                     [this](const StuntCanceled& move) { HandleMessage(move); });
    if (ActiveIsLocal())
        Show(cue::PromptTimelyAssist{.Eligible = AllSeats(Game())});
}

void PlayTimelyAssist::HandleMessage(const StuntUsed& move) {
    if (!FromActive(move))
        return;
    GameState& game = Game();
    // The turn index is needed later for StartTurn. A seat whose character has none gives a
    // negative value and is refused below.
    int turnIdx =
        game.GetTurnIdxForCharacterId(game.GetCharacterId(move.Turn.PlayerIdx, move.Turn.CharacterIdx));
    // The seat must be one of those the prompt listed and its character must have a place in the
    // turn order.
    if (!IsOneOf(AllSeats(game), {move.Turn}) || turnIdx < 0) {
        RefuseMove(move, "not a character of the game");
        return;
    }
    MarkUsed(CharacterId::PerrisaValcazar, _characterId);
    // The chosen character draws the card, not the user of the stunt.
    StagePlay(EffectNodes::Get().DrawCards(move.Turn.PlayerIdx, move.Turn.CharacterIdx, 1));
    // Takes the place of the usual AdvanceTurn: the next turn belongs to the chosen character,
    // wherever it stands in the order. Queueing an advance as well would ask for a second change
    // of turn.
    StagePlay(Rules().StartTurn(turnIdx, false));
    End();
}

void PlayTimelyAssist::HandleMessage(const StuntCanceled& move) {
    if (FromActive(move))
        Cancel(*this);
}

void PlayTimelyAssist::EndGame() {
    if (!ActiveIsLocal())
        End();
}

// ---- PlayGotYourBack ----

bool PlayGotYourBack::FilterCharactersWithDiscards(CharacterId c) {
    // Locked cards do not count, so a character whose discards are all locked is not offered.
    const Character* holder = PileHolder(Game(), c);
    return holder && PlayerActionHelper::HoldsDiscardBesidesLocked(Game(), holder->Discards);
}

std::vector<PlayerCardId> PlayGotYourBack::DrawableCards(const GameState& game) const {
    // Needs _drawTurn to be set, so it is called only once a character has been chosen. With no
    // pile holder the list is empty and no card can be accepted.
    const Character* holder =
        PileHolder(game, game.GetCharacterId(_drawTurn.PlayerIdx, _drawTurn.CharacterIdx));
    return holder ? PlayerActionHelper::DiscardsBesidesLocked(game, holder->Discards)
                  : std::vector<PlayerCardId>();
}

// Shared by Start and Restart, since a resumed node must listen again before it asks anything.
void PlayGotYourBack::Register() {
    RegisterHandlers([this](const CharactersSelected& move) { HandleMessage(move); },
                     [this](const CardsSelected& move) { HandleMessage(move); });
}

void PlayGotYourBack::Start() {
    Register();
    AskForCharacter();
}

// The field _drawTurn tells the two steps apart: a negative PlayerIdx means that no character has
// been chosen yet.
void PlayGotYourBack::Restart() {
    Register();
    // Saved at the card prompt: the stunt is used and the turn advance already queued.
    if (_drawTurn.PlayerIdx >= 0)
        AskForCard();
    else
        AskForCharacter();
}

void PlayGotYourBack::AskForCharacter() {
    if (ActiveIsLocal())
        Show(cue::PromptSelectCharacters{.TitleDomain = StringDomain::CharDeck,
                                         .TitleKey = "TQ-Stunt-Title",
                                         .PromptKey = "Play-Pick-Character-Draw-From-Discard",
                                         .IncludeSelf = true,
                                         .SelectPlayers = true,
                                         .CanCancel = true,
                                         .Eligible = SeatsPassing(Game(), &FilterCharactersWithDiscards)});
}

// The card is picked by the seat that draws, which need not be the active one. That seat gets the
// prompt, and a networked client that does not decide for it gets a message to wait.
void PlayGotYourBack::AskForCard() {
    Session& session = TheSession();
    GameState& game = Game();
    cue::PromptDrawFromDiscardToHand prompt{.PlayerIdx = _drawTurn.PlayerIdx,
                                            .CharacterIdx = _drawTurn.CharacterIdx,
                                            .NumCards = 1,
                                            .Eligible = DrawableCards(game),
                                            .CanCancel = true};
    if (DecidesHere(_drawTurn) || game.GameType == GameType::Solitaire) {
        _promptOrWaitState = Show(std::move(prompt));
    } else if (game.GameType == GameType::Hotseat) {
        Log::Info("Hotseat - draw does not go to local character.");
        // On a shared device the view goes to the drawing character first, so that the prompt
        // appears under that character.
        Show(cue::ShowTurnChange{.PlayerIdx = _drawTurn.PlayerIdx, .CharacterIdx = _drawTurn.CharacterIdx});
        Show(cue::Delay{.Seconds = 0.01});
        _promptOrWaitState = Show(std::move(prompt));
        // Hands the view back to the current local character, unless a turn advance comes next. On
        // the first pass this is asked before HandleMessage queues the advance; after a Restart
        // the advance is already there.
        if (!AdvanceTurnIsNext())
            Show(cue::ShowTurnChange{.PlayerIdx = session.CurrentLocalPlayerIdx,
                                     .CharacterIdx = session.CurrentLocalCharacterIdx});
    } else {
        Log::Info("Draw does not go to local character.");
        CharacterId drawer = game.GetCharacterId(_drawTurn.PlayerIdx, _drawTurn.CharacterIdx);
        const CharacterDeck* deck = FindCharacterDeck(drawer);
        // The text key ends in the name of the drawer's gender, with Irrelevant when the character
        // has no deck, so the string table needs an entry for each value that can occur.
        _promptOrWaitState = Show(cue::WaitWithMessage{
            .Key = "Play-Wait-Draw-Discard-" + EnumName(deck ? deck->Gender : Gender::Irrelevant),
            .Args = {Nickname(drawer)},
            .Character = drawer});
    }
}

void PlayGotYourBack::HandleMessage(const CharactersSelected& move) {
    if (!FromActive(move))
        return;
    if (move.Characters.empty()) {
        // An empty list means cancel, but only before the choice. Afterwards the stunt is marked
        // and the turn advance queued, and Cancel would undo neither of those steps itself.
        if (_drawTurn.PlayerIdx >= 0) {
            RefuseMove(move, "the character was already chosen");
            return;
        }
        Cancel(*this);
        return;
    }
    // A second choice is refused too; it would redirect the draw and queue another turn advance.
    if (_drawTurn.PlayerIdx >= 0 ||
        !IsOneOf(SeatsPassing(Game(), &FilterCharactersWithDiscards), move.Characters)) {
        RefuseMove(move, "not one character with discards");
        return;
    }
    // The stunt is spent as soon as the character is named, before a card is picked, so it stays
    // spent if the drawer then takes nothing.
    MarkUsed(CharacterId::TesmirOquendal, _characterId);
    // Must be set before AskForCard, which reads it to find the drawer and the cards to offer.
    _drawTurn = move.Characters[0];
    AskForCard();
    AdvanceTurn();
}

void PlayGotYourBack::HandleMessage(const CardsSelected& move) {
    GameState& game = Game();
    // Tested before the sender is, because until a character is chosen there is no seat to accept
    // the pick from.
    if (_drawTurn.PlayerIdx < 0) {
        RefuseMove(move, "no character was chosen");
        return;
    }
    // If seat 0 plays the stunt and names a character of seat 2, the card must come from seat 2,
    // not from the active player.
    if (!AcceptFrom(move, _drawTurn.PlayerIdx))
        return;
    std::vector<PlayerCardId> drawable = DrawableCards(game);
    // No card at all is a valid answer and draws nothing. One card must be among the drawable
    // ones, and two or more are refused.
    if (move.Cards.size() > 1 || (move.Cards.size() == 1 && std::find(drawable.begin(), drawable.end(),
                                                                      move.Cards[0]) == drawable.end())) {
        RefuseMove(move, "not one card of the discards");
        return;
    }
    if (!move.Cards.empty())
        PlayerActionHelper::DrawFromDiscardsToHand(_drawTurn, move.Cards);
    // Closes whichever cue this client holds, the prompt or the message to wait.
    EndShow(_promptOrWaitState);
    End();
}

void PlayGotYourBack::EndGame() {
    if (ActiveIsLocal())
        return;
    // The cue is closed before the node ends, so that a message to wait does not outlive it.
    EndShow(_promptOrWaitState);
    End();
}

// ---- PlayStuntImbuedFire ----

bool PlayStuntImbuedFire::FilterAttackCardsWithNonInfiniteRange(PlayerCardId card) {
    // Passes an attack with Range 1 and fails one with Range 0. A card that is not found as an
    // action card fails as well.
    const ActionCard* action = FindActionCard(card.DeckId, card.CardId);
    return action && action->Type == ActionType::Attack && action->Range > 0;
}

bool PlayStuntImbuedFire::FilterCharactersWithDiscards(CharacterId c) const {
    const GameState& game = Game();
    if (c == _characterId)
        return false; // the user takes from another character's discards
    // With several players, the user's seat is ruled out as a whole, including a second character
    // played from it. With one player the test is skipped, as the shared PlayerIdx would rule out
    // that player's other characters.
    if (game.NumberOfPlayers > 1 && SeatOf(game, c).PlayerIdx == SeatOf(game, _characterId).PlayerIdx)
        return false;
    const Character* holder = PileHolder(game, c);
    return holder && std::any_of(holder->Discards.begin(), holder->Discards.end(),
                                 &PlayStuntImbuedFire::FilterAttackCardsWithNonInfiniteRange);
}

void PlayStuntImbuedFire::Register() {
    RegisterHandlers([this](const CharactersSelected& move) { HandleMessage(move); },
                     [this](const CardsSelected& move) { HandleMessage(move); });
}

void PlayStuntImbuedFire::Start() {
    Register();
    AskForCharacter();
}

// Unlike PlayGotYourBack, this node has marked and queued nothing at the card prompt, so resuming
// there only repeats the question.
void PlayStuntImbuedFire::Restart() {
    Register();
    // Saved at the card prompt: the chosen character's discards are offered again.
    if (_selectedDiscardTurn.PlayerIdx >= 0)
        AskForCard();
    else
        AskForCharacter();
}

void PlayStuntImbuedFire::AskForCharacter() {
    // Clears the earlier choice when the player comes back from the card prompt. Without this the
    // next character would be refused as already chosen.
    _selectedDiscardTurn = Turn(-1, -1);
    if (ActiveIsLocal())
        Show(cue::PromptSelectCharacters{.TitleDomain = StringDomain::CharDeck,
                                         .TitleKey = "AZ-Stunt-Title",
                                         .PromptKey = "Play-Pick-Character-Draw-From-Discard",
                                         .IncludeSelf = false,
                                         .SelectPlayers = true,
                                         .CanCancel = true,
                                         .Eligible = SeatsPassing(Game(), [this](CharacterId c) {
                                             return FilterCharactersWithDiscards(c);
                                         })});
}

void PlayStuntImbuedFire::HandleMessage(const CharactersSelected& move) {
    if (!FromActive(move))
        return;
    // Comes before the cancel test, so an empty list is refused as well while a card is awaited.
    // The way back from there is a CardsSelected without cards.
    if (_selectedDiscardTurn.PlayerIdx >= 0) {
        RefuseMove(move, "the character was already chosen");
        return;
    }
    if (move.Characters.empty()) {
        Cancel(*this);
        return;
    }
    if (!IsOneOf(SeatsPassing(Game(), [this](CharacterId c) { return FilterCharactersWithDiscards(c); }),
                 move.Characters)) {
        RefuseMove(move, "not one character with an attack card to take");
        return;
    }
    // Only remembered here. The stunt is marked when a card is taken, so the player can still
    // change the character or cancel.
    _selectedDiscardTurn = move.Characters[0];
    AskForCard();
}

void PlayStuntImbuedFire::AskForCard() {
    if (ActiveIsLocal()) {
        // The chosen seat has passed FilterCharactersWithDiscards, which requires a pile holder;
        // that is why the pointer is used without a test.
        const Character* holder = PileHolder(
            Game(), Game().GetCharacterId(_selectedDiscardTurn.PlayerIdx, _selectedDiscardTurn.CharacterIdx));
        std::vector<PlayerCardId> cards;
        for (const PlayerCardId& card : holder->Discards)
            if (FilterAttackCardsWithNonInfiniteRange(card))
                cards.push_back(card);
        _promptOrWaitState =
            Show(cue::PromptDrawFromDiscardToHand{.PlayerIdx = _selectedDiscardTurn.PlayerIdx,
                                                  .CharacterIdx = _selectedDiscardTurn.CharacterIdx,
                                                  .NumCards = 1,
                                                  .Eligible = cards,
                                                  .CanCancel = true});
    }
}

void PlayStuntImbuedFire::HandleMessage(const CardsSelected& move) {
    if (!FromActive(move))
        return;
    GameState& game = Game();
    if (_selectedDiscardTurn.PlayerIdx < 0) {
        RefuseMove(move, "no character was chosen");
        return;
    }
    CharacterId owner =
        game.GetCharacterId(_selectedDiscardTurn.PlayerIdx, _selectedDiscardTurn.CharacterIdx);
    // No card means back to the choice of character, not the end of the stunt. The card prompt is
    // closed before the other one opens.
    if (move.Cards.empty()) {
        EndShow(_promptOrWaitState);
        // Also called where no prompt is shown, since it resets the chosen seat; otherwise that
        // client would refuse the next choice.
        AskForCharacter();
        return;
    }
    const Character* holder = PileHolder(game, owner);
    // The size is tested first, so Cards[0] is read only when exactly one card was sent. The card
    // must be of the right kind and also lie in this owner's discards.
    if (move.Cards.size() != 1 || !holder || !FilterAttackCardsWithNonInfiniteRange(move.Cards[0]) ||
        !Holds(holder->Discards, move.Cards[0])) {
        RefuseMove(move, "not one attack card of those discards");
        return;
    }
    MarkUsed(CharacterId::Azurak, _characterId);
    // The card goes from the owner's discards to the hand of the stunt's user, whereas in
    // PlayGotYourBack the chosen character draws from its own pile.
    PlayerActionHelper::DrawFromDiscardsToHand(owner, _characterId, move.Cards);
    AdvanceTurn();
    EndShow(_promptOrWaitState);
    End();
}

void PlayStuntImbuedFire::EndGame() {
    if (!ActiveIsLocal())
        End();
}

// ---- the stunt-card choices ----

std::vector<CharacterId> PlayStuntCardChoice::Eligible() const {
    std::vector<CharacterId> eligible;
    // Runs through the whole CharacterId range, not just the characters in play, because
    // PlayStuntAFavorOwedToWinter offers those outside the game. The derived IsValidStunt narrows
    // it down.
    for (int id = 0; id < CountOf<CharacterId>(); ++id)
        if (IsValidStunt(static_cast<CharacterId>(id)))
            eligible.push_back(static_cast<CharacterId>(id));
    return eligible;
}

void PlayStuntCardChoice::Start() {
    RegisterHandlers([this](const CharacterSelected& move) { HandleMessage(move); });
    if (ActiveIsLocal())
        Show(Prompt());
}

void PlayStuntCardChoice::HandleMessage(const CharacterSelected& move) {
    if (!FromActive(move))
        return;
    // Undefined is the answer for a cancelled prompt, so it is handled before the search in the
    // eligible list.
    if (move.Character == CharacterId::Undefined) {
        Cancel(*this);
        return;
    }
    std::vector<CharacterId> eligible = Eligible();
    if (std::find(eligible.begin(), eligible.end(), move.Character) == eligible.end()) {
        RefuseMove(move, "not a stunt card the prompt offers");
        return;
    }
    // No turn advance follows here, unlike in PlayTargetStunt. An Apply that lends a stunt leaves
    // the advance to the borrowed stunt's node, and one that does not must queue it itself.
    Apply(move.Character);
    End();
}

void PlayStuntCardChoice::EndGame() {
    if (!ActiveIsLocal())
        End();
}

bool PlayTempleDogWarningBark::IsValidStunt(CharacterId c) const {
    const Character* character = Game().GetCharacterForId(c, false);
    // Offers characters of this game whose stunt is spent, leaving out the active one.
    return character && !Game().IsCharacterActive(c, true) && character->StuntUsed;
}

cue::PromptSelectStuntCard PlayTempleDogWarningBark::Prompt() const {
    return {.TitleDomain = StringDomain::CharDeck,
            .TitleKey = "GR-Stunt-Title",
            .PromptKey = "Special-Temple-Dog-Warning-Bark-Prompt",
            .Eligible = Eligible(),
            .CanCancel = true};
}

void PlayTempleDogWarningBark::Apply(CharacterId chosen) {
    MarkUsed(CharacterId::Grumbold, _characterId);
    // Clearing the flag is what makes the stunt playable again; the flip to the front only shows
    // it.
    if (Character* character = Game().GetCharacterForId(chosen, true))
        character->StuntUsed = false;
    Show(cue::FlipStuntCard{.Character = chosen, .FlipToBack = false});
    AdvanceTurn();
}

bool PlayTalentedGlimmerist::IsValidStunt(CharacterId c) const {
    const GameState& game = Game();
    // The active character is left out, so the stunt cannot be used to borrow itself.
    if (game.IsCharacterActive(c, true))
        return false;
    const Character* character = game.GetCharacterForId(c, false);
    const CharacterDeck* deck = FindCharacterDeck(c);
    // The borrowed stunt must be playable by the active character, who will use it, not by the
    // character whose card it is.
    return character && !character->StuntUsed && deck && deck->Stunt &&
           deck->Stunt->CanBePlayedBy(game, game.ActiveCharacterId());
}

cue::PromptSelectStuntCard PlayTalentedGlimmerist::Prompt() const {
    return {.TitleDomain = StringDomain::CharDeck,
            .TitleKey = "LD-Stunt-Title",
            .PromptKey = "Special-Talented-Glimmerist-Prompt",
            .Eligible = Eligible(),
            .CanCancel = true};
}

namespace {

// The lending node marks the borrower's own card and remembers it, so that a cancel of the borrowed
// stunt turns that card back.
void LendStunt(CharacterId lendingDeck, CharacterId borrower, CharacterId chosen) {
    // If this lending stunt was itself borrowed, the borrower is not the lending deck: no card is
    // marked here and only the journal entry is made.
    if (borrower == lendingDeck) {
        if (Character* character = Game().GetCharacterForId(borrower, true))
            character->StuntUsed = true;
        StageShow(cue::FlipStuntCard{.Character = borrower, .FlipToBack = true});
        // The same flag serves both lending stunts, since both call this function.
        Game().IsLunessaUsingStunt = true;
    }
    Journal().LogUseStunt(borrower, chosen);
}

} // namespace

void PlayTalentedGlimmerist::Apply(CharacterId chosen) {
    LendStunt(CharacterId::LunessaDunmoral, _characterId, chosen);
    // The node is created for the borrower, so its effects are carried out in the borrower's name.
    // HandleMessage has already checked the choice with IsValidStunt, which requires a deck with a
    // stunt; hence no null test.
    StagePlay(FindCharacterDeck(chosen)->Stunt->CreatePlayState(_characterId));
}

bool PlayStuntAFavorOwedToWinter::IsValidStunt(CharacterId c) const {
    const GameState& game = Game();
    // The reverse of PlayTalentedGlimmerist: a character found in the game is ruled out. That
    // leaves no Character to ask about StuntUsed, so only the deck is tested.
    if (game.IsCharacterActive(c, true) || game.GetCharacterForId(c, true))
        return false;
    const CharacterDeck* deck = FindCharacterDeck(c);
    return deck && deck->Stunt && deck->Stunt->CanBePlayedBy(game, game.ActiveCharacterId());
}

cue::PromptSelectStuntCard PlayStuntAFavorOwedToWinter::Prompt() const {
    return {.TitleDomain = StringDomain::CharDeck,
            .TitleKey = "WLL-Stunt-Title",
            .PromptKey = "Special-AFavorOwedToWinter-Prompt",
            .Eligible = Eligible(),
            .CanCancel = true};
}

void PlayStuntAFavorOwedToWinter::Apply(CharacterId chosen) {
    LendStunt(CharacterId::WinterLadyLunessa, _characterId, chosen);
    // Shows the front of the chosen stunt card before its play is staged, as its character is not
    // in the game.
    StageShow(cue::ShowCharacterDetailCard{.Character = chosen, .Stunt = true, .Front = true});
    StagePlay(FindCharacterDeck(chosen)->Stunt->CreatePlayState(_characterId));
}

// ---- PlayFocusOurEfforts ----

std::vector<int> PlayFocusOurEfforts::Sources(const GameState& game) {
    return IdsPassing(ScanBySlot(game),
                      [&](const TargetState& state) { return FocusOurEfforts::IsValidTarget(game, &state); });
}

std::vector<std::vector<int>> PlayFocusOurEfforts::Destinations(const GameState& game,
                                                                const std::vector<int>& sources) const {
    // Runs parallel to sources: destinations[2] belongs to sources[2]. A source with nowhere to
    // send its damage would still get an empty list, which keeps the indexes in step.
    std::vector<std::vector<int>> destinations;
    destinations.reserve(sources.size());
    for (int source : sources)
        destinations.push_back(FocusOurEfforts::Destinations(game, _characterId, source));
    return destinations;
}

void PlayFocusOurEfforts::Start() {
    RegisterHandlers([this](const MoveDamagePlayed& move) { HandleMessage(move); });
    // Both branches store their cue in _promptOrWaitState, so the handler and EndGame can close it
    // without knowing which one was shown.
    if (ActiveIsLocal()) {
        std::vector<int> sources = Sources(Game());
        _promptOrWaitState = Show(cue::PromptMoveAllDamageSelect{
            .Character = _characterId, .Sources = sources, .Destinations = Destinations(Game(), sources)});
    } else {
        _promptOrWaitState = Show(cue::WaitWithMessage{
            .Key = "Play-Wait-Play-Card",
            .Args = {Nickname(_characterId), Text(StringDomain::CharDeck, "SB-Stunt-Title")},
            .Character = _characterId});
    }
}

void PlayFocusOurEfforts::HandleMessage(const MoveDamagePlayed& move) {
    if (!FromActive(move))
        return;
    GameState& game = Game();
    // Calls CancelStuntUse directly instead of Cancel, because the open cue still has to be closed
    // at the end of this handler.
    if (move.Skip) {
        PlayerActionHelper::CancelStuntUse();
    } else {
        // The destination is checked against the list for the source in this move; being valid for
        // some other source is not enough.
        if (!Contains(Sources(game), move.FromCardId) ||
            !Contains(FocusOurEfforts::Destinations(game, _characterId, move.FromCardId), move.ToCardId)) {
            RefuseMove(move, "not a damaged card and another of its type that can take the damage");
            return;
        }
        // Only the deck's own character sets its flag here. The flip is shown on the user's card
        // in either case.
        if (_characterId == CharacterId::SeralindBenvarra)
            if (Character* character = game.GetCharacterForId(_characterId, true))
                character->StuntUsed = true;
        Show(cue::FlipStuntCard{.Character = _characterId, .FlipToBack = true});
        TargetState* source = game.FindTargetState(move.FromCardId);
        const TargetCard* sourceCard = BookCard(move.FromCardId);
        // Read before the heal, which changes it. With 3 damage on the source, 3 is healed there
        // and 3 is dealt to the destination; reading it afterwards would give what the heal left.
        int damage = source->Damage;
        Journal().LogMoveDamage(_characterId, move.FromCardId, move.ToCardId, damage);
        PlayerActionHelper::HealTarget(*sourceCard, *source, damage);
        if (TargetState* destination = game.FindTargetState(move.ToCardId))
            PlayerActionHelper::DamageTarget(*BookCard(move.ToCardId), *destination, damage);
        AdvanceTurn();
    }
    EndShow(_promptOrWaitState);
    End();
}

void PlayFocusOurEfforts::EndGame() {
    if (ActiveIsLocal())
        return;
    EndShow(_promptOrWaitState);
    End();
}

// ---- PlayIsolateAndEliminate ----

bool PlayIsolateAndEliminate::IsValidDestination(const TargetState* target) const {
    return IsolateAndEliminate::IsValidDestination(Game(), target, _selectedTargetId);
}

void PlayIsolateAndEliminate::Register() {
    RegisterHandlers([this](const TargetSelected& move) { HandleMessage(move); },
                     [this](const CardMoved& move) { HandleMessage(move); });
}

void PlayIsolateAndEliminate::Start() {
    Register();
    AskForTarget();
}

// A target id of -1 means that no foe is chosen yet. With a foe chosen, only the swap prompt is
// repeated, since nothing has been marked so far.
void PlayIsolateAndEliminate::Restart() {
    Register();
    if (_selectedTargetId != -1)
        PromptMove();
    else
        AskForTarget();
}

void PlayIsolateAndEliminate::AskForTarget() {
    if (!ActiveIsLocal())
        return;
    const GameState& game = Game();
    // The 3 in the prompt is the damage dealt after the swap; the two must be changed together.
    Show(cue::PromptPickTargetCard{
        .Eligible = IdsPassing(
            ScanByRow(game),
            [&](const TargetState& state) { return IsolateAndEliminate::IsValidTarget(game, &state); }),
        .PromptText = Format(Text(StringDomain::UI, "Play-Pick-Foe-For-Damage-Prompt"), 3)});
}

void PlayIsolateAndEliminate::PromptMove() {
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    // Checked before the test for the local seat, so a client without the prompt also cancels when
    // the foe is no longer on the table.
    if (!Locate(_selectedTargetId, row, slot)) {
        Log::Info("Isolate & Eliminate: No target for swap.");
        Cancel(*this);
        return;
    }
    // The source is fixed to the chosen foe, so the player picks only the card to swap it with.
    if (ActiveIsLocal())
        Show(cue::PromptSwapCards{
            .Sources = {_selectedTargetId},
            .Targets = IdsPassing(ScanByRow(Game()),
                                  [this](const TargetState& state) { return IsValidDestination(&state); }),
            .FixedSource = _selectedTargetId,
            .CanCancel = true});
}

void PlayIsolateAndEliminate::HandleMessage(const TargetSelected& move) {
    if (!FromActive(move))
        return;
    const GameState& game = Game();
    // Comes before the cancel test, so a -1 is refused once a foe is chosen. From the swap prompt
    // the player backs out with a skipped CardMoved.
    if (_selectedTargetId != -1) {
        RefuseMove(move, "the foe was already chosen");
        return;
    }
    if (move.TargetId == -1) {
        Cancel(*this);
        return;
    }
    const TargetState* state = game.FindTargetState(move.TargetId);
    if (!IsolateAndEliminate::IsValidTarget(game, state)) {
        RefuseMove(move, "not a damaged foe that can take 3");
        return;
    }
    // Stored whether or not the prompt is shown here, because the check of the later CardMoved
    // depends on it.
    _selectedTargetId = move.TargetId;
    PromptMove();
}

void PlayIsolateAndEliminate::HandleMessage(const CardMoved& move) {
    if (!FromActive(move))
        return;
    if (_selectedTargetId == -1) {
        RefuseMove(move, "no foe was chosen");
        return;
    }
    if (move.Skip) {
        Cancel(*this);
        return;
    }
    GameState& game = Game();
    // Both ids are read before the swap, while the places in the move still hold these cards.
    int first = CardAt(move.Row0, move.Slot0);
    int second = CardAt(move.Row1, move.Slot1);
    // The chosen foe must be the first place of the move. The same two cards named the other way
    // round are refused.
    if (first != _selectedTargetId || !IsValidDestination(game.GetTargetState(move.Row1, move.Slot1))) {
        RefuseMove(move, "not the chosen foe and another foe");
        return;
    }
    MarkUsed(CharacterId::HaldisStalbrand, _characterId);
    Journal().LogSwapCards(Active(), first, move.Row0, move.Slot0, second, move.Row1, move.Slot1);
    PlayerActionHelper::SwapCards(move.Row0, move.Slot0, move.Row1, move.Slot1);
    // Dealt by id after the swap. If the foe went from slot 1 to slot 4 of a row, it is damaged in
    // slot 4, not the card that took its place.
    Damage(Active(), _selectedTargetId, 3);
    AdvanceTurn();
    End();
}

void PlayIsolateAndEliminate::EndGame() {
    if (!ActiveIsLocal())
        End();
}

// ---- PlayWhispersOfTheDead ----

bool PlayWhispersOfTheDead::IsValidCard(const GameState& game, const TargetState* target) {
    const TargetCard* card = target ? FindBookCard(game, target->CardId) : nullptr;
    // The 2 is the damage each case takes in HandleMessage, so the test and the effect must agree.
    // A null target finds no card and fails.
    return card && card->Type == TargetType::Case && target->Damage == 0 &&
           game.CanTargetBeDamagedByEffect(*target, game.ActiveCharacterId(), target->Damage, 2);
}

void PlayWhispersOfTheDead::Start() {
    RegisterHandlers([this](const CardMoved& move) { HandleMessage(move); });
    if (!ActiveIsLocal())
        return;
    // The same list serves as sources and targets, so a case may be listed against itself; the
    // handler refuses such a pair.
    std::vector<int> cards =
        IdsPassing(ScanByRow(Game()), [](const TargetState& state) { return IsValidCard(Game(), &state); });
    Show(cue::PromptSwapCards{.Sources = cards, .Targets = cards, .CanCancel = true});
}

void PlayWhispersOfTheDead::HandleMessage(const CardMoved& move) {
    if (!FromActive(move))
        return;
    if (move.Skip) {
        Cancel(*this);
        return;
    }
    GameState& game = Game();
    int first = CardAt(move.Row0, move.Slot0);
    int second = CardAt(move.Row1, move.Slot1);
    // Refuses one case named twice, which would otherwise take the damage twice, and any place
    // whose card fails the test made for the prompt.
    if (first == second || !IsValidCard(game, game.GetTargetState(move.Row0, move.Slot0)) ||
        !IsValidCard(game, game.GetTargetState(move.Row1, move.Slot1))) {
        RefuseMove(move, "not two undamaged cases");
        return;
    }
    MarkUsed(CharacterId::UlbrechtHarrowfen, _characterId);
    // Logged with the places from before the swap, which is where the two ids were read.
    Journal().LogSwapCards(Active(), first, move.Row0, move.Slot0, second, move.Row1, move.Slot1);
    PlayerActionHelper::SwapCards(move.Row0, move.Slot0, move.Row1, move.Slot1);
    // After the swap the two cases lie at each other's place; each is found again by id, since the
    // first damage may take its card off the table and close the row up.
    Damage(Active(), second, 2);
    Damage(Active(), first, 2);
    AdvanceTurn();
    End();
}

void PlayWhispersOfTheDead::EndGame() {
    if (!ActiveIsLocal())
        End();
}

// ---- PlayKryvethDravosh ----

bool PlayKryvethDravosh::IsValidTarget(const TargetState* target) const {
    return KryvethDravosh::IsValidTarget(Game(), _characterId, target) == TargetValidity::Guaranteed;
}

void PlayKryvethDravosh::Register() {
    RegisterHandlers([this](const TargetSelected& move) { HandleMessage(move); },
                     [this](const LunessaTalentFired& move) { HandleMessage(move); });
}

void PlayKryvethDravosh::Start() {
    Register();
    AskForTarget();
}

void PlayKryvethDravosh::Restart() {
    Register();
    // The flag tells the steps apart. At the re-roll step the stunt is already marked and the dice
    // thrown, so asking for a target again would spend it twice.
    if (_promptingLunessa)
        PromptReroll();
    else
        AskForTarget();
}

void PlayKryvethDravosh::AskForTarget() {
    if (!ActiveIsLocal())
        return;
    // The base of 5 and the 2 dice in this text are also written out in the roll, its cues and
    // Finish; a change must reach all of them.
    Show(cue::PromptPickTargetCard{
        .Eligible =
            IdsPassing(ScanByRow(Game()), [this](const TargetState& state) { return IsValidTarget(&state); }),
        .PromptText = Format(Text(StringDomain::UI, "Play-Pick-Foe-For-Damage-Prompt"),
                             Util::FormatValueWithDice(5, 2))});
}

void PlayKryvethDravosh::PromptReroll() {
    // Offers the dice as they stand after a modifier has changed them, because _diceRoll has been
    // replaced by then.
    if (ActiveIsLocal())
        Show(cue::PromptTalentReroll{.Talent = CharacterId::WinterLadyLunessa,
                                     .StuntCharacter = CharacterId::WinterKnightTobrin,
                                     .OriginalRoll = _diceRoll,
                                     .RollType = DiceRollType::Hits});
}

void PlayKryvethDravosh::HandleMessage(const TargetSelected& move) {
    if (!FromActive(move))
        return;
    GameState& game = Game();
    // Dice on record mean that the target is settled. Without this test a second TargetSelected
    // could throw them again.
    if (_promptingLunessa || !_diceRoll.empty()) {
        RefuseMove(move, "the foe was already chosen");
        return;
    }
    if (move.TargetId == -1) {
        Cancel(*this);
        return;
    }
    if (!IsValidTarget(game.FindTargetState(move.TargetId))) {
        RefuseMove(move, "not a foe the stunt can defeat");
        return;
    }
    _selectedTarget = move.TargetId;
    // There is no way back from here: the stunt is marked before the dice are thrown, and later
    // declining the re-roll leads on to Finish.
    MarkUsed(CharacterId::WinterKnightTobrin, _characterId);
    _diceRoll = TheSession().GetDiceRoll(2);
    std::vector<int> result(2, 0);
    const TargetState* modifier = nullptr;
    // Writes the changed dice to result and leaves _diceRoll as thrown, so the original roll can
    // be shown and logged before it is replaced.
    bool changed = game.ModifyDiceRoll(DiceRollType::All, _diceRoll, result, modifier);
    CharacterId actor = Active();
    auto sum = [](const std::vector<int>& roll) { return std::accumulate(roll.begin(), roll.end(), 0); };
    Show(cue::ShowDiceRoll{
        .Character = actor, .BaseValue = 5, .Dice = 2, .Roll = _diceRoll, .RollTotal = sum(_diceRoll)});
    Journal().LogDiceRoll(actor, _diceRoll);
    if (changed) {
        _diceRoll = result;
        // The dice can change without a card being named; then only the new roll is shown.
        if (modifier)
            Show(cue::ShowDetailCard{.Card = *modifier, .Front = true});
        Show(cue::ShowDiceRoll{
            .Character = actor, .BaseValue = 5, .Dice = 2, .Roll = _diceRoll, .RollTotal = sum(_diceRoll)});
    }
    const Character* lady = game.GetCharacterForId(CharacterId::WinterLadyLunessa, true);
    // The re-roll is offered only when this character is the active one and her talent is ready.
    // Otherwise the damage is settled at once.
    if (game.IsCharacterActive(CharacterId::WinterLadyLunessa, false) && lady && lady->TalentReady) {
        // Set also where no prompt appears, since the handler for the answer refuses it unless the
        // flag is set. The node then waits for that answer.
        _promptingLunessa = true;
        PromptReroll();
        return;
    }
    Finish();
}

void PlayKryvethDravosh::HandleMessage(const LunessaTalentFired& move) {
    if (!FromActive(move))
        return;
    // An empty roll means that the re-roll was declined, which is valid only while one is on
    // offer. A roll that is not empty must be a possible re-roll of the dice now held.
    if (!_promptingLunessa ||
        (!move.Roll.empty() && !IsRerollOf(_diceRoll, move.Roll, CharacterId::WinterLadyLunessa))) {
        RefuseMove(move, "no such re-roll was offered");
        return;
    }
    if (!move.Roll.empty()) {
        // Needs the old and the new dice, so it comes before _diceRoll is overwritten.
        Journal().LogModifyDiceRoll(_characterId, _diceRoll, move.Roll);
        _diceRoll = move.Roll;
        PlayerActionHelper::LunessaTalentFired(move);
        Show(cue::ShowDiceRoll{.Character = _characterId,
                               .BaseValue = 5,
                               .Dice = 2,
                               .Roll = _diceRoll,
                               .RollTotal = std::accumulate(_diceRoll.begin(), _diceRoll.end(), 0)});
    }
    _promptingLunessa = false;
    Finish();
}

// Reached straight from the target choice or after the answer to the re-roll; in both cases
// _diceRoll holds the final dice.
void PlayKryvethDravosh::Finish() {
    int damage = 5 + std::accumulate(_diceRoll.begin(), _diceRoll.end(), 0);
    TargetState* state = Game().FindTargetState(_selectedTarget);
    const TargetCard* card = BookCard(_selectedTarget);
    // Defeats the card or does nothing. With dice adding up to 1 the damage is 6: a card of value
    // 7 with 1 damage reaches 7 and is hit, while an undamaged one stops at 6 and takes none.
    if (state && card && state->Damage + damage >= card->Value) {
        Journal().LogDamageTarget(Active(), _selectedTarget, damage);
        PlayerActionHelper::DamageTarget(*card, *state, damage);
    }
    // The turn moves on even when the damage fell short, as the stunt is already spent.
    AdvanceTurn();
    End();
}

void PlayKryvethDravosh::EndGame() {
    if (!ActiveIsLocal())
        End();
}

} // namespace zelk

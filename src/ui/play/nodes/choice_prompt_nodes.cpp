/*
 * Puts the choice prompts on screen and turns what the player does into one answer payload. Each
 * `Start` takes one of two routes: it opens a dialog through the overlay manager and answers from
 * the dialog's callback, or it registers hand intent handlers, opens the hand and asks the table
 * to show a discard prompt. Dialog callbacks hand their result straight to `Answer`, while the
 * hand route first tests the tapped card against the cue's list. A hand prompt changes state
 * outside its node, the hand and the table, so those nodes also have a `Cleanup` that puts both
 * back.
 */
#include "ui/play/nodes/choice_prompt_nodes.h"

#include "base/log.h"
#include "base/record.h"
#include "base/text_format.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "text/localization.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/table/table.h"
#include "view/local_intents.h"

#include <algorithm>

namespace zelk {

using namespace prompt_util;

namespace {

// May return null after logging, so callers test the result before they open a dialog. `who` only
// names the prompt in the log line.
OverlayManager* Overlays(const char* who) {
    OverlayManager* overlays = OverlayManager::Instance();
    if (!overlays)
        Log::Error("{0}: no overlay manager to ask with", who);
    return overlays;
}

// The dialogs offer characters; the rules offered seats. No seats named: every character.
std::function<bool(CharacterId)> SeatFilter(const std::vector<Turn>& seats) {
    // An empty `std::function` means no filter at all, which differs from a filter that refuses
    // everyone. The test must stay ahead of the loop, because an empty `offered` list would match
    // no character.
    if (seats.empty())
        return {};
    // Seats become character ids once, when the prompt opens. The returned lambda holds its own
    // copy of the list, since this local is gone by the time the dialog calls the filter.
    std::vector<CharacterId> offered;
    offered.reserve(seats.size());
    const GameState& game = Game();
    for (const Turn& turn : seats)
        offered.push_back(game.GetCharacterId(turn.PlayerIdx, turn.CharacterIdx));
    return
        [offered](CharacterId id) { return std::find(offered.begin(), offered.end(), id) != offered.end(); };
}

// A decline has the same payload type as a real pick, so whoever receives it has to check for
// `Undefined` and -1 before looking the card up.
std::shared_ptr<IPayload> NoHandCard() {
    return std::make_shared<HandCardSelected>(CharacterId::Undefined, -1);
}

} // namespace

// ---- PromptSelectCharacters ----

void PromptSelectCharacters::Start() {
    OverlayManager* overlays = Overlays("PromptSelectCharacters");
    if (!overlays)
        return End();
    overlays->ShowCharacterSelectDialog(
        LocalizationManager::GetString(_cue.TitleDomain, _cue.TitleKey), Ui(_cue.PromptKey), _cue.IncludeSelf,
        _cue.SelectPlayers, _cue.MinCharacters, _cue.MaxCharacters,
        Callback(std::function<void(std::vector<Turn>)>([this](std::vector<Turn> chosen) {
            Answer(std::make_shared<CharactersSelected>(std::move(chosen)));
        })),
        _cue.CanCancel,
        Callback(std::function<void()>([this] { Answer(std::make_shared<CharactersSelected>()); })),
        SeatFilter(_cue.Eligible));
}

// ---- PromptAssignCardDraw ----

void PromptAssignCardDraw::Start() {
    OverlayManager* overlays = Overlays("PromptAssignCardDraw");
    if (!overlays)
        return End();
    // One callback serves both dialogs below, so the answer has the same form whichever of them
    // opens.
    auto ok = Callback(std::function<void(std::vector<Turn>)>([this](std::vector<Turn> chosen) {
        Answer(std::make_shared<CharactersSelected>(std::move(chosen)));
    }));
    std::string title = Ui("Play-Select-Character-Title");
    // With `NumberOfCards` 3 the multi-select dialog opens and 3 goes into its prompt text. With 1
    // the single dialog opens with a minimum and maximum of 1; `std::max` keeps that maximum at 1
    // for a count of 0 too, so it can't fall below the minimum. The `false, {}` pair stands where
    // other prompts pass `CanCancel` and a cancel callback.
    if (_cue.NumberOfCards > 1)
        overlays->ShowCharacterMultiSelectDialog(
            title, Format(Ui("Play-Pick-Character-Draw-Cards"), _cue.NumberOfCards), _cue.IncludeSelf,
            _cue.NumberOfCards, ok);
    else
        overlays->ShowCharacterSelectDialog(title, Ui("Play-Pick-Character-Draw-Card"), _cue.IncludeSelf,
                                            true, 1, std::max(1, _cue.NumberOfCards), ok, false, {},
                                            SeatFilter(_cue.Characters));
}

// ---- PromptBeerAtBrewies ----

void PromptBeerAtBrewies::Start() {
    OverlayManager* overlays = Overlays("PromptBeerAtBrewies");
    if (!overlays)
        return End();
    // The bare arguments follow the order used in `PromptSelectCharacters`: the own character left
    // out, players selectable, at least 1 and at most 2 characters. There is no cancel here.
    overlays->ShowCharacterSelectDialog(
        LocalizationManager::GetString(StringDomain::BookDeck, "AM-Card-0-Title"), Ui("Play-Beer-At-Brewies"),
        false, true, 1, 2, Callback(std::function<void(std::vector<Turn>)>([this](std::vector<Turn> chosen) {
            Answer(std::make_shared<CharactersSelected>(std::move(chosen)));
        })),
        false, {}, SeatFilter(_eligible));
}

// ---- PromptSelectOptionFromList ----

void PromptSelectOptionFromList::Start() {
    OverlayManager* overlays = Overlays("PromptSelectOptionFromList");
    if (!overlays)
        return End();
    // The answer carries the index the dialog reports, not the option's text, so the order of
    // `Options` matters to whoever reads it.
    overlays->ShowSelectOptionDialog(_cue.Character, _cue.PromptTitle, _cue.Prompt, _cue.Options,
                                     Callback(std::function<void(int)>([this](int index) {
                                         Answer(std::make_shared<OptionSelected>(index));
                                     })));
}

// ---- PromptSpeedPotion ----

void PromptSpeedPotion::Start() {
    OverlayManager* overlays = Overlays("PromptSpeedPotion");
    if (!overlays)
        return End();
    // Builds one callback per button. `move` is captured by value, so each button keeps its own
    // answer after `Start` has returned.
    auto answer = [this](bool move) {
        return Callback(
            std::function<void()>([this, move] { Answer(std::make_shared<BooleanResultSelected>(move)); }));
    };
    overlays->ShowTextDialog(LocalizationManager::GetString(StringDomain::BookDeck, "AM-Card-1-Title"),
                             Ui("Play-Prompt-Move-Ghor"), Ui("Dialog-No"), answer(false), Ui("Dialog-Yes"),
                             answer(true));
}

// ---- PromptDiscardTypeCard ----

void PromptDiscardTypeCard::Start() {
    if (!_cue.ShowDialog) {
        // Tells `Cleanup` that the hand was opened. On the dialog route it stays false and
        // `Cleanup` leaves hand and table alone.
        _handPrompt = true;
        RegisterPromptHandlers(
            [this](const Local::SelectHandCard& intent) {
                // A card outside the list is ignored without an answer, so the prompt stays open
                // for another tap.
                if (!Holds(_cue.Eligible, {intent.DeckId, intent.CardId}))
                    return;
                // The hand and the table prompt are closed before `Answer`, because this node ends
                // with its answer.
                SetHand(false, false);
                if (Table* table = Table::Instance())
                    table->EndPromptDiscardOneCard();
                Answer(std::make_shared<HandCardSelected>(intent.DeckId, intent.CardId));
            },
            [this](const Local::SkipOptional&) {
                // A skip counts only when the cue allows a decline; otherwise the prompt keeps
                // waiting.
                if (!_cue.CanCancel)
                    return;
                SetHand(false, false);
                if (Table* table = Table::Instance())
                    table->EndPromptDiscardOneCard();
                Answer(NoHandCard());
            });
        // The handlers are already registered at this point, so a tap on the newly opened hand
        // finds one.
        SetHand(true, true);
        if (Table* table = Table::Instance())
            table->PromptDiscardOneCard(_cue.Type, _cue.CanCancel, {});
        return;
    }
    OverlayManager* overlays = Overlays("PromptDiscardTypeCard");
    if (!overlays)
        return End();
    // The prompt key is built from the type's enum name, so renaming an `ActionType` value or
    // adding one also calls for a matching text key.
    overlays->ShowSelectFromDeckDialog(
        _cue.Character, Ui("Play-Discard-" + EnumName(_cue.Type) + "-Card"), _cue.Eligible, {}, 1,
        Callback(std::function<void(std::vector<PlayerCardId>)>([this](std::vector<PlayerCardId> cards) {
            // `front()` on an empty vector is undefined behaviour, so an empty selection is turned
            // into a decline first.
            if (cards.empty())
                return Answer(NoHandCard());
            Answer(std::make_shared<HandCardSelected>(cards.front().DeckId, cards.front().CardId));
        })),
        _cue.CanCancel, Callback(std::function<void()>([this] { Answer(NoHandCard()); })));
}

// Covers a node that ends without a pick or a skip. After either of those the same closing calls
// have already been made once.
void PromptDiscardTypeCard::Cleanup() {
    if (!_handPrompt)
        return;
    SetHand(false, false);
    if (Table* table = Table::Instance())
        table->EndPromptDiscardOneCard();
}

// ---- PromptFooDogDiscard ----

void PromptFooDogDiscard::Start() {
    RegisterPromptHandlers(
        [this](const Local::SelectHandCard& intent) {
            // An empty `Eligible` list accepts any hand card here, unlike in
            // `PromptDiscardTypeCard`, where the list is always checked. The handlers leave
            // closing the hand to `Cleanup`.
            if (!_cue.Eligible.empty() && !Holds(_cue.Eligible, {intent.DeckId, intent.CardId}))
                return;
            Answer(std::make_shared<HandCardSelected>(intent.DeckId, intent.CardId));
        },
        [this](const Local::SkipOptional&) { Answer(NoHandCard()); });
    SetHand(true, true);
    const CharacterDeck* deck = StaticData::Get().FindDeck(_cue.Character);
    // With no deck found the nickname is empty, and the prompt is still shown.
    std::string nickname =
        deck ? LocalizationManager::GetString(StringDomain::CharDeck, deck->StringKey + "-Nickname")
             : std::string();
    if (Table* table = Table::Instance())
        table->PromptDiscardOneCard(ActionType::Any, true, Format(Ui("Play-Discard-FooDog-Card"), nickname));
}

void PromptFooDogDiscard::Cleanup() {
    SetHand(false, false);
    if (Table* table = Table::Instance())
        table->EndPromptDiscardOneCard();
}

// ---- PromptDiscardFromList ----

void PromptDiscardFromList::Start() {
    // Only a pick handler is registered, so a skip has no effect on this prompt.
    RegisterPromptHandlers([this](const Local::SelectHandCard& intent) {
        if (Holds(_cue.Options, {intent.DeckId, intent.CardId}))
            Answer(std::make_shared<HandCardSelected>(intent.DeckId, intent.CardId));
    });
    SetHand(true, true);
    // The table's predicate gets its own copy of the options and doesn't depend on the node
    // staying alive.
    std::vector<PlayerCardId> options = _cue.Options;
    if (Table* table = Table::Instance())
        table->PromptDiscardHandCard([options](const PlayerCardId& card) { return Holds(options, card); });
}

// Must close with `EndPromptDiscardHandCard`, the partner of the predicate prompt opened in
// `Start`, not with `EndPromptDiscardOneCard`.
void PromptDiscardFromList::Cleanup() {
    SetHand(false, false);
    if (Table* table = Table::Instance())
        table->EndPromptDiscardHandCard();
}

// ---- PromptDrawFromDiscardToHand ----

void PromptDrawFromDiscardToHand::Start() {
    const GameState& game = Game();
    // The player index is tested first because the last test reads `Players` with it. With two
    // players, index 2 stops at `2 >= 2` and `Players[2]` is never touched.
    if (_cue.PlayerIdx < 0 || _cue.PlayerIdx >= static_cast<int>(game.Players.size()) ||
        _cue.CharacterIdx < 0 ||
        _cue.CharacterIdx >=
            static_cast<int>(game.Players[static_cast<std::size_t>(_cue.PlayerIdx)].Characters.size())) {
        Log::Error("PromptDrawFromDiscardToHand: no character {0} of player {1}", _cue.CharacterIdx,
                   _cue.PlayerIdx);
        // An empty card list is sent so that the flow still gets an answer for a bad seat.
        return Answer(std::make_shared<CardsSelected>());
    }
    OverlayManager* overlays = Overlays("PromptDrawFromDiscardToHand");
    if (!overlays)
        return End();
    const Character& character = game.Players[static_cast<std::size_t>(_cue.PlayerIdx)]
                                     .Characters[static_cast<std::size_t>(_cue.CharacterIdx)];
    std::vector<PlayerCardId> eligible = _cue.Eligible;
    // The dialog receives the whole discard pile plus a filter. With five discards and two
    // eligible cards it is given all five, and the filter accepts two.
    overlays->ShowSelectFromDeckDialog(
        character.Id, Ui("Play-Pick-Draw-From-Discard"), character.Discards,
        [eligible](PlayerCardId card) { return Holds(eligible, card); }, _cue.NumCards,
        Callback(std::function<void(std::vector<PlayerCardId>)>([this](std::vector<PlayerCardId> cards) {
            Answer(std::make_shared<CardsSelected>(std::move(cards)));
        })),
        _cue.CanCancel,
        Callback(std::function<void()>([this] { Answer(std::make_shared<CardsSelected>()); })));
}

} // namespace zelk

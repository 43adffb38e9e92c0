/*
 * Puts a target prompt on the table and turns the player's tap into a move. `PromptPickTarget`
 * registers its handlers, shows the instruction and opens the board; picks and declines both end
 * in `PromptNode::Answer`, whose flag lets one answer through. `Cleanup` takes the prompt down and
 * shuts the board again. The `prompt_util` functions reach the table, the session and the texts,
 * and those that touch the table do nothing when there is none.
 */
#include "ui/play/nodes/prompt_node.h"

#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "session/bridge.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/dialogs/dialog_support.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/parts_util.h"
#include "ui/play/table/table.h"
#include "ui/play/table/target_board.h"
#include "view/local_intents.h"

#include <algorithm>

namespace zelk {

namespace prompt_util {

GameState& Game() {
    return Session::Instance()->GameState();
}

std::string Ui(std::string_view key) {
    return LocalizationManager::GetString(StringDomain::UI, key);
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// `slot` is reset first, so a negative id returns false with `slot` at -1 and `row` untouched. A
// card that is found but has no slot counts as not on the board.
bool Locate(int cardId, TargetRow& row, int& slot) {
    slot = -1;
    return cardId >= 0 && Game().FindTargetCard(cardId, row, slot) != nullptr && slot >= 0;
}

std::string FoeOrCase(TargetType type) {
    return type == TargetType::Foe ? "Foe" : "Case";
}

// With the book's `StringKey` "Abc" and card 12 the key looked up is "Abc-Card-12-Title".
std::string BookCardTitle(int cardId) {
    const BookDeck& book = Game().BookDeck();
    return LocalizationManager::GetString(StringDomain::BookDeck,
                                          book.StringKey + "-Card-" + std::to_string(cardId) + "-Title");
}

// An id without a deck gives an empty name instead of a lookup under a broken key.
std::string DeckName(CharacterId id) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    return deck ? LocalizationManager::GetString(StringDomain::CharDeck, deck->StringKey + "-Name")
                : std::string();
}

void SetBoard(bool pick, bool zoom) {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard()) {
        table->GetTargetBoard()->SetCanPick(pick);
        table->GetTargetBoard()->SetCanZoom(zoom);
    }
}

void SetHand(bool pick, bool zoom) {
    if (Table* table = Table::Instance(); table && table->HandView()) {
        table->HandView()->SetCanPick(pick);
        table->HandView()->SetCanZoom(zoom);
    }
}

void PromptWithText(const std::string& text, const TargetCheck& check, int style) {
    Table* table = Table::Instance();
    if (!table)
        return;
    auto close = static_cast<Table::CloseButtonType>(style);
    if (close == Table::CloseButtonType::None)
        table->HidePromptButton();
    // The banner shows Qt rich text, with the hit and clue pictures as the cards' own glyphs.
    table->PromptForATargetWithString(DialogText::Rich(text), check, close);
}

void PromptWithKey(const std::string& key, const TargetCheck& check, int style) {
    Table* table = Table::Instance();
    if (!table)
        return;
    auto close = static_cast<Table::CloseButtonType>(style);
    if (close == Table::CloseButtonType::None)
        table->HidePromptButton();
    table->PromptForATargetWithKey(key, check, close);
}

} // namespace prompt_util

using namespace prompt_util;

void PromptNode::Answer(std::shared_ptr<IPayload> move) {
    if (_answered)
        return;
    // Set before the broadcast, so an intent or callback that arrives while the move is being sent
    // already finds the prompt answered.
    _answered = true;
    // A null move sends nothing, yet the prompt counts as answered and, if it ends itself, still
    // ends.
    if (move)
        parts::Broadcast(std::move(move));
    if (_endsItself)
        End();
}

// ---- PromptPickTarget ----

PromptPickTarget::PromptPickTarget(std::vector<int> eligible, std::string key, std::string text, int style,
                                   bool endsItself)
    : PromptNode(endsItself),
      _eligible(std::move(eligible)),
      _key(std::move(key)),
      _text(std::move(text)),
      _style(style) {}

void PromptPickTarget::Start() {
    RegisterPromptHandlers(
        [this](const Local::SelectTargetCard& intent) {
            // Only a card the rules offered is an answer; a lit card that is no candidate is not.
            if (Contains(_eligible, intent.CardId))
                Answer(PickMove(intent.CardId));
        },
        [this](const Local::Done&) { Decline(); }, [this](const Local::CancelBack&) { Decline(); },
        [this](const Local::SkipOptional&) { Decline(); });
    // Reads the same list as the pick handler, so what is lit and what is accepted agree: with {4,
    // 9} eligible, card 9 is `Guaranteed` and card 5 `Invalid`. It captures `this`, so the table
    // must not call it once the node is gone; `Cleanup` ends the table's prompt for that reason
    // too.
    auto check = [this](const TargetState& target) {
        return Contains(_eligible, target.CardId) ? TargetValidity::Guaranteed : TargetValidity::Invalid;
    };
    // A key wins when both are given; `_text` is used only without one.
    if (!_key.empty())
        PromptWithKey(_key, check, _style);
    else
        PromptWithText(_text, check, _style);
    SetBoard(true, true);
}

void PromptPickTarget::Decline() {
    // Only the table's own button sends these, and only a prompt with a button has one.
    if (_style == static_cast<int>(Table::CloseButtonType::None))
        return;
    Answer(DeclineMove());
}

void PromptPickTarget::Cleanup() {
    if (Table* table = Table::Instance())
        table->EndPromptForATarget();
    SetBoard(false, false);
}

} // namespace zelk

/*
 * Shows cards to choose from and passes the choice, or a refusal, to the callbacks given to
 * Initialize(). The deck dialog leaves drawing and toggling to a CharacterOpenHand page and keeps
 * its own list of picked ids; the other two allocate card views from CardViewFactory and have to
 * give them back. Every answer goes through `_answer`, so a click after OK, cancel or a pick does
 * nothing more. Views are held by QPointer, which turns null if a view is destroyed first.
 */
#include "ui/play/dialogs/card_select_dialogs.h"

#include "base/log.h"
#include "model/game_state.h"
#include "ui/play/dialogs/dialog_support.h"
#include "view/cards/card_interactions.h"
#include "view/cards/card_view_factory.h"
#include "view/cards/feature_cards.h"

namespace zelk {

// ---- DeckCardSelectionDialog ----

void DeckCardSelectionDialog::componentComplete() {
    Overlay::componentComplete();
    _ready = true;
    Initialize();
}

void DeckCardSelectionDialog::Initialize(CharacterId characterId, const std::string& prompt,
                                         std::vector<PlayerCardId> hand,
                                         std::function<bool(PlayerCardId)> filter, int numCards,
                                         std::function<void(std::vector<PlayerCardId>)> okCallback,
                                         bool canCancel, Action cancelCallback) {
    _promptText = DialogText::Rich(prompt);
    _minSelections = _maxSelections = numCards;
    _okCallback = std::move(okCallback);
    _cancelCallback = std::move(cancelCallback);
    _selectedCards.clear();
    _canCancel = canCancel;
    // An empty filter becomes one that accepts every card, so HandFunc() can call `_cardFilter`
    // without testing it.
    _cardFilter = filter ? std::move(filter) : [](PlayerCardId) { return true; };
    // Limits and filter are stored first because SetCurrentCharacterId() may already rebuild the
    // page. The last Initialize() is still needed: with an unchanged id the setter returns early,
    // and the new limits would not reach the page.
    SetCurrentCharacterId(characterId);
    SetHand(std::move(hand));
    Initialize();
}

void DeckCardSelectionDialog::SetCurrentCharacterId(CharacterId id) {
    if (id == _characterId)
        return;
    _characterId = id;
    if (_ready)
        Initialize();
}

void DeckCardSelectionDialog::SetHand(std::vector<PlayerCardId> hand) {
    _hand = std::move(hand);
    if (_ready && _handPage) {
        // The page keeps this function and may call it later; if the dialog is gone by then, the
        // guard yields an empty list.
        QPointer<DeckCardSelectionDialog> self(this);
        _handPage->SetHand(
            [self](CharacterId id) { return self ? self->HandFunc(id) : std::vector<PlayerCardId>{}; });
    }
}

void DeckCardSelectionDialog::Initialize() {
    if (_characterId == CharacterId::Undefined || !_handPage)
        return;
    _selectedCards.clear();
    _okEnabled = false;
    // Disabling clears the page's old character, cards and selection. It is then enabled and given
    // its hand while it has no character, so only SetCharacterId() below builds cards.
    _handPage->SetEnabled(false);
    _titleText = DialogText::Rich(OverlayManager::CharacterName(_characterId));
    _portrait = DialogText::SquarePortrait(_characterId);
    LookUpRights();
    _otherPortrait =
        _otherCharacter != CharacterId::Undefined ? DialogText::SquarePortrait(_otherCharacter) : QString();
    _handPage->SetEnabled(true);
    QPointer<DeckCardSelectionDialog> self(this);
    _handPage->SetHand(
        [self](CharacterId id) { return self ? self->HandFunc(id) : std::vector<PlayerCardId>{}; });
    _handPage->SetCharacterId(_characterId);
    // EnableSelection() has to come last: SetCharacterId() goes through the page's Clear(), which
    // switches selection off and drops the callback.
    _handPage->EnableSelection(_minSelections, _maxSelections, [self](PlayerCardId card, bool isOn) {
        if (self)
            self->OnToggleCard(card, isOn);
    });
    emit Changed();
}

std::vector<PlayerCardId> DeckCardSelectionDialog::HandFunc(CharacterId) const {
    std::vector<PlayerCardId> cards;
    for (const PlayerCardId& card : _hand)
        if (_cardFilter(card))
            cards.push_back(card);
    return cards;
}

// Looked up again on every rebuild, so after a switch `_otherCharacter` is the one just left. With
// no game or no owning player it stays Undefined and OnSwitchCharacters() does nothing.
void DeckCardSelectionDialog::LookUpRights() {
    GameState* game = DialogText::Game();
    _canSwitchCharacters = game && game->NumberOfPlayers == 2;
    _otherCharacter = CharacterId::Undefined;
    if (const Player* player = game ? game->GetPlayerForCharacterId(_characterId) : nullptr)
        for (const Character& character : player->Characters)
            if (character.Id != _characterId)
                _otherCharacter = character.Id;
}

void DeckCardSelectionDialog::OnToggleCard(PlayerCardId card, bool isOn) {
    if (isOn) {
        if (_maxSelections == 1 && !_selectedCards.empty())
            _selectedCards.clear();
        _selectedCards.push_back(card);
    } else {
        std::erase(_selectedCards, card);
    }
    int count = static_cast<int>(_selectedCards.size());
    // With numCards 2, one card gives count 1 and OK stays off, a second turns it on, and taking
    // one back turns it off again.
    _okEnabled = count >= _minSelections && count <= _maxSelections;
    emit Changed();
}

void DeckCardSelectionDialog::OnSwitchCharacters() {
    if (_otherCharacter == CharacterId::Undefined || _answer.Taken())
        return;
    SetCurrentCharacterId(_otherCharacter);
}

void DeckCardSelectionDialog::OnOK() {
    // `_okEnabled` is tested before Take(), so a press with too few cards does not use up the one
    // answer.
    if (!_okEnabled || !_answer.Take())
        return;
    if (_okCallback)
        _okCallback(_selectedCards);
    Cleanup();
}

void DeckCardSelectionDialog::OnCancel() {
    // Closing is cancelling: allowed only where the prompt may be declined, and it always answers.
    if (!_canCancel || !_answer.Take())
        return;
    if (_cancelCallback)
        _cancelCallback();
    Cleanup();
}

// ---- StuntCardSelectDialog ----

StuntCardSelectDialog::~StuntCardSelectDialog() {
    FreeCards();
}

void StuntCardSelectDialog::Initialize(const std::string& title, const std::string& body,
                                       std::function<bool(CharacterId)> filterFunc,
                                       std::function<void(CharacterId)> okCallback, bool canCancel,
                                       Action cancelCallback) {
    // Picks are ignored until the cards, their ids and the connection are all in place.
    _suppressEvents = true;
    _okCallback = std::move(okCallback);
    _cancelCallback = std::move(cancelCallback);
    _title = DialogText::Rich(title);
    _body = DialogText::Rich(body);
    _filter = std::move(filterFunc);
    _okEnabled = false;
    // FreeCards() also drops the previous `_pick`; with two connections, one click would select a
    // card and at once deselect it.
    FreeCards();
    if (_slots) {
        _slots->HideSlots();
        polish();
        int slot = 0;
        for (int id = 0; id < ToInt(CharacterId::Count); ++id) {
            auto character = static_cast<CharacterId>(id);
            // Without a filter no character is accepted, unlike in the deck dialog, where an empty
            // filter accepts every card.
            if (!_filter || !_filter(character))
                continue;
            Log::Info("Setting up card for {0}", id);
            StuntCardView* card = CardViewFactory::AllocateDetailStuntCard(character);
            if (!card)
                continue;
            card->setScale(1);
            // The slot number grows only when a card is placed, so there are no gaps: accepted ids
            // 1 and 4 take slots 0 and 1. A card the slots refuse is given back here, because it
            // never enters `_stuntCards` for FreeCards() to find.
            if (!_slots->AssignCard(card, slot)) {
                CardViewFactory::FreeDetailStuntCard(card);
                continue;
            }
            _stuntCards.emplace_back(card);
            _toggleCharacterId.emplace_back(card, character);
            ++slot;
        }
        _slots->SetCanZoom(true);
        _slots->RegisterAllCardEvents();
        _pick =
            connect(_slots, &OverlayCardSlots::CardPickCallback, this, &StuntCardSelectDialog::OnCardToggle);
    }
    _suppressEvents = false;
    _canCancel = canCancel;
    emit Changed();
}

CharacterId StuntCardSelectDialog::SelectedCharacter() const {
    for (const auto& [card, id] : _toggleCharacterId)
        if (card && card == _selectedCard)
            return id;
    return CharacterId::Undefined;
}

void StuntCardSelectDialog::OnCardToggle(CardView* selectedCardView) {
    Log::Info("OnCardToggle");
    if (_suppressEvents || _answer.Taken())
        return;
    _suppressEvents = true;
    if (auto* card = qobject_cast<StuntCardView*>(selectedCardView)) {
        if (card == _selectedCard)
            DeselectCard(card);
        else
            SelectCard(card);
    }
    _okEnabled = _selectedCard != nullptr;
    _suppressEvents = false;
    emit Changed();
}

void StuntCardSelectDialog::SelectCard(StuntCardView* card) {
    if (card == _selectedCard)
        return;
    if (_selectedCard)
        DeselectCard(_selectedCard);
    card->SetHighlightColor(_selectedColor);
    card->SetHighlightEnabled(true);
    _selectedCard = card;
}

void StuntCardSelectDialog::DeselectCard(StuntCardView* card) {
    card->SetHighlightColor(_normalColor);
    card->SetHighlightEnabled(false);
    if (card == _selectedCard)
        _selectedCard = nullptr;
}

void StuntCardSelectDialog::OnOK() {
    // Tests the card itself rather than `_okEnabled`: if the chosen view has been destroyed, the
    // pointer is null and the answer is not spent.
    if (!_selectedCard || !_answer.Take())
        return;
    CharacterId chosen = SelectedCharacter();
    if (_okCallback)
        _okCallback(chosen);
    Cleanup();
}

void StuntCardSelectDialog::OnCancel() {
    if (!_canCancel || !_answer.Take())
        return;
    if (_cancelCallback)
        _cancelCallback();
    Cleanup();
}

void StuntCardSelectDialog::Cleanup() {
    FreeCards();
    Overlay::Cleanup();
}

void StuntCardSelectDialog::FreeCards() {
    // Views destroyed elsewhere have turned null and are skipped. The lists are emptied
    // afterwards, so a second call, such as the destructor's after Cleanup(), finds nothing left
    // to free.
    for (QPointer<StuntCardView>& card : _stuntCards)
        if (card)
            CardViewFactory::FreeDetailStuntCard(card);
    _stuntCards.clear();
    _toggleCharacterId.clear();
    _selectedCard = nullptr;
    if (_slots)
        _slots->HideSlots();
    disconnect(_pick);
}

// ---- PickTalentOverlay ----

PickTalentOverlay::~PickTalentOverlay() {
    if (_leftCard)
        CardViewFactory::FreeDetailTalentCard(_leftCard);
    if (_rightCard)
        CardViewFactory::FreeDetailTalentCard(_rightCard);
}

void PickTalentOverlay::Initialize(int playerIndex, std::function<void(CharacterId)> callback) {
    _callback = std::move(callback);
    GameState* game = DialogText::Game();
    // Stops before allocating anything when the game, the seat or its second character is missing;
    // an index equal to the number of players is already out of range.
    if (!game || playerIndex < 0 || playerIndex >= static_cast<int>(game->Players.size()))
        return;
    const Player& player = game->Players[static_cast<std::size_t>(playerIndex)];
    if (player.Characters.size() < 2)
        return;
    _leftCardId = player.Characters[0].Id;
    _rightCardId = player.Characters[1].Id;
    _leftName = DialogText::Rich(OverlayManager::CharacterName(_leftCardId));
    _rightName = DialogText::Rich(OverlayManager::CharacterName(_rightCardId));
    auto place = [](TalentCardView* card, QQuickItem* holder) {
        if (!card || !holder)
            return;
        card->setParentItem(holder);
        card->FitToParent();
        QPointer<TalentCardView> guard(card);
        // Follows later size changes of the holder but leaves a zooming card at its own size. The
        // card is the context object of both connections, so they end with it.
        auto fit = [guard] {
            if (guard && !guard->Zooming())
                guard->FitToParent();
        };
        connect(holder, &QQuickItem::widthChanged, card, fit);
        connect(holder, &QQuickItem::heightChanged, card, fit);
    };
    _leftCard = CardViewFactory::AllocateDetailTalentCard(_leftCardId);
    _rightCard = CardViewFactory::AllocateDetailTalentCard(_rightCardId);
    place(_leftCard, _leftCardHolder);
    place(_rightCard, _rightCardHolder);
    if (_leftCard)
        connect(_leftCard->Interactions(), &CardInteractions::OnPick, this,
                &PickTalentOverlay::OnLeftCardPick);
    if (_rightCard)
        connect(_rightCard->Interactions(), &CardInteractions::OnPick, this,
                &PickTalentOverlay::OnRightCardPick);
    emit Changed();
}

void PickTalentOverlay::OnLeftCardPick(CardView*) {
    Pick(_leftCardId);
}
void PickTalentOverlay::OnRightCardPick(CardView*) {
    Pick(_rightCardId);
}

void PickTalentOverlay::Pick(CharacterId id) {
    if (!_answer.Take())
        return;
    if (_leftCard)
        disconnect(_leftCard->Interactions(), nullptr, this, nullptr);
    if (_rightCard)
        disconnect(_rightCard->Interactions(), nullptr, this, nullptr);
    // The overlay closes before the callback runs, the reverse of the other two dialogs, so the
    // callback must not count on it still being open.
    Cleanup();
    if (_callback)
        _callback(id);
}

} // namespace zelk

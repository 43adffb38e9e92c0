/*
 * Keeps a row of action cards standing in a pool of slot items and runs the timed steps that deal,
 * remove or swap them. A card and its slot are paired by index, so `_cards` is sorted before the
 * cards are sent to their slots, and a slot is opened or closed before the card list itself
 * changes. Deals and removals take the same path: lift the cards to the overlay, change the slots,
 * fly each card to its place, drop it in and call back. Picks and hovers go on to the table host,
 * while the hand remembers just the selected and the hovered card.
 */
#include "hand_view.h"

#include "focus_layer.h"
#include "parts_host.h"
#include "parts_util.h"

#include "base/log.h"
#include "model/game_state.h"
#include "platform/tween.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_interactions.h"
#include "view/cards/card_view_factory.h"

#include <algorithm>

namespace zelk {

namespace {
const QEasingCurve Flight(QEasingCurve::InOutCirc);
// A wait of one frame: the shortest delay the game clock runs.
constexpr double OneFrame = 0.001;
} // namespace

// The gestures start switched off. OnCardPick and OnCardEnter test these flags, so a new hand
// takes no pick or hover until they are switched on.
HandView::HandView(QQuickItem* parent) : AbstractCardCollectionView(parent) {
    SetCanPick(false);
    SetCanHover(false);
    SetCanZoom(false);
}

HandView::~HandView() {
    for (ActionCardView* card : _cards)
        CardViewFactory::FreeTableActionCard(card);
    _cards.clear();
}

void HandView::SetCanPlay(bool canPlay) {
    if (_canPlay == canPlay)
        return;
    _canPlay = canPlay;
    emit Changed();
}

// Cards already in the row get the new layer here; cards made later get it in MakeCard.
void HandView::SetLiftOverlay(QQuickItem* overlay) {
    _liftOverlay = overlay;
    for (ActionCardView* card : _cards)
        card->SetHighlightLayer(overlay);
    emit LayoutChanged();
}

// `isVisible` is the effective state, so this gives 0 while the hand or a parent of it is hidden.
// The layout works from `_activeSlots`, which does not change with visibility.
int HandView::ActiveSlotCount() const {
    return static_cast<int>(
        std::count_if(_slots.begin(), _slots.end(), [](QQuickItem* s) { return s->isVisible(); }));
}

int HandView::ActiveSpacerCount() const {
    return static_cast<int>(
        std::count_if(_spacers.begin(), _spacers.end(), [](QQuickItem* s) { return s->isVisible(); }));
}

// Deck and card index must both match, since different decks can use the same card index. A card
// without a deck is never found.
int HandView::IndexOfCard(CharacterId deckId, int cardId) const {
    for (std::size_t i = 0; i < _cards.size(); ++i)
        if (_cards[i]->Deck() && _cards[i]->Deck()->Id == deckId && _cards[i]->Id() == cardId)
            return static_cast<int>(i);
    return -1;
}

QString HandView::TutorialKey(const ActionCardView* card) const {
    if (!card->Deck())
        return {};
    return QString::fromStdString(card->Deck()->StringKey) + QStringLiteral("-Card-") +
           QString::number(card->Id());
}

// Gives null when the factory has no view for the id, so a caller must test the result before it
// uses the card.
ActionCardView* HandView::MakeCard(const PlayerCardId& id) {
    ActionCardView* card = CardViewFactory::AllocateTableActionCard(id.DeckId, id.CardId);
    if (!card)
        return nullptr;
    card->SetShadowEnabled(true);
    card->SetHighlightOnHover(true);
    card->SetHighlightLayer(_liftOverlay);
    TablePartsHost* host = TablePartsHost::Instance();
    card->SetFocusLayer(host ? host->FocusLayer() : nullptr);
    return card;
}

// The tutorial key is built from the card's deck and index, so it is unregistered while the card
// still carries them.
void HandView::ReleaseCard(ActionCardView* card) {
    TutorialRegistry::Unregister(TutorialKey(card), card);
    CardViewFactory::FreeTableActionCard(card);
}

void HandView::SortCards() {
    std::stable_sort(_cards.begin(), _cards.end(),
                     [](const ActionCardView* a, const ActionCardView* b) { return a->CompareTo(*b) < 0; });
}

// ---- layout ----

double HandView::SlotX(int i, int n) const {
    if (n <= 0)
        return 0;
    // With the default card of 214 and spacing of 26 the pitch is 240. In a row 1000 wide, four
    // cards take 934 and start at 33. Five would take 1174, so the pitch shrinks to (1000 - 214) /
    // 4 = 196.5 and the last card, at 786, ends exactly at 1000.
    double pitch = _cardWidth + _cardSpacing;
    // Past what fits side by side the cards overlap, evenly, and the row keeps to its width.
    if (n > 1 && _cardWidth + (n - 1) * pitch > width())
        pitch = std::max(0.0, (width() - _cardWidth) / (n - 1));
    // A squeezed row fills the width, so its left margin is 0. In a row narrower than one card the
    // pitch is 0 and the margin negative, which keeps the stacked cards centred.
    double total = _cardWidth + (n - 1) * pitch;
    return (width() - total) / 2 + i * pitch;
}

void HandView::LayoutSlots() {
    int n = _activeSlots;
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
        QQuickItem* slot = _slots[static_cast<std::size_t>(i)];
        slot->setSize(QSizeF(_cardWidth, _cardHeight));
        slot->setPosition(QPointF(SlotX(i, n), (height() - _cardHeight) / 2));
        // Later slots lie above earlier ones, so overlapping cards each cover the right edge of
        // the card before.
        slot->setZ(i);
    }
    for (int i = 0; i < static_cast<int>(_spacers.size()); ++i) {
        QQuickItem* spacer = _spacers[static_cast<std::size_t>(i)];
        // A spacer fills the gap from the right edge of slot i to the left edge of the next. With
        // four cards as above it is 26 wide; with five the gap is 196.5 - 214 = -17.5, which the
        // clamp turns into 0.
        double x = SlotX(i, n) + _cardWidth;
        spacer->setPosition(QPointF(x, 0));
        spacer->setSize(QSizeF(std::max(0.0, SlotX(i + 1, n) - x), height()));
    }
    emit LayoutChanged();
}

void HandView::SetCardWidth(double v) {
    _cardWidth = v;
    LayoutSlots();
}
void HandView::SetCardHeight(double v) {
    _cardHeight = v;
    LayoutSlots();
}
void HandView::SetCardSpacing(double v) {
    _cardSpacing = v;
    LayoutSlots();
}

void HandView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    AbstractCardCollectionView::geometryChange(newGeometry, oldGeometry);
    // A plain move needs no work, because the slots are children and move along.
    if (newGeometry.size() == oldGeometry.size())
        return;
    LayoutSlots();
    // Cards standing in their slots are fitted to the new size. A card on the overlay or the focus
    // layer has another parent and is left alone.
    for (std::size_t i = 0; i < _cards.size(); ++i)
        if (_cards[i]->parentItem() == _slots[i])
            _cards[i]->FitToParent();
}

// Call this before the new card enters `_cards`: the card count is then the index of the slot to
// open. With three cards it shows slot 3 and spacer 2 and sets four active slots. Slots are made
// when first needed and afterwards just hidden and shown again.
void HandView::AddCardSlot() {
    int count = static_cast<int>(_cards.size());
    while (static_cast<int>(_slots.size()) <= count) {
        auto* slot = new QQuickItem(this);
        slot->setObjectName(QStringLiteral("HandSlot%1").arg(_slots.size()));
        slot->setVisible(false);
        _slots.push_back(slot);
        auto* spacer = new QQuickItem(this);
        spacer->setVisible(false);
        _spacers.push_back(spacer);
    }
    _slots[static_cast<std::size_t>(count)]->setVisible(true);
    if (count > 0)
        _spacers[static_cast<std::size_t>(count - 1)]->setVisible(true);
    _activeSlots = count + 1;
    LayoutSlots();
}

// Call this while the leaving card is still in `_cards`. With four cards it hides slot 3 and
// spacer 2 and leaves three active; after the erase it would hide slot 2 instead. The last slot
// closes whichever card leaves, since the others move up.
void HandView::RemoveCardSlot() {
    int count = static_cast<int>(_cards.size());
    if (count <= 0)
        return;
    _slots[static_cast<std::size_t>(count - 1)]->setVisible(false);
    if (count != 1)
        _spacers[static_cast<std::size_t>(count - 2)]->setVisible(false);
    _activeSlots = count - 1;
    LayoutSlots();
}

// Out of their slots, the cards do not jump when the slots are laid out anew. Focused cards stay
// where the focus put them, and without an overlay the cards stay in their slots.
void HandView::LiftCards() {
    if (!_liftOverlay)
        return;
    for (ActionCardView* card : _cards)
        if (!card->Focused())
            card->SetParentKeepingPlace(_liftOverlay);
}

void HandView::RepositionCards(double time) {
    // After a sort or an erase a card's index may have changed, so each one is told its slot again
    // before it flies there.
    for (std::size_t i = 0; i < _cards.size() && i < _slots.size(); ++i) {
        _cards[i]->SetSlot(_slots[i]);
        _cards[i]->FlyTo(_slots[i], true, time, Flight, true);
    }
}

void HandView::DropCards() {
    for (std::size_t i = 0; i < _cards.size() && i < _slots.size(); ++i) {
        ActionCardView* card = _cards[i];
        card->SetSlot(_slots[i]);
        // A card lifted to the focus layer stays there; it lands when the focus lets it go.
        if (!card->Focused() && !card->Hovered()) {
            card->setParentItem(_slots[i]);
            card->FitToParent();
        }
    }
}

// ---- deal ----

void HandView::DealCards(std::vector<PlayerCardId> cards, std::function<void()> callback) {
    // One deal runs at a time: queue, position and callback are members that a second call would
    // overwrite, so wait for the callback before dealing again.
    TablePartsHost* host = TablePartsHost::Instance();
    _drawStart = host ? host->DrawCardStart() : nullptr;
    _dealQueue = std::move(cards);
    _dealNext = 0;
    _dealCallback = std::move(callback);
    _busy = true;
    LiftCards();
    DealNext();
}

void HandView::DealNext() {
    // Cards to skip are passed in the loop; a card to deal starts a timer and leaves, and that
    // timer's chain calls back in here. So one card flies at a time. An empty queue goes straight
    // to FinishDeal, and the callback then runs before DealCards returns.
    while (_dealNext < _dealQueue.size()) {
        PlayerCardId id = _dealQueue[_dealNext];
        // A queued deal may name a card a hotseat hand-back already showed: it is there already.
        if (id.DeckId == CharacterId::Undefined || IndexOfCard(id.DeckId, id.CardId) >= 0) {
            ++_dealNext;
            continue;
        }
        AddCardSlot();
        Tween::After(this, OneFrame, [this, id] {
            ActionCardView* card = MakeCard(id);
            // Moved on before the null check, so a card that cannot be made is not tried again.
            ++_dealNext;
            if (!card) {
                RemoveCardSlot();
                DealNext();
                return;
            }
            QQuickItem* start = _drawStart ? _drawStart.data() : (_liftOverlay ? _liftOverlay.data() : this);
            // Fitting the card to the start point gives it its first place and size; it then moves
            // to the overlay for the flight.
            card->setParentItem(start);
            card->FitToParent();
            if (_drawStart && _liftOverlay)
                card->SetParentKeepingPlace(_liftOverlay);
            _cards.push_back(card);
            // The new card may belong in the middle of the row, so it is sorted in first and then
            // all cards fly, the older ones making room.
            SortCards();
            RepositionCards(DealTime);
            parts::PlayFx(FxSound::DrawCard);
            // The card may be destroyed during its flight. The deal goes on to the next one either
            // way.
            QPointer<ActionCardView> guard(card);
            Tween::After(this, parts::AnimationScale() * DealTime, [this, guard] {
                if (guard) {
                    // Gestures are connected after the flight, so a card still on its way cannot
                    // be picked.
                    RegisterOneCardEvents(guard->Interactions());
                    TutorialRegistry::Register(TutorialKey(guard), guard);
                }
                DealNext();
            });
        });
        return;
    }
    FinishDeal();
}

void HandView::FinishDeal() {
    DropCards();
    _busy = false;
    _dealQueue.clear();
    // The callback is taken out of the member and `_busy` is already clear, so the callback may
    // start the next deal itself.
    std::function<void()> callback = std::move(_dealCallback);
    _dealCallback = {};
    if (callback)
        callback();
}

// ---- remove ----

void HandView::RemoveCard(CharacterId deckId, int cardId, std::function<void()> callback) {
    int index = IndexOfCard(deckId, cardId);
    if (index < 0) {
        Log::Error("Failed to find card {0} [{1}] to remove from hand.", ToInt(deckId), cardId);
        // The view node waits for this call; a missing card must not stall the view flow.
        if (callback)
            Tween::After(this, OneFrame, std::move(callback));
        return;
    }
    _busy = true;
    TablePartsHost* host = TablePartsHost::Instance();
    if (host)
        host->ReleaseCardOptions();
    ActionCardView* card = _cards[static_cast<std::size_t>(index)];
    // Focus is let go before LiftCards, which passes over focused cards.
    if (host && host->FocusLayer())
        host->FocusLayer()->UnfocusElement(card);
    else
        card->SetFocused(false);
    // The card leaves the gestures and both remembered pointers before it flies, so a click on it
    // in flight does nothing here.
    UnregisterOneCardEvents(card->Interactions());
    if (card == _selectedCard)
        _selectedCard = nullptr;
    if (card == _hoveredCard)
        _hoveredCard = nullptr;
    LiftCards();
    // The slot count follows the card count before the card leaves.
    RemoveCardSlot();
    _cards.erase(_cards.begin() + index);
    QQuickItem* destination = host ? host->DrawCardStart() : nullptr;
    // The card is no longer in `_cards`, so it must be released here: at the end of its flight, or
    // at once when there is nowhere to fly to.
    if (destination) {
        card->FlyTo(
            destination, false, DealTime, QEasingCurve(QEasingCurve::Linear), true,
            [this](CardView* flown, QQuickItem*) { ReleaseCard(static_cast<ActionCardView*>(flown)); });
    } else {
        ReleaseCard(card);
    }
    // The gap closes in stages: one frame's wait, the flight, then the drop into the slots.
    // `_busy` is cleared before the callback, which may therefore ask for the next removal or
    // deal.
    Tween::After(this, OneFrame, [this, callback = std::move(callback)]() mutable {
        RepositionCards(DealTime);
        Tween::After(this, parts::AnimationScale() * DealTime, [this, callback = std::move(callback)] {
            DropCards();
            _busy = false;
            if (callback)
                callback();
        });
    });
}

// ---- switch ----

void HandView::SwitchCharacter(int playerIdx, int characterIdx) {
    // The old row goes first, so an index out of range leaves an empty hand rather than another
    // character's cards.
    StashCards();
    GameState* game = parts::Game();
    if (!game || playerIdx < 0 || playerIdx >= static_cast<int>(game->Players.size()))
        return;
    const auto& characters = game->Players[static_cast<std::size_t>(playerIdx)].Characters;
    if (characterIdx < 0 || characterIdx >= static_cast<int>(characters.size()))
        return;
    for (const PlayerCardId& id : characters[static_cast<std::size_t>(characterIdx)].Hand) {
        if (IndexOfCard(id.DeckId, id.CardId) >= 0)
            continue;
        ActionCardView* card = MakeCard(id);
        if (!card)
            continue;
        AddCardSlot();
        _cards.push_back(card);
        TutorialRegistry::Register(TutorialKey(card), card);
    }
    // Cards get their parents once all are made and sorted, because a card's slot is not settled
    // before that. Nothing flies here.
    SortCards();
    LayoutSlots();
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        _cards[i]->SetSlot(_slots[i]);
        _cards[i]->setParentItem(_slots[i]);
        _cards[i]->FitToParent();
    }
    RegisterAllCardEvents();
}

void HandView::StashCards() {
    // Handlers come off before the cards go back to the factory, so a card used elsewhere later
    // does not report to this hand.
    UnregisterAllCardEvents();
    for (ActionCardView* card : _cards)
        ReleaseCard(card);
    _cards.clear();
    _selectedCard = nullptr;
    _hoveredCard = nullptr;
    for (QQuickItem* slot : _slots)
        slot->setVisible(false);
    for (QQuickItem* spacer : _spacers)
        spacer->setVisible(false);
    _activeSlots = 0;
    LayoutSlots();
}

// ---- gestures ----

void HandView::RegisterOneCardEvents(CardInteractions* interactions) {
    if (!interactions)
        return;
    // Connecting twice would run OnCardPick twice for one click: the first call would select the
    // card and the second put it back.
    UnregisterOneCardEvents(interactions);
    connect(interactions, &CardInteractions::OnPick, this, &HandView::OnCardPick);
    connect(interactions, &CardInteractions::OnZoom, this, &HandView::OnCardZoom);
    connect(interactions, &CardInteractions::OnEnter, this, &HandView::OnCardEnter);
    connect(interactions, &CardInteractions::OnExit, this, &HandView::OnCardExit);
}

void HandView::UnregisterOneCardEvents(CardInteractions* interactions) {
    if (!interactions)
        return;
    disconnect(interactions, &CardInteractions::OnPick, this, &HandView::OnCardPick);
    disconnect(interactions, &CardInteractions::OnZoom, this, &HandView::OnCardZoom);
    disconnect(interactions, &CardInteractions::OnEnter, this, &HandView::OnCardEnter);
    disconnect(interactions, &CardInteractions::OnExit, this, &HandView::OnCardExit);
}

void HandView::OnCardPick(CardView* view) {
    auto* card = qobject_cast<ActionCardView*>(view);
    if (!card || card->Zooming())
        return;
    TablePartsHost* host = TablePartsHost::Instance();
    // This comes before the CanPick test, so the selected card can be put back even while new
    // picks are off. A locked card stays selected and answers with the invalid sound.
    if (card == _selectedCard) {
        GameState* game = parts::Game();
        if (game && game->ActionCardLocked()) {
            parts::PlayFx(FxSound::Invalid);
            return;
        }
        if (host)
            host->OnDeselectHandCard(card);
        parts::PlayFx(FxSound::DeselectCard);
        _selectedCard = nullptr;
        TutorialRegistry::Trigger(TutorialTrigger::Deselect, card);
        return;
    }
    if (!CanPick())
        return;
    if (TutorialRegistry::Exists()) {
        // While the tutorial waits for a zoom, a pick ends here and does not reach the table.
        if (TutorialRegistry::IsWaitingForZoom())
            return;
        TutorialRegistry::Trigger(TutorialTrigger::Select, card);
    }
    if (host)
        host->OnSelectHandCard(card, _canPlay);
    parts::PlayFx(FxSound::SelectCard);
    _selectedCard = card;
}

void HandView::OnCardEnter(CardView* view) {
    auto* card = qobject_cast<ActionCardView*>(view);
    if (!card || !CanHover())
        return;
    // The exit of the former card may not have arrived yet. Ending its hover here keeps at most
    // one card hovered.
    if (_hoveredCard && _hoveredCard != card)
        OnCardExit(_hoveredCard);
    card->SetHovered(true);
    if (TablePartsHost* host = TablePartsHost::Instance())
        if (host->FocusLayer())
            host->FocusLayer()->setVisible(true);
    _hoveredCard = card;
}

// Not held back by CanHover, so a hover still ends after hovering was switched off. A late exit
// from an earlier card leaves `_hoveredCard` as it is.
void HandView::OnCardExit(CardView* view) {
    auto* card = qobject_cast<ActionCardView*>(view);
    if (!card)
        return;
    card->SetHovered(false);
    if (card == _hoveredCard)
        _hoveredCard = nullptr;
}

} // namespace zelk

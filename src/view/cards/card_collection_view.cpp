/*
 * Runs the zoom cycle of a card row. A card's OnZoom gesture reaches OnCardZoom, which locks the
 * row and sends the card off; on arrival the row registers with AnyInputCatcher, and the next
 * input, or a gesture on the zoomed card, leads to OnCardUnzoom. Two pieces of state carry the
 * cycle: the zooming flag covers the flights alone, whereas _zoomedCard stays set from the start
 * of the zoom until the unzoom has landed.
 */
#include "view/cards/card_collection_view.h"

#include "view/any_input_catcher.h"
#include "view/cards/card_interactions.h"

namespace zelk {

AbstractCardCollectionView::AbstractCardCollectionView(QQuickItem* parent) : QQuickItem(parent) {}

AbstractCardCollectionView::~AbstractCardCollectionView() {
    if (_unzoomListener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_unzoomListener);
}

void AbstractCardCollectionView::SetCanZoom(bool canZoom) {
    _canZoom = canZoom;
    emit Changed();
}
void AbstractCardCollectionView::SetCanPick(bool canPick) {
    _canPick = canPick;
    emit Changed();
}
void AbstractCardCollectionView::SetCanHover(bool canHover) {
    _canHover = canHover;
    emit Changed();
}
void AbstractCardCollectionView::SetZooming(bool zooming) {
    _isZooming = zooming;
    emit Changed();
}

void AbstractCardCollectionView::RegisterOneCardEvents(CardInteractions* interactions) {
    // Registering a card twice leaves one connection, so RegisterAllCardEvents can run again over
    // a row whose cards are partly connected.
    connect(interactions, &CardInteractions::OnZoom, this, &AbstractCardCollectionView::OnCardZoom,
            Qt::UniqueConnection);
}

void AbstractCardCollectionView::UnregisterOneCardEvents(CardInteractions* interactions) {
    disconnect(interactions, &CardInteractions::OnZoom, this, &AbstractCardCollectionView::OnCardZoom);
}

namespace {

// Cards are placed in the row's item tree, which need not be its object tree.
template <class F>
void ForEachCard(QQuickItem* item, F&& call) {
    for (QQuickItem* child : item->childItems()) {
        if (auto* card = qobject_cast<CardView*>(child))
            call(card);
        ForEachCard(child, call);
    }
}

} // namespace

void AbstractCardCollectionView::RegisterAllCardEvents() {
    ForEachCard(this, [this](CardView* card) { RegisterOneCardEvents(card->Interactions()); });
}

void AbstractCardCollectionView::UnregisterAllCardEvents() {
    ForEachCard(this, [this](CardView* card) { UnregisterOneCardEvents(card->Interactions()); });
}

void AbstractCardCollectionView::OnCardZoom(CardView* card) {
    if (!card || IsZooming())
        return;
    // The gate also stops a gesture that would unzoom the zoomed card; the any-input listener
    // calls OnCardUnzoom directly and passes it by.
    if (ZoomGate && !ZoomGate())
        return;
    if (_zoomedCard) {
        if (card == _zoomedCard || card == _zoomedCard->DetailCard())
            OnCardUnzoom();
        return;
    }
    // Tested after the unzoom branch, since starting a zoom turns canZoom off.
    if (!CanZoom())
        return;
    SetZooming(true);
    SetCanZoom(false);
    _zoomedCard = card;
    // A card freed mid-zoom must not leave the row waiting for an arrival that never comes.
    disconnect(_zoomedCardGone);
    _zoomedCardGone = connect(card, &QObject::destroyed, this, [this] {
        // A QPointer is already null when its object emits destroyed, so a card still held here is
        // a different one.
        if (_zoomedCard)
            return; // another card went
        if (_unzoomListener && AnyInputCatcher::Instance())
            AnyInputCatcher::Instance()->UnregisterListener(_unzoomListener);
        _unzoomListener = 0;
        SetZooming(false);
        SetCanZoom(true);
    });
    // The card flies on its own tweens and can land after this view has gone.
    card->Zoom([this, self = QPointer<AbstractCardCollectionView>(this)](CardView* arrived, QQuickItem*) {
        if (!self)
            return;
        _reportedCard = arrived;
        if (ZoomReported)
            ZoomReported(arrived);
        // Unlocked only after ZoomReported has run, so an unzoom asked for from inside it is
        // dropped.
        SetZooming(false);
        if (AnyInputCatcher* catcher = AnyInputCatcher::Instance())
            _unzoomListener = catcher->RegisterListener([this] { OnCardUnzoom(); }, this);
    });
}

void AbstractCardCollectionView::OnCardUnzoom() {
    // One touch on the zoomed card may come both as a gesture and through the listener; the second
    // call is dropped while the first unzoom runs.
    if (!_zoomedCard || IsZooming())
        return;
    if (_unzoomListener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_unzoomListener);
    _unzoomListener = 0;
    SetZooming(true);
    _zoomedCard->Unzoom([this, self = QPointer<AbstractCardCollectionView>(this)] {
        if (!self)
            return;
        if (UnzoomReported)
            UnzoomReported(_reportedCard);
        _reportedCard.clear();
        _zoomedCard.clear();
        disconnect(_zoomedCardGone);
        SetZooming(false);
        SetCanZoom(true);
    });
}

} // namespace zelk

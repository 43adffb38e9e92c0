/*
 * Places cards into the visual slots of an overlay, fits them to the slot's size and passes on
 * picks. The slots are the child items of the slot parent, looked up anew at each use, so a slot
 * index means the position in that list at that moment. AssignCard shows a slot and puts a card in
 * it; Clear gives the cards back to the factory and hides the slots again.
 */
#include "ui/play/dialogs/overlay_card_slots.h"

#include "platform/game_clock.h"
#include "view/cards/card_interactions.h"
#include "view/cards/card_view_factory.h"

namespace zelk {

OverlayCardSlots::OverlayCardSlots(QQuickItem* parent) : AbstractCardCollectionView(parent) {}

void OverlayCardSlots::SetSlotParent(QQuickItem* item) {
    if (_slotParent == item)
        return;
    _slotParent = item;
    emit SlotsChanged();
}

// Repeaters and cards are left out without leaving a gap, so index 0 is the first real slot even
// when a Repeater comes before it.
QList<QQuickItem*> OverlayCardSlots::Slots() const {
    QList<QQuickItem*> slotItems;
    for (QQuickItem* child : SlotParent()->childItems()) {
        // A Repeater sits among the slotItems it makes; it is no slot.
        if (child->inherits("QQuickRepeater") || qobject_cast<CardView*>(child) || child == _slotParent)
            continue;
        slotItems.append(child);
    }
    return slotItems;
}

bool OverlayCardSlots::AssignCard(CardView* card, int slotIndex) {
    QList<QQuickItem*> slotItems = Slots();
    if (!card || slotIndex < 0 || slotIndex >= slotItems.size())
        return false;
    QQuickItem* slot = slotItems[slotIndex];
    slot->setVisible(true);
    double cardHeight = card->height();
    double slotHeight = slot->height();
    card->setParentItem(slot);
    card->SetSlot(slot);
    // The offset uses the unscaled size because an item scales about its centre by default. A 300
    // x 420 card in a 150 x 210 slot sits at (-75, -105) with scale 0.5 and so fills the slot
    // exactly.
    card->setPosition(QPointF((slot->width() - card->width()) / 2, (slot->height() - card->height()) / 2));
    double ratio = cardHeight > 0 ? slotHeight / cardHeight : 0;
    card->setScale(ratio);
    // A slot that has just been shown may have no height until the layout runs; the scale is then
    // found on later clock ticks.
    if (ratio == 0)
        RecomputeLayoutForCard(card, slotIndex, cardHeight);
    // Keep the card centred when the layout moves or resizes its slot.
    QPointer<CardView> guard(card);
    // The parent test keeps a former slot from moving a card that has since gone elsewhere, and a
    // zooming card is left alone. With the card as context, the connections end when it is
    // destroyed.
    auto centre = [guard, slot] {
        if (guard && guard->parentItem() == slot && !guard->Zooming()) {
            guard->setPosition(
                QPointF((slot->width() - guard->width()) / 2, (slot->height() - guard->height()) / 2));
            if (guard->height() > 0)
                guard->setScale(slot->height() / guard->height());
        }
    };
    connect(slot, &QQuickItem::widthChanged, card, centre);
    connect(slot, &QQuickItem::heightChanged, card, centre);
    card->SetShadowEnabled(true);
    return true;
}

// Retries at each tick until the slot has a height, and gives up if the card is gone or the index
// no longer exists. Until then the scale stays 0 and the card cannot be seen.
void OverlayCardSlots::RecomputeLayoutForCard(CardView* card, int slotIndex, double cardHeight) {
    if (cardHeight == 0)
        return;
    QPointer<CardView> guard(card);
    // Shared with the lambda, which needs the handle to disconnect itself but is created before
    // connect returns it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&GameClock::Instance(), &GameClock::Ticked, this,
                          [this, guard, slotIndex, cardHeight, connection] {
                              QList<QQuickItem*> slotItems = Slots();
                              if (!guard || slotIndex >= slotItems.size()) {
                                  disconnect(*connection);
                                  return;
                              }
                              double ratio = slotItems[slotIndex]->height() / cardHeight;
                              guard->setScale(ratio);
                              if (ratio > 0)
                                  disconnect(*connection);
                          });
}

// Frees the first card found in each slot before hiding it. HideSlots only hides and leaves the
// cards where they are.
void OverlayCardSlots::Clear() {
    for (QQuickItem* slot : Slots()) {
        for (QQuickItem* child : slot->childItems()) {
            if (auto* card = qobject_cast<CardView*>(child)) {
                CardViewFactory::FreeDetailCard(card);
                break;
            }
        }
        slot->setVisible(false);
    }
}

void OverlayCardSlots::HideSlots() {
    for (QQuickItem* slot : Slots())
        slot->setVisible(false);
}

void OverlayCardSlots::RegisterOneCardEvents(CardInteractions* interactions) {
    AbstractCardCollectionView::RegisterOneCardEvents(interactions);
    // The unique connection keeps one pick from being reported twice when the same card is
    // registered again.
    connect(interactions, &CardInteractions::OnPick, this, &OverlayCardSlots::HandleCardPick,
            Qt::UniqueConnection);
}

void OverlayCardSlots::UnregisterOneCardEvents(CardInteractions* interactions) {
    AbstractCardCollectionView::UnregisterOneCardEvents(interactions);
    disconnect(interactions, &CardInteractions::OnPick, this, &OverlayCardSlots::HandleCardPick);
}

// Picks on a card that is zooming are dropped, so listeners hear only of cards at rest in this
// respect.
void OverlayCardSlots::HandleCardPick(CardView* card) {
    if (card && !card->Zooming())
        emit CardPickCallback(card);
}

} // namespace zelk

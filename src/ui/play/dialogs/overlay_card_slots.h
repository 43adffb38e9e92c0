// `OverlayCardSlots`: the card strip of a dialog or panel. The scene lays out slot items (the
// children of `slotParent`, in order; Repeaters may make them); each card view is fitted into one
// slot, scaled to the slot's height, with zoom on the cards and one pick event for the whole strip.
// A slot shows only while it holds a card, so rows and flows close up around the empty ones.
#pragma once

#include "view/cards/card_collection_view.h"

#include <QtCore/QList>

namespace zelk {

class OverlayCardSlots : public zelk::AbstractCardCollectionView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* slotParent READ SlotParent WRITE SetSlotParent NOTIFY SlotsChanged)

public:
    explicit OverlayCardSlots(QQuickItem* parent = nullptr);

    // The slot items, in slot-index order.
    QList<QQuickItem*> Slots() const;
    QQuickItem* SlotParent() const {
        return _slotParent ? _slotParent.data() : const_cast<OverlayCardSlots*>(this);
    }
    void SetSlotParent(QQuickItem* item);

    // Fits `card` into slot `slotIndex` and shows the slot; false when there is no such slot.
    bool AssignCard(CardView* card, int slotIndex);
    // Frees the first card view below every slot and hides the slots.
    void Clear();
    void HideSlots();

    void RegisterOneCardEvents(CardInteractions* interactions) override;
    void UnregisterOneCardEvents(CardInteractions* interactions) override;
    void HandleCardPick(CardView* card);

signals:
    void CardPickCallback(zelk::CardView* card);
    void SlotsChanged();

private:
    void RecomputeLayoutForCard(CardView* card, int slotIndex, double cardHeight);

    QPointer<QQuickItem> _slotParent;
};

} // namespace zelk

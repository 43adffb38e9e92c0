/*
 * Keeps a pile's top card, its count and the offset of its shadow in step. `Initialize` sets them
 * together, `AddCard` and `RemoveCard` change them card by card, and `SetCardCount` leaves the top
 * card alone. Cards are taken in as child items, so child order decides which one covers which.
 */
#include "view/cards/card_stacks.h"

#include "view/cards/feature_cards.h"

namespace zelk {

void CardStackView::SetShadow(QQuickItem* shadow) {
    _shadow = shadow;
    UpdateShadow();
    emit Changed();
}

// With the default factors of -0.5 and -1, ten cards put the shadow at x -2.5 and y 5.
void CardStackView::UpdateShadow() {
    if (_shadow)
        _shadow->setPosition(QPointF(SideShadow * _cardCount * 0.5, -(_cardCount * 0.5 * BottomShadow)));
}

void CardStackView::SetCardCount(int count) {
    if (count == _cardCount)
        return;
    // The hooks run before the count is stored, so an override that reads `CardCount()` still sees
    // the old one.
    if (_cardCount == 0 && count > 0)
        ShowStack();
    else if (count <= 0)
        HideStack();
    _cardCount = count;
    UpdateShadow();
    emit Changed();
}

void CardStackView::Take(CardView* card) {
    card->setParentItem(this);
    card->setScale(1);
    card->SetShadowEnabled(false);
}

void CardStackView::Initialize(CardView* top, int stackSize) {
    _cardCount = stackSize;
    _topCard = top;
    if (top) {
        Take(top);
        top->setVisible(true);
    }
    UpdateShadow();
    emit Changed();
}

void CardStackView::AddCard(CardView* newTop) {
    if (_topCard)
        _topCard->setVisible(false);
    ++_cardCount;
    if (newTop) {
        Take(newTop);
        newTop->setPosition(QPointF(0, 0));
        newTop->setVisible(true);
        // Siblings of equal z are drawn in child order, so the new top has to come last to cover
        // the others.
        const auto children = childItems();
        if (!children.isEmpty() && children.last() != newTop)
            newTop->stackAfter(children.last());
    }
    _topCard = newTop;
    UpdateShadow();
    emit Changed();
}

// The card taken off stays a visible child of the stack until the caller moves it.
CardView* CardStackView::RemoveCard(CardView* newTop) {
    CardView* removed = _topCard;
    --_cardCount;
    UpdateShadow();
    if (newTop) {
        Take(newTop);
        // Right above the shadow, below the card being taken off.
        if (_shadow && _shadow->parentItem() == this)
            newTop->stackAfter(_shadow);
        else if (!childItems().isEmpty() && childItems().first() != newTop)
            newTop->stackBefore(childItems().first());
        newTop->setVisible(true);
    }
    _topCard = newTop;
    emit Changed();
    return removed;
}

void CardStackView::ShowStack() {
    if (_shadow)
        _shadow->setVisible(true);
}

void CardStackView::HideStack() {
    if (_shadow)
        _shadow->setVisible(false);
}

void DrawStackView::SetCardBack(QUrl sprite, QString text) {
    if (auto* back = qobject_cast<CardBackView*>(_cardBack.data()))
        back->Initialize(std::move(sprite), std::move(text));
}

void DrawStackView::ShowStack() {
    CardStackView::ShowStack();
    if (_cardBack)
        _cardBack->setVisible(true);
}

void DrawStackView::HideStack() {
    CardStackView::HideStack();
    if (_cardBack)
        _cardBack->setVisible(false);
}

} // namespace zelk

// Card stacks: a pile shown as its top card over a shadow that grows with the number of cards, so
// a thick pile looks thick. `DrawStackView` also shows a card back with the pile. A stack does not
// own its cards: the screen that made them keeps and frees them.
#pragma once

#include "view/cards/card_view.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace zelk {

class CardBackView;

class CardStackView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* shadow READ Shadow WRITE SetShadow NOTIFY Changed)
    Q_PROPERTY(int cardCount READ CardCount WRITE SetCardCount NOTIFY Changed)

public:
    explicit CardStackView(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    QQuickItem* Shadow() const { return _shadow; }
    void SetShadow(QQuickItem* shadow);
    int CardCount() const { return _cardCount; }
    // 0 to more shows the pile, down to 0 hides it; other changes leave it as it is.
    void SetCardCount(int count);
    CardView* TopCard() const { return _topCard; }

    void Initialize(CardView* top, int stackSize);
    void AddCard(CardView* newTop);
    // Takes the top card off and shows `newTop`; returns the card taken off.
    CardView* RemoveCard(CardView* newTop);

    virtual void ShowStack();
    virtual void HideStack();

    double BottomShadow = -1;
    double SideShadow = -0.5;

signals:
    void Changed();

private:
    void UpdateShadow();
    void Take(CardView* card);

    QPointer<QQuickItem> _shadow;
    int _cardCount = 0;
    QPointer<CardView> _topCard;
};

class DrawStackView : public zelk::CardStackView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* cardBack READ CardBack WRITE SetCardBack NOTIFY Changed)

public:
    using CardStackView::CardStackView;
    QQuickItem* CardBack() const { return _cardBack; }
    void SetCardBack(QQuickItem* back) { _cardBack = back; }
    void SetCardBack(QUrl sprite, QString text);
    void ShowStack() override;
    void HideStack() override;

private:
    QPointer<QQuickItem> _cardBack;
};

class DiscardStackView : public zelk::CardStackView {
    Q_OBJECT
    QML_ELEMENT

public:
    using CardStackView::CardStackView;
};

} // namespace zelk

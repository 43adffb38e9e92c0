// `AbstractCardCollectionView`: the base of every row of cards that zooms them (the hand, the
// target board, the card strips of dialogs). It zooms one card at a time, drops zoom requests while
// a zoom or unzoom runs, and unzooms on the next key or touch anywhere once the zoom has arrived. A
// zoom gesture on the zoomed card, or on the detailed copy of a zoomed mini card, unzooms it too.
//
// The tutorial can allow zooming only while its step waits for a zoom: it installs `ZoomGate`.
#pragma once

#include "view/cards/card_view.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <functional>

namespace zelk {

class CardInteractions;

class AbstractCardCollectionView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a card row is a hand, a board or a dialog strip")
    Q_PROPERTY(bool canZoom READ CanZoom WRITE SetCanZoom NOTIFY Changed)
    Q_PROPERTY(bool canPick READ CanPick WRITE SetCanPick NOTIFY Changed)
    Q_PROPERTY(bool canHover READ CanHover WRITE SetCanHover NOTIFY Changed)
    Q_PROPERTY(bool isZooming READ IsZooming NOTIFY Changed)

public:
    // While set, a zoom happens only when it returns true (the tutorial's "waiting for zoom").
    static inline std::function<bool()> ZoomGate;
    // Told of a finished zoom and unzoom (the tutorial's triggers).
    static inline std::function<void(CardView*)> ZoomReported;
    static inline std::function<void(CardView*)> UnzoomReported;

    explicit AbstractCardCollectionView(QQuickItem* parent = nullptr);
    ~AbstractCardCollectionView() override;

    virtual bool CanZoom() const { return _canZoom; }
    virtual void SetCanZoom(bool canZoom);
    virtual bool CanPick() const { return _canPick; }
    virtual void SetCanPick(bool canPick);
    virtual bool CanHover() const { return _canHover; }
    virtual void SetCanHover(bool canHover);
    virtual bool IsZooming() const { return _isZooming; }
    CardView* ZoomedCard() const { return _zoomedCard; }

    // Connects (disconnects) one card's gestures: at least its zoom to `OnCardZoom`.
    virtual void RegisterOneCardEvents(CardInteractions* interactions);
    virtual void UnregisterOneCardEvents(CardInteractions* interactions);

    // Applies the two above to every card among the row's descendants (on enabling and disabling).
    virtual void RegisterAllCardEvents();
    virtual void UnregisterAllCardEvents();

    virtual void OnCardZoom(CardView* card);
    virtual void OnCardUnzoom();

signals:
    void Changed();

private:
    void SetZooming(bool zooming);

    bool _canZoom = true;
    bool _canPick = true;
    bool _canHover = true;
    bool _isZooming = false;
    QPointer<CardView> _zoomedCard;
    QPointer<CardView> _reportedCard;
    int _unzoomListener = 0;
    QMetaObject::Connection _zoomedCardGone;
};

} // namespace zelk

// `FacePicture`: a card's face drawn once into a picture, and shown as that picture while the card
// stands still on the table.
//
// The software renderer draws a face's shapes and texts again whenever anything above or under the
// card changes: a veil fading over the table repaints every card in every frame, at about as much as
// the rest of the window together. A still card is the same picture each time, so it is drawn once
// with its glow, at its size in screen pixels, and shown pixel for pixel; the live face under it is
// hidden. The picture is shown in parts: its opaque middle is copied, and only the rounded ends and
// the glow round it are blended.
//
// The picture stands while the face's size on screen and everything the card shows stay as they were
// when it was drawn. Anything else (a flight, a zoom, a fade, a flip, a turn, a change of what the face
// shows) puts the live face back in that same frame; once the card has again held still for a few frames, and
// its art has loaded, the face is drawn anew. Only faces inside the still area (the table) and on screen keep
// pictures: cards in dialogs and in flight are drawn live, and hold no memory for it. Zooms are the
// exception (see `Wanted`): both their cards are drawn from pictures through their flights.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QSize>
#include <QtGui/QImage>
#include <QtQml/QQmlListProperty>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

class QQuickItemGrabResult;

namespace zelk {

class CardView;

class FacePicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelk::CardView* card READ Card WRITE SetCard NOTIFY CardChanged)
    // How far the face's drawing reaches beyond its edges (its glow), in its own units.
    Q_PROPERTY(double margin READ Margin WRITE SetMargin NOTIFY MarginChanged)
    // The face's items: they are drawn live, or into the picture.
    Q_PROPERTY(QQmlListProperty<QObject> content READ Content CONSTANT)
    Q_CLASSINFO("DefaultProperty", "content")

public:
    // Frames the card must hold still for before its face is drawn again.
    static constexpr int SettleFrames = 2;
    // Pictures drawn at once, in the window's next frame; still faces past them wait for a later
    // frame, and a zoom's cards never do. A hand dealt or a row moved settles many cards in one
    // frame, and drawing all their faces with the window would make that frame several times as
    // long as the others.
    static constexpr int GrabsAtOnce = 2;

    explicit FacePicture(QQuickItem* parent = nullptr);
    ~FacePicture() override;

    // Faces keep pictures only inside `area` (none: nowhere).
    static void SetStillArea(QQuickItem* area);

    CardView* Card() const { return _card; }
    void SetCard(CardView* card);
    double Margin() const { return _margin; }
    void SetMargin(double margin);
    QQmlListProperty<QObject> Content();

    // True while the picture is shown in place of the live face.
    bool ShowsPicture() const { return _shown.Valid(); }

signals:
    void CardChanged();
    void MarginChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // What a picture was drawn for: the face's size in device pixels and what it showed.
    struct Look {
        QSize pixels;
        int revision = -1;
        bool Valid() const { return revision >= 0; }
        bool operator==(const Look&) const = default;
    };

    // The look the face would be drawn for now; invalid where it must be drawn live. A card in
    // flight that names a place to be drawn for (`CardView::PicturePlace`, the zoom's two cards) is
    // drawn at its size there, and from that picture through the flight. Live, the card a zoom
    // starts from would be drawn at up to three times its size, where the raster engine fills every
    // text as outlines, and the detailed card at a new scale in every frame.
    Look Wanted() const;
    // The look of the face on a card fitted to `place`'s height, wherever the card is now.
    Look LookAt(const QQuickItem* place) const;
    // Inside the still area, shown, and wholly opaque.
    bool StillInStillArea() const;
    bool ArtLoading() const;
    void OnFrame();
    void OnFaceChanged();
    void Grab(const Look& look);
    void OnGrabbed();
    void DropGrab();
    void ShowLive();
    void Lay();

    static inline QPointer<QQuickItem> _stillArea;
    static inline int _grabsUnderway = 0; // pictures asked for and not yet drawn or given up

    QQuickItem* _content; // the face and its margin: hidden while the picture shows, which is drawn of it
    QQuickItem* _face;    // the template's items, in the face's own place
    QPointer<CardView> _card;
    double _margin = 0;
    QMetaObject::Connection _cardConnection, _frameConnection;
    int _revision = 0;
    Look _candidate; // what the face has looked like for `_settled` frames
    int _settled = 0;
    Look _shown;     // the picture's look, while it is shown
    QImage _picture; // handed to the scene graph at the next sync
    bool _pictureChanged = false;
    QSharedPointer<QQuickItemGrabResult> _grab;
    Look _grabbing;
};

} // namespace zelk

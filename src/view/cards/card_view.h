// `CardView`, the base of every card on screen, and `FlyingCardSpace`, the layer cards fly in.
//
// A card view is a Quick item at the root of a card template (a QML file): the template lays out
// the face and binds to the properties here; the behaviour lives here. It owns the glow (a shadow,
// or a highlight in a chosen colour), the flags its owners read (selected, hovered, focused,
// zooming), its home slot, its flights and its zoom. `CardGlowRings` (card_glow_rings.h) draws that glow.
//
// Flights move the card's centre, rotation and scale, in the flying layer, onto any item of the
// scene; a new flight replaces a running one, whose completion then never runs. A zoom flies the card
// (or, for a mini card, a detailed copy that emerges from its slot) to the zoom target over a shade.
// While a card is zooming or zoomed it holds the view node that was current when the zoom began: the
// hold is a token kept by the card, released by the unzoom or by the card's destruction, so a card
// freed while zoomed can never keep the presentation flow waiting.
//
// Positions are centres and scales uniform; the card's transform origin is its centre.
#pragma once

#include "view/view_sequencer.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <functional>
#include <optional>

namespace zelk {

class AppManager;
class CardInteractions;

// The presentation's settings that card views read at the moment of use.
struct CardViewSettings {
    // Multiplies most animation durations (the user's setting; 1 in the tutorial).
    static inline std::function<double()> AnimationScale = [] { return 1.0; };
    // Table cards use the detailed templates too.
    static inline std::function<bool()> AlwaysUseDetailedCards = [] { return false; };

    // Reads both from the app's options from now on, so that a changed option holds from the next
    // flight or view; Reset goes back to the defaults.
    static void Follow(const AppManager& app);
    static void Reset();
};

class FlyingCardSpace : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* flyingCardLayer READ FlyingCardLayer WRITE SetFlyingCardLayer NOTIFY Changed)
    Q_PROPERTY(QQuickItem* zoomTarget READ ZoomTarget WRITE SetZoomTarget NOTIFY Changed)
    Q_PROPERTY(QQuickItem* zoomShade READ ZoomShade WRITE SetZoomShade NOTIFY Changed)

public:
    explicit FlyingCardSpace(QQuickItem* parent = nullptr);
    ~FlyingCardSpace() override;
    static FlyingCardSpace* Instance() { return _instance; }

    QQuickItem* FlyingCardLayer() const { return _flyingCardLayer; }
    QQuickItem* ZoomTarget() const { return _zoomTarget; }
    QQuickItem* ZoomShade() const { return _zoomShade; }
    void SetFlyingCardLayer(QQuickItem* item);
    void SetZoomTarget(QQuickItem* item);
    void SetZoomShade(QQuickItem* item);

signals:
    void Changed();

private:
    static inline FlyingCardSpace* _instance = nullptr;
    QPointer<QQuickItem> _flyingCardLayer;
    QPointer<QQuickItem> _zoomTarget;
    QPointer<QQuickItem> _zoomShade;
};

class CardView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a card view is made from a card template")
    Q_PROPERTY(bool highDetail READ IsHighDetailCard WRITE SetHighDetail NOTIFY FaceChanged)
    Q_PROPERTY(bool shadowEnabled READ ShadowEnabled WRITE SetShadowEnabled NOTIFY GlowChanged)
    Q_PROPERTY(bool highlightEnabled READ HighlightEnabled WRITE SetHighlightEnabled NOTIFY GlowChanged)
    Q_PROPERTY(QColor highlightColor READ HighlightColor WRITE SetHighlightColor NOTIFY GlowChanged)
    Q_PROPERTY(bool glowVisible READ GlowVisible NOTIFY GlowChanged)
    Q_PROPERTY(QColor glowColor READ GlowColor NOTIFY GlowChanged)
    Q_PROPERTY(bool zooming READ Zooming NOTIFY StateChanged)
    Q_PROPERTY(bool selected READ Selected NOTIFY StateChanged)
    Q_PROPERTY(bool hovered READ Hovered NOTIFY StateChanged)
    Q_PROPERTY(bool focused READ Focused WRITE SetFocused NOTIFY StateChanged)
    Q_PROPERTY(QString title READ Title NOTIFY FaceChanged)
    Q_PROPERTY(QString typeText READ TypeText NOTIFY FaceChanged)
    Q_PROPERTY(QString description READ Description NOTIFY FaceChanged)
    Q_PROPERTY(QString deckName READ DeckName NOTIFY FaceChanged)
    Q_PROPERTY(QUrl art READ Art NOTIFY FaceChanged)
    Q_PROPERTY(QColor hue READ Hue NOTIFY FaceChanged)

public:
    static constexpr double ZoomTime = 0.6;
    static constexpr double UnzoomTime = 0.4;
    static constexpr double ZoomShadeAlpha = 0.8;
    static constexpr double MinimumFlightTime = 0.05;

    using FlightDone = std::function<void(CardView* card, QQuickItem* destination)>;

    explicit CardView(QQuickItem* parent = nullptr);
    ~CardView() override;

    bool IsHighDetailCard() const { return _isHighDetailCard; }
    void SetHighDetail(bool highDetail);
    bool ShadowEnabled() const { return _shadowEnabled; }
    bool HighlightEnabled() const { return _highlightEnabled; }
    QColor HighlightColor() const { return _highlightColor; }
    void SetShadowEnabled(bool enabled);
    void SetHighlightEnabled(bool enabled);
    void SetHighlightColor(QColor color);
    bool GlowVisible() const { return _highlightEnabled || _shadowEnabled; }
    QColor GlowColor() const { return _highlightEnabled ? _highlightColor : ShadowColor(); }
    static QColor ShadowColor() { return QColor::fromRgbF(0, 0, 0, 0.375F); }

    bool Zooming() const { return _zooming; }
    // True while the card is shown at the zoom: flying there or back, or standing in it. A card
    // zooms itself if it is a detailed one; otherwise its detailed card flies for it.
    bool ShownAtZoom() const { return _zoomDetail || (_zooming && _isHighDetailCard); }
    // Where a card in flight is drawn for, as a picture of the size it has there (`FacePicture`):
    // the card shown at the zoom for the zoom, and the card a zoom starts from, which fades out
    // under its detailed card and back in on the way back, for its own place. None otherwise.
    QQuickItem* PicturePlace() const;
    bool Selected() const { return _selected; }
    bool Hovered() const { return _hovered; }
    void SetHovered(bool hovered);
    bool Focused() const { return _focused; }
    void SetFocused(bool focused);
    bool HighlightOnHover() const { return _highlightOnHover; }
    void SetHighlightOnHover(bool on) { _highlightOnHover = on; }
    QQuickItem* Slot() const { return _slot; }
    void SetSlot(QQuickItem* slot) { _slot = slot; }
    QQuickItem* HighlightLayer() const { return _highlightLayer; }
    void SetHighlightLayer(QQuickItem* layer) { _highlightLayer = layer; }
    QQuickItem* FocusLayer() const { return _focusLayer; }
    void SetFocusLayer(QQuickItem* layer) { _focusLayer = layer; }
    CardView* DetailCard() const { return _detailCard; }
    // True while the card keeps a view node from ending.
    bool HoldsViewFlow() const { return _zoomHold.Held(); }

    QString Title() const { return _title; }
    QString TypeText() const { return _typeText; }
    QString Description() const { return _description; }
    QString DeckName() const { return _deckName; }
    QUrl Art() const { return _art; }
    QColor Hue() const { return _hue; }

    // The card's gestures (pick, zoom, enter, exit).
    CardInteractions* Interactions() const { return _interactions; }

    virtual void Select();
    virtual void UnSelect();
    virtual void ShowFront() {}
    virtual void ShowBack() {}
    virtual void FlipToFront(std::function<void()> flipEnd, bool interruptible);
    virtual void FlipToBack(std::function<void()> flipEnd, bool interruptible);
    virtual void CreateDetailCard() {}
    virtual void DestroyDetailCard() {}

    // Flies the card onto `destination` over `duration` x the animation scale (at least 0.05 s).
    void FlyTo(QQuickItem* destination, bool parentToDestination, double duration, const QEasingCurve& easing,
               bool sendToFront, FlightDone callback = {});
    void FlyHome(bool parentToHome, double duration, const QEasingCurve& easing, bool sendToFront,
                 FlightDone callback = {});
    // Centres the card in its parent, as high as the parent, turned as the parent.
    void FitToParent();
    // Re-parents the card keeping where it shows on screen.
    void SetParentKeepingPlace(QQuickItem* parent);

    void Zoom(FlightDone callback);
    void Unzoom(std::function<void()> doneCallback);

    // Resets the card for reuse or before it is destroyed.
    void Clear();
    // Lets go of the card's picture so that its art bundle can be unloaded.
    virtual void ReleaseBundleAssets();
    // Stops every tween and delayed call the card owns (a running flight among them).
    void CancelTweens();

    // World (scene) scale and rotation of an item: products and sums up the parent chain.
    static double WorldScale(const QQuickItem* item);
    static double WorldRotation(const QQuickItem* item);
    static QPointF SceneCentre(const QQuickItem* item);

signals:
    void GlowChanged();
    void StateChanged();
    void FaceChanged();
    // Anything drawn of the card changed: its texts, art, values, markers, side or glow (`FacePicture`).
    void PictureChanged();

protected:
    void SetFace(QString title, QString typeText, QString description, QString deckName, QUrl art,
                 QColor hue);
    void SetDescriptionText(QString description);
    void SetTypeText(QString typeText);
    void SetArt(QUrl art);
    void SetSelectedFlag(bool selected);
    // The detail card built for a zoom; the subclass's `CreateDetailCard` sets it.
    void SetDetailCard(CardView* card) { _detailCard = card; }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void UnzoomEnd();
    // The card leaves a zoom it is in without flying back (it is cleared or destroyed).
    void DropZoom();
    void OnDetailCardZoom(CardView* detailCard);
    QQuickItem* FindShowdownAttachment() const;

    bool _isHighDetailCard = false;
    bool _shadowEnabled = false;
    bool _highlightEnabled = false;
    QColor _highlightColor = Qt::white;
    bool _zooming = false;
    bool _zoomDetail = false; // the detailed card a card's zoom shows
    bool _selected = false;
    bool _hovered = false;
    bool _focused = false;
    bool _highlightOnHover = false;
    QPointer<QQuickItem> _slot;
    QPointer<QQuickItem> _highlightLayer;
    QPointer<QQuickItem> _focusLayer;
    QPointer<CardView> _detailCard;
    QPointer<QQuickItem> _ignoreZoomAttachment;
    double _ignoreZoomScale = 1;
    ViewHold _zoomHold;
    QMetaObject::Connection _detailZoomConnection;
    CardInteractions* _interactions;

    QString _title, _typeText, _description, _deckName;
    QUrl _art;
    QColor _hue = QColor(0x47, 0x53, 0x6e);
};

} // namespace zelk

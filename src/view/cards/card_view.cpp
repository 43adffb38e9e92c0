/*
 * Runs a card view: its face and glow state, its moves between parents and the flight that zooms
 * it. `Zoom` and `Unzoom` are built on `FlyTo`, which moves the card into the flying layer of the
 * current `FlyingCardSpace` and tweens centre, scale and rotation there. A card that is not
 * high-detail flies together with a detail copy and fades out over it. Mouse events go to
 * `CardInteractions`, whose signals tell listeners what the player did. Changes of face or glow
 * also raise `PictureChanged`; changes of hover, focus, selection or zoom raise `StateChanged`.
 */
#include "view/cards/card_view.h"

#include "app/app_manager.h"
#include "base/log.h"
#include "platform/tween.h"
#include "view/cards/card_interactions.h"

#include <QtCore/QAbstractAnimation>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zelk {

// Both functions hold the app by reference and ask it at each call, so a changed option counts at
// once. The app must outlive them, or `Reset` must replace them first.
void CardViewSettings::Follow(const AppManager& app) {
    AnimationScale = [&app] { return static_cast<double>(app.AnimationScale()); };
    AlwaysUseDetailedCards = [&app] { return app.GetOptions().AlwaysUseDetailedCards; };
}

void CardViewSettings::Reset() {
    AnimationScale = [] { return 1.0; };
    AlwaysUseDetailedCards = [] { return false; };
}

// ---- FlyingCardSpace ----

FlyingCardSpace::FlyingCardSpace(QQuickItem* parent) : QQuickItem(parent) {
    _instance = this;
}

FlyingCardSpace::~FlyingCardSpace() {
    // A newer space may have become the instance meanwhile; the old one must not clear it.
    if (_instance == this)
        _instance = nullptr;
}

void FlyingCardSpace::SetFlyingCardLayer(QQuickItem* item) {
    _flyingCardLayer = item;
    emit Changed();
}
void FlyingCardSpace::SetZoomTarget(QQuickItem* item) {
    _zoomTarget = item;
    emit Changed();
}
void FlyingCardSpace::SetZoomShade(QQuickItem* item) {
    _zoomShade = item;
    // `Zoom` makes the shade visible and fades it up from its current opacity, so it starts out
    // clear.
    if (item) {
        item->setOpacity(0);
        item->setVisible(false);
    }
    emit Changed();
}

// ---- CardView ----

namespace {

// Takes off one full turn so that a card turns the short way: 270 becomes -90, and -200 becomes
// 160. Only differences within 540 degrees either way end up within half a turn.
double FoldDegrees(double delta) {
    if (delta > 180)
        delta -= 360;
    if (delta < -180)
        delta += 360;
    return delta;
}

// The shade of the zoom goes at once, fade and all.
void HideZoomShade() {
    FlyingCardSpace* space = FlyingCardSpace::Instance();
    QQuickItem* shade = space ? space->ZoomShade() : nullptr;
    if (!shade)
        return;
    for (QAbstractAnimation* animation : shade->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
        animation->stop();
    shade->setVisible(false);
}

} // namespace

CardView::CardView(QQuickItem* parent) : QQuickItem(parent), _interactions(new CardInteractions(this)) {
    // Scaling and turning leave the centre where it is; `SetParentKeepingPlace`, `FitToParent` and
    // `FlyTo` all place the card by its centre and rely on this.
    setTransformOrigin(QQuickItem::Center);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    connect(this, &CardView::FaceChanged, this, &CardView::PictureChanged);
    connect(this, &CardView::GlowChanged, this, &CardView::PictureChanged);
}

CardView::~CardView() {
    // A card that dies zoomed (its owner freed it, its screen went) lets its view node go.
    DropZoom();
    _zoomHold.Release();
    // The delayed clean-up in `Unzoom` does nothing once the card is gone, so the copy has to be
    // deleted here.
    if (_detailCard)
        delete _detailCard.data();
}

void CardView::SetHighDetail(bool highDetail) {
    if (_isHighDetailCard == highDetail)
        return;
    _isHighDetailCard = highDetail;
    emit FaceChanged();
}

// A glow that stays as it was tells nobody: each change draws the card's picture again.
void CardView::SetShadowEnabled(bool enabled) {
    if (std::exchange(_shadowEnabled, enabled) != enabled)
        emit GlowChanged();
}
void CardView::SetHighlightEnabled(bool enabled) {
    if (std::exchange(_highlightEnabled, enabled) != enabled)
        emit GlowChanged();
}
void CardView::SetHighlightColor(QColor color) {
    if (std::exchange(_highlightColor, color) != color)
        emit GlowChanged();
}

void CardView::SetHovered(bool hovered) {
    if (_hovered == hovered)
        return;
    _hovered = hovered;
    emit StateChanged();
}

void CardView::SetFocused(bool focused) {
    if (_focused == focused)
        return;
    _focused = focused;
    emit StateChanged();
}

// Emits even when the flag stays the same, unlike hover and focus.
void CardView::SetSelectedFlag(bool selected) {
    _selected = selected;
    emit StateChanged();
}

void CardView::Select() {
    SetSelectedFlag(true);
}

void CardView::UnSelect() {
    SetSelectedFlag(false);
    // Under the pointer the card keeps its highlight and its present parent; otherwise it returns
    // to its slot.
    if (_hovered)
        return;
    if (_highlightOnHover)
        SetHighlightEnabled(false);
    if (_slot)
        SetParentKeepingPlace(_slot);
}

// The callback is taken by value for the faces that animate and keep it until the flip ends.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void CardView::FlipToFront(std::function<void()> flipEnd, bool) {
    // This face flips at once, so `flipEnd` runs before the call returns.
    ShowFront();
    if (flipEnd)
        flipEnd();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
void CardView::FlipToBack(std::function<void()> flipEnd, bool) {
    ShowBack();
    if (flipEnd)
        flipEnd();
}

void CardView::SetFace(QString title, QString typeText, QString description, QString deckName, QUrl art,
                       QColor hue) {
    _title = std::move(title);
    _typeText = std::move(typeText);
    _description = std::move(description);
    _deckName = std::move(deckName);
    _art = std::move(art);
    _hue = hue;
    // The error lines of `FlyTo` and `Zoom` name the card by this.
    setObjectName(_title);
    emit FaceChanged();
}

void CardView::SetDescriptionText(QString description) {
    _description = std::move(description);
    emit FaceChanged();
}

void CardView::SetTypeText(QString typeText) {
    _typeText = std::move(typeText);
    emit FaceChanged();
}

void CardView::SetArt(QUrl art) {
    _art = std::move(art);
    emit FaceChanged();
}

// Multiplies the item's own scale by that of each ancestor: 0.5 inside a parent of 2 gives 1.
double CardView::WorldScale(const QQuickItem* item) {
    double scale = 1;
    for (; item; item = item->parentItem())
        scale *= item->scale();
    return scale;
}

double CardView::WorldRotation(const QQuickItem* item) {
    double rotation = 0;
    for (; item; item = item->parentItem())
        rotation += item->rotation();
    return rotation;
}

QPointF CardView::SceneCentre(const QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// Changes the parent without a visible jump. Centre, scale and rotation are measured in the scene
// while the old parent still applies, then turned into the new parent's terms: a scene scale of
// 0.5 under a parent at 2 becomes a local 0.25. A parent at scale 0 cannot be divided by, so the
// scene scale is used as it is. A null or unchanged parent does nothing.
void CardView::SetParentKeepingPlace(QQuickItem* parent) {
    if (!parent || parent == parentItem())
        return;
    QPointF centre = SceneCentre(this);
    double scale = WorldScale(this);
    double rotation = WorldRotation(this);
    setParentItem(parent);
    double parentScale = WorldScale(parent);
    setScale(parentScale != 0 ? scale / parentScale : scale);
    setRotation(FoldDegrees(rotation - WorldRotation(parent)));
    QPointF local = parent->mapFromScene(centre);
    setPosition(local - QPointF(width() / 2, height() / 2));
}

void CardView::FitToParent() {
    QQuickItem* parent = parentItem();
    if (!parent)
        return;
    // The offset centres the unscaled box, which is right because scaling is about the centre. A
    // card 200 by 300 in a slot 100 by 150 goes to (-50, -75) at scale 0.5 and fills it exactly.
    setPosition(QPointF((parent->width() - width()) / 2, (parent->height() - height()) / 2));
    setScale(height() > 0 ? parent->height() / height() : 1);
    setRotation(0); // the parent's own rotation turns the card with it
}

void CardView::CancelTweens() {
    const auto animations = findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly);
    for (QAbstractAnimation* animation : animations)
        animation->stop();
}

// Flies the card to the centre, size and rotation of `destination`, as they are when the flight
// starts; a destination that moves later is not followed. The card travels as a child of the
// flying layer and stays there afterwards unless `parentToDestination` is set. The callback runs
// when the flight time is over, or before the call returns when the flight cannot start.
void CardView::FlyTo(QQuickItem* destination, bool parentToDestination, double duration,
                     const QEasingCurve& easing, bool sendToFront, FlightDone callback) {
    FlyingCardSpace* space = FlyingCardSpace::Instance();
    if (!destination || !space || !space->FlyingCardLayer()) {
        Log::Error("{0} cannot fly: no destination or no flying layer", objectName().toStdString());
        // The flow that waits on the flight goes on; the card stays where it is.
        if (callback)
            callback(this, destination);
        return;
    }
    QQuickItem* layer = space->FlyingCardLayer();
    // The setting stretches or shortens the flight, but a scale of 0 still leaves
    // `MinimumFlightTime`.
    double t = std::max(duration * CardViewSettings::AnimationScale(), MinimumFlightTime);
    double delta = FoldDegrees(WorldRotation(destination) - WorldRotation(this));

    SetShadowEnabled(true);
    SetParentKeepingPlace(layer);
    // Flying cards are drawn in child order: the front is the last child.
    const auto siblings = layer->childItems();
    if (sendToFront) {
        if (!siblings.isEmpty() && siblings.last() != this)
            stackAfter(siblings.last());
    } else if (!siblings.isEmpty() && siblings.first() != this) {
        stackBefore(siblings.first());
    }
    // Must come before the new tweens are made, as it stops whatever animations the card has by
    // then.
    CancelTweens();

    // The card is a child of the layer by now, so both ends are centres in the layer's
    // coordinates.
    QPointF from = position() + QPointF(width() / 2, height() / 2);
    QPointF to = layer->mapFromScene(SceneCentre(destination));
    double fromScale = scale();
    double layerScale = WorldScale(layer);
    // Matches heights as seen in the scene: a card 300 high bound for a target 600 high needs 2,
    // or 1 if the layer itself is scaled by 2 and the target's scene scale is 1.
    double toScale = (height() > 0 ? destination->height() / height() : 1) *
                     (layerScale != 0 ? WorldScale(destination) / layerScale : 1);
    double fromRotation = rotation();

    Tween::Value(
        this, 0, 1, t,
        [this, from, to](double k) {
            QPointF centre = from + (to - from) * k;
            setPosition(centre - QPointF(width() / 2, height() / 2));
        },
        easing);
    Tween::Value(
        this, 0, 1, t, [this, fromRotation, delta](double k) { setRotation(fromRotation + delta * k); },
        QEasingCurve::Linear);
    Tween::Value(
        this, fromScale, toScale, t, [this](double s) { setScale(s); }, easing);

    if (callback || parentToDestination) {
        // The destination may be deleted during the flight; the card then keeps its parent and the
        // callback gets null.
        QPointer<QQuickItem> target = destination;
        Tween::After(this, t, [this, target, parentToDestination, callback = std::move(callback)] {
            if (parentToDestination && target) {
                SetParentKeepingPlace(target);
                setPosition(QPointF((target->width() - width()) / 2, (target->height() - height()) / 2));
            }
            if (callback)
                callback(this, target);
        });
    }
}

void CardView::FlyHome(bool parentToHome, double duration, const QEasingCurve& easing, bool sendToFront,
                       FlightDone callback) {
    // Without a slot, `FlyTo` logs the error and runs the callback at once.
    FlyTo(_slot, parentToHome, duration, easing, sendToFront, std::move(callback));
}

QQuickItem* CardView::FindShowdownAttachment() const {
    // Searches the tree of QObject parents at any depth, which `setParentItem` does not change. An
    // item without the property reads as false.
    const auto items = findChildren<QQuickItem*>();
    for (QQuickItem* item : items)
        if (item->property("showdownAttachment").toBool())
            return item;
    return nullptr;
}

// When a detail copy takes the zoom target, the picture of the zooming card itself belongs to its
// slot. Otherwise there is a place only while the card is shown at the zoom.
QQuickItem* CardView::PicturePlace() const {
    if (ShownAtZoom()) {
        FlyingCardSpace* space = FlyingCardSpace::Instance();
        return space ? space->ZoomTarget() : nullptr;
    }
    return _zooming && _detailCard ? _slot.data() : nullptr;
}

// Flies the card to the zoom target, with a detail copy if it is not high-detail itself, and fades
// the shade in. Without a target it changes nothing and does not run the callback.
void CardView::Zoom(FlightDone callback) {
    FlyingCardSpace* space = FlyingCardSpace::Instance();
    if (!space || !space->ZoomTarget()) {
        Log::Error("{0} cannot zoom: no zoom target", objectName().toStdString());
        return;
    }
    double s = CardViewSettings::AnimationScale();
    if (ViewSequencer* sequencer = ViewSequencer::Instance()) {
        // The earlier hold goes before a new one is taken, so that a repeated zoom does not hold
        // the sequencer twice.
        _zoomHold.Release();
        _zoomHold = sequencer->Hold("Card Zoom");
    }
    _zooming = true;
    emit StateChanged();

    // The attachment stays behind at its place while the card flies. This has to precede `FlyTo`,
    // after which `parentItem()` would be the flying layer. The saved scale is put back by
    // `UnzoomEnd`.
    if (QQuickItem* attachment = FindShowdownAttachment()) {
        _ignoreZoomAttachment = attachment;
        _ignoreZoomScale = attachment->scale();
        if (auto* card = qobject_cast<CardView*>(attachment)) // keep-place re-parenting for any item
            card->SetParentKeepingPlace(parentItem());
        else {
            QPointF topLeft = attachment->mapToItem(parentItem(), QPointF(0, 0));
            double scale = WorldScale(attachment) / std::max(WorldScale(parentItem()), 1e-9);
            attachment->setParentItem(parentItem());
            // With the origin at the top left, the position set below is that corner whatever the
            // scale.
            attachment->setTransformOrigin(QQuickItem::TopLeft);
            attachment->setScale(scale);
            attachment->setPosition(topLeft);
        }
    }

    // The callback belongs to the card that remains visible: this one if it is high-detail,
    // otherwise the copy, which gets it below.
    FlyTo(space->ZoomTarget(), true, ZoomTime * s, QEasingCurve::OutCirc, true,
          _isHighDetailCard ? callback : FlightDone{});

    if (QQuickItem* shade = space->ZoomShade()) {
        // An earlier fade, such as that of an unzoom still under way, would pull the opacity
        // against the new one.
        for (QAbstractAnimation* animation :
             shade->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
            animation->stop();
        shade->setVisible(true);
        Tween::Property(shade, "opacity", ZoomShadeAlpha, ZoomTime * s, QEasingCurve::Linear);
    }
    SetHighlightEnabled(false);

    if (_isHighDetailCard)
        return;
    CreateDetailCard();
    CardView* detail = _detailCard;
    if (!detail)
        return;
    // Started after `FlyTo`, whose `CancelTweens` stops the animations the card already has.
    Tween::Property(this, "opacity", 0.0, ZoomTime * s, QEasingCurve::OutCirc);
    detail->_zoomDetail = true;
    // The copy starts fitted to the slot and flies behind the card, at the back of the layer, so
    // it comes into view as the card above it fades.
    detail->setParentItem(_slot ? _slot.data() : parentItem());
    detail->FitToParent();
    detail->FlyTo(space->ZoomTarget(), true, ZoomTime * s, QEasingCurve::OutCirc, false, std::move(callback));
    _detailZoomConnection = connect(detail->Interactions(), &CardInteractions::OnZoom, this,
                                    [this](CardView* card) { OnDetailCardZoom(card); });
}

// Passes a zoom gesture on the copy to those who listen to this card, with the copy as the
// argument. A card that is no longer the current copy is ignored.
void CardView::OnDetailCardZoom(CardView* detailCard) {
    if (detailCard && detailCard == _detailCard)
        emit _interactions->OnZoom(detailCard);
}

void CardView::Unzoom(std::function<void()> doneCallback) {
    double s = CardViewSettings::AnimationScale();
    // The flight leaves the card in the layer, as `UnzoomEnd` chooses between the focus layer and
    // the slot. `doneCallback` runs while `_zooming` is still true; the flag falls and
    // `StateChanged` goes out after it.
    FlyTo(_slot, false, UnzoomTime * s, QEasingCurve::InCirc, true,
          [this, doneCallback = std::move(doneCallback)](CardView*, QQuickItem*) {
              UnzoomEnd();
              if (doneCallback)
                  doneCallback();
              _zooming = false;
              emit StateChanged();
          });
    if (FlyingCardSpace* space = FlyingCardSpace::Instance(); space && space->ZoomShade()) {
        QQuickItem* shade = space->ZoomShade();
        for (QAbstractAnimation* animation :
             shade->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
            animation->stop();
        Tween::Property(shade, "opacity", 0.0, UnzoomTime * s, QEasingCurve::Linear);
    }
    if (_isHighDetailCard || !_detailCard)
        return;
    Tween::Property(this, "opacity", 1.0, UnzoomTime * s, QEasingCurve::InCirc);
    _detailCard->FlyTo(_slot, false, UnzoomTime * s, QEasingCurve::InCirc, false);
    // From here on, a zoom gesture on the shrinking copy no longer reaches this card's listeners.
    disconnect(_detailZoomConnection);
    // Not owned by the card: the copy goes even if the card is reused meanwhile.
    QPointer<CardView> self = this;
    Tween::After(FlyingCardSpace::Instance(), UnzoomTime * s, [self] {
        if (self)
            self->DestroyDetailCard();
    });
}

void CardView::UnzoomEnd() {
    // Back in its place even under the pointer: left in the flying layer, the card would stand
    // over every dialog and take the taps meant for it.
    if (_focused && _focusLayer) {
        SetHighlightEnabled(true);
        SetParentKeepingPlace(_focusLayer);
    } else if (_slot) {
        SetParentKeepingPlace(_slot);
    }
    if (QQuickItem* attachment = _ignoreZoomAttachment) {
        // Mapped only now that the card is back in its place: the result depends on the card's own
        // transform, and from the flying layer it could differ.
        QPointF topLeft = attachment->mapToItem(this, QPointF(0, 0));
        attachment->setParentItem(this);
        attachment->setPosition(topLeft);
        attachment->setScale(_ignoreZoomScale);
        _ignoreZoomAttachment.clear();
    }
    HideZoomShade();
    _zoomHold.Release();
}

// Runs for a dying or cleared card whether zoomed or not, so the shade is hidden only if this card
// was zooming; otherwise it would vanish under another card's zoom.
void CardView::DropZoom() {
    // Nothing else would take the shade down: the row that zoomed the card hears only its end.
    if (_zooming)
        HideZoomShade();
    _zooming = false;
}

void CardView::Clear() {
    ReleaseBundleAssets();
    // Set directly rather than through the setters, so that one `GlowChanged` covers both.
    _shadowEnabled = false;
    _highlightEnabled = false;
    emit GlowChanged();
    DropZoom();
    _zoomDetail = false;
    _highlightOnHover = false;
    _hovered = false;
    _selected = false;
    _highlightLayer.clear();
    emit StateChanged();
}

void CardView::ReleaseBundleAssets() {
    if (!_art.isEmpty()) {
        _art.clear();
        emit FaceChanged();
    }
}

void CardView::mousePressEvent(QMouseEvent* event) {
    _interactions->PointerDown();
    // Accepting the press makes the card the mouse grabber, so the moves and the release come here
    // even from outside its bounds.
    event->accept();
}

void CardView::mouseReleaseEvent(QMouseEvent* event) {
    _interactions->PointerUp(contains(event->position()));
    event->accept();
}

void CardView::mouseMoveEvent(QMouseEvent* event) {
    // Sliding off withdraws the click for good: coming back before the release does not restore
    // it.
    if (!contains(event->position()))
        _interactions->PointerMovedOff();
    event->accept();
}

void CardView::mouseUngrabEvent() {
    // A lost grab counts as a release off the card and picks nothing. After an ordinary release
    // the click is already settled, so a second call changes nothing.
    _interactions->PointerUp(false);
}

void CardView::hoverEnterEvent(QHoverEvent*) {
    _interactions->PointerEnter();
}

void CardView::hoverLeaveEvent(QHoverEvent*) {
    _interactions->PointerExit();
}

void CardView::wheelEvent(QWheelEvent* event) {
    // Qt reports eighths of a degree, 120 to a usual notch: a delta of 300 is 2.5 notches, and
    // fine-grained wheels give fractions.
    _interactions->Scroll(event->angleDelta().y() / 120.0);
    event->accept();
}

} // namespace zelk

/*
 * Follows the screen's orientation and animates this item's rotation and scale to match. Entering
 * a window applies the current orientation and connects to later changes; `OrientationChanged`
 * picks angle and scale, and `Turn` animates both.
 */
#include "view/cards/card_zoom_target.h"

#include "platform/tween.h"

#include <QtCore/QAbstractAnimation>
#include <QtGui/QScreen>
#include <QtQuick/QQuickWindow>

namespace zelk {

CardZoomTarget::CardZoomTarget(QQuickItem* parent) : QQuickItem(parent) {}

bool CardZoomTarget::LandscapeOrientation(Qt::ScreenOrientation orientation) {
    return orientation != Qt::PortraitOrientation && orientation != Qt::InvertedPortraitOrientation;
}

void CardZoomTarget::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The window is null when the item leaves a scene.
    if (change != ItemSceneChange || !value.window || (Frozen && Frozen()))
        return;
    QScreen* screen = value.window->screen();
    if (!screen)
        return;
    OrientationChanged(screen->orientation(), screen->primaryOrientation());
    connect(screen, &QScreen::orientationChanged, this, [this, screen](Qt::ScreenOrientation orientation) {
        if (!(Frozen && Frozen()))
            OrientationChanged(orientation, screen->primaryOrientation());
    });
}

// A repeated orientation is ignored. A landscape report also starts no animation if the target was
// landscape, unrotated and at `LandscapeScale`.
void CardZoomTarget::OrientationChanged(Qt::ScreenOrientation device, Qt::ScreenOrientation app) {
    if (device == _orientation)
        return;
    bool wasLandscape = _orientation == Qt::PrimaryOrientation || LandscapeOrientation(_orientation);
    _orientation = device;
    if (LandscapeOrientation(device)) {
        if (!wasLandscape || rotation() != 0 || scale() != LandscapeScale)
            Turn(0, LandscapeScale);
        return;
    }
    // Upright: a quarter turn against the way the device turned from the app's landscape.
    bool inverted = device == Qt::InvertedPortraitOrientation;
    bool appLeft = app == Qt::LandscapeOrientation;
    // With the app in `LandscapeOrientation`, portrait gives 90 and inverted portrait -90; with
    // any other app orientation the signs swap.
    Turn((appLeft != inverted) ? 90 : -90, PortraitScale);
}

void CardZoomTarget::Turn(double angle, double scale) {
    for (QAbstractAnimation* animation : findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
        animation->stop();
    // Takes the shorter way round: from 270 to 0 the difference of -270 becomes 90, so the turn
    // ends at 360, which looks the same as 0.
    double delta = angle - rotation();
    if (delta > 180)
        delta -= 360;
    if (delta < -180)
        delta += 360;
    // Read after the running animations stop, so a new turn starts from the angle reached.
    double from = rotation();
    Tween::Value(
        this, 0, 1, AnimTime, [this, from, delta](double k) { setRotation(from + delta * k); },
        QEasingCurve::Linear);
    Tween::Property(this, "scale", scale, AnimTime);
}

} // namespace zelk

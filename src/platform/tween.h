// Tweens and delayed calls, in Qt's form: each is a QAbstractAnimation parented to the object it
// moves or belongs to, so it dies with that object and can never touch it afterwards. Each one
// starts at once, runs on the game clock's timer and deletes itself when it stops; keep the
// returned pointer in a QPointer to stop it early (stopping it deletes it on a later turn of the
// event loop, without its end call).
#pragma once

#include <QtCore/QEasingCurve>
#include <QtCore/QObject>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QVariant>

#include <functional>

namespace zelk::Tween {

// Milliseconds for an animation's duration: seconds rounded, never negative.
int Milliseconds(double seconds);

// Moves `target`'s property from its present value to `to` (a QML item's `opacity`, `x` ...).
QPropertyAnimation* Property(QObject* target, const QByteArray& property, const QVariant& to, double seconds,
                             const QEasingCurve& easing = QEasingCurve::OutCubic);

// Calls `apply` every frame with a value eased from `from` to `to`; `owner` holds the animation.
QVariantAnimation* Value(QObject* owner, double from, double to, double seconds,
                         std::function<void(double)> apply,
                         const QEasingCurve& easing = QEasingCurve::InOutQuad);

// Calls `call` once after `seconds` of game time, unless `owner` has gone first.
QAbstractAnimation* After(QObject* owner, double seconds, std::function<void()> call);

// Calls `done` when `animation` runs to its end (not when it is stopped early).
void OnFinished(QAbstractAnimation* animation, std::function<void()> done);

} // namespace zelk::Tween

#include "platform/tween.h"

#include <algorithm>
#include <cmath>

namespace zelk::Tween {

namespace {

// A wait on the game clock. Not a QPauseAnimation: while only pauses run, Qt's animation timer
// waits on a wall-clock timer instead, which a stepped test driver could not move.
class Delay : public QAbstractAnimation {
public:
    Delay(int milliseconds, QObject* parent) : QAbstractAnimation(parent), _milliseconds(milliseconds) {}
    int duration() const override { return _milliseconds; }

protected:
    void updateCurrentTime(int) override {}

private:
    int _milliseconds;
};

// Qt sends `finished` also when an animation is stopped early; this sees the difference.
bool RanToEnd(const QAbstractAnimation* animation) {
    return animation->duration() >= 0 && animation->currentLoopTime() >= animation->duration();
}

} // namespace

int Milliseconds(double seconds) {
    return static_cast<int>(std::lround(std::max(0.0, seconds) * 1000.0));
}

QPropertyAnimation* Property(QObject* target, const QByteArray& property, const QVariant& to, double seconds,
                             const QEasingCurve& easing) {
    auto* animation = new QPropertyAnimation(target, property, target);
    animation->setEndValue(to);
    animation->setDuration(Milliseconds(seconds));
    animation->setEasingCurve(easing);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QVariantAnimation* Value(QObject* owner, double from, double to, double seconds,
                         std::function<void(double)> apply, const QEasingCurve& easing) {
    auto* animation = new QVariantAnimation(owner);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(Milliseconds(seconds));
    animation->setEasingCurve(easing);
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation,
                     [apply = std::move(apply)](const QVariant& value) { apply(value.toDouble()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QAbstractAnimation* After(QObject* owner, double seconds, std::function<void()> call) {
    auto* pause = new Delay(Milliseconds(seconds), owner);
    OnFinished(pause, std::move(call));
    pause->start(QAbstractAnimation::DeleteWhenStopped);
    return pause;
}

void OnFinished(QAbstractAnimation* animation, std::function<void()> done) {
    QObject::connect(animation, &QAbstractAnimation::finished, animation,
                     [animation, done = std::move(done)] {
                         if (RanToEnd(animation))
                             done();
                     });
}

} // namespace zelk::Tween

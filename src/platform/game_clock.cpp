#include "platform/game_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaMethod>

#include <cmath>

namespace zelk {

// An animation without end whose only job is to be called once a frame by the animation timer.
class GameClock::Pulse : public QAbstractAnimation {
public:
    Pulse(GameClock* clock) : QAbstractAnimation(clock), _clock(clock) {}
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int currentTime) override { _clock->Advance(currentTime); }

private:
    GameClock* _clock;
};

GameClock& GameClock::Instance() {
    // Parented to the application so that it goes before the animation timer's thread data does.
    static GameClock* clock = new GameClock(QCoreApplication::instance());
    return *clock;
}

GameClock::GameClock(QObject* parent) : QObject(parent), _pulse(new Pulse(this)) {}

bool GameClock::Running() const {
    return _pulse->state() == QAbstractAnimation::Running;
}

void GameClock::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&GameClock::Ticked) && !Running()) {
        _lastTime = 0;
        _pulse->start();
    }
}

void GameClock::Advance(int milliseconds) {
    int step = milliseconds - _lastTime;
    _lastTime = milliseconds;
    // Nobody listens any more (a receiver may have died without a disconnect call): rest.
    if (!isSignalConnected(QMetaMethod::fromSignal(&GameClock::Ticked))) {
        _pulse->stop();
        return;
    }
    if (step <= 0)
        return;
    double seconds = step / 1000.0;
    _now += seconds;
    ++_frames;
    emit Ticked(seconds);
}

SteppedAnimationDriver::SteppedAnimationDriver(QObject* parent) : QAnimationDriver(parent) {
    install();
}

SteppedAnimationDriver::~SteppedAnimationDriver() {
    uninstall();
}

void SteppedAnimationDriver::start() {
    _elapsed = 0;
    QAnimationDriver::start();
}

void SteppedAnimationDriver::Step(int milliseconds) {
    // Animations started since the last step join the timer on the next turn of the event loop.
    QCoreApplication::processEvents();
    _elapsed += milliseconds;
    advance();
    QCoreApplication::processEvents();
    // Animations that stopped for good delete themselves later; a frame ends with that done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SteppedAnimationDriver::Run(double seconds, int frameMilliseconds) {
    auto frames = static_cast<long>(std::ceil(seconds * 1000.0 / frameMilliseconds));
    for (long frame = 0; frame < frames; ++frame)
        Step(frameMilliseconds);
}

} // namespace zelk

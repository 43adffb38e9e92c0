// The game's one clock: every per-frame callback and every reading of game time comes from here.
//
// It rides on Qt's animation timer rather than a timer of its own, so tweens, QML animations and
// per-frame callbacks all advance together, and a test that installs `SteppedAnimationDriver`
// steps all of them at once. It ticks only while something is connected to `Ticked`, so an idle
// game lets the animation timer (and with it the window) rest.
#pragma once

#include <QtCore/QAbstractAnimation>
#include <QtCore/QAnimationDriver>
#include <QtCore/QObject>

namespace zelk {

class GameClock : public QObject {
    Q_OBJECT

public:
    // The clock of the process, made on first use (after the application object).
    static GameClock& Instance();

    // Seconds of game time so far; it advances only while the clock ticks.
    double Now() const { return _now; }
    // Frames ticked so far.
    qint64 Frames() const { return _frames; }
    bool Running() const;

signals:
    // Once a frame while anything listens, with the seconds since the previous frame.
    void Ticked(double seconds);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    explicit GameClock(QObject* parent = nullptr);
    void Advance(int milliseconds);

    class Pulse;
    Pulse* _pulse;
    int _lastTime = 0;
    double _now = 0;
    qint64 _frames = 0;
};

// An animation driver that moves only when told: a test installs one, and every animation of
// the process (the game clock, tweens, QML animations) advances by the time it steps. Steps taken
// while no animation runs may be counted into the first frame of the next one to start, so a
// test that checks timing steps only while something runs.
class SteppedAnimationDriver : public QAnimationDriver {
    Q_OBJECT

public:
    // Installs itself for the animations of the process; uninstalls when destroyed.
    explicit SteppedAnimationDriver(QObject* parent = nullptr);
    ~SteppedAnimationDriver() override;

    // Lets pending starts happen, then advances time by `milliseconds` and runs one frame.
    void Step(int milliseconds = 16);
    // Steps frames of `frameMilliseconds` until `seconds` have passed.
    void Run(double seconds, int frameMilliseconds = 16);

    // Milliseconds stepped since the animation timer last started this driver.
    qint64 elapsed() const override { return _elapsed; }

protected:
    // Qt's animation timer counts a driver's time from its latest start, as its own driver does:
    // a stepped driver that kept counting would make every animation jump when the timer wakes.
    void start() override;

private:
    qint64 _elapsed = 0;
};

} // namespace zelk

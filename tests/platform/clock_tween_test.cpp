// The game clock and the tweens, stepped by a test's own animation driver.
#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include "platform/game_clock.h"
#include "platform/tween.h"

namespace zelk {
namespace {

class SteppedClock : public testing::Test {
protected:
    SteppedAnimationDriver Driver;
};

TEST_F(SteppedClock, TicksOnlyWhileSomethingListens) {
    GameClock& clock = GameClock::Instance();
    double summed = 0;
    int ticks = 0;
    auto connection = QObject::connect(&clock, &GameClock::Ticked, [&](double seconds) {
        summed += seconds;
        ++ticks;
    });
    EXPECT_TRUE(clock.Running());
    // The first frame may only start the clock, or hold steps that an earlier test's animations
    // left with the animation timer: count from the second.
    Driver.Step(20);
    Driver.Step(20);
    double start = clock.Now();
    summed = 0;
    ticks = 0;
    Driver.Run(2.0, 20); // 100 frames of 20 ms
    EXPECT_EQ(ticks, 100);
    EXPECT_NEAR(summed, ticks * 0.02, 1e-9); // every frame's time, none lost or doubled
    EXPECT_NEAR(clock.Now() - start, summed, 1e-9);

    QObject::disconnect(connection);
    Driver.Step();
    EXPECT_FALSE(clock.Running());
    double rested = clock.Now();
    Driver.Run(1.0);
    EXPECT_EQ(clock.Now(), rested);
}

TEST_F(SteppedClock, ListenerThatDiesStopsTheClock) {
    GameClock& clock = GameClock::Instance();
    int ticks = 0;
    {
        QObject listener;
        QObject::connect(&clock, &GameClock::Ticked, &listener, [&](double) { ++ticks; });
        Driver.Run(0.1, 10);
    }
    EXPECT_GE(ticks, 9);
    Driver.Step();
    Driver.Step();
    EXPECT_FALSE(clock.Running());
}

TEST_F(SteppedClock, PropertyTweenEasesToItsEndAndGoes) {
    QQuickItem item;
    item.setOpacity(0);
    QPointer<QPropertyAnimation> tween = Tween::Property(&item, "opacity", 1.0, 1.0, QEasingCurve::Linear);
    Driver.Run(0.5, 10);
    EXPECT_NEAR(item.opacity(), 0.5, 0.02);
    Driver.Run(0.6, 10);
    EXPECT_DOUBLE_EQ(item.opacity(), 1.0);
    EXPECT_TRUE(tween.isNull()); // it deleted itself
}

TEST_F(SteppedClock, DelayedCallRunsOnceAtItsTime) {
    QObject owner;
    int calls = 0;
    Tween::After(&owner, 0.5, [&] { ++calls; });
    Driver.Run(0.48, 16);
    EXPECT_EQ(calls, 0);
    Driver.Run(0.1, 16);
    EXPECT_EQ(calls, 1);
    Driver.Run(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SteppedClock, StoppedOrOrphanedAnimationsNeverCallBack) {
    int calls = 0;
    QObject keeper;
    QPointer<QAbstractAnimation> stopped = Tween::After(&keeper, 0.3, [&] { ++calls; });
    {
        QObject owner;
        Tween::After(&owner, 0.3, [&] { ++calls; });
        std::vector<double> values;
        Tween::Value(&owner, 0, 10, 0.3, [&](double value) { values.push_back(value); });
        Driver.Run(0.1);
        EXPECT_FALSE(values.empty());
    }
    Driver.Step();
    stopped->stop();
    Driver.Step();
    EXPECT_TRUE(stopped.isNull()); // stopping deleted it, on the next frame
    Driver.Run(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(SteppedClock, ValueTweenReachesItsEnd) {
    QObject owner;
    double last = -1;
    bool done = false;
    auto* tween = Tween::Value(&owner, 2, 8, 0.25, [&](double value) { last = value; });
    Tween::OnFinished(tween, [&] { done = true; });
    Driver.Run(0.3);
    EXPECT_DOUBLE_EQ(last, 8);
    EXPECT_TRUE(done);
}

} // namespace
} // namespace zelk

// The hold detector on the stepped game clock: a hold fires once, at 0.3 s, and only while the
// pointer stays down on its object.
#include "view/cards/hold_detector.h"

#include "platform/game_clock.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace zelk {
namespace {

class Hold : public ::testing::Test {
protected:
    // The stepped clock times frames only while something runs, so the test keeps it running
    // between presses, as a live table does.
    Hold() {
        QObject::connect(&GameClock::Instance(), &GameClock::Ticked, &Listener, [](double) {});
    }

    SteppedAnimationDriver Driver;
    QObject Listener;
    HoldDetector Detector;
    QSignalSpy Fired{&Detector, &HoldDetector::OnHold};
};

TEST_F(Hold, FiresOnceAtThreeTenthsOfASecondAndNotBefore) {
    Detector.SetEnabled(true);
    Driver.Run(0.29, 10);
    Detector.PointerUp();
    Driver.Run(0.5, 10); // released: the rest of the time counts for nothing
    EXPECT_EQ(Fired.size(), 0);

    Detector.SetEnabled(true);
    Driver.Run(0.3, 10);
    EXPECT_EQ(Fired.size(), 1);
    EXPECT_FALSE(Detector.Enabled());
    Driver.Run(1.0); // still pressed: a press holds once
    EXPECT_EQ(Fired.size(), 1);

    Detector.SetEnabled(true); // the next press is a new hold from its own start
    Driver.Run(0.2, 10);
    EXPECT_EQ(Fired.size(), 1);
    Driver.Run(0.1, 10);
    EXPECT_EQ(Fired.size(), 2);
}

TEST_F(Hold, LeavingTheObjectCancelsAndAPressRestartsTheCount) {
    Detector.SetEnabled(true);
    Driver.Run(0.2, 10);
    Detector.PointerExit();
    Driver.Run(0.5, 10);
    EXPECT_EQ(Fired.size(), 0);

    Detector.SetEnabled(true);
    Driver.Run(0.2, 10);
    Detector.SetEnabled(true); // pressed again: counts from here, not from the earlier press
    Driver.Run(0.2, 10);
    EXPECT_EQ(Fired.size(), 0);
    Driver.Run(0.1, 10);
    EXPECT_EQ(Fired.size(), 1);
}

} // namespace
} // namespace zelk

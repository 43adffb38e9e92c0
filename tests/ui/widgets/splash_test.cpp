// Notices on the stepped clock: a timed splash hides at its own time whatever it shows by then,
// `CancelWait` hides at once, and a skippable sequence moves on once.
#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include "platform/game_clock.h"
#include "ui/widgets/splash_message.h"

namespace zelk {
namespace {

TEST(SplashMessage, ATimedHideHidesWhateverShowsAndCancelWaitHidesNow) {
    SteppedAnimationDriver driver;
    QQuickWindow window;
    SplashMessage splash(window.contentItem());
    splash.ShowMessageForTime("first", 2);
    driver.Run(1);
    splash.ShowMessage("second");
    EXPECT_TRUE(splash.isVisible());
    driver.Run(0.9);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.Text(), "second");
    driver.Run(0.4); // hidden at 2 s, after its 0.2 s shrink
    EXPECT_FALSE(splash.isVisible());

    splash.ShowMessageForTime("third", 5);
    driver.Run(0.5);
    splash.CancelWait();
    EXPECT_FALSE(splash.WaitPending());
    driver.Run(0.3);
    EXPECT_FALSE(splash.isVisible());
    splash.CancelWait(); // nothing pending: nothing happens
    EXPECT_FALSE(splash.isVisible());
}

TEST(SkippableSequence, MovesOnOnce) {
    SkippableSequence sequence;
    sequence.OnSequenceComplete();
    EXPECT_TRUE(sequence.SceneChangeInitiated());
    sequence.OnSequenceComplete(); // the second call (the sequence's own end after a skip) does nothing
    EXPECT_TRUE(sequence.SceneChangeInitiated());
}

} // namespace
} // namespace zelk

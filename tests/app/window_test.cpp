// The game's window offscreen: it opens on the title, pauses when it loses the player, treats
// Escape as the back key, quits cleanly on closing and on SIGTERM, and from the start menu's quit
// question.
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

#include "app/app_frame.h"
#include "app/debug_tools.h"
#include "app/screen_wrangler.h"
#include "platform/game_clock.h"
#include "ui/play/play_scene.h"
#include "ui/screens/start/menu_scenes.h"
#include "ui/widgets/app_window.h"
#include "ui/widgets/theme.h"

namespace zelk {
namespace {

// Opens the real window for each test and hands it over once the first screen stands. Animations
// run in real time here, except in the test that makes its own stepped driver.
class GameWindow : public testing::Test {
protected:
    void SetUp() override {
        // Fonts and scenes are registered before the window opens, because opening it starts
        // loading the first screen.
        Theme::LoadFonts();
        RegisterMenuScenes();
        RegisterPlayScene();
        Window = OpenAppWindow(Engine);
        ASSERT_NE(Window, nullptr);
        // The pixel positions and centres in the tests count on this size.
        Window->resize(1920, 1080);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
        // The instance is fetched anew on each poll, since it may still be null on the early ones.
        ASSERT_TRUE(QTest::qWaitFor([] {
            auto* wrangler = ScreenWrangler::Instance();
            return wrangler && wrangler->Screen() && !wrangler->TransitioningScreen();
        }));
    }

    QQmlApplicationEngine Engine;
    QQuickWindow* Window = nullptr;
};

TEST_F(GameWindow, ShowsTheTitleAndDrawsIt) {
    EXPECT_EQ(ScreenWrangler::Instance()->ActiveScreen(), GameScreen::Id::StartMenu);
    QImage picture = Window->grabWindow();
    // An assertion, because the coordinates below are valid only in a picture of this size; 1919
    // is its last column.
    ASSERT_EQ(picture.size(), QSize(1920, 1080));
    // Fate gold somewhere in the middle third (the title), and the ground in the corner.
    bool gold = false;
    // Samples every fourth pixel each way, 68 rows of 160 at most, and stops at the first hit.
    for (int y = 250; y < 520 && !gold; y += 4)
        for (int x = 640; x < 1280 && !gold; x += 4) {
            QColor pixel = picture.pixelColor(x, y);
            // High red and green with low blue: (230, 180, 100) passes, while white fails on its
            // blue.
            gold = pixel.red() > 220 && pixel.green() > 170 && pixel.blue() < 130;
        }
    EXPECT_TRUE(gold);
    QColor corner = picture.pixelColor(1919, 0);
    // Lightness is the mean of the largest and smallest channel, so (20, 30, 50) gives 35 and
    // passes.
    EXPECT_LT(corner.lightness(), 60);
    EXPECT_FALSE(Theme::TitleFamily().isEmpty());
}

TEST_F(GameWindow, EscapeIsTheBackKeyAndLosingTheWindowPauses) {
    AppFrame& frame = AppFrame::Instance();
    QSignalSpy back(&frame, &AppFrame::BackPressed);
    QSignalSpy pause(&frame, &AppFrame::PauseChanged);
    Window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
    EXPECT_FALSE(frame.Paused());

    QTest::keyClick(Window, Qt::Key_Escape);
    EXPECT_EQ(back.size(), 1);
    QTest::keyClick(Window, Qt::Key_Escape, Qt::ShiftModifier); // not the back key
    EXPECT_EQ(back.size(), 1);

    // Pausing and resuming follow window events, so both are waited for and not read at once.
    Window->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.Paused(); }));
    Window->show();
    Window->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.Paused(); }));
    // One change for the pause and one for the return; the platform may report more on the way.
    EXPECT_GE(pause.size(), 2);
}

TEST_F(GameWindow, CtrlF3ShowsTheDiceTesterOverTheScreenAndHidesIt) {
    auto* tools = DebugTools::Instance();
    ASSERT_NE(tools, nullptr);
    Window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
    QTest::keyClick(Window, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_TRUE(tools->PanelShown());
    // Asserted before front(), which needs a child to be there.
    ASSERT_EQ(tools->childItems().size(), 1);
    QQuickItem* panel = tools->childItems().front();
    EXPECT_TRUE(panel->property("consumerMode").toBool());
    // Whole in the window and centred on it.
    QRectF shown = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    EXPECT_TRUE(QRectF(0, 0, 1920, 1080).contains(shown));
    // Half of 1920 by 1080 is (960, 540); the tolerance of 1 allows for a panel rounded to whole
    // pixels.
    EXPECT_NEAR(shown.center().x(), 960, 1);
    EXPECT_NEAR(shown.center().y(), 540, 1);
    QTest::keyClick(Window, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_FALSE(tools->PanelShown());
}

TEST_F(GameWindow, ClosingTheWindowOrSigtermEndsTheEventLoop) {
    // The zero timer fires once exec() is running. Closing the window before that would leave the
    // loop nothing to end on.
    QTimer::singleShot(0, Window, [this] { Window->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // Ends a loop that hangs: after ten seconds exec() returns 99, which fails the comparison with
    // 0.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    EXPECT_EQ(QGuiApplication::exec(), 0);

    // The handler has to be in place before the signal is raised, since SIGTERM by default kills
    // the process, and the whole test run with it.
    ASSERT_TRUE(AppFrame::QuitOnSignals());
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    // Starting a running timer again gives the second loop its own full ten seconds.
    guard.start(10000);
    EXPECT_EQ(QGuiApplication::exec(), 0);
}

TEST_F(GameWindow, QmlAnimationsRunOnTheSteppedClock) {
    auto* lantern = ScreenWrangler::Instance()->Screen()->findChild<QQuickItem*>("lanternBody");
    ASSERT_NE(lantern, nullptr);
    SteppedAnimationDriver driver;
    // The starting angle is read after a first step, so that only movement from later steps is
    // measured.
    driver.Step();
    double before = lantern->rotation();
    QTest::qWait(200); // real time alone moves nothing
    EXPECT_DOUBLE_EQ(lantern->rotation(), before);
    driver.Run(0.9);
    // The absolute value accepts a swing to either side.
    EXPECT_GT(std::abs(lantern->rotation() - before), 0.5); // a quarter of its swing
    QImage stepped = Window->grabWindow();
    EXPECT_EQ(stepped.size(), QSize(1920, 1080));
}

// Quitting asks first; the dialog's own quit button ends the game.
QPointF Centre(QQuickItem* item) {
    // Maps the item's own middle through its parents to the scene, where mouse clicks are aimed.
    // An unscaled 200 by 60 item at (100, 50) gives (200, 80).
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

TEST_F(GameWindow, TheQuitButtonAsksAndItsYesEndsTheGame) {
    QQuickItem* screen = ScreenWrangler::Instance()->Screen();
    auto* quit = screen->findChild<QQuickItem*>("quit");
    auto* dialog = screen->findChild<QQuickItem*>("exitDialog");
    auto* yes = screen->findChild<QQuickItem*>("reallyQuit");
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(yes, nullptr);
    EXPECT_GE(quit->height(), Theme::ButtonHeight());
    QTest::mouseClick(Window, Qt::LeftButton, {}, Centre(quit).toPoint());
    // Full opacity marks the dialog as completely open, so the next click comes after its fade.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->opacity() == 1; }));
    // Queued so that the click lands inside exec(), where a request to quit takes effect. The
    // button's position is worked out when the timer fires.
    QTimer::singleShot(0, Window,
                       [this, yes] { QTest::mouseClick(Window, Qt::LeftButton, {}, Centre(yes).toPoint()); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    EXPECT_EQ(QGuiApplication::exec(), 0);
}

TEST_F(GameWindow, EnterOnTheFocusedQuitButtonsEndsTheGame) {
    QQuickItem* screen = ScreenWrangler::Instance()->Screen();
    auto* quit = screen->findChild<QQuickItem*>("quit");
    auto* dialog = screen->findChild<QQuickItem*>("exitDialog");
    auto* yes = screen->findChild<QQuickItem*>("reallyQuit");
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(yes, nullptr);
    // An item has active focus only in an active window, so the focus checks below depend on this.
    Window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
    quit->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(quit->hasActiveFocus());
    QTest::keyClick(Window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->opacity() == 1; }));
    // The dialog's button gets the focus only once the dialog is fully shown; Return then goes to
    // it and no longer to the first button.
    yes->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(yes->hasActiveFocus());
    QTimer::singleShot(0, Window, [this] { QTest::keyClick(Window, Qt::Key_Return); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    EXPECT_EQ(QGuiApplication::exec(), 0);
}

} // namespace
} // namespace zelk

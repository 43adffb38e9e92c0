/*
 * Runs the real menus in a window whose animations move only when a test steps them. SetUp
 * registers the scenes and wakes an application manager, Open then builds a driver, an engine and
 * a window on the wanted screen, and Tap, Back and Settle act on that window and pass time through
 * Run. Open has to come before Find, Tap and Settle, which use the window or the screen wrangler,
 * while Run needs just a driver. The manager lives for the whole test, so options and sessions
 * carry over from one Open to the next.
 */
#include "menu_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtTest/QTest>

#include "platform/scene_loader.h"
#include "session/session.h"
#include "ui/play/play_scene.h"
#include "ui/screens/start/menu_scenes.h"
#include "ui/widgets/app_window.h"
#include "ui/widgets/theme.h"

namespace zelk {

void MenuWindow::SetUp() {
    Theme::LoadFonts();
    RegisterMenuScenes();
    RegisterPlayScene();
    // What the menus lead to: plain scenes that say which they are.
    for (GameScreen::Id id :
         {GameScreen::Id::Play, GameScreen::Id::StagingOnline, GameScreen::Id::StagingOnlineDirect,
          GameScreen::Id::JoinInternetGame, GameScreen::Id::JoinDirectGame, GameScreen::Id::Manual,
          GameScreen::Id::CardBrowser, GameScreen::Id::Credits}) {
        QString name = GameScreen::GetName(id);
        // Spaces are replaced in the file name only; the scene's objectName and its registration
        // keep the name as it is.
        QString path = Scenes.filePath(QString(name).replace(' ', '_') + ".qml");
        QFile file(path);
        // A failure here ends SetUp, and the test framework then skips the test body but still
        // calls TearDown, which copes with the pointers left null.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("import QtQuick\nItem { objectName: \"%1\" }\n").arg(name).toUtf8());
        file.close();
        SceneLoader::Register(name, QUrl::fromLocalFile(path));
    }
    Manager = std::make_unique<AppManager>(Data.path(), Store);
    Manager->Wake(Texts);
}

void MenuWindow::TearDown() {
    // The engine goes before the manager and the driver, which its scenes use. Window is a
    // borrowed pointer and is cleared so that it does not dangle.
    Engine.reset();
    Window = nullptr;
    // The override is static and would otherwise decide the first screen of the next test.
    ScreenWrangler::OverrideStartScreen(GameScreen::Id::None);
    Manager.reset();
    Driver.reset();
}

void MenuWindow::Open(GameScreen::Id screen, QSize size) {
    ScreenWrangler::OverrideStartScreen(screen);
    Engine.reset();
    // Assigning the new driver directly would construct it while the old one still existed; the
    // reset keeps it to one at a time.
    Driver.reset();
    Driver = std::make_unique<SteppedAnimationDriver>();
    Engine = std::make_unique<QQmlApplicationEngine>();
    Window = OpenAppWindow(*Engine);
    ASSERT_NE(Window, nullptr);
    Window->resize(size);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
    QDeadlineTimer deadline(10000);
    // The order of the conditions matters, since Screen() goes through Instance(). Frames are
    // stepped inside the loop because the opening fade runs on the stepped clock and would not end
    // without them.
    while (!ScreenWrangler::Instance() || !Screen() || ScreenWrangler::Instance()->TransitioningScreen()) {
        ASSERT_FALSE(deadline.hasExpired()) << "the first screen never came";
        Driver->Step();
        QCoreApplication::processEvents();
    }
    Run(0.5);
}

void MenuWindow::Run(double seconds) {
    // Counts frames of 0.016 s and rounds up: 0.05 gives 4 frames and 0.5 gives 32. Little real
    // time passes, so work on other threads needs a loop with a deadline around this.
    for (double t = 0; t < seconds; t += 0.016) {
        Driver->Step();
        QCoreApplication::processEvents();
    }
}

void MenuWindow::Settle() {
    QDeadlineTimer deadline(10000);
    // Gives a change that has just been asked for the time to begin, so that the loop does not end
    // before it has started.
    Run(0.1);
    while (ScreenWrangler::Instance()->TransitioningScreen()) {
        ASSERT_FALSE(deadline.hasExpired()) << "the change never settled";
        Run(0.05);
    }
    Run(0.5);
}

namespace {
// Searches depth first and skips the whole subtree of a hidden or faded-out item. opacity() is an
// item's own value and not its parents', so it is tested at each level on the way down. If a name
// occurs twice, the first one in child order is returned.
QQuickItem* FindVisible(QQuickItem* item, const QString& name) {
    if (!item->isVisible() || item->opacity() <= 0.001)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindVisible(child, name))
            return found;
    return nullptr;
}
} // namespace

QQuickItem* MenuWindow::Find(const QString& name) const {
    // A frame first: positioners and lists lay out and make their items when the window draws.
    Window->grabWindow();
    return FindVisible(Window->contentItem(), name);
}

void MenuWindow::Tap(const QString& name) {
    QQuickItem* item = Find(name);
    ASSERT_NE(item, nullptr) << "nothing visible is named " << name.toStdString();
    QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The click goes to a point in the window and not to the item, so whatever lies on top there
    // receives it.
    QTest::mouseClick(Window, Qt::LeftButton, {}, centre.toPoint());
    Run(0.5);
}

void MenuWindow::Back() {
    Manager->HandleBackKey();
    Run(0.5);
}

} // namespace zelk

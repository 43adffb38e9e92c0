// Resuming from the play screen on the stepped clock: the play screen goes, and a game that
// cannot be read leaves the player on the start menu, told so, with no session and the file kept.
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/app_manager.h"
#include "app/save_games.h"
#include "app/screen_wrangler.h"
#include "app/text_resources.h"
#include "platform/game_clock.h"
#include "platform/scene_loader.h"
#include "platform/secrets.h"
#include "session/session.h"

namespace zelk {
namespace {

using GameScreen::Id;

// Only the exact text "good game" reads; any other makes Read throw, so a test picks success or
// failure by what it puts in the file.
class ReadsOnly : public SaveGameFormat {
public:
    std::optional<std::string> Write() override { return "good game"; }
    void Read(std::string_view text) override {
        if (text != "good game")
            throw std::runtime_error("unreadable");
    }
};

// Starts each test with the play screen already up and an awake manager over a fresh data folder.
// The stepped clock moves only in Settle.
class ResumeFromPlay : public testing::Test {
protected:
    void SetUp() override {
        for (Id id : {Id::StartMenu, Id::Play}) {
            QString name = GameScreen::GetName(id);
            QString path = Scenes.filePath(QString(name).replace(' ', '_') + ".qml");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("import QtQuick\nItem { objectName: \"%1\" }\n").arg(name).toUtf8());
            file.close();
            SceneLoader::Register(name, QUrl::fromLocalFile(path));
        }
        Engine.addImportPath("qrc:/qt/qml");
        QQmlComponent component(&Engine);
        component.setData(R"(
            import QtQuick
            import Zelk.App
            Item {
                property alias wrangler: wrangler
                property alias fader: fader
                Item { id: host }
                Rectangle { id: fader; visible: false; opacity: 0 }
                ScreenWrangler { id: wrangler; host: host; fader: fader; startScene: GameScreen.Play }
            })",
                          QUrl());
        Root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(Root) << component.errorString().toStdString();
        Switcher = Root->property("wrangler").value<ScreenWrangler*>();
        Fader = Root->property("fader").value<QQuickItem*>();
        // Scenes load in real time, so this waits without stepping the clock. The id alone would
        // not show that an item exists.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Switcher->ActiveScreen() == Id::Play && Switcher->Screen(); }));
        Manager = std::make_unique<AppManager>(Data.path(), Store, std::make_unique<ReadsOnly>());
        Manager->Wake(Texts);
    }

    // Steps frames until no change runs and the fader is hidden. The fader has to be asked too,
    // because a change stops counting as running once its fade-in begins. Events are processed
    // between steps so that queued work gets its turn; the five-second limit is real time.
    void Settle() {
        QDeadlineTimer deadline(5000);
        while (Switcher->TransitioningScreen() || Fader->isVisible()) {
            ASSERT_FALSE(deadline.hasExpired()) << "the change never settled";
            Driver.Step();
            QCoreApplication::processEvents();
        }
    }

    // Replaces the save whole. The file closes when the function returns, so the text is written
    // out before a test resumes.
    void WriteSave(const QByteArray& text) {
        QFile file(Manager->SavePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Members die in reverse order: the manager before the store and texts it was given, the item
    // tree before its engine, and the driver last.
    SteppedAnimationDriver Driver;
    QTemporaryDir Scenes, Data;
    QQmlEngine Engine;
    std::unique_ptr<QQuickItem> Root;
    ScreenWrangler* Switcher = nullptr;
    QQuickItem* Fader = nullptr;
    Secrets Store{"zelk-tests", false};
    QtTextResources Texts;
    std::unique_ptr<AppManager> Manager;
};

TEST_F(ResumeFromPlay, AnUnreadableGameEndsOnTheStartMenu) {
    // A live session comes first, so that the null checks at the end show the failed resume ended
    // it.
    Session* playing = Manager->CreateSession();
    ASSERT_EQ(Session::Instance(), playing);
    WriteSave("torn game");
    Manager->ResumeGame(GameToLoad::Autosave);
    Settle();
    EXPECT_EQ(Switcher->ActiveScreen(), Id::StartMenu);
    EXPECT_TRUE(Manager->ResumeFailed());
    EXPECT_EQ(Manager->CurrentSession(), nullptr);
    EXPECT_EQ(Session::Instance(), nullptr);
    EXPECT_TRUE(Manager->SaveExists());
}

TEST_F(ResumeFromPlay, AReadableGameComesBackOnANewPlayScreen) {
    Manager->CreateSession();
    WriteSave("good game");
    // A QPointer turns null when its object is destroyed, which a plain pointer could not show.
    QPointer<QQuickItem> before = Switcher->Screen();
    Manager->ResumeGame(GameToLoad::Autosave);
    Settle();
    EXPECT_EQ(Switcher->ActiveScreen(), Id::Play);
    EXPECT_TRUE(before.isNull()); // the old play screen went
    EXPECT_FALSE(Manager->ResumeFailed());
    // Checked for null first, because the comparison below would also hold for two nulls.
    ASSERT_NE(Manager->CurrentSession(), nullptr);
    EXPECT_EQ(Session::Instance(), Manager->CurrentSession());
}

TEST_F(ResumeFromPlay, TheStartMenuReadsTheFailureFromQml) {
    // Written before the component is created, so that the saved binding is true when first read.
    WriteSave("torn game");
    QQmlComponent component(&Engine);
    component.setData(R"(
        import QtQml
        import Zelk.App
        QtObject {
            property bool failed: AppManager.resumeFailed
            property bool saved: AppManager.saveExists
            function resume() { AppSounds.PlayUi(AppSounds.Click); AppManager.ResumeAutosave() }
        })",
                      QUrl());
    std::unique_ptr<QObject> menu(component.create());
    ASSERT_TRUE(menu) << component.errorString().toStdString();
    EXPECT_TRUE(menu->property("saved").toBool());
    EXPECT_FALSE(menu->property("failed").toBool());
    QMetaObject::invokeMethod(menu.get(), "resume");
    Settle();
    // The same object went from false to true, so the binding followed the failure.
    EXPECT_TRUE(menu->property("failed").toBool());
}

} // namespace
} // namespace zelk

// Screen switching on the stepped clock: fades, ignored requests, the asset rule, and a
// superseded routine that must leave the next one's fader alone.
#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/screen_wrangler.h"
#include "platform/game_clock.h"
#include "platform/scene_loader.h"

Q_IMPORT_QML_PLUGIN(Zelk_AppPlugin)

namespace zelk {
namespace {

using GameScreen::Id;

class Wrangler : public testing::Test {
protected:
    void SetUp() override {
        // Every screen a test visits gets a scene file naming itself.
        for (Id id : {Id::StartMenu, Id::SetupGame, Id::Play, Id::Victory, Id::Defeat, Id::Credits}) {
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
                width: 1920; height: 1080
                property alias wrangler: wrangler
                property alias fader: fader
                Item { id: host; anchors.fill: parent }
                Rectangle { id: fader; anchors.fill: parent; visible: false; opacity: 0 }
                ScreenWrangler { id: wrangler; host: host; fader: fader }
            })",
                          QUrl());
        Root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(Root) << component.errorString().toStdString();
        Switcher = Root->property("wrangler").value<ScreenWrangler*>();
        Fader = Root->property("fader").value<QQuickItem*>();
        ASSERT_TRUE(Switcher && Fader);
        ASSERT_TRUE(LoadedScreen(Id::StartMenu));
        Settle();
    }

    // Scenes compile on Qt's loader thread: this lets real time pass without game time.
    bool LoadedScreen(Id id) {
        return QTest::qWaitFor([&] { return Switcher->ActiveScreen() == id && Switcher->Screen(); });
    }

    // Steps frames until no change runs and the fader is down; the loader thread works meanwhile,
    // as it would between a game's frames.
    void Settle() {
        QDeadlineTimer deadline(5000);
        while (Switcher->TransitioningScreen() || Fader->isVisible()) {
            ASSERT_FALSE(deadline.hasExpired()) << "the change never settled";
            Driver.Step();
        }
    }

    // The screen items under the host, by name.
    QStringList Screens() const {
        QStringList names;
        for (QQuickItem* child : Root->childItems().first()->childItems())
            names << child->objectName();
        return names;
    }

    SteppedAnimationDriver Driver;
    QTemporaryDir Scenes;
    QQmlEngine Engine;
    std::unique_ptr<QQuickItem> Root;
    ScreenWrangler* Switcher = nullptr;
    QQuickItem* Fader = nullptr;
};

TEST(GameScreen, NamesAndIds) {
    EXPECT_EQ(GameScreen::GetName(Id::JoinDirectGame).toStdString(), "JoinInternetDirectGame");
    EXPECT_EQ(GameScreen::GetName(Id::SetupGame).toStdString(), "Setup Game");
    EXPECT_TRUE(GameScreen::GetName(Id::None).isEmpty());
    EXPECT_EQ(GameScreen::GetId("Staging Hotseat"), Id::StagingHotseat);
    EXPECT_EQ(GameScreen::GetId("StagingOnlineDirect"), Id::StagingOnlineDirect);
    EXPECT_EQ(GameScreen::GetId("start menu"), Id::None); // exact and case-sensitive
    EXPECT_EQ(GameScreen::GetId("Setup  Game"), Id::None);
    EXPECT_EQ(GameScreen::GetId(""), Id::None);
}

TEST(GameScreen, AssetsGoOnTheWayIntoAndOutOfAGame) {
    struct Case {
        Id Left, Next;
        bool Releases;
    };
    const Case cases[] = {
        {Id::Play, Id::Victory, false},
        {Id::Play, Id::Defeat, false},
        {Id::Victory, Id::StartMenu, true},
        {Id::Defeat, Id::Credits, true},
        {Id::StartMenu, Id::SetupGame, false},
        {Id::SetupGame, Id::Play, true},
        {Id::Play, Id::StartMenu, true},
        {Id::Play, Id::Play, true},
        {Id::None, Id::Play, true},
        {Id::Credits, Id::StartMenu, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ScreenWrangler::ReleasesAssets(test.Left, test.Next), test.Releases)
            << GameScreen::GetName(test.Left).toStdString() << " to "
            << GameScreen::GetName(test.Next).toStdString();
}

TEST_F(Wrangler, StartsOnTheStartScreenWithoutAFade) {
    EXPECT_EQ(ScreenWrangler::Instance(), Switcher);
    EXPECT_EQ(Switcher->ActiveScreen(), Id::StartMenu);
    EXPECT_EQ(Screens(), QStringList{"Start Menu"});
    EXPECT_FALSE(Fader->isVisible());
    EXPECT_EQ(Switcher->Screen()->width(), 1920);
}

TEST_F(Wrangler, FadesOutSwapsAndFadesIn) {
    Switcher->FadeToScreen(Id::SetupGame);
    EXPECT_TRUE(Switcher->TransitioningScreen());
    Driver.Run(0.5, 10);
    EXPECT_TRUE(Fader->isVisible());
    EXPECT_NEAR(Fader->opacity(), 0.5, 0.05);
    EXPECT_EQ(Switcher->ActiveScreen(), Id::StartMenu);

    // Asked again during the fade-out: ignored.
    Switcher->FadeToScreen(Id::Credits);
    Driver.Run(0.55, 10);
    EXPECT_DOUBLE_EQ(Fader->opacity(), 1.0);
    ASSERT_TRUE(LoadedScreen(Id::SetupGame));
    EXPECT_FALSE(Switcher->TransitioningScreen()); // the fade-in accepts requests again
    EXPECT_GT(Fader->opacity(), 0.9);
    Driver.Run(1.1, 10);
    EXPECT_FALSE(Fader->isVisible());
    EXPECT_EQ(Screens(), QStringList{"Setup Game"});
    EXPECT_EQ(Switcher->AssetReleases(), 0); // between menus nothing goes
}

TEST_F(Wrangler, ANewRequestDuringTheFadeInKeepsItsFader) {
    // Told before the engine lets go, so that what it frees goes with the rest.
    std::vector<int> releasesWhenTold;
    QObject::connect(Switcher, &ScreenWrangler::ReleasingAssets,
                     [&] { releasesWhenTold.push_back(Switcher->AssetReleases()); });
    Switcher->FadeToScreen(Id::SetupGame);
    Driver.Run(1.05, 10);
    ASSERT_TRUE(LoadedScreen(Id::SetupGame));
    Driver.Run(0.3, 10); // into the fade-in of the first change
    ASSERT_FALSE(Switcher->TransitioningScreen());
    Switcher->FadeToScreen(Id::Play);
    EXPECT_TRUE(Switcher->TransitioningScreen());
    // Past the moment the first change would have hidden its fader: the second one still covers,
    // and its fade is the only one moving the fader.
    Driver.Run(0.8, 10);
    EXPECT_TRUE(Fader->isVisible());
    EXPECT_NEAR(Fader->opacity(), 0.92, 0.03); // 0.8 s into an eased 1 s fade
    Driver.Run(0.25, 10);
    ASSERT_TRUE(LoadedScreen(Id::Play));
    Settle();
    EXPECT_EQ(Screens(), QStringList{"Play"});
    EXPECT_EQ(Switcher->AssetReleases(), 1); // into a game
    EXPECT_EQ(releasesWhenTold, std::vector<int>{0});
}

TEST_F(Wrangler, UnloadLeavesTheDisplayCoveredUntilTheNextScreen) {
    Switcher->UnloadScreen();
    Driver.Run(1.2, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Switcher->ActiveScreen() == Id::None; }));
    EXPECT_FALSE(Switcher->TransitioningScreen());
    EXPECT_TRUE(Screens().isEmpty());
    EXPECT_TRUE(Fader->isVisible());
    EXPECT_DOUBLE_EQ(Fader->opacity(), 1.0);

    // No fade-out from nothing: the play screen loads at once and fades in.
    Switcher->FadeToScreen(Id::Play);
    ASSERT_TRUE(LoadedScreen(Id::Play));
    EXPECT_TRUE(Fader->isVisible());
    EXPECT_GT(Fader->opacity(), 0.9);
    Settle();
    EXPECT_FALSE(Fader->isVisible());
    EXPECT_EQ(Screens(), QStringList{"Play"});
}

TEST_F(Wrangler, ReloadAndTheAssetRuleAlongAGame) {
    Switcher->FadeToScreen(Id::Play);
    Settle();
    Switcher->FadeToScreen(Id::Victory);
    Settle();
    EXPECT_EQ(Switcher->AssetReleases(), 1); // into the game, not to its end screen
    Switcher->FadeToScreen(Id::StartMenu);
    Settle();
    EXPECT_EQ(Switcher->AssetReleases(), 2); // leaving the end screen

    QPointer<QQuickItem> before = Switcher->Screen();
    Switcher->ReloadScreen();
    EXPECT_TRUE(Switcher->TransitioningScreen());
    Settle();
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(Screens(), QStringList{"Start Menu"});
    EXPECT_EQ(Switcher->AssetReleases(), 2); // a reload lets nothing go
}

TEST_F(Wrangler, UnloadDuringAChangeCancelsIt) {
    Switcher->FadeToScreen(Id::SetupGame);
    Driver.Run(0.5, 10);
    Switcher->UnloadScreen(); // not refused, and the change it cuts short leaves nothing behind
    Driver.Run(1.2, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Driver.Step();
        return Switcher->ActiveScreen() == Id::None && !Switcher->TransitioningScreen();
    }));
    Driver.Run(2.0, 10);
    EXPECT_EQ(Switcher->ActiveScreen(), Id::None);
    EXPECT_TRUE(Screens().isEmpty());
    EXPECT_TRUE(Fader->isVisible());
}

} // namespace
} // namespace zelk

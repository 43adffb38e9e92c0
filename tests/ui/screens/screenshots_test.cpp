// Pictures of every menu screen and dialog at the three sizes the layout must hold (a wide
// screen, a 4:3 tablet, a phone on its side), written when ZELK_SCREENSHOT_DIR names a folder.
// Each picture must show the screen it was taken of, not an empty window.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include "app/asset_bundle_wrangler.h"
#include "menu_fixture.h"
#include "picture_samples.h"
#include "platform/settings.h"
#include "session/session.h"
#include "ui/screens/start/start_menu_screen.h"

namespace zelk {
namespace {

using GameScreen::Id;

// Puts the menu window into one state after another and saves what it shows as PNG files. The
// single test repeats its walk for each window size: resume failure, start menu, game set-up,
// hotseat seating, then both end screens. Every size begins by writing a torn save and ends with
// the engine and session dropped. Shoot is the common last step of each stop, and it checks the
// image before saving it.
class MenuPictures : public MenuWindow {
protected:
    // The pictures show the built art: portraits, book and character backs.
    void SetUp() override {
        MenuWindow::SetUp();
        Manager->LoadPortraits(AssetsFolder() + "/AssetBundles/portraits.rcc");
        Art = std::make_unique<AssetBundleWrangler>(AssetsFolder() + "/AssetBundles");
        // The fullest guide menu: with a tutorial and a strategy guide.
        StartMenuScreen::TutorialStarter = [] {};
        Settings::Instance().SetValue(StartMenuScreen::StrategyGuideKey, "https://example.org/guide");
    }
    // Art is released only after the base has torn down. The starter and the settings key are
    // static state that would otherwise reach later tests.
    void TearDown() override {
        MenuWindow::TearDown();
        Art.reset();
        StartMenuScreen::TutorialStarter = nullptr;
        Settings::Instance().Remove(StartMenuScreen::StrategyGuideKey);
    }

    // A wrong size leaves only this function, so the walk goes on to the next picture. A flat
    // image or a failed save is recorded and does not stop it either.
    void Shoot(const QString& name) {
        Run(0.6); // fades and pops end
        QImage picture = samples::Picture(*Window);
        ASSERT_EQ(picture.size(), Window->size());
        EXPECT_TRUE(samples::Varied(picture)) << name.toStdString();
        // Each arg call fills the lowest marker left, so "victory" at 844 by 390 becomes
        // victory-844x390.png.
        QString file = QDir(Folder).filePath(
            QStringLiteral("%1-%2x%3.png").arg(name).arg(Window->width()).arg(Window->height()));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    }

    void Game(GameType type, int players, bool victory) {
        samples::FinishedGame(*Manager->CreateSession(), type, players, victory);
    }

    // Read as the fixture is built; an unset variable gives an empty string, which skips the test.
    QString Folder = qEnvironmentVariable("ZELK_SCREENSHOT_DIR");
    std::unique_ptr<AssetBundleWrangler> Art;
};

const QSize Sizes[] = {{1920, 1080}, {1024, 768}, {844, 390}};

TEST_F(MenuPictures, EveryScreenAndDialog) {
    if (Folder.isEmpty())
        GTEST_SKIP() << "set ZELK_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(Folder);
    for (QSize size : Sizes) {
        SCOPED_TRACE(size.width());
        {
            // The inner block closes the file, so the bytes are on disk before the start menu
            // opens.
            QFile save(Manager->SavePath());
            ASSERT_TRUE(save.open(QIODevice::WriteOnly));
            save.write("0004torn");
        }
        Open(Id::StartMenu, size);
        Run(2);
        Shoot("start-resume");
        Tap("resume");
        Settle();
        Shoot("start-resume-failed");
        Tap("resumeFailedOk");
        Tap("discardSave");
        Run(1);
        // The shared walk gets its actions as lambdas because Shoot is a protected member it could
        // not call itself.
        samples::WalkStartMenu([this](const QString& name) { Tap(name); },
                               [this](const QString& name) { Shoot(name); }, [this] { Back(); });

        Tap("playAlone");
        Settle();
        Tap("gameType0");
        Shoot("setup-solitaire");
        Tap("companion0");
        Run(0.5);
        Shoot("picker-character");
        Tap("pickerDone");
        Tap("changeBook");
        Shoot("picker-book");
        Tap("bookPickerDone");
        Tap("gameType4");
        Shoot("setup-online");
        Tap("gameType1");
        Tap("players1");
        Shoot("setup-hotseat");
        Tap("onward");
        Settle();
        Shoot("hotseat");
        // Seats 0, 1 and 2 take characters 5, 6 and 7, so no two seats pick the same one.
        for (int seat = 0; seat < 3; ++seat) {
            Tap(QStringLiteral("seat%1_0").arg(seat));
            Tap(QStringLiteral("character%1").arg(seat + 5));
            Tap("pickerDone");
        }
        Tap("forward");
        Shoot("hotseat-tobrin");
        // The engine goes before the session, and the finished game below then starts from a new
        // one.
        Engine.reset();
        Manager->DestroySession();

        Game(GameType::Solitaire, 1, true);
        Open(Id::Victory, size);
        Run(2);
        Shoot("victory");
        Tap("gameLog");
        Shoot("victory-log");
        Engine.reset();
        Game(GameType::Hotseat, 5, false);
        Open(Id::Defeat, size);
        Run(2);
        Shoot("defeat");
        Engine.reset();
        Manager->DestroySession();
    }
}

} // namespace
} // namespace zelk

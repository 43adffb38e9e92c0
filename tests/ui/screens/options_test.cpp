// The options overlay through the window: what the player changes is written by the one way of
// closing (close button, back key, a second press of the play screen's options button, resigning)
// and read back by the next run; the back key leaves the innermost thing first.
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include "app/screen_wrangler.h"
#include "menu_fixture.h"
#include "model/game_state.h"
#include "platform/local_game_service.h"
#include "session/session.h"
#include "text/game_log.h"
#include "ui/play/play_screen_manager.h"
#include "ui/screens/options/bug_report_dialog.h"
#include "ui/screens/options/options_overlay.h"

namespace zelk {

namespace {

using Id = GameScreen::Id;

// Every helper goes through the fixture's current Window and Manager, so a test can swap either
// one halfway and go on using them.
class OptionsWindow : public MenuWindow {
protected:
    OptionsOverlay* Overlay() const { return OptionsOverlay::Existing(Window); }
    // Overlay() is looked up afresh on each call and may be null; a window without an overlay
    // counts as not showing.
    bool Showing() const { return Overlay() && Overlay()->Showing(); }
    // A new run of the app over the same data folder: what it reads from the options file.
    Options Restarted() {
        // The engine goes first, then the window pointer, then the manager. Resetting Manager
        // separately matters: assigning the new one alone would construct it while the old one was
        // still alive.
        Engine.reset();
        Window = nullptr;
        Manager.reset();
        Manager = std::make_unique<AppManager>(Data.path(), Store);
        Manager->Wake(Texts);
        // Returned by value, so the caller holds a snapshot of what was read at startup,
        // unaffected by later changes to the manager.
        return Manager->GetOptions();
    }
    // A game of Amberfall whose log holds `lines` lines.
    void StartGameWithLog(int lines) {
        SetupOptions setup;
        setup.BookId = BookId::Amberfall;
        Manager->CreateSession()->InitializeGameState(setup);
        // The log is one shared instance, so it is emptied after the game is set up; otherwise
        // setup or an earlier test could add to the number of lines asked for.
        GameLog::Instance().Clear();
        for (int i = 1; i <= lines; ++i)
            GameLog::Instance().Log("Turn " + std::to_string(i) +
                                    ": the lanterns burn lower on the hill road.");
    }
    QStringList TabKeys() const {
        QStringList keys;
        for (const QVariant& tab : Overlay()->Tabs())
            keys << tab.toMap().value("key").toString();
        return keys;
    }
};

} // namespace

TEST_F(OptionsWindow, ASettingChangedFromTheStartMenuSurvivesARestartWhicheverWayItCloses) {
    struct Case {
        const char* Name;
        bool ByBackKey;
    };
    // Both rounds share one data folder, so the second starts from what the first saved. If the
    // cards switch began as false, round one must store true and round two must store false, which
    // covers both directions.
    for (Case c : {Case{"close button", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.Name);
        Open(Id::StartMenu);
        Tap("options");
        ASSERT_TRUE(Showing());
        EXPECT_TRUE(Overlay()->Opaque());
        EXPECT_EQ(Overlay()->Section(), OptionsOverlay::Graphics);
        // Outside a game: no log, no resign.
        EXPECT_FALSE(TabKeys().contains("Opt-Tab-GameLog"));
        EXPECT_EQ(Find("optionsResign"), nullptr);
        // Copied before the tap, because the switch changes the same options object at once, ahead
        // of any saving.
        bool before = Manager->GetOptions().ShowFeatureCardsOnTable;
        Tap("optFeatureCardsSwitch");
        EXPECT_EQ(Manager->GetOptions().ShowFeatureCardsOnTable, !before);
        Tap("optionsTab3");      // general
        Tap("optSwitch3Switch"); // asking before a discard
        if (c.ByBackKey)
            Back();
        else
            Tap("optionsClose");
        EXPECT_FALSE(Showing());
        // Taken before Restarted destroys the manager that holds it.
        bool discard = Manager->GetOptions().ConfirmDiscard;
        Options read = Restarted();
        EXPECT_EQ(read.ShowFeatureCardsOnTable, !before);
        EXPECT_EQ(read.ConfirmDiscard, discard);
    }
}

TEST_F(OptionsWindow, TheAnimationSliderRunsAgainstTheScaleAndSoundOffKeepsTheVolumes) {
    Open(Id::StartMenu);
    Tap("options");
    ASSERT_TRUE(Showing());
    OptionsSectionGraphics* graphics = Overlay()->GraphicsSection();
    // The pairs fit scale = 2 - slider, held between 0.5 and 1.5. A slider of 0.1 would give 1.9
    // and is cut to 1.5; 3.0 would give -1 and is raised to 0.5.
    for (auto [slider, scale] : {std::pair{0.5, 1.5F}, {1.5, 0.5F}, {1.0, 1.0F}, {0.1, 1.5F}, {3.0, 0.5F}}) {
        graphics->OnAnimationSpeedSliderChange(slider);
        EXPECT_FLOAT_EQ(Manager->GetOptions().AnimationScale, scale) << slider;
    }
    // Stored as a scale of 1.25, which must turn back into 0.75 when the overlay is shown again.
    graphics->OnAnimationSpeedSliderChange(0.75);
    Tap("optionsClose");
    Tap("options"); // shown again from the stored scale
    EXPECT_DOUBLE_EQ(Overlay()->GraphicsSection()->AnimationSpeed(), 0.75);

    // A volume other than zero, so that the 0 shown while sound is off can be told apart from the
    // stored value.
    Manager->GetOptions().MusicVolume = 0.3F;
    Tap("optionsTab1");
    ASSERT_EQ(Overlay()->Section(), OptionsOverlay::Sound);
    OptionsSectionSound* sound = Overlay()->SoundSection();
    ASSERT_TRUE(Manager->GetOptions().SoundOn);
    Tap("optSoundSwitch");
    EXPECT_FALSE(Manager->GetOptions().SoundOn);
    EXPECT_EQ(sound->MusicVolume(), 0);
    EXPECT_FALSE(sound->MusicUsable());
    sound->OnMusicVolumeChange(0.9); // an unusable slider writes nothing
    EXPECT_FLOAT_EQ(Manager->GetOptions().MusicVolume, 0.3F);
    Tap("optSoundSwitch");
    // The F matters: the stored float widens to about 0.30000001, which a plain double 0.3 would
    // not match in this comparison.
    EXPECT_DOUBLE_EQ(sound->MusicVolume(), 0.3F);

    // The town sounds' cycle: off, this book, shuffle, off.
    Manager->GetOptions().EnableAmbientAudio = false;
    // The flag was just written behind the section's back, so the tab is left and entered again
    // before its button is used.
    Tap("optionsTab0");
    Tap("optionsTab1");
    // A reference to the live options, so each tap below shows through it without asking again.
    const Options& options = Manager->GetOptions();
    Tap("optAmbientCycle");
    EXPECT_TRUE(options.EnableAmbientAudio);
    EXPECT_FALSE(options.ShuffleAmbientAudio);
    Tap("optAmbientCycle");
    EXPECT_TRUE(options.EnableAmbientAudio);
    EXPECT_TRUE(options.ShuffleAmbientAudio);
    Tap("optAmbientCycle");
    EXPECT_FALSE(options.EnableAmbientAudio);
}

TEST_F(OptionsWindow, InAGameTheOptionsButtonClosesBySavingAndResigningSavesToo) {
    Session* session = Manager->CreateSession();
    SetupOptions setup;
    setup.BookId = BookId::Amberfall;
    session->InitializeGameState(setup);
    Open(Id::StartMenu);
    // The hook can be empty, and calling it then would bring down the whole run instead of failing
    // this one test.
    ASSERT_TRUE(PlayScreenManager::ToggleOptionsOverlay);
    PlayScreenManager::ToggleOptionsOverlay();
    Run(0.5);
    ASSERT_TRUE(Showing());
    EXPECT_FALSE(Overlay()->Opaque());
    EXPECT_TRUE(TabKeys().contains("Opt-Tab-GameLog"));
    EXPECT_FALSE(TabKeys().contains("Opt-Tab-Network"));
    EXPECT_FALSE(Find("optDetailCardsSwitch")->isEnabled()); // not during a game
    bool features = Manager->GetOptions().ShowFeatureCardsOnTable;
    Tap("optFeatureCardsSwitch");
    // Counted with the options open but the report form not yet up. After closing, the count must
    // be strictly lower: if only the form's handler went, it would equal this number and the check
    // would fail.
    std::size_t handlers = Manager->BackButtonHandlerCount();
    Tap("optionsReportBug");
    ASSERT_TRUE(Overlay()->BugReport()->Shown());
    PlayScreenManager::ToggleOptionsOverlay(); // the options button again, over the report form
    Run(0.5);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(Overlay()->BugReport()->Shown()); // the form went with it, and its back key
    EXPECT_LT(Manager->BackButtonHandlerCount(), handlers);
    {
        // A second manager over the same folder reads what was really written, not what the first
        // still holds in memory. The braces end its life before Manager is replaced.
        AppManager reader(Data.path(), Store);
        reader.Wake(Texts);
        EXPECT_EQ(reader.GetOptions().ShowFeatureCardsOnTable, !features);
    }
    Manager = std::make_unique<AppManager>(Data.path(), Store); // the instance again
    Manager->Wake(Texts);
    // The earlier session pointer belongs to the replaced manager, so it must be fetched again.
    session = Manager->CreateSession();
    session->InitializeGameState(setup);
    Open(Id::StartMenu);

    PlayScreenManager::ToggleOptionsOverlay();
    Run(0.5);
    // This starts from the saved !features, so the second flip leads back to features, the value
    // expected on disk after resigning.
    Tap("optFeatureCardsSwitch");
    Tap("optionsResign");
    ASSERT_NE(Find("optionsResignYes"), nullptr);
    Back(); // the question first
    EXPECT_EQ(Find("optionsResignYes"), nullptr);
    EXPECT_TRUE(Showing());
    Tap("optionsResign");
    Tap("optionsResignYes");
    Settle();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Active(), Id::Defeat);
    EXPECT_EQ(Restarted().ShowFeatureCardsOnTable, features);
}

// A game that ends while the options are open takes them away with its screen, report form and
// all: no resign button of a finished game on the next one, and the next screen's back key is its
// own again.
TEST_F(OptionsWindow, AScreenThatChangesBehindTheOptionsClosesThem) {
    Session* session = Manager->CreateSession();
    SetupOptions setup;
    setup.BookId = BookId::Amberfall;
    session->InitializeGameState(setup);
    Open(Id::StartMenu);
    // The baseline is taken before the options open. The final check allows fewer handlers, as
    // Credits may need fewer than the start menu, but more would mean the overlay or form left one
    // behind.
    std::size_t handlers = Manager->BackButtonHandlerCount();
    PlayScreenManager::ToggleOptionsOverlay();
    Run(0.5);
    ASSERT_TRUE(Showing());
    ASSERT_NE(Find("optionsResign"), nullptr);
    Tap("optionsReportBug");
    ASSERT_TRUE(Overlay()->BugReport()->Shown());
    // The screen is changed directly, without going through any of the overlay's own ways of
    // closing.
    ScreenWrangler::Instance()->FadeToScreen(Id::Credits);
    Settle();
    ASSERT_EQ(Active(), Id::Credits);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(Overlay()->BugReport()->Shown());
    EXPECT_EQ(Find("optionsResign"), nullptr);
    EXPECT_LE(Manager->BackButtonHandlerCount(), handlers);
}

TEST_F(OptionsWindow, TheGameServiceSignsInAndListsEveryAchievementAndTheBackKeyLeavesTheList) {
    // The sign-in state lives in a shared instance that outlasts a test, so the starting point is
    // set here.
    LocalGameService::Instance().SignOut();
    Open(Id::StartMenu);
    Tap("options");
    Tap("optionsTab4");
    EXPECT_EQ(Find("optServiceAchievements"), nullptr);
    Tap("optServiceSignInOut");
    Run(0.5);
    ASSERT_TRUE(LocalGameService::Instance().SignedIn());
    Tap("optServiceAchievements");
    Run(0.5);
    ASSERT_NE(Find("optAchievementList"), nullptr);
    QVariantList list = Overlay()->GameServiceSection()->AchievementList();
    // Checked first, since an empty list would pass the loop below without testing anything.
    ASSERT_EQ(list.size(), 24);
    for (const QVariant& entry : list) {
        QString title = entry.toMap().value("title").toString();
        EXPECT_FALSE(title.isEmpty() || title.startsWith("[*"))
            << entry.toMap().value("id").toString().toStdString();
    }
    Back(); // the list first
    EXPECT_EQ(Find("optAchievementList"), nullptr);
    EXPECT_TRUE(Showing());
    Tap("optServiceSignInOut");
    EXPECT_FALSE(LocalGameService::Instance().SignedIn());
    EXPECT_EQ(Find("optServiceAchievements"), nullptr);
    // With the list gone, the next back key closes the options themselves and leaves the start
    // menu in place.
    Back();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Active(), Id::StartMenu);
}

TEST_F(OptionsWindow, TheGameLogOpensAtItsEndAndFollowsNewLines) {
    StartGameWithLog(40);
    Open(Id::StartMenu);
    PlayScreenManager::ToggleOptionsOverlay();
    Run(0.5);
    Tap("optionsTab5");
    QQuickItem* log = Find("optGameLog");
    ASSERT_NE(log, nullptr);
    // The log must be taller than its view, or being at the end would hold trivially and prove
    // nothing.
    EXPECT_GT(log->property("contentHeight").toReal(), log->height());
    EXPECT_TRUE(log->property("atYEnd").toBool());
    // The added line makes the content longer, so a view that merely kept its position would no
    // longer be at its end.
    GameLog::Instance().Log("The last lantern goes out.");
    Run(0.1);
    EXPECT_TRUE(log->property("atYEnd").toBool());
}

// Pictures of every section at the three sizes the layout must hold, written when
// ZELK_SCREENSHOT_DIR names a folder.
TEST_F(OptionsWindow, PicturesOfEverySection) {
    QString folder = qEnvironmentVariable("ZELK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZELK_SCREENSHOT_DIR names no folder";
    // Window is captured by reference, so the same lambda serves each window opened below. For
    // "sound" in a 1024 by 768 window the file is options-sound-1024x768.png.
    auto shoot = [&](const QString& name) {
        Run(0.6);
        QImage picture = Window->grabWindow();
        QString file = QDir(folder).filePath(
            QStringLiteral("options-%1-%2x%3.png").arg(name).arg(Window->width()).arg(Window->height()));
        // Saving does not create the folder; a failure names the file and the remaining pictures
        // are still tried.
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    };
    for (QSize size : {QSize(1920, 1080), QSize(1024, 768), QSize(844, 390)}) {
        // The previous size ended signed in, and the signed-out picture needs the opposite.
        LocalGameService::Instance().SignOut();
        Open(Id::StartMenu, size);
        Tap("options");
        shoot("display");
        Tap("optionsTab1");
        shoot("sound");
        Tap("optionsTab3");
        shoot("general");
        Tap("optionsTab4");
        shoot("service-signed-out");
        Tap("optServiceSignInOut");
        Run(0.5);
        shoot("service");
        Tap("optServiceAchievements");
        Run(0.5);
        shoot("achievements");
        // The first back key leaves the achievement list, the second closes the options.
        Back();
        Back();
        Engine.reset();

        StartGameWithLog(30);
        Open(Id::StartMenu, size);
        PlayScreenManager::ToggleOptionsOverlay();
        shoot("in-game");
        Tap("optionsTab5");
        shoot("game-log");
        Tap("optionsResign");
        shoot("resign");
        // One back key drops the resign question, the next closes the options, so the game is
        // never resigned.
        Back();
        Back();
        Engine.reset();
        // Without this the next size would open its start menu pictures with a game still running.
        Manager->DestroySession();
    }
    LocalGameService::Instance().SignOut();
}

} // namespace zelk

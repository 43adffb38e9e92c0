// The credits and the rules manual through the window: paging that ignores a press during the
// change, a manual section shown by its tab with its cards, and the back key leading out of both.
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/asset_bundle_wrangler.h"
#include "app/screen_wrangler.h"
#include "menu_fixture.h"
#include "ui/screens/manual/credits_screen.h"
#include "ui/screens/manual/manual_screen.h"
#include "ui/screens/options/options_overlay.h"

namespace zelk {

namespace {

using Id = GameScreen::Id;

// Adds the art bundles to the menu fixture, since manual pages show real cards.
class ManualWindow : public MenuWindow {
protected:
    void SetUp() override {
        MenuWindow::SetUp();
        RegisterOptionScenes(); // the real scenes in place of the stand-ins
        Art = std::make_unique<AssetBundleWrangler>(AssetsFolder() + "/AssetBundles");
    }
    void TearDown() override {
        // The base goes first because it drops the engine and with it the screens. Art has to
        // outlive them, as a screen may still hold pictures from it.
        MenuWindow::TearDown();
        Art.reset();
    }
    // A press with no time after it.
    void Click(const QString& name) {
        // Unlike Tap, this steps no clock after the click, so a test can look at the screen in the
        // middle of a change. A failed ASSERT here leaves this helper, not the test that called
        // it.
        QQuickItem* item = Find(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(Window, Qt::LeftButton, {}, centre.toPoint());
    }
    // Finds the C++ object behind the screen now shown, or null if it is of another type. The name
    // hides the base's Manager field, so a test on this fixture has to write MenuWindow::Manager
    // to reach the application manager.
    template <class T>
    T* Manager() const {
        return Screen() ? Screen()->findChild<T*>() : nullptr;
    }
    std::unique_ptr<AssetBundleWrangler> Art;
};

} // namespace

TEST_F(ManualWindow, TheCreditsPageOneSectionAtATimeAndIgnoreAPressDuringTheChange) {
    Open(Id::Credits);
    auto* credits = Manager<CreditsScreen>();
    ASSERT_NE(credits, nullptr);
    // With three sections or more there is still a page after section 1. The ignored press below
    // is then refused because of the running change and not because the list has ended.
    ASSERT_GE(credits->Count(), 3);
    EXPECT_EQ(credits->CurrentSection(), 0);
    EXPECT_FALSE(Find("creditsPrev")->isEnabled());
    EXPECT_NE(Find("creditsSection0"), nullptr);

    Click("creditsNext");
    Run(0.1);
    EXPECT_TRUE(credits->InTransition());
    Click("creditsNext"); // during the change: ignored
    Run(1);
    EXPECT_FALSE(credits->InTransition());
    // Two presses, one step: 2 here would mean that the press during the change was kept or acted
    // on.
    EXPECT_EQ(credits->CurrentSection(), 1);
    EXPECT_EQ(Find("creditsSection0"), nullptr); // shrunk away
    EXPECT_NE(Find("creditsSection1"), nullptr);
    EXPECT_TRUE(Find("creditsPrev")->isEnabled());

    // Starting from section 1, Count() - 1 taps are one more than needed. With three sections the
    // first tap reaches section 2 and the second falls on the disabled button and changes nothing.
    for (int i = 1; i < credits->Count(); ++i)
        Tap("creditsNext");
    EXPECT_EQ(credits->CurrentSection(), credits->Count() - 1);
    EXPECT_FALSE(Find("creditsNext")->isEnabled());
    // Called directly because the disabled button takes no click, so the method's own limit is
    // what is checked.
    credits->OnNextSection(); // past the end: nothing
    EXPECT_FALSE(credits->InTransition());
    Tap("creditsPrev");
    EXPECT_EQ(credits->CurrentSection(), credits->Count() - 2);

    Back();
    Settle();
    EXPECT_EQ(Active(), Id::StartMenu);
}

TEST_F(ManualWindow, AManualSectionShowsByItsTabWithItsCardsAndAnInactiveOneNever) {
    Open(Id::Manual);
    auto* manual = Manager<ManualScreen>();
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->CurrentSection(), ManualScreen::Overview);
    EXPECT_NE(Find("manualSection0"), nullptr);

    Tap("manualTab8"); // the showdown
    // The decks' art loads in the background, in real time.
    QDeadlineTimer deadline(10000);
    // Cards appear only after the art has been read, which the stepped clock cannot hurry. The
    // loop keeps running frames until both are there or ten real seconds are over, and the checks
    // below report a timeout.
    while (manual->CardsShown() < 2 && !deadline.hasExpired())
        Run(0.05);
    EXPECT_EQ(manual->CurrentSection(), ManualScreen::Showdown);
    EXPECT_EQ(Find("manualSection0"), nullptr);
    EXPECT_NE(Find("manualSection8"), nullptr);
    EXPECT_EQ(manual->CardsShown(), 2);
    EXPECT_EQ(manual->Captions().size(), 2);

    Tap("manualTab12"); // a section without cards lets the others go
    EXPECT_EQ(manual->CardsShown(), 0);

    manual->SetActive(ManualScreen::Scoring, false);
    EXPECT_EQ(Find("manualTab9"), nullptr);
    // The tab is gone, so the toggle is called directly to show that the screen itself refuses an
    // inactive section.
    manual->OnSectionToggle(ManualScreen::Scoring, true);
    EXPECT_NE(manual->CurrentSection(), ManualScreen::Scoring);
    EXPECT_EQ(Find("manualSection9"), nullptr);

    Back();
    Settle();
    EXPECT_EQ(Active(), Id::StartMenu);
}

// Of the four cards listed two survive: the one with card number -1 is dropped from its section,
// and the unknown section is dropped with its card.
TEST(ManualPictures, TheListIsReadBySectionAndBadEntriesAreLeftOut) {
    QByteArray json = R"([
        {"Section": "Showdown", "Cards": [{"Deck": "book", "Book": 2, "Card": 7, "CaptionKey": "K"},
                                          {"Deck": "character", "Character": 1, "Card": -1}]},
        {"Section": "Nowhere", "Cards": [{"Deck": "book", "Book": 0, "Card": 0}]},
        {"Section": "Overview", "Cards": [{"Deck": "character", "Character": 3, "Card": 4}]}
    ])";
    auto pictures = ManualScreen::ReadPictures(json);
    // The result has a slot for each section, with or without pictures, so it can be indexed by
    // section number.
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(ManualScreen::NumSections));
    ASSERT_EQ(pictures[ManualScreen::Showdown].size(), 1U);
    EXPECT_TRUE(pictures[ManualScreen::Showdown][0].Book);
    // Deck holds the book's number when Book is true and the character's number otherwise.
    EXPECT_EQ(pictures[ManualScreen::Showdown][0].Deck, 2);
    EXPECT_EQ(pictures[ManualScreen::Showdown][0].Card, 7);
    ASSERT_EQ(pictures[ManualScreen::Overview].size(), 1U);
    EXPECT_FALSE(pictures[ManualScreen::Overview][0].Book);
    // Text that is not JSON still gives the slots, with the first one empty, so indexing it is
    // valid.
    EXPECT_EQ(ManualScreen::ReadPictures("not json")[0].size(), 0U);
}

// Pictures of the credits and of manual sections at the three sizes, written when
// ZELK_SCREENSHOT_DIR names a folder.
TEST_F(ManualWindow, PicturesOfTheCreditsAndTheManual) {
    QString folder = qEnvironmentVariable("ZELK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZELK_SCREENSHOT_DIR names no folder";
    auto shoot = [&](const QString& name) {
        Run(0.6);
        QImage picture = Window->grabWindow();
        // The size is part of the name, as in credits-0-1920x1080.png, so the three rounds do not
        // overwrite each other.
        QString file = QDir(folder).filePath(
            QStringLiteral("%1-%2x%3.png").arg(name).arg(Window->width()).arg(Window->height()));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    };
    for (QSize size : {QSize(1920, 1080), QSize(1024, 768), QSize(844, 390)}) {
        Open(Id::Credits, size);
        shoot("credits-0");
        Tap("creditsNext");
        Run(0.5);
        shoot("credits-1");
        Engine.reset();
        Open(Id::Manual, size);
        auto* manual = Manager<ManualScreen>();
        for (int section : {0, 5, 12}) {
            Tap(QStringLiteral("manualTab%1").arg(section));
            QDeadlineTimer deadline(10000);
            // Section 12 has no cards and so no captions to wait for; without the exception it
            // would use up the full ten seconds at each size.
            while (manual->Captions().isEmpty() && section != 12 && !deadline.hasExpired())
                Run(0.05);
            shoot(QStringLiteral("manual-%1").arg(section));
        }
        Engine.reset();
    }
}

} // namespace zelk

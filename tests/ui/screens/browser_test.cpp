// The card browser through the window on the stepped clock: a held forward button repeats every
// 0.5 s and stops on release, two jumps never fight, the top card dragged off or back and the stunt
// turned over by a click, changing deck while cards fly destroys them safely, the deck asked for
// last is the one shown, and the back key leads out.
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

#include "app/asset_bundle_wrangler.h"
#include "app/screen_wrangler.h"
#include "menu_fixture.h"
#include "model/static_data.h"
#include "ui/screens/browser/card_browser_screen.h"
#include "ui/screens/options/options_overlay.h"
#include "view/cards/card_stacks.h"
#include "view/cards/feature_cards.h"

namespace zelk {

namespace {

using Id = GameScreen::Id;

class BrowserWindow : public MenuWindow {
protected:
    void SetUp() override {
        MenuWindow::SetUp();
        RegisterOptionScenes();
        Art = std::make_unique<AssetBundleWrangler>(AssetsFolder() + "/AssetBundles");
    }
    void TearDown() override {
        MenuWindow::TearDown();
        Art.reset();
    }
    CardBrowserScreen* Browser() const {
        return Screen() ? Screen()->findChild<CardBrowserScreen*>() : nullptr;
    }
    // The art loads in the background, in real time.
    void WaitForDeck() {
        QDeadlineTimer deadline(15000);
        while ((Browser()->Loading() || Browser()->DeckCards().empty()) && !deadline.hasExpired())
            Run(0.05);
        ASSERT_FALSE(Browser()->Loading());
        Run(0.3); // the stack fades in
    }
    QPoint Centre(const QString& name) {
        QQuickItem* item = Find(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() : QPoint();
    }
    // A press, a drag in steps by `by`, `held` while the finger is still down, and a release.
    void Drag(QPoint from, QPoint by, const std::function<void()>& held = {}) {
        QTest::mouseMove(Window, from);
        Run(0.05);
        QTest::mousePress(Window, Qt::LeftButton, {}, from);
        Run(0.05);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(Window, from + by * step / 10);
            Run(0.02);
        }
        if (held)
            held();
        QTest::mouseRelease(Window, Qt::LeftButton, {}, from + by);
    }
    static int Cards(CharacterId id) {
        return static_cast<int>(StaticData::Get().FindDeck(id)->Cards.size());
    }
    std::unique_ptr<AssetBundleWrangler> Art;
};

} // namespace

TEST_F(BrowserWindow, AHeldForwardButtonRepeatsUntilReleasedAndTwoJumpsNeverFight) {
    Open(Id::CardBrowser);
    ASSERT_NE(Browser(), nullptr);
    WaitForDeck();
    CardBrowserScreen* browser = Browser();
    EXPECT_EQ(browser->CardCount(), Cards(static_cast<CharacterId>(0)) + 3);
    EXPECT_EQ(browser->CurrentCard(), 1);
    EXPECT_FALSE(browser->BackUsable());
    EXPECT_TRUE(browser->ForwardUsable());

    QPoint next = Centre("browserNext");
    QTest::mousePress(Window, Qt::LeftButton, {}, next);
    Run(0.1);
    EXPECT_EQ(browser->CurrentCard(), 2); // at once
    Run(0.45);
    EXPECT_EQ(browser->CurrentCard(), 3); // and every 0.5 s
    QTest::mouseRelease(Window, Qt::LeftButton, {}, next);
    Run(1.2);
    EXPECT_EQ(browser->CurrentCard(), 3);
    EXPECT_FALSE(browser->Repeating());

    // A jump to the end and, at once, one back to the start: the second ends the first.
    Tap("browserLast");
    EXPECT_TRUE(browser->Repeating());
    browser->OnRewindToStart();
    Run(3);
    EXPECT_EQ(browser->CurrentCard(), 1);
    EXPECT_FALSE(browser->Repeating());
    EXPECT_FALSE(browser->StartUsable());

    Tap("browserLast");
    Run(0.1 * browser->CardCount() + 1);
    EXPECT_EQ(browser->CurrentCard(), browser->CardCount());
    EXPECT_FALSE(browser->ForwardUsable());
    EXPECT_FALSE(browser->EndUsable());
    EXPECT_FALSE(browser->Repeating());

    Back();
    Settle();
    EXPECT_EQ(Active(), Id::StartMenu);
}

TEST_F(BrowserWindow, TheTopCardIsDraggedOffOrBackAndTheStuntTurnsOverWhereItLies) {
    Open(Id::CardBrowser);
    ASSERT_NE(Browser(), nullptr);
    WaitForDeck();
    CardBrowserScreen* browser = Browser();
    auto* stack = qobject_cast<CardStackView*>(Find("browserStack"));
    ASSERT_NE(stack, nullptr);
    CardView* back = browser->DeckCards().front();
    const QPoint centre = Centre("browserStack");

    // Up, or to the left: the card comes back.
    for (QPoint by : {QPoint(0, -260), QPoint(-300, 40)}) {
        Drag(centre, by, [&] {
            EXPECT_TRUE(browser->Sliding()) << "the drag did not lift the card";
            EXPECT_EQ(browser->CurrentCard(), 2);
            EXPECT_NE(back->position(), QPointF(0, 0));
        });
        EXPECT_FALSE(browser->Sliding());
        Run(1);
        EXPECT_EQ(browser->CurrentCard(), 1);
        EXPECT_EQ(stack->TopCard(), back);
        EXPECT_EQ(back->position(), QPointF(0, 0));
    }
    // To the right: thrown onto the discard, in a quarter second.
    Drag(centre, QPoint(360, 60));
    Run(0.35);
    EXPECT_EQ(browser->CurrentCard(), 2);
    EXPECT_EQ(back->parentItem(), Find("browserDiscard"));
    EXPECT_EQ(stack->TopCard(), browser->DeckCards()[1]);

    // A click on the stunt turns it over; it goes back on the stack and the count stays.
    browser->OnNextCard();
    Run(1);
    auto* stunt = qobject_cast<StuntCardView*>(browser->DeckCards()[2].data());
    ASSERT_NE(stunt, nullptr);
    ASSERT_EQ(stack->TopCard(), stunt);
    ASSERT_TRUE(stunt->IsFrontShowing());
    QTest::mouseMove(Window, centre);
    Run(0.05);
    QTest::mousePress(Window, Qt::LeftButton, {}, centre);
    Run(0.05);
    QTest::mouseRelease(Window, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(browser->Flipping());
    browser->OnNextCardDown(); // waits while the card is lifted
    browser->OnNextCardUp();
    Run(1.2);
    EXPECT_FALSE(browser->Flipping());
    EXPECT_FALSE(stunt->IsFrontShowing());
    EXPECT_EQ(stack->TopCard(), stunt);
    EXPECT_EQ(browser->CurrentCard(), 3);
}

TEST_F(BrowserWindow, ChangingDeckWhileCardsFlyStopsThemAndTheLastDeckAskedForWins) {
    Open(Id::CardBrowser);
    ASSERT_NE(Browser(), nullptr);
    WaitForDeck();
    CardBrowserScreen* browser = Browser();
    browser->OnNextCard();
    browser->OnNextCard();
    browser->OnAdvanceToEnd();
    Run(0.1); // cards in the air and a jump running
    std::vector<QPointer<CardView>> old = browser->DeckCards();
    int book = -1;
    for (int i = 0; i < CountOf<BookId>() && book < 0; ++i)
        if (StaticData::Get().FindBook(static_cast<BookId>(i)))
            book = i;
    ASSERT_GE(book, 0);
    Tap("browserListCharacters"); // folds the long list away, then opens the books
    Tap("browserListBooks");
    browser->OnButtonSelected(static_cast<int>(DeckType::Book), book);
    EXPECT_FALSE(browser->Repeating());
    EXPECT_FALSE(browser->ForwardUsable()); // nothing moves while the deck changes
    WaitForDeck();
    Run(1); // long past any flight of the old cards
    for (const QPointer<CardView>& card : old)
        EXPECT_TRUE(card.isNull());
    EXPECT_EQ(browser->DeckTypeValue(), static_cast<int>(DeckType::Book));
    EXPECT_EQ(browser->CurrentCard(), 1);
    EXPECT_EQ(browser->CardCount(),
              static_cast<int>(StaticData::Get().FindBook(static_cast<BookId>(book))->Cards.size()) + 1);

    // Two decks asked for before either arrives: the second shows; asking again for it is nothing.
    browser->OnButtonSelected(static_cast<int>(DeckType::Character), 1);
    browser->OnButtonSelected(static_cast<int>(DeckType::Character), 2);
    browser->OnButtonSelected(static_cast<int>(DeckType::Character), 2);
    WaitForDeck();
    Run(2);
    EXPECT_EQ(browser->DeckTypeValue(), static_cast<int>(DeckType::Character));
    EXPECT_EQ(browser->DeckIndex(), 2);
    EXPECT_EQ(browser->CardCount(), Cards(static_cast<CharacterId>(2)) + 3);
    // The deck on show asked for again changes nothing.
    browser->OnButtonSelected(static_cast<int>(DeckType::Character), 2);
    EXPECT_FALSE(browser->Loading());
}

// Pictures of the browser at the three sizes, written when ZELK_SCREENSHOT_DIR names a folder.
TEST_F(BrowserWindow, PicturesOfTheBrowser) {
    QString folder = qEnvironmentVariable("ZELK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZELK_SCREENSHOT_DIR names no folder";
    auto shoot = [&](const QString& name) {
        Run(0.8);
        QImage picture = Window->grabWindow();
        QString file = QDir(folder).filePath(
            QStringLiteral("%1-%2x%3.png").arg(name).arg(Window->width()).arg(Window->height()));
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
    };
    for (QSize size : {QSize(1920, 1080), QSize(1024, 768), QSize(844, 390)}) {
        Open(Id::CardBrowser, size);
        WaitForDeck();
        shoot("browser-back");
        Tap("browserNext");
        Tap("browserNext");
        Tap("browserNext");
        shoot("browser-cards");
        Tap("browserListCharacters");
        Tap("browserListBooks");
        shoot("browser-books");
        Engine.reset();
    }
}

} // namespace zelk

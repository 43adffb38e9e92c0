// Card faces drawn once and shown as pictures: a still card on the table shows one that looks as its
// live face does; a change or a new size puts the live face back at once; cards that are turned,
// fading, hidden, off screen or off the table never keep one; cards that settle together are drawn a
// few at a time.
#include "card_fixture.h"

#include "view/cards/card_faces.h"
#include "view/cards/face_picture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace zelk {
namespace {

class FacePictures : public CardScene {
protected:
    void SetUp() override {
        CardScene::SetUp();
        FacePicture::SetStillArea(Table);
        Window.show();
        Card = CardViewFactory::AllocateTableTargetCard(BookId::Amberfall, 6);
        ASSERT_NE(Card, nullptr);
        // A slot smaller than the card: the face stands scaled, as on the table.
        Seat(Card, MakeSlot(300, 200, 190, 239));
        Card->SetShadowEnabled(true);
        Picture = Card->findChild<FacePicture*>();
        ASSERT_NE(Picture, nullptr);
    }
    void TearDown() override {
        CardViewFactory::FreeTableTargetCard(Card);
        FacePicture::SetStillArea(nullptr);
        CardScene::TearDown();
    }

    // One frame, and the grabs it finished.
    QImage Frame() {
        Window.update();
        QTest::qWait(20);
        return Window.grabWindow();
    }
    // Frames until the picture shows, at most `frames` of them.
    bool PictureWithin(int frames) {
        for (int i = 0; i < frames && !Picture->ShowsPicture(); ++i)
            Frame();
        return Picture->ShowsPicture();
    }
    QRect CardOnScreen() const { return Card->mapRectToScene(Card->boundingRect()).toAlignedRect(); }
    // The card and its shadow.
    QRect CardAndGlowOnScreen() const { return CardOnScreen().adjusted(-30, -30, 30, 30); }

    // The share of the card's pixels that differ in any channel by more than `tolerance`.
    static double Differing(const QImage& a, const QImage& b, const QRect& area, int tolerance) {
        int differing = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                    std::abs(qBlue(p) - qBlue(q)) > tolerance)
                    ++differing;
            }
        return static_cast<double>(differing) / (area.width() * area.height());
    }

    TargetCardView* Card = nullptr;
    FacePicture* Picture = nullptr;
};

TEST_F(FacePictures, AStillCardShowsAPictureThatLooksAsItsLiveFace) {
    ASSERT_TRUE(PictureWithin(10));
    const QImage pictured = Frame();
    FacePicture::SetStillArea(nullptr);
    const QImage live = Frame();
    EXPECT_FALSE(Picture->ShowsPicture());
    const QRect card = CardOnScreen();
    // Drawn at its size on screen, the picture differs from the live face and its shadow by rounding
    // at the edges.
    EXPECT_LT(Differing(pictured, live, CardAndGlowOnScreen(), 40), 0.01);
    EXPECT_LT(Differing(pictured, live, CardAndGlowOnScreen(), 8), 0.05);
    // Rounded corners stay see-through: the table shows at the card's very corner.
    const QRgb corner = pictured.pixel(card.topLeft() + QPoint(1, 1));
    EXPECT_EQ(corner, live.pixel(card.topLeft() + QPoint(1, 1)));
}

TEST_F(FacePictures, AChangeShowsTheLiveFaceAtOnceAndANewPictureOnceStill) {
    ASSERT_TRUE(PictureWithin(10));
    Frame();
    Card->SetDamage(3);
    EXPECT_FALSE(Picture->ShowsPicture());
    const QImage live = Frame();
    ASSERT_TRUE(PictureWithin(10));
    // The new picture shows the damage the live face showed.
    EXPECT_LT(Differing(Frame(), live, CardAndGlowOnScreen(), 40), 0.01);
    // So does a picture drawn after the glow changed.
    Card->SetHighlightColor(QColor(0xf0, 0xc0, 0x60));
    Card->SetHighlightEnabled(true);
    EXPECT_FALSE(Picture->ShowsPicture());
    const QImage lit = Frame();
    ASSERT_TRUE(PictureWithin(10));
    EXPECT_LT(Differing(Frame(), lit, CardAndGlowOnScreen(), 40), 0.01);

    // A move within the window keeps the picture; a new size on screen does not.
    Card->setX(Card->x() + 40);
    Frame();
    EXPECT_TRUE(Picture->ShowsPicture());
    Card->setScale(Card->scale() * 1.2);
    Frame();
    EXPECT_FALSE(Picture->ShowsPicture());
    EXPECT_TRUE(PictureWithin(10));
}

TEST_F(FacePictures, AZoomingCardKeepsItsPictureUnderItsDetailedCardAndBackInPlace) {
    ASSERT_TRUE(PictureWithin(10));
    const QRect home = CardOnScreen();
    bool zoomed = false;
    Card->Zoom([&zoomed](CardView*, QQuickItem*) { zoomed = true; });
    CardView* detail = Card->DetailCard();
    ASSERT_NE(detail, nullptr);
    auto* detailPicture = detail->findChild<FacePicture*>();
    ASSERT_NE(detailPicture, nullptr);
    for (int i = 0; i < 8; ++i)
        Frame();
    // Halfway to the zoom, larger than the picture and fading, it still shows it; the detailed card
    // over it shows one drawn at the zoom's size.
    EXPECT_GT(CardOnScreen().width(), home.width() * 1.2);
    EXPECT_TRUE(Picture->ShowsPicture());
    EXPECT_TRUE(detailPicture->ShowsPicture());

    // In the zoom, the detailed card's picture looks as its live face does.
    for (int i = 0; i < 100 && !zoomed; ++i)
        Frame();
    ASSERT_TRUE(zoomed);
    ASSERT_TRUE(detailPicture->ShowsPicture());
    const QImage pictured = Frame();
    emit detail->PictureChanged();
    EXPECT_FALSE(detailPicture->ShowsPicture());
    const QImage live = Frame();
    const QRect zoom = Zoom->mapRectToScene(Zoom->boundingRect()).toAlignedRect();
    // Drawn at the zoom's size rounded to whole pixels, it differs from the live face in the
    // anti-aliasing of its edges.
    EXPECT_LT(Differing(pictured, live, zoom, 40), 0.02);
    EXPECT_LT(Differing(pictured, live, zoom, 120), 0.01);
    EXPECT_TRUE(PictureWithin(10));

    bool back = false;
    Card->Unzoom([&back] { back = true; });
    for (int i = 0; i < 100 && !back; ++i)
        Frame();
    ASSERT_TRUE(back);
    Frame();
    EXPECT_LE((CardOnScreen().topLeft() - home.topLeft()).manhattanLength(), 2);
    EXPECT_LE((CardOnScreen().bottomRight() - home.bottomRight()).manhattanLength(), 2);
    EXPECT_TRUE(Picture->ShowsPicture()) << "the same picture, without a live frame between";
    // Drawn while the card flew and faded, it is the card's own, unfaded.
    const QImage backPictured = Frame();
    emit Card->PictureChanged();
    EXPECT_LT(Differing(backPictured, Frame(), CardAndGlowOnScreen(), 40), 0.01);

    // A card whose glow changes as it zooms is drawn live at once, and from a new picture, with the
    // new glow, for the rest of the flight.
    Card->SetHighlightEnabled(true);
    ASSERT_TRUE(PictureWithin(10));
    Card->Zoom({});
    EXPECT_FALSE(Picture->ShowsPicture());
    EXPECT_TRUE(PictureWithin(6));
}

TEST_F(FacePictures, CardsThatAreNotStillOnTheTableStayLive) {
    struct Case {
        const char* what;
        std::function<void(TargetCardView*, QQuickItem* layer)> make;
    };
    const Case cases[] = {
        {"turned", [](TargetCardView* card, QQuickItem*) { card->setRotation(12); }},
        {"hidden", [](TargetCardView* card, QQuickItem*) { card->setVisible(false); }},
        {"fading", [](TargetCardView* card, QQuickItem*) { card->setOpacity(0.4); }},
        {"off screen", [](TargetCardView* card, QQuickItem*) { card->setX(-2000); }},
        {"in the flying layer",
         [](TargetCardView* card, QQuickItem* layer) { card->SetParentKeepingPlace(layer); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Card->setParentItem(Card->Slot());
        Card->setVisible(true);
        Card->setOpacity(1);
        Card->setRotation(0);
        Card->FitToParent();
        ASSERT_TRUE(PictureWithin(10));
        c.make(Card, Layer);
        Frame();
        EXPECT_FALSE(Picture->ShowsPicture());
        EXPECT_FALSE(PictureWithin(10));
    }
}

TEST_F(FacePictures, CardsThatSettleTogetherAreDrawnAFewInEachFrame) {
    std::vector<TargetCardView*> cards{Card};
    for (int i = 0; i < 4; ++i) {
        TargetCardView* card = CardViewFactory::AllocateTableTargetCard(BookId::Amberfall, i);
        ASSERT_NE(card, nullptr);
        Seat(card, MakeSlot(520 + 200 * i, 200, 190, 239));
        cards.push_back(card);
    }
    auto pictured = [&cards] {
        return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](TargetCardView* card) {
            return card->findChild<FacePicture*>()->ShowsPicture();
        }));
    };
    // Counted at every frame the window draws: a wait may draw several.
    int before = pictured(), most = 0;
    QMetaObject::Connection counting = QObject::connect(&Window, &QQuickWindow::frameSwapped, [&] {
        const int now = pictured();
        most = std::max(most, now - before);
        before = now;
    });
    for (int frames = 0; pictured() < static_cast<int>(cards.size()) && frames < 20; ++frames)
        Frame();
    QObject::disconnect(counting);
    EXPECT_LE(most, FacePicture::GrabsAtOnce);
    EXPECT_EQ(pictured(), static_cast<int>(cards.size()));
    for (std::size_t i = 1; i < cards.size(); ++i)
        CardViewFactory::FreeTableTargetCard(cards[i]);
}

} // namespace
} // namespace zelk

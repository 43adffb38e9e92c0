// Card glows: the rings fade outwards from the card's edge and leave the card clear, and glows of one
// size and look share a single picture, which goes when the last of them does.
#include "view/cards/card_glow_rings.h"

#include <QtGui/QImage>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zelk {
namespace {

class GlowRings : public testing::Test {
protected:
    void SetUp() override {
        Window.resize(800, 600);
        Window.setColor(Qt::black);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // A glow round a 200 x 280 card at `x`.
    CardGlowRings* Glow(double x, const QColor& color) {
        auto* glow = new CardGlowRings(Window.contentItem());
        glow->setPosition(QPointF(x, 100));
        glow->setSize(QSizeF(200 + 32, 280 + 32));
        glow->SetColor(color);
        return glow;
    }
    QImage Frame() {
        Window.update();
        QTest::qWait(20);
        return Window.grabWindow();
    }

    QQuickWindow Window;
};

TEST_F(GlowRings, FadeOutwardsAndLeaveTheCardClear) {
    const QImage picture = CardGlowRings::Paint(QSizeF(232, 312), QSize(232, 312), Qt::white, 4, 4);
    auto alphaAt = [&](int x) { return qAlpha(picture.pixel(x, 156)); };
    // Ring i stands 4 (i + 1) units outside the card's edge at 16: the innermost from 12 to 16, the
    // outermost from 0 to 4.
    EXPECT_GT(alphaAt(14), alphaAt(2));
    EXPECT_GT(alphaAt(2), 0);
    EXPECT_EQ(alphaAt(116), 0) << "the card's own area";
    EXPECT_EQ(qAlpha(picture.pixel(116, 20)), 0);
}

TEST_F(GlowRings, OfOneLookShareOnePicture) {
    const int before = CardGlowRings::PicturesHeld();
    std::vector<std::unique_ptr<CardGlowRings>> shadows;
    shadows.reserve(3);
    for (int i = 0; i < 3; ++i)
        shadows.emplace_back(Glow(10 + 260 * i, QColor(0, 0, 0, 200)));
    Frame();
    EXPECT_EQ(CardGlowRings::PicturesHeld(), before + 1);

    // A highlight in another colour, then all of them in it.
    auto lit = std::unique_ptr<CardGlowRings>(Glow(10, QColor(240, 192, 96)));
    const QImage drawn = Frame();
    EXPECT_EQ(CardGlowRings::PicturesHeld(), before + 2);
    EXPECT_GT(qRed(drawn.pixel(10 + 14, 100 + 156)), 100) << "the highlight is drawn";
    for (auto& shadow : shadows)
        shadow->SetColor(QColor(240, 192, 96));
    Frame();
    EXPECT_EQ(CardGlowRings::PicturesHeld(), before + 1);

    // A new size is a new look.
    shadows[0]->setWidth(300);
    Frame();
    EXPECT_EQ(CardGlowRings::PicturesHeld(), before + 2);

    shadows.clear();
    lit.reset();
    Frame();
    EXPECT_EQ(CardGlowRings::PicturesHeld(), before);
}

} // namespace
} // namespace zelk

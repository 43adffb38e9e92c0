// The soft-light pictures: bright in the middle and clear at the rim, or the reverse for a vignette.
#include <gtest/gtest.h>

#include "ui/widgets/glow_provider.h"

namespace zelk {
namespace {

TEST(GlowProvider, GlowFadesOutwardAndVignetteInward) {
    GlowProvider provider;
    QSize size;
    QImage glow = provider.requestImage("f0c060/50", &size, QSize(64, 32));
    ASSERT_EQ(size, QSize(64, 32));
    ASSERT_EQ(glow.size(), QSize(64, 32));
    QColor middle = glow.pixelColor(32, 16);
    EXPECT_NEAR(middle.alphaF(), 0.5, 0.05);
    EXPECT_EQ(middle.toRgb().red(), 0xf0);
    EXPECT_EQ(glow.pixelColor(0, 0).alpha(), 0);
    EXPECT_LT(glow.pixelColor(60, 16).alpha(), glow.pixelColor(40, 16).alpha());

    QImage vignette = provider.requestImage("vignette/0b0e17/80", &size, QSize());
    ASSERT_EQ(size, QSize(256, 256));
    EXPECT_EQ(vignette.pixelColor(128, 128).alpha(), 0);
    EXPECT_NEAR(vignette.pixelColor(0, 0).alphaF(), 0.8, 0.05);

    // A malformed id still gives a picture rather than nothing.
    EXPECT_FALSE(provider.requestImage("not a colour", &size, QSize(8, 8)).isNull());
}

} // namespace
} // namespace zelk

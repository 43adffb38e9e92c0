// The app's pointer cursor over the application's override stack.
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include "platform/cursor.h"

namespace zelk {
namespace {

TEST(Cursor, WithoutAnImageItGivesBackTheSystemCursor) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor); // someone else's, below ours
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::white);
    Cursor(image, QPoint(4, 6)).Activate();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(4, 6));
    Cursor(image, QPoint(1, 1)).Activate(); // a second one replaces ours, stacks nothing
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(1, 1));

    Cursor().Activate();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor); // only ours went
    Cursor().Activate(); // again: takes nothing that is not ours
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace zelk

/*
 * ScreenCursor turns a cursor number into a QCursor. crArrow, crMagnifier and crWand become 32 x
 * 32 bitmap cursors with set hot spots. crSystemArrow, and an unknown number such as 4711, give
 * Qt's standard arrow.
 */
#include "platform/Cursors.h"

#include <gtest/gtest.h>

#include <QPixmap>

using namespace tgx;

TEST(Cursors, CustomCursorsAreDrawnWithTheirHotSpots)
{
    struct Case {
        int number;
        QPoint hotSpot;
    };
    for (const Case& c : {Case{crArrow, {9, 5}}, Case{crMagnifier, {15, 14}}, Case{crWand, {5, 3}}}) {
        const QCursor cursor = ScreenCursor(c.number);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.number;
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot) << c.number;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << c.number;
        // The hot spot must sit on a drawn pixel, or the cursor points somewhere else.
        const QImage image = cursor.pixmap().toImage();
        EXPECT_GT(qAlpha(image.pixel(c.hotSpot)), 0) << c.number;
    }
    EXPECT_EQ(ScreenCursor(crSystemArrow).shape(), Qt::ArrowCursor);
    EXPECT_EQ(ScreenCursor(4711).shape(), Qt::ArrowCursor);
}

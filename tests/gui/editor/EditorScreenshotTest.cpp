// A picture of the editor window at work, for looking at it as a user would. Runs only when
// TGX_SCREENSHOT_DIR names a folder (under Xvfb with a CJK font).
#include "editor/TfEditor.h"
#include "image/ImageView.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace tgx::test {

namespace {

// A 16-pixel block tile: noisy green grass over brown earth.
Bitmap GrassTile()
{
    Bitmap tile(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const unsigned noise = (unsigned(x) * 73856093u ^ unsigned(y) * 19349663u) % 40;
            const bool grass = y < 4 + int((x * 7) % 3);
            const QColor c = grass ? QColor::fromHsv(100, 170, 130 + int(noise))
                                   : QColor::fromHsv(28, 150, 90 + int(noise));
            tile.setPixel(x, y, Rgba(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), 255));
        }
    return tile;
}

} // namespace

TEST(EditorScreenshotTest, EditorWindow)
{
    if (qEnvironmentVariableIsEmpty("TGX_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set TGX_SCREENSHOT_DIR to take the pictures";
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    TfEditor editor;
    Bitmap picture = GrassTile();
    QTimer::singleShot(0, &editor, [&] {
        ImageView* canvas = editor.canvas();
        // A few Space presses leave their lines in the log; the pen paints a small flower.
        for (int i = 0; i < 2; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(&editor, &down);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(&editor, &up);
            if (i == 0)
                editor.SelectPenTool();
        }
        canvas->selectAll();
        editor.tools().SetPenColor(0x0030D0F0); // yellow
        for (QPoint p : {QPoint(7, 9), QPoint(8, 9), QPoint(7, 10), QPoint(8, 10)})
            editor.tools().Active.DrawPixel(p.x(), p.y());
        editor.tools().SetPenColor(0x002020E0); // red petals
        for (QPoint p : {QPoint(7, 8), QPoint(8, 8), QPoint(6, 9), QPoint(9, 9), QPoint(6, 10), QPoint(9, 10),
                         QPoint(7, 11), QPoint(8, 11)})
            editor.tools().Active.DrawPixel(p.x(), p.y());
        canvas->setZoom(3600);
        editor.findChild<QWidget*>(QStringLiteral("chkGrid"))->setProperty("checked", true);
        const QPoint hover(9 * 36 + 18, 9 * 36 + 18);
        QMouseEvent move(QEvent::MouseMove, QPointF(hover), canvas->mapToGlobal(QPointF(hover)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // The picture shows the flower: a yellow heart in red petals on the grass.
        const Bitmap& shown = canvas->bitmap();
        EXPECT_NE(shown.pixel(7, 9), GrassTile().pixel(7, 9));
        EXPECT_EQ(shown.pixel(8, 10), shown.pixel(7, 9));
        EXPECT_EQ(shown.pixel(9, 10), shown.pixel(7, 8));
        EXPECT_NE(shown.pixel(7, 8), shown.pixel(7, 9));
        EXPECT_EQ(shown.pixel(0, 15), GrassTile().pixel(0, 15));
        EXPECT_TRUE(editor.findChild<QWidget*>(QStringLiteral("chkGrid"))->property("checked").toBool());
        EXPECT_TRUE(editor.grab().save(qEnvironmentVariable("TGX_SCREENSHOT_DIR") +
                                       QStringLiteral("/editor-window.png")));
        editor.close();
    });
    editor.Execute(picture);
}

} // namespace tgx::test

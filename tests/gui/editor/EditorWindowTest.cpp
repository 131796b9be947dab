/*
 * Tests the pixel editor window by driving its canvas with synthetic mouse and key events. run()
 * queues the test body on a zero-delay timer and then calls Execute, which shows the editor and
 * returns only once it has closed, so the body runs while the window is up and the edited picture
 * comes back in the same Bitmap. The helpers turn picture pixel coordinates into canvas client
 * points through the current zoom and scroll, so strokes land on the intended pixels at any zoom.
 * Child widgets are looked up by object name.
 */
#include "editor/EditorSwatch.h"
#include "editor/TfEditor.h"
#include "image/ClipboardTransfer.h"
#include "image/ImageView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace tgx::test {

namespace {

Bitmap Filled(int width, int height, uint32_t colour)
{
    // Makes a width × height bitmap with every pixel set to `colour`.
    Bitmap picture(width, height);
    picture.fill(colour);
    return picture;
}

class EditorWindowTest : public ::testing::Test
{
protected:
    // Opens the editor on `picture`, runs `body` while it is up, closes it with the close box and
    // gives back what the editor returned.
    Bitmap run(Bitmap picture, const std::function<void()>& body)
    {
        // The timer fires once Execute's event loop runs; the reference captures stay valid
        // because Execute does not return until the close at the end of the body.
        QTimer::singleShot(0, &editor, [&] {
            body();
            editor.close();
        });
        // Execute writes the edit back into `picture`, which is why the same variable is returned.
        EXPECT_TRUE(editor.Execute(picture));
        return picture;
    }

    ImageView* canvas() const { return editor.canvas(); }
    template <typename T> T* child(const char* name) const
    {
        // Looks up by object name and gives null when there is no such child.
        return editor.findChild<T*>(QLatin1String(name));
    }
    QStringList toolLogLines() const
    {
        // The log starts with "Memo1", so the first tool line is at index 1.
        return child<QPlainTextEdit>("memToolLog")->toPlainText().split(QLatin1Char('\n'));
    }

    // The client point in the middle of picture pixel `pixel`.
    QPoint at(QPoint pixel) const
    {
        // Zoom is in percent, so 100 maps one picture pixel to one client pixel.
        const double s = canvas()->zoom() / 100.0;
        const QPoint scroll = canvas()->scrollOffset();
        // Example: zoom 400, pixel (2, 3), no scroll gives (10, 14), the middle of that pixel's
        // 4×4 block.
        return QPoint(int((pixel.x() + 0.5) * s) - scroll.x(), int((pixel.y() + 0.5) * s) - scroll.y());
    }
    void mouse(QEvent::Type type, QPoint client, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A release reports no buttons held, while a press or a move reports the button held, so a
        // move after a press is a drag.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(client), canvas()->mapToGlobal(QPointF(client)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        QApplication::sendEvent(canvas(), &event);
    }
    void press(QPoint pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, at(pixel), button, modifiers);
    }
    void moveTo(QPoint pixel) { mouse(QEvent::MouseMove, at(pixel)); }
    void release(QPoint pixel) { mouse(QEvent::MouseButtonRelease, at(pixel)); }
    void stroke(QPoint from, QPoint to)
    {
        press(from);
        moveTo(to);
        release(to);
    }
    void key(QEvent::Type type, int code)
    {
        // Keys go to the focused widget when it belongs to the editor window, else to the editor
        // itself, as a real key press would.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &editor)
            target = &editor;
        // Space carries the text " "; other keys carry none.
        QKeyEvent event(type, code, Qt::NoModifier, code == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(target, &event);
    }
    void tap(int code)
    {
        key(QEvent::KeyPress, code);
        key(QEvent::KeyRelease, code);
    }

    TfEditor editor;
};

} // namespace

TEST_F(EditorWindowTest, OpensOnThePictureAtItsSizeAllSelectedAndGivesItBackOnClose)
{
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("TGX - 编辑"));
    EXPECT_EQ(child<QPlainTextEdit>("memToolLog")->toPlainText(), QStringLiteral("Memo1"));
    Bitmap result = run(Filled(16, 8, Rgba(0, 0, 255)), [&] {
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(canvas()->bitmap().size(), QSize(16, 8));
        EXPECT_TRUE(canvas()->selection().isAll());
        editor.SelectPenTool();
        // A press and release on the same pixel paints that pixel.
        stroke(QPoint(2, 3), QPoint(2, 3));
    });
    EXPECT_FALSE(editor.isVisible());
    ASSERT_EQ(result.size(), QSize(16, 8));
    // The pen paints opaque red whatever colour the picture had.
    EXPECT_EQ(result.pixel(2, 3), Rgba(255, 0, 0, 255)) << "the pen paints at once";
    EXPECT_EQ(result.pixel(3, 3), Rgba(0, 0, 255));
    // Closing also puts the result on the clipboard.
    EXPECT_EQ(ClipboardBitmap(), result) << "the clipboard holds the result for other programs";

    // The next opening takes the next picture at its own size.
    result = run(Filled(5, 7, Rgba(9, 9, 9)), [&] { stroke(QPoint(4, 6), QPoint(4, 6)); });
    ASSERT_EQ(result.size(), QSize(5, 7));
    EXPECT_EQ(result.pixel(4, 6), Rgba(255, 0, 0, 255));

    // "Update" closes the editor with the edit, as the close box does.
    QTimer::singleShot(0, &editor, [&] {
        stroke(QPoint(0, 0), QPoint(0, 0));
        // btnUpdate closes the editor like the close box, and Execute writes the edit back in the
        // same way.
        child<QToolButton>("btnUpdate")->click();
    });
    Bitmap updated = Filled(5, 7, Rgba(9, 9, 9));
    EXPECT_TRUE(editor.Execute(updated));
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(updated.pixel(0, 0), Rgba(255, 0, 0, 255));

    // Without a picture the canvas stays blank at its size, and that goes back.
    result = run(Bitmap(), [] {});
    ASSERT_EQ(result.size(), QSize(5, 7));
    EXPECT_EQ(result.pixel(4, 6), Rgba(255, 255, 255, 255));
}

TEST_F(EditorWindowTest, StrokesPaintEveryPixelOnTheLineOnlyInsideTheSelection)
{
    const Bitmap result = run(Filled(32, 4, Rgba(0, 0, 0)), [&] {
        editor.SelectPenTool();
        // The selection covers columns 0 to 19 of 32.
        canvas()->select(QRect(0, 0, 20, 4));
        // One move from (1, 1) to (30, 1) paints every pixel in between, but only 1 to 19 lie
        // inside the selection.
        stroke(QPoint(1, 1), QPoint(30, 1)); // one move across the canvas
        // With Ctrl the press paints nothing; the stroke starts with the first move.
        press(QPoint(5, 3), Qt::ControlModifier);
        moveTo(QPoint(7, 3));
        release(QPoint(7, 3));
        // The eraser paints transparent white.
        editor.SelectEraserTool();
        // The eraser writes white with alpha 0.
        stroke(QPoint(10, 0), QPoint(10, 0));
        // After the release the editor is no longer drawing.
        EXPECT_FALSE(editor.drawing());
    });
    for (int x = 1; x < 20; ++x)
        EXPECT_EQ(result.pixel(x, 1), Rgba(255, 0, 0, 255)) << x;
    for (int x = 20; x < 32; ++x)
        EXPECT_EQ(result.pixel(x, 1), Rgba(0, 0, 0)) << "outside the selection " << x;
    EXPECT_EQ(result.pixel(5, 3), Rgba(0, 0, 0)) << "the Ctrl press";
    EXPECT_EQ(result.pixel(6, 3), Rgba(255, 0, 0, 255));
    EXPECT_EQ(result.pixel(7, 3), Rgba(255, 0, 0, 255));
    EXPECT_EQ(result.pixel(10, 0), Rgba(255, 255, 255, 0));
}

// Each move of a stroke goes on from where the last one ended, not from the press.
TEST_F(EditorWindowTest, AStrokeOfSeveralMovesFollowsThePointer)
{
    const Bitmap result = run(Filled(8, 5, Rgba(0, 0, 0)), [&] {
        editor.SelectPenTool();
        press(QPoint(1, 1));
        moveTo(QPoint(6, 1));
        // This move starts from (6, 1), where the first one ended, not from the press at (1, 1).
        moveTo(QPoint(6, 4));
        release(QPoint(6, 4));
    });
    const uint32_t red = Rgba(255, 0, 0, 255);
    for (int x = 1; x <= 6; ++x)
        EXPECT_EQ(result.pixel(x, 1), red) << x;
    for (int y = 1; y <= 4; ++y)
        EXPECT_EQ(result.pixel(6, y), red) << y;
    // These pixels lie on the straight line from (1, 1) to (6, 4), so they must stay black.
    for (const QPoint p : {QPoint(3, 2), QPoint(4, 3), QPoint(5, 4)})
        EXPECT_EQ(result.pixel(p.x(), p.y()), Rgba(0, 0, 0)) << "off the path " << p.x() << "," << p.y();
}

TEST_F(EditorWindowTest, SpaceHoldsTheScrollToolAndLogsTheToolName)
{
    run(Filled(8, 8, Rgba(1, 2, 3)), [&] {
        // No tool chosen yet: "None", and the release switches to rectangle selection.
        key(QEvent::KeyPress, Qt::Key_Space);
        // Holding Space switches the canvas to scroll interactions.
        EXPECT_EQ(canvas()->mouseInteractions(), MouseInteractions(miScroll));
        // The repeated press adds no log line.
        key(QEvent::KeyPress, Qt::Key_Space); // auto-repeat does nothing more
        key(QEvent::KeyRelease, Qt::Key_Space);
        // After "Memo1" the press and the release each log one line; "None" is what the log shows
        // with no tool chosen.
        EXPECT_EQ(toolLogLines(), (QStringList{"Memo1", "None", "None"}));
        // With no tool chosen, the release leaves rectangle selection.
        EXPECT_EQ(canvas()->mouseInteractions(), MouseInteractions(miSelect));

        canvas()->selectAll();
        editor.SelectPenTool();
        key(QEvent::KeyPress, Qt::Key_Space);
        // With the pen, the log line reads "n/a".
        EXPECT_EQ(toolLogLines().last(), QStringLiteral("n/a"));
        EXPECT_EQ(canvas()->mouseInteractions(), MouseInteractions(miScroll));
        stroke(QPoint(1, 1), QPoint(1, 1));
        // While Space is held a click scrolls, so the pixel keeps its colour.
        EXPECT_EQ(canvas()->bitmap().pixel(1, 1), Rgba(1, 2, 3)) << "scrolling, not painting";
        key(QEvent::KeyRelease, Qt::Key_Space);
        // After the first three lines, the press and the release each logged "n/a".
        EXPECT_EQ(toolLogLines().mid(3), (QStringList{"n/a", "n/a"}));
        // Releasing Space brings the pen back.
        EXPECT_EQ(editor.tools().Kind, tkPen);
        stroke(QPoint(1, 1), QPoint(1, 1));
        EXPECT_EQ(canvas()->bitmap().pixel(1, 1), Rgba(255, 0, 0, 255)) << "the pen paints again";
    });
}

TEST_F(EditorWindowTest, ReleaseEndsTheStrokeWhateverToolSpaceHolds)
{
    // Pen down, Space held, button up, Space up: the stroke is over, so hovering paints nothing.
    const Bitmap result = run(Filled(16, 4, Rgba(0, 0, 0)), [&] {
        editor.SelectPenTool();
        press(QPoint(1, 1));
        key(QEvent::KeyPress, Qt::Key_Space);
        // The button goes up while Space still holds the scroll tool, and that is enough to end
        // the stroke.
        release(QPoint(1, 1));
        EXPECT_FALSE(editor.drawing());
        key(QEvent::KeyRelease, Qt::Key_Space);
        // Hovering after Space is released paints nothing, so only pixel 1 is red.
        moveTo(QPoint(12, 1));
    });
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(result.pixel(x, 1), x == 1 ? Rgba(255, 0, 0, 255) : Rgba(0, 0, 0)) << x;
}

TEST_F(EditorWindowTest, PickerTakesThePixelsColourForThePen)
{
    Bitmap picture = Filled(8, 8, Rgba(0, 0, 0));
    // Pixel (3, 3) has alpha 77.
    picture.setPixel(3, 3, Rgba(10, 20, 30, 77));
    const Bitmap result = run(picture, [&] {
        editor.SelectPenTool();
        editor.SelectPicker();
        EXPECT_TRUE(child<EditorSwatch>("pnlGetInk")->isVisible());
        moveTo(QPoint(3, 3));
        // 0x001E140A holds 30, 20 and 10 from its high byte down to its low byte; the alpha is not
        // in it.
        EXPECT_EQ(child<EditorSwatch>("pnlGetInk")->colorValue(), 0x001E140Au) << "shown while hovering";
        press(QPoint(3, 3));
        // The click takes the colour, hides the ink swatch and goes back to the pen.
        release(QPoint(3, 3));
        EXPECT_FALSE(child<EditorSwatch>("pnlGetInk")->isVisible());
        EXPECT_EQ(editor.tools().Kind, tkPen);
        EXPECT_EQ(child<EditorSwatch>("pnlActColor")->colorValue(), 0x001E140Au);
        stroke(QPoint(6, 6), QPoint(6, 6));

        // With the eraser before the picker the pen takes the colour, the eraser stays.
        editor.SelectEraserTool();
        editor.SelectPicker();
        press(QPoint(0, 0));
        release(QPoint(0, 0));
        EXPECT_EQ(editor.tools().Kind, tkEraser);
        // Pixel (0, 0) is black, so the pen colour becomes 0; with the eraser active the active
        // swatch shows clNone.
        EXPECT_EQ(editor.tools().Pen.Color, 0u);
        EXPECT_EQ(child<EditorSwatch>("pnlActColor")->colorValue(), clNone);
    });
    // The pen paints the picked colour at alpha 255, not at the pixel's 77.
    EXPECT_EQ(result.pixel(6, 6), Rgba(10, 20, 30, 255)) << "alpha is the pen's own";
}

TEST_F(EditorWindowTest, ZoomToolDragsZoomAndTheLabelFollowsOnlyTheViewsOwnSteps)
{
    run(Filled(8, 8, Rgba(0, 0, 0)), [&] {
        // The drag below starts from 100%.
        editor.ActualSize();
        editor.SelectZoomTool();
        const QString label = child<QLabel>("lblZoom")->text();
        mouse(QEvent::MouseButtonPress, QPoint(10, 10));
        // Three moves of 5 px down and right take the zoom from 100 to 220.
        for (int i = 1; i <= 3; ++i)
            mouse(QEvent::MouseMove, QPoint(10 + 5 * i, 10 + 5 * i));
        EXPECT_DOUBLE_EQ(canvas()->zoom(), 220.0);
        // A move straight right leaves the zoom unchanged.
        mouse(QEvent::MouseMove, QPoint(40, 25)); // straight right
        EXPECT_DOUBLE_EQ(canvas()->zoom(), 220.0);
        // A move of 10 px up and left lowers the zoom from 220 to 180.
        mouse(QEvent::MouseMove, QPoint(30, 15)); // up-left
        EXPECT_DOUBLE_EQ(canvas()->zoom(), 180.0);
        mouse(QEvent::MouseButtonRelease, QPoint(30, 15));
        EXPECT_EQ(child<QLabel>("lblZoom")->text(), label) << "a drag does not change the label";
        // A click is the view's own step.
        mouse(QEvent::MouseButtonPress, QPoint(5, 5));
        mouse(QEvent::MouseButtonRelease, QPoint(5, 5));
        // A click raises 180 to 280, and the label shows it with two decimals.
        EXPECT_DOUBLE_EQ(canvas()->zoom(), 280.0);
        EXPECT_EQ(child<QLabel>("lblZoom")->text(), QStringLiteral("280.00"));
        // The zoom tool's cursor is on the canvas only.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The menu's commands: the original size, and fitting the canvas once.
        child<QAction>("menZoomOriginal")->trigger();
        EXPECT_DOUBLE_EQ(canvas()->zoom(), 100.0);
        child<QAction>("menFitWindow")->trigger();
        const QSize view = canvas()->viewportSize();
        // For the 8-pixel picture, fit zoom = smaller viewport side / 8 × 100; a 300-pixel side
        // gives 3750.
        EXPECT_DOUBLE_EQ(canvas()->zoom(), std::min(view.width(), view.height()) / 8.0 * 100.0);
        EXPECT_FALSE(canvas()->autoFit()) << "zooming is manual again";
    });
}

TEST_F(EditorWindowTest, GridShowsFromFourHundredPercentAndPositionCountsFromOne)
{
    run(Filled(16, 16, Rgba(40, 80, 120)), [&] {
        moveTo(QPoint(0, 0));
        // The position counts from 1, so pixel (0, 0) reads "1  x  1".
        EXPECT_EQ(child<QLabel>("lblPos")->text(), QStringLiteral("1  x  1"));
        moveTo(QPoint(4, 11));
        EXPECT_EQ(child<QLabel>("lblPos")->text(), QStringLiteral("5  x  12"));
        for (double zoom : {300.0, 400.0}) {
            canvas()->setZoom(zoom);
            child<QCheckBox>("chkGrid")->setChecked(false);
            const QImage without = canvas()->grab().toImage();
            child<QCheckBox>("chkGrid")->setChecked(true);
            const QImage with = canvas()->grab().toImage();
            // At 300% the grid leaves the picture unchanged; at 400% it shows.
            EXPECT_EQ(with == without, zoom < 400.0) << zoom;
        }
    });
}

TEST_F(EditorWindowTest, WandKeysAndRightClick)
{
    const Bitmap result = run(Filled(6, 6, Rgba(50, 60, 70)), [&] {
        tap(Qt::Key_W);
        EXPECT_EQ(editor.tools().Kind, tkWand);
        press(QPoint(2, 2), Qt::NoModifier, Qt::RightButton);
        // The release is sent with the right button as well, ending the right click.
        mouse(QEvent::MouseButtonRelease, at(QPoint(2, 2)), Qt::RightButton);
        EXPECT_TRUE(canvas()->selection().isEmpty()) << "a right click removes the selection";
        // Every pixel keeps its colour (50, 60, 70) and gets alpha 0, as the checks after run
        // show.
        tap(Qt::Key_Delete); // no selection: the whole picture becomes transparent
        tap(Qt::Key_Z);
        EXPECT_EQ(editor.tools().Kind, tkZoom);
        tap(Qt::Key_Escape);
        EXPECT_TRUE(editor.isVisible()) << "Esc does not close the editor";
    });
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(result.pixel(x, y), Rgba(50, 60, 70, 0));
}

// The zoom menu comes on a right click in every tool, click-zoom (the starting one) and the wand
// included.
TEST_F(EditorWindowTest, RightClickShowsTheZoomMenuInEveryTool)
{
    run(Filled(6, 6, Rgba(50, 60, 70)), [&] {
        auto* menu = child<QMenu>("pmenZoom");
        ASSERT_NE(menu, nullptr);
        // Z picks click-zoom and W the wand; the menu must come in both.
        for (const int toolKey : {Qt::Key_Z, Qt::Key_W}) {
            tap(toolKey);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at(QPoint(2, 2)), canvas()->mapToGlobal(at(QPoint(2, 2))));
            QApplication::sendEvent(canvas(), &event);
            EXPECT_TRUE(menu->isVisible()) << toolKey;
            menu->hide();
        }
    });
}

// Single-word tools and bare colour boxes explain themselves in their tooltips.
TEST_F(EditorWindowTest, EveryToolSwatchAndStripHasATooltip)
{
    QList<QWidget*> controls;
    for (QToolButton* button : editor.findChildren<QToolButton*>())
        controls.append(button);
    for (EditorSwatch* swatch : editor.findChildren<EditorSwatch*>())
        controls.append(swatch);
    controls.append(child<QWidget>("pnlColorStrip"));
    // At least 10 controls, so that finding too few of them cannot make the test pass.
    ASSERT_GE(controls.size(), 10);
    for (const QWidget* control : controls)
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
    EXPECT_TRUE(child<EditorSwatch>("pnlPenColor")->toolTip().startsWith(QStringLiteral("Pen colour")));
}

TEST_F(EditorWindowTest, StripColourBecomesThePenColour)
{
    run(Filled(4, 4, Rgba(0, 0, 0)), [&] {
        editor.SelectPenTool();
        QWidget* strip = child<QWidget>("pnlColorStrip");
        // A point on the strip's bottom row.
        const QPoint point(5, strip->height() - 1);
        QMouseEvent move(QEvent::MouseMove, QPointF(point), strip->mapToGlobal(QPointF(point)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Hovering over the strip shows the ink swatch with the colour under the pointer.
        QApplication::sendEvent(strip, &move);
        auto* ink = child<EditorSwatch>("pnlGetInk");
        EXPECT_TRUE(ink->isVisible());
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(point), strip->mapToGlobal(QPointF(point)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &down);
        // The press copies the ink colour to the pen, the active tool and the active swatch.
        EXPECT_EQ(editor.tools().Pen.Color, ink->colorValue());
        EXPECT_EQ(editor.tools().Active.Color, ink->colorValue());
        EXPECT_EQ(child<EditorSwatch>("pnlActColor")->colorValue(), ink->colorValue());
    });
}

} // namespace tgx::test

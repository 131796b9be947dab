/*
 * Checks the paint tool set against a canvas that only records what the tools ask of it. It covers
 * which mouse modes and cursor each tool kind selects, how the pen colour reaches the active
 * paint, how one pixel is drawn and reported, and how clearing works with and without a selection.
 * It also checks the line walker that joins two mouse positions, and the helpers that name a
 * tile's temporary file and find an external editor program. Each fixture test starts from a 4 x 3
 * picture of one translucent colour, so any changed pixel stands out.
 */
#include "editor/PaintTools.h"

#include "editor/ExternalEdit.h"
#include "editor/StrokeLine.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace tgx::test {

namespace {

// A canvas without a widget: it keeps the modes and the cursor the tools set.
class FakeCanvas : public ToolCanvas
{
public:
    ImageDocument& document() override { return doc; }
    void setMouseInteractions(MouseInteractions interactions) override { modes = interactions; }
    void setToolCursor(CursorNumber number) override { cursor = number; }

    ImageDocument doc;
    // Starting with zoom plus scroll lets a test see whether a tool call replaced the modes at
    // all.
    MouseInteractions modes = miZoom | miScroll; // as the editor window starts
    // Zero means no tool has set a cursor yet; the first test relies on it staying zero after
    // construction.
    int cursor = 0;
};

class PaintToolsTest : public ::testing::Test
{
protected:
    // Runs after both members are built, so the tools were constructed while the document was
    // still empty.
    void SetUp() override
    {
        Bitmap picture(4, 3);
        // Alpha 200 rather than 255 keeps this colour apart from the pen's opaque red and the
        // eraser's transparent white.
        picture.fill(Rgba(10, 20, 30, 200));
        canvas.doc.setBitmap(picture);
    }
    FakeCanvas canvas;
    // Declared after canvas, and members are built in declaration order, so the canvas exists when
    // the tools take its address.
    TPaintTools tools{&canvas};
};

} // namespace

TEST_F(PaintToolsTest, StartsWithNoToolPaintingOpaqueRedAndLeavesTheCanvasAlone)
{
    EXPECT_EQ(tools.Kind, tkNone);
    EXPECT_EQ(tools.SavedKind, tkNone);
    EXPECT_EQ(tools.Active.PaintedPixel(), Rgba(255, 0, 0, 255));
    // The eraser paints white with zero alpha.
    EXPECT_EQ(tools.Eraser.PaintedPixel(), Rgba(255, 255, 255, 0));
    EXPECT_EQ(tools.Pen.Size, 1);
    EXPECT_EQ(tools.Eraser.Size, 1);
    // Constructing the tools leaves the canvas untouched: modes and cursor keep their first
    // values.
    EXPECT_EQ(canvas.modes, miZoom | miScroll);
    EXPECT_EQ(canvas.cursor, 0);
}

TEST_F(PaintToolsTest, EachToolSetsItsModesAndCursor)
{
    struct Case
    {
        uint8_t kind;
        MouseInteractions modes;
        int cursor;
        const char* name;
    };
    // Kinds without a name of their own give "n/a" from ToolName.
    const Case cases[] = {
        {tkNone, miSelect, crArrow, "None"},        {tkScroll, miScroll, crArrow, "Scroll"},
        {tkZoom, miZoom, crMagnifier, "Zoom"},      {tkPen, miNone, crCrossHair, "n/a"},
        {tkWand, miSelectMagicWand, crWand, "n/a"}, {tkEraser, miNone, crArrow, "n/a"},
    };
    for (const Case& c : cases) {
        // Reset to a mix before each case, so equality below shows SetTool replaces the modes
        // rather than adding to them.
        canvas.modes = miZoom | miScroll | miSelect;
        tools.SetTool(c.kind);
        EXPECT_EQ(tools.Kind, c.kind);
        EXPECT_EQ(canvas.modes, c.modes) << int(c.kind);
        EXPECT_EQ(canvas.cursor, c.cursor) << int(c.kind);
        EXPECT_EQ(TPaintTools::ToolName(c.kind), QLatin1String(c.name));
    }
    // 4 is the unused kind value; it, the picker and an out-of-range 200 all name as "n/a".
    EXPECT_EQ(TPaintTools::ToolName(4), QStringLiteral("n/a"));
    EXPECT_EQ(TPaintTools::ToolName(tkPicker), QStringLiteral("n/a"));
    EXPECT_EQ(TPaintTools::ToolName(200), QStringLiteral("n/a"));
}

TEST_F(PaintToolsTest, PickerAndTheUnusedValueKeepThePreviousToolsModesAndCursor)
{
    tools.SetTool(tkZoom);
    // Remembers zoom so RestoreTool can return to it later.
    tools.SaveTool();
    tools.SetTool(tkPicker);
    EXPECT_EQ(tools.Kind, tkPicker);
    // The picker keeps zoom's modes and magnifier cursor instead of setting its own.
    EXPECT_EQ(canvas.modes, miZoom);
    EXPECT_EQ(canvas.cursor, crMagnifier);
    tools.SetTool(4);
    EXPECT_EQ(tools.Kind, 4);
    EXPECT_EQ(canvas.modes, miZoom);
    // Restoring changes the kind only.
    tools.SetTool(tkWand);
    // Kind goes back to the saved zoom, but the canvas is not called, so the wand's mode stays in
    // place.
    tools.RestoreTool();
    EXPECT_EQ(tools.Kind, tkZoom);
    EXPECT_EQ(canvas.modes, miSelectMagicWand);
}

TEST_F(PaintToolsTest, PenColourReachesThePaintOnlyWhileThePenIsTheTool)
{
    tools.SetTool(tkEraser);
    // The lowest byte is red: 0x10 = 16, then green 0x20 = 32 and blue 0x30 = 48.
    tools.SetPenColor(0x00302010); // RGB(16, 32, 48)
    EXPECT_EQ(tools.Pen.Color, 0x00302010u);
    // The colour is stored on the pen, but the active paint still belongs to the eraser.
    EXPECT_EQ(tools.Active.PaintedPixel(), Rgba(255, 255, 255, 0)) << "the eraser keeps erasing";
    tools.SetTool(tkPen);
    // Choosing the pen copies its stored colour into the active paint with full alpha.
    EXPECT_EQ(tools.Active.PaintedPixel(), Rgba(16, 32, 48, 255));
    // Red sits in the lowest byte, so 0x000000FF becomes opaque (255, 0, 0) at once, since the pen
    // is the tool.
    tools.SetPenColor(0x000000FF);
    EXPECT_EQ(tools.Active.PaintedPixel(), Rgba(255, 0, 0, 255)) << "while the pen is the tool";
}

TEST_F(PaintToolsTest, DrawPixelPaintsOnePixelWithColourAndAlphaAndReportsOnlyIt)
{
    QRect reported;
    // Keeps the last area the document reports, to check that only one pixel's rectangle is
    // announced.
    QObject::connect(&canvas.doc, &ImageDocument::changed, [&](const QRect& area) { reported = area; });
    tools.SetTool(tkPen);
    tools.Active.DrawPixel(1, 2);
    EXPECT_EQ(canvas.doc.bitmap().pixel(1, 2), Rgba(255, 0, 0, 255));
    EXPECT_EQ(reported, QRect(1, 2, 1, 1));
    tools.SetTool(tkEraser);
    tools.Active.DrawPixel(3, 0);
    EXPECT_EQ(canvas.doc.bitmap().pixel(3, 0), Rgba(255, 255, 255, 0));
    EXPECT_EQ(canvas.doc.bitmap().pixel(0, 0), Rgba(10, 20, 30, 200)) << "nothing else changes";
    const Bitmap before = canvas.doc.bitmap();
    // x = 4 is just past the right edge of the 4-wide picture, and x = -1 is just before the left
    // edge.
    tools.Active.DrawPixel(4, 0);
    tools.Active.DrawPixel(-1, 1);
    EXPECT_EQ(canvas.doc.bitmap(), before) << "outside the picture nothing is written";
}

TEST_F(PaintToolsTest, ClearSelectionMakesSelectedPixelsTransparentWhiteOrEverythingTransparent)
{
    // Selects the two pixels (1, 1) and (2, 1).
    canvas.doc.select(QRect(1, 1, 2, 1));
    tools.ClearSelection();
    EXPECT_EQ(canvas.doc.bitmap().pixel(1, 1), Rgba(255, 255, 255, 0));
    EXPECT_EQ(canvas.doc.bitmap().pixel(2, 1), Rgba(255, 255, 255, 0));
    EXPECT_EQ(canvas.doc.bitmap().pixel(0, 1), Rgba(10, 20, 30, 200));

    // With nothing selected, the clear takes every pixel's alpha to zero but keeps each colour.
    canvas.doc.deselect();
    tools.ClearSelection();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint32_t c = canvas.doc.bitmap().pixel(x, y);
            EXPECT_EQ(AlphaOf(c), 0);
            const bool cleared = y == 1 && (x == 1 || x == 2);
            // Alpha is masked off: the two pixels cleared earlier stay white, and the rest keep
            // (10, 20, 30).
            EXPECT_EQ(c & 0x00FFFFFFu, cleared ? 0x00FFFFFFu : (Rgba(10, 20, 30) & 0x00FFFFFFu));
        }
}

TEST(StrokeLineTest, ConnectsTwoPositionsWithoutGapsOrTheStartPixel)
{
    // Equal ends give no pixels, because the start pixel is never part of the result.
    EXPECT_TRUE(StrokeLine(QPoint(3, 3), QPoint(3, 3)).empty());
    const std::vector<QPoint> right = StrokeLine(QPoint(0, 0), QPoint(4, 0));
    // From (0, 0) to (4, 0): four pixels, with the start left out and the end included.
    EXPECT_EQ(right, (std::vector<QPoint>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    // Covers a leftward upward line, a steep line and an exact diagonal.
    const std::vector<QPoint> pairs[] = {
        StrokeLine(QPoint(10, 10), QPoint(-7, 3)),
        StrokeLine(QPoint(0, 0), QPoint(5, 40)),
        StrokeLine(QPoint(20, 0), QPoint(0, 20)),
    };
    const QPoint starts[] = {{10, 10}, {0, 0}, {20, 0}};
    const QPoint ends[] = {{-7, 3}, {5, 40}, {0, 20}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(pairs[i].empty());
        EXPECT_EQ(pairs[i].back(), ends[i]);
        QPoint previous = starts[i];
        for (const QPoint& p : pairs[i]) {
            // Each pixel touches the one before it (8-connected) and moves on.
            EXPECT_LE(std::abs(p.x() - previous.x()), 1);
            EXPECT_LE(std::abs(p.y() - previous.y()), 1);
            EXPECT_NE(p, previous);
            previous = p;
        }
        const QPoint d = ends[i] - starts[i];
        // One pixel per step along the longer axis: (0, 0) to (5, 40) gives 40 pixels.
        EXPECT_EQ(int(pairs[i].size()), std::max(std::abs(d.x()), std::abs(d.y())));
    }
}

TEST(ExternalEditTest, TileFileNamesAndEditorPrograms)
{
    // Folder, then the picture's base name, an underscore and the tile number, with the suffix
    // kept.
    EXPECT_EQ(TileTempFile(QStringLiteral("/t/tmp/"), QStringLiteral("terrain.png"), 37),
              QStringLiteral("/t/tmp/terrain_37.png"));
    // A folder inside the picture name is dropped, while a space in the target folder is kept.
    EXPECT_EQ(TileTempFile(QStringLiteral("/a b/tmp/"), QStringLiteral("gui/items.png"), 5),
              QStringLiteral("/a b/tmp/items_5.png"));
    // A bare name is looked up on PATH, giving the same result as QStandardPaths::findExecutable.
    EXPECT_EQ(FindEditorProgram(QStringLiteral("sh")), QStandardPaths::findExecutable(QStringLiteral("sh")));
    EXPECT_FALSE(FindEditorProgram(QStringLiteral("sh")).isEmpty()) << "found on PATH";
    EXPECT_EQ(FindEditorProgram(QStringLiteral("/bin/sh")), QStringLiteral("/bin/sh"));
    EXPECT_TRUE(FindEditorProgram(QStringLiteral("/no/such/editor")).isEmpty());
    EXPECT_TRUE(FindEditorProgram(QStringLiteral("no-such-editor-anywhere")).isEmpty());
    EXPECT_TRUE(FindEditorProgram(QStringLiteral("/tmp")).isEmpty()) << "a folder is no program";
    // An empty name gives an empty result.
    EXPECT_TRUE(FindEditorProgram(QString()).isEmpty());
}

} // namespace tgx::test

/*
 * Keeps the pixel editor's tool state and applies it to a ToolCanvas. SetTool records the kind and
 * sets the canvas's mouse modes and cursor; for the pen and the eraser it also copies that setting
 * into Active, the setting that paints. SetPenColor changes the pen, and changes Active only while
 * the pen is the tool. Painting and clearing write straight into the document's bitmap, then call
 * notifyChanged with the touched area so views repaint. SaveTool and RestoreTool pair around a
 * temporary tool switch and touch only the kind.
 */
#include "editor/PaintTools.h"

namespace tgx {

void TPenTool::AssignFrom(const TPenTool& other)
{
    Color = other.Color;
    Size = other.Size;
    Alpha = other.Alpha;
}

uint32_t TPenTool::PaintedPixel() const
{
    // The no-colour value paints white; otherwise red, green and blue are the three low bytes.
    const uint32_t rgb = Color == clNone ? 0x00FFFFFFu : (Color & 0x00FFFFFFu);
    // Alpha goes into the top byte, so colour 0x000000FF with alpha 255 paints 0xFF0000FF.
    return rgb | (uint32_t(Alpha) << 24);
}

void TPenTool::DrawPixel(int x, int y)
{
    ImageDocument& document = View->document();
    // A pixel outside the picture returns before the document is notified, so no repaint area is
    // reported for it.
    if (!document.bitmap().valid(x, y))
        return;
    document.editBitmap().setPixel(x, y, PaintedPixel());
    document.notifyChanged(QRect(x, y, 1, 1));
}

TPaintTools::TPaintTools(ToolCanvas* view) : View(view), Pen(view), Eraser(view), Active(view)
{
    Pen.Color = 0x000000FF; // pure red
    Pen.Size = 1;
    Pen.Alpha = 255;
    Eraser.Color = clNone;
    Eraser.Size = 1;
    Eraser.Alpha = 0;
    // Active starts as a copy of the pen even though Kind is still tkNone; SetTool copies again
    // whenever the pen or eraser is chosen.
    Active.AssignFrom(Pen);
}

void TPaintTools::ClearInteractions()
{
    View->setMouseInteractions(miNone);
}

void TPaintTools::SetTool(uint8_t kind)
{
    Kind = kind;
    switch (kind) {
    case tkNone:
        ClearInteractions();
        View->setMouseInteractions(miSelect);
        View->setToolCursor(crArrow);
        break;
    case tkScroll:
        ClearInteractions();
        View->setMouseInteractions(miScroll);
        View->setToolCursor(crArrow);
        break;
    case tkZoom:
        ClearInteractions();
        View->setMouseInteractions(miZoom);
        View->setToolCursor(crMagnifier);
        break;
    case tkPen:
        // From here on, Active only picks up later changes to Pen through SetPenColor or another
        // SetTool call.
        Active.AssignFrom(Pen);
        ClearInteractions();
        View->setToolCursor(crCrossHair);
        break;
    case tkWand:
        ClearInteractions();
        View->setMouseInteractions(miSelectMagicWand);
        View->setToolCursor(crWand);
        break;
    case tkEraser:
        ClearInteractions();
        Active.AssignFrom(Eraser);
        View->setToolCursor(crArrow);
        break;
    default:
        // The picker (and the unused value 4) keeps the modes and cursor of the tool before it.
        break;
    }
}

void TPaintTools::SetPenColor(uint32_t color)
{
    Pen.Color = color;
    // With any other tool, Active keeps its settings; choosing the pen later copies the new colour
    // in through SetTool.
    if (Kind == tkPen)
        Active.AssignFrom(Pen);
}

QString TPaintTools::ToolName(uint8_t kind)
{
    switch (kind) {
    case tkNone:
        return QStringLiteral("None");
    case tkScroll:
        return QStringLiteral("Scroll");
    case tkZoom:
        return QStringLiteral("Zoom");
    default:
        return QStringLiteral("n/a");
    }
}

void TPaintTools::ClearSelection()
{
    ImageDocument& document = View->document();
    Bitmap& bitmap = document.editBitmap();
    if (bitmap.isNull())
        return;
    const Selection& selection = document.selection();
    if (selection.isEmpty()) {
        // With no selection only the alpha byte is cleared, so 0xFF112233 becomes 0x00112233.
        for (int y = 0; y < bitmap.height(); ++y) {
            uint32_t* row = bitmap.scanLine(y);
            for (int x = 0; x < bitmap.width(); ++x)
                row[x] &= 0x00FFFFFFu;
        }
        document.notifyChanged();
        return;
    }
    // Only the bounding rectangle is walked, and contains() picks the selected pixels inside it;
    // that rectangle is also the area notified.
    const QRect area = selection.boundingRect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uint32_t* row = bitmap.scanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            if (selection.contains(x, y))
                row[x] = 0x00FFFFFFu;
    }
    document.notifyChanged(area);
}

} // namespace tgx

#pragma once

#include "app/CursorNumber.h"
#include "image/ImageDocument.h"
#include "image/MouseInteraction.h"

#include <QString>
#include <cstdint>

namespace tgx {

// The tools of the pixel editor, stored as a byte. The value 4 belongs to no tool.
enum TToolKind : uint8_t {
    tkNone = 0,   // no tool chosen yet: dragging selects a rectangle
    tkScroll = 1, // "Move", and the held Space key
    tkZoom = 2,
    tkPen = 3,
    tkPicker = 5,
    tkWand = 6,
    tkEraser = 7,
};

// The colour that is no colour: paints as white.
constexpr uint32_t clNone = 0x1FFFFFFF;

// What the tools need of the canvas they work on: the picture being edited, what the mouse does
// on it and its cursor. The editor window's canvas implements it; tests use a plain double.
class ToolCanvas
{
public:
    virtual ~ToolCanvas() = default;
    virtual ImageDocument& document() = 0;
    virtual void setMouseInteractions(MouseInteractions interactions) = 0;
    // Shows cursor `number` over the canvas (only there).
    virtual void setToolCursor(CursorNumber number) = 0;
};

// One drawing setting: colour (red in the lowest byte, or clNone), size and alpha. It paints
// single pixels into its canvas.
class TPenTool
{
public:
    explicit TPenTool(ToolCanvas* view) : View(view) {}

    // Copies colour, size and alpha (not the canvas).
    void AssignFrom(const TPenTool& other);
    // Paints pixel (x, y) with the colour and alpha and repaints that pixel. Neither the picture's
    // bounds nor the selection are checked here (the caller does): a pixel outside the picture
    // is left alone.
    void DrawPixel(int x, int y);
    // The pixel this setting paints, as RGBA.
    uint32_t PaintedPixel() const;

    ToolCanvas* View;
    uint32_t Color = 0;
    int32_t Size = 0;
    uint8_t Alpha = 0;
};

// The drawing state of the pixel editor: the current tool, the pen and eraser settings, the one
// they paint with, and the canvas's mouse modes and cursor for each tool.
class TPaintTools
{
public:
    // The canvas's modes and cursor are left as its owner set them.
    explicit TPaintTools(ToolCanvas* view);

    // Switches the tool: the kind, then the canvas's modes and cursor (the picker and the value 4
    // leave both as the previous tool set them).
    void SetTool(uint8_t kind);
    // The pen's colour; while the pen is the tool it is also the colour painted with.
    void SetPenColor(uint32_t color);
    void SaveTool() { SavedKind = Kind; }
    // Only the kind: the canvas's modes and cursor stay.
    void RestoreTool() { Kind = SavedKind; }
    // "None", "Scroll", "Zoom", and "n/a" for every other value.
    static QString ToolName(uint8_t kind);
    void ClearInteractions();
    // Selected pixels become transparent white; with nothing selected the whole picture becomes
    // transparent and keeps its colours.
    void ClearSelection();

    ToolCanvas* View;
    TPenTool Pen;
    TPenTool Eraser;
    TPenTool Active;
    uint8_t Kind = tkNone;
    uint8_t SavedKind = tkNone;
};

} // namespace tgx

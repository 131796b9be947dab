#pragma once

#include "editor/PaintTools.h"

namespace tgx {

class ImageView;

// The paint tools' canvas on an image view: the view's document, its mouse interactions and its
// own cursor (set on the view only, so no other window of the program shows a tool's cursor).
class ViewCanvas : public ToolCanvas
{
public:
    explicit ViewCanvas(ImageView* view) : m_view(view) {}

    ImageDocument& document() override;
    void setMouseInteractions(MouseInteractions interactions) override;
    void setToolCursor(CursorNumber number) override;

private:
    ImageView* m_view;
};

} // namespace tgx

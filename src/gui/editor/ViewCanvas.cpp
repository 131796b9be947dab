#include "editor/ViewCanvas.h"

#include "image/ImageView.h"
#include "platform/Cursors.h"

namespace tgx {

ImageDocument& ViewCanvas::document()
{
    return *m_view->document();
}

ToolInteractions ViewCanvas::interactions() const
{
    const ImageView::MouseModes modes = m_view->mouseModes();
    ToolInteractions result = miNone;
    if (modes & ImageView::RectSelect)
        result |= miSelect;
    if (modes & ImageView::Scroll)
        result |= miScroll;
    if (modes & ImageView::Zoom)
        result |= miZoom;
    if (modes & ImageView::Wand)
        result |= miSelectMagicWand;
    return result;
}

void ViewCanvas::setInteractions(ToolInteractions modes)
{
    ImageView::MouseModes result = ImageView::None;
    if (modes & miSelect)
        result |= ImageView::RectSelect;
    if (modes & miScroll)
        result |= ImageView::Scroll;
    if (modes & miZoom)
        result |= ImageView::Zoom;
    if (modes & miSelectMagicWand)
        result |= ImageView::Wand;
    m_view->setMouseModes(result);
}

void ViewCanvas::setToolCursor(int number)
{
    m_view->setCursor(number == tcCrossHair ? QCursor(Qt::CrossCursor) : ScreenCursor(number));
}

} // namespace tgx

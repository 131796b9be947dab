/*
 * Passes the paint tools' canvas requests on to the image view; the crosshair cursor uses Qt's own
 * cross cursor, every other number a screen cursor.
 */
#include "editor/ViewCanvas.h"

#include "image/ImageView.h"
#include "platform/Cursors.h"

namespace tgx {

ImageDocument& ViewCanvas::document()
{
    return *m_view->document();
}

void ViewCanvas::setMouseInteractions(MouseInteractions interactions)
{
    m_view->setMouseInteractions(interactions);
}

void ViewCanvas::setToolCursor(CursorNumber number)
{
    m_view->setCursor(number == crCrossHair ? QCursor(Qt::CrossCursor) : ScreenCursor(number));
}

} // namespace tgx

#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tgx {

// Keeping windows where the user can reach all of them: on a small screen or at a large display
// scale a window's design size may be taller or wider than the screen.

// The client geometry of a window of `designSize` on a screen whose free area (without panels and
// docks) is `available`, when its frame adds `frame` around the client area: the design size where
// it fits, else shrunk to the area, and centred in the area.
QRect FitWindowGeometry(const QRect& available, const QSize& designSize, const QMargins& frame = {});

// The client geometry of a window now at `client`, with `frame` around it, moved and shrunk as
// little as needed for the whole frame, title bar included, to lie inside `available`.
QRect KeepFrameInside(const QRect& available, const QRect& client, const QMargins& frame);

// Where a window of `size` (frame included) whose top-left corner was remembered at `position`
// opens: there when enough of it lies on one of the free `areas` to take hold of it; otherwise on
// the area nearest to it, as far inside as it fits.
QPoint PlaceOnScreens(const QPoint& position, const QSize& size, const QList<QRect>& areas);

// The free areas of the screens, the primary screen's first.
QList<QRect> AvailableScreenAreas();

// Fits a window that is about to show to a free screen area: where its size does not fit it is
// shrunk and moved into the area; a window that fits keeps its size and its placement.
void FitToArea(QWidget& window, const QRect& available);
// FitToArea with the free area of the window's screen.
void FitToScreen(QWidget& window);
// Once the window manager has framed a shown window: moves (and where needed shrinks) it so that
// its whole frame lies in the free area of its screen.
void KeepFramedWindowOnScreen(QWidget& window);

// Fits every top-level window of the program to its screen as it shows, and again once the window
// manager has put its frame around it (the frame's size is known only then). The application
// installs one on itself.
class ScreenFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tgx

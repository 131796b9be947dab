/*
 * Keeps top-level windows within the screens' available areas. ScreenFitter watches
 * program-triggered show events of normal windows and dialogs. It first shrinks each one to fit
 * its screen minus the frame the window manager is expected to draw, then checks twice later that
 * the real frame lies inside the screen. FitWindowGeometry, KeepFrameInside and PlaceOnScreens
 * work on plain rectangles; the widget functions supply the screen area and the frame, measured as
 * the gap between frameGeometry and geometry.
 */
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace tgx {

namespace {

// How much of a window must lie on a screen for the user to take hold of it and move it.
constexpr int kHold = 32;

// How far a point lies from an area (0 inside it), in screen pixels along both axes.
int DistanceTo(const QRect& area, const QPoint& point)
{
    // Sum of the horizontal and vertical gaps: for the area (0,0)-(99,99) and the point (120,-5),
    // dx is 20 and dy is 5, giving 25.
    const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx + dy;
}

QMargins FrameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // How far the frame reaches beyond the client area on each side; all zero while frameGeometry
    // equals geometry, as before the window manager frames a window.
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frame the window manager puts around a window: the window's own once it shows, before that
// the frame of another window of the program (the same window manager draws them alike).
QMargins ExpectedFrame(const QWidget& window)
{
    if (window.isVisible())
        return FrameOf(window);
    // Only visible, framed windows with a non-zero frame count. The first such window in
    // topLevelWidgets order is used; with none, no frame is assumed.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() &&
            !other->windowFlags().testFlag(Qt::FramelessWindowHint)) {
            const QMargins frame = FrameOf(*other);
            if (!frame.isNull())
                return frame;
        }
    }
    return {};
}

} // namespace

QRect FitWindowGeometry(const QRect& available, const QSize& designSize, const QMargins& frame)
{
    // Example: a 1920x1080 area at the origin with frame (4, 30, 4, 4) leaves 1912x1046 of client
    // room. A 1600x1200 design becomes 1600x1046, centred in that room. The size never drops below
    // 1x1, even when the margins take the whole area.
    const QRect client = available.marginsRemoved(frame);
    const QSize size = designSize.boundedTo(client.size()).expandedTo(QSize(1, 1));
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(client.center());
    return geometry;
}

QRect KeepFrameInside(const QRect& available, const QRect& client, const QMargins& frame)
{
    const QRect room = available.marginsRemoved(frame);
    const QSize size = client.size().boundedTo(room.size()).expandedTo(QSize(1, 1));
    // The client keeps its place where it fits and is moved only as far as needed to bring it,
    // with its frame, inside the area.
    const int x = std::clamp(client.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width()));
    const int y = std::clamp(client.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
}

QPoint PlaceOnScreens(const QPoint& position, const QSize& size, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return position;
    const QRect window(position, size);
    // The window counts as reachable when some area shows at least a 32x32 piece of it, or all of
    // a smaller window; it then stays where it is.
    const QSize hold = size.boundedTo(QSize(kHold, kHold));
    for (const QRect& area : areas) {
        const QRect shown = area.intersected(window);
        if (shown.width() >= hold.width() && shown.height() >= hold.height())
            return position;
    }
    // Otherwise the window is clamped into the area nearest its centre; on equal distances
    // min_element picks the earlier area in the list.
    const QRect nearest = *std::min_element(areas.begin(), areas.end(), [&](const QRect& a, const QRect& b) {
        return DistanceTo(a, window.center()) < DistanceTo(b, window.center());
    });
    return {std::clamp(position.x(), nearest.left(),
                       std::max(nearest.left(), nearest.right() + 1 - size.width())),
            std::clamp(position.y(), nearest.top(),
                       std::max(nearest.top(), nearest.bottom() + 1 - size.height()))};
}

QList<QRect> AvailableScreenAreas()
{
    // The primary screen's area comes first, then the other screens in Qt's order.
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

void FitToArea(QWidget& window, const QRect& available)
{
    const QRect fitted = FitWindowGeometry(available, window.size(), ExpectedFrame(window));
    // The window is changed only when the fit changes its size, so a window that already fits
    // keeps its position.
    if (fitted.size() != window.size())
        window.setGeometry(fitted);
}

void FitToScreen(QWidget& window)
{
    if (QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        FitToArea(window, screen->availableGeometry());
}

void KeepFramedWindowOnScreen(QWidget& window)
{
    // Hidden, maximised and full-screen windows are not moved.
    if (!window.isVisible() || window.isMaximized() || window.isFullScreen())
        return;
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Nothing changes while the whole frame already lies inside the area.
    if (available.contains(window.frameGeometry()))
        return;
    const QRect kept = KeepFrameInside(available, window.geometry(), FrameOf(window));
    if (kept.size() != window.size())
        window.resize(kept.size());
    // kept is in client coordinates, but move takes the frame position. With pos (100,100), client
    // top-left (104,130) and kept (4,30), the window moves to (0,0).
    window.move(kept.topLeft() - window.geometry().topLeft() + window.pos());
}

bool ScreenFitter::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show events, which the window system sends, are ignored. Only top-level windows
    // of type Window or Dialog are handled, so popups and tool tips are left alone.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
            FitToScreen(*widget);
            // The window manager frames and places the window after it shows; its frame is known
            // only then. Looked at twice, for window managers slow to frame.
            const QPointer<QWidget> shown = widget;
            for (const int delay : {150, 800}) {
                // The widget is the timer's context, so the lambda is dropped if the widget is
                // deleted first; the QPointer also guards the call.
                QTimer::singleShot(delay, widget, [shown] {
                    if (shown)
                        KeepFramedWindowOnScreen(*shown);
                });
            }
        }
    }
    // The event always continues to the watched object; the filter never consumes it.
    return QObject::eventFilter(watched, event);
}

} // namespace tgx

#include "platform/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tgx {

namespace {

// How much of a window must lie on a screen for the user to take hold of it and move it.
constexpr int kHold = 32;

// How far a point lies from an area (0 inside it), in screen pixels along both axes.
int DistanceTo(const QRect& area, const QPoint& point)
{
    const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx + dy;
}

QMargins FrameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frame the window manager puts around a window: the window's own once it shows, before that
// the frame of another window of the program (the same window manager draws them alike).
QMargins ExpectedFrame(const QWidget& window)
{
    if (window.isVisible())
        return FrameOf(window);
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
    const QRect client = available.marginsRemoved(frame);
    const QSize size = designSize.boundedTo(client.size()).expandedTo(QSize(1, 1));
    QRect geometry(QPoint(0, 0), size);
    geometry.moveCenter(client.center());
    return geometry;
}

QPoint PlaceOnScreens(const QPoint& position, const QSize& size, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return position;
    const QRect window(position, size);
    const QSize hold = size.boundedTo(QSize(kHold, kHold));
    for (const QRect& area : areas) {
        const QRect shown = area.intersected(window);
        if (shown.width() >= hold.width() && shown.height() >= hold.height())
            return position;
    }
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
    if (fitted.size() != window.size())
        window.setGeometry(fitted);
}

void FitToScreen(QWidget& window)
{
    if (QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        FitToArea(window, screen->availableGeometry());
}

bool ScreenFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
            FitToScreen(*widget);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tgx

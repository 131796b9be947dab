/*
 * Draws a scaled copy of an ImageView's bitmap, with a frame marking the part the view shows, and
 * scrolls that view when the user clicks or drags on it. setImageView links the two both ways: it
 * sets the view's m_navigator back pointer and connects the view's change signals to repaints.
 * Changed bitmap areas build up in m_dirty until the next paint. paintEvent then has
 * refreshThumbnail redraw only those parts of the cached m_thumbnail before drawing it and the
 * frame.
 */
#include "image/ImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tgx {

NavigatorView::NavigatorView(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

NavigatorView::~NavigatorView()
{
    // The stored connections are dropped so the view's signals cannot reach this widget once it is
    // gone.
    for (const auto& c : m_connections)
        disconnect(c);
}

void NavigatorView::setImageView(ImageView* view)
{
    // Links to an earlier view are dropped first, so its signals stop repainting this navigator.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    // The earlier view's back pointer is cleared, so it no longer refers to this navigator.
    if (m_view)
        m_view->m_navigator = nullptr;
    m_view = view;
    if (view) {
        view->m_navigator = this;
        auto refresh = [this] { update(); };
        m_connections << connect(view, &ImageView::imageAreaChanged, this,
                                 [this](const QRect& area) {
                                     // Changes build up as one bounding rectangle until the next
                                     // paint; e.g. (0,0 2x2) united with (10,10 1x1) gives (0,0
                                     // 11x11).
                                     m_dirty = m_dirty.united(area);
                                     update();
                                 })
                      << connect(view, &ImageView::zoomChanged, this, refresh)
                      << connect(view, &ImageView::viewScrolled, this, refresh);
    }
    update();
}

void NavigatorView::setFrameColor(const QColor& color)
{
    m_frameColor = color;
    update();
}

QRect NavigatorView::pictureRect() const
{
    if (!m_view || m_view->bitmap().isNull())
        return QRect();
    const QSize picture = m_view->bitmap().size();
    // The bitmap is fitted into the widget and centred; e.g. a 200x100 bitmap in a 150x150 widget
    // gives 150x75 at (0,37), with integer division.
    const QSize fitted = picture.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QRect NavigatorView::frameRect() const
{
    const QRect picture = pictureRect();
    if (picture.isEmpty())
        return QRect();
    // One scale serves both axes because the aspect ratio is kept; e.g. picture width 150 over
    // bitmap width 200 gives 0.75, so a visible rect (40,20 80x40) maps to (30,15 60x30) past the
    // picture's origin.
    const double s = double(picture.width()) / m_view->bitmap().width();
    const QRectF visible = m_view->visibleBitmapRect();
    // toAlignedRect rounds outward to whole pixels, and the intersection keeps the frame inside
    // the picture when the view shows past the bitmap's edges.
    return QRectF(picture.x() + visible.x() * s, picture.y() + visible.y() * s, visible.width() * s,
                  visible.height() * s)
        .toAlignedRect()
        .intersected(picture);
}

void NavigatorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRect picture = pictureRect();
    if (picture.isEmpty())
        return;
    // A small chessboard shows where the picture is transparent.
    for (int y = picture.top(); y <= picture.bottom(); y += 4)
        for (int x = picture.left(); x <= picture.right(); x += 4)
            painter.fillRect(QRect(x, y, 4, 4).intersected(picture),
                             ((x - picture.left()) / 4 + (y - picture.top()) / 4) % 2 ? QColor(204, 204, 204)
                                                                                      : QColor(Qt::white));
    // The thumbnail is brought up to date here, so paints caused by resizes and signals all come
    // through one place.
    refreshThumbnail();
    painter.drawImage(picture.topLeft(), m_thumbnail);
    QRect frame = frameRect();
    if (frame.isEmpty())
        return;
    // A one-pixel pen drawRect covers one pixel more in width and height, so shrinking by one
    // keeps the outline inside frameRect.
    frame.adjust(0, 0, -1, -1);
    painter.setPen(QPen(m_frameColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}

// Called only from paintEvent after pictureRect proved non-empty, so m_view is set here.
void NavigatorView::refreshThumbnail()
{
    const QRect picture = pictureRect();
    const QImage& display = m_view->m_display;
    // A new size, from a resize or a new bitmap, or a missing display image means a fresh buffer,
    // and the whole bitmap is marked changed so every pixel of it gets drawn.
    if (m_thumbnail.size() != picture.size() || display.isNull()) {
        m_thumbnail = QImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
        m_dirty = m_view->bitmap().rect();
    }
    // With no display image m_dirty stays whole, so the first paint after the image exists redraws
    // everything.
    if (m_dirty.isEmpty() || display.isNull())
        return;
    // The thumbnail pixels that cover the changed picture pixels, drawn again from the picture
    // pixels they cover: a small change costs a small redraw.
    const double s = double(picture.width()) / display.width();
    // Separate scales per axis, because the fitted size is rounded to whole pixels and its ratio
    // can differ slightly between the axes.
    const double t = double(picture.height()) / display.height();
    const QRect dirty = m_dirty.intersected(display.rect());
    // Cleared before drawing, so changes signalled later are kept for the next paint.
    m_dirty = QRect();
    // The changed area in picture pixels maps to thumbnail pixels, rounded outward; e.g. s = 0.5
    // and dirty columns 3..4 give floor(1.5) = 1 to ceil(2.5) - 1 = 2, so thumbnail columns 1..2.
    QRect target(
        QPoint(int(std::floor(dirty.left() * s)), int(std::floor(dirty.top() * t))),
        QPoint(int(std::ceil((dirty.right() + 1) * s)) - 1, int(std::ceil((dirty.bottom() + 1) * t)) - 1));
    target = target.intersected(m_thumbnail.rect());
    if (target.isEmpty())
        return;
    // Mapped back, the target covers whole picture pixels; in the example 1/0.5 = 2 with width
    // 2/0.5 = 4 gives picture columns 2..5, so each redrawn thumbnail pixel is computed from
    // everything it covers.
    const QRectF source(target.left() / s, target.top() / t, target.width() / s, target.height() / t);
    QPainter painter(&m_thumbnail);
    // Source mode replaces the old pixels, alpha included, instead of blending the new ones over
    // them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Smoothing only when shrinking; enlarged pictures keep hard pixel edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.width() < display.width());
    // The clip keeps smoothed edges from spilling onto thumbnail pixels outside the target.
    painter.setClipRect(target);
    painter.drawImage(QRectF(target), display, source);
}

void NavigatorView::scrollViewTo(QPoint client)
{
    const QRect picture = pictureRect();
    if (picture.isEmpty())
        return;
    // The frame is centred on the point.
    const double s = double(picture.width()) / m_view->bitmap().width();
    // The click is turned into bitmap coordinates, and half the visible size is taken off so the
    // click lands in the middle; e.g. s = 0.5 and a click 40 px right of the picture gives x = 80,
    // and with 60 visible columns the view scrolls to 50.
    const QPointF centre((client.x() - picture.x()) / s, (client.y() - picture.y()) / s);
    const QRectF visible = m_view->visibleBitmapRect();
    m_view->scrollToBitmapPoint(centre - QPointF(visible.width() / 2, visible.height() / 2));
}

void NavigatorView::mousePressEvent(QMouseEvent* event)
{
    // A press jumps there at once, and moving with the left button held keeps following the
    // pointer.
    if (event->button() == Qt::LeftButton)
        scrollViewTo(event->position().toPoint());
}

void NavigatorView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        scrollViewTo(event->position().toPoint());
}

void NavigatorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press before a double click has already scrolled the view; the signal is extra.
    if (event->button() == Qt::LeftButton)
        Q_EMIT navigatorDoubleClicked();
}

} // namespace tgx

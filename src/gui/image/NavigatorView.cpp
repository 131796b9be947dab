#include "image/ImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tgx {

NavigatorView::NavigatorView(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

NavigatorView::~NavigatorView()
{
    for (const auto& c : m_connections)
        disconnect(c);
}

void NavigatorView::setImageView(ImageView* view)
{
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    if (m_view)
        m_view->m_navigator = nullptr;
    m_view = view;
    if (view) {
        view->m_navigator = this;
        auto refresh = [this] { update(); };
        m_connections << connect(view, &ImageView::imageChanged, this, refresh)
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
    const QSize fitted = picture.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QRect NavigatorView::frameRect() const
{
    const QRect picture = pictureRect();
    if (picture.isEmpty())
        return QRect();
    const double s = double(picture.width()) / m_view->bitmap().width();
    const QRectF visible = m_view->visibleBitmapRect();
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.width() < m_view->bitmap().width());
    painter.drawImage(picture, m_view->m_display);
    QRect frame = frameRect();
    if (frame.isEmpty())
        return;
    frame.adjust(0, 0, -1, -1);
    painter.setPen(QPen(m_frameColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}

void NavigatorView::scrollViewTo(QPoint client)
{
    const QRect picture = pictureRect();
    if (picture.isEmpty())
        return;
    // The frame is centred on the point.
    const double s = double(picture.width()) / m_view->bitmap().width();
    const QPointF centre((client.x() - picture.x()) / s, (client.y() - picture.y()) / s);
    const QRectF visible = m_view->visibleBitmapRect();
    m_view->scrollToBitmapPoint(centre - QPointF(visible.width() / 2, visible.height() / 2));
}

void NavigatorView::mousePressEvent(QMouseEvent* event)
{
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
    if (event->button() == Qt::LeftButton)
        Q_EMIT navigatorDoubleClicked();
}

} // namespace tgx

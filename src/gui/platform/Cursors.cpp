/*
 * Draws the program's own cursors on 32x32 transparent pixmaps and keeps them, with the system
 * arrow, in one static table keyed by cursor number. RegisterCursors fills the table once, and
 * ScreenCursor calls it first, so a lookup before start-up registration still works.
 * SetScreenCursor pops every application override cursor, then pushes the chosen one unless it is
 * crSystemArrow. An unknown number gets the system arrow.
 */
#include "platform/Cursors.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tgx {

namespace {

// A fresh pixmap for each cursor, cleared to transparent so only the drawn shape shows.
QPixmap NewCanvas()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// An arrow with its tip at (9, 5).
QCursor DrawArrow()
{
    QPixmap pixmap = NewCanvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(9, 5);
    arrow.lineTo(9, 25);
    arrow.lineTo(13.5, 20.5);
    arrow.lineTo(17, 28);
    arrow.lineTo(20, 26.5);
    arrow.lineTo(16.5, 19.5);
    arrow.lineTo(22.5, 19.5);
    arrow.closeSubpath();
    // The shape gets a white outline drawn around a black fill.
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    return QCursor(pixmap, 9, 5);
}

// A magnifying glass whose lens centre is the hot spot (15, 14).
QCursor DrawMagnifier()
{
    QPixmap pixmap = NewCanvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The handle is painted first, so the lens drawn afterwards covers its inner end.
    p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20.5, 19.5), QPointF(28, 27));
    // The lens circle is drawn twice: a 4-pixel white ring with a translucent fill, then a 2-pixel
    // black ring on the same circle, leaving a black ring edged in white.
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(QColor(200, 230, 255, 120));
    p.drawEllipse(QPointF(15, 14), 7, 7);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(15, 14), 7, 7);
    return QCursor(pixmap, 15, 14);
}

// A magic wand whose starred tip is the hot spot (5, 3).
QCursor DrawWand()
{
    QPixmap pixmap = NewCanvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The same shaft is drawn twice, a 5-pixel white line under a 3-pixel black one, so it is
    // black with a white border.
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 7), QPointF(27, 25));
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 7), QPointF(27, 25));
    QPainterPath star;
    // Ten points 36 degrees apart, alternating radius 5 and 2 around (5, 5), starting straight up:
    // i = 0 gives (5, 0) and i = 1, at -54 degrees and radius 2, gives about (6.18, 3.38).
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? 5.0 : 2.0;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(5 + radius * std::cos(angle), 5 + radius * std::sin(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 220, 0));
    p.drawPath(star);
    // The hot spot (5, 3) lies inside the star, between its centre (5, 5) and its top point (5,
    // 0).
    return QCursor(pixmap, 5, 3);
}

QHash<int, QCursor>& Table()
{
    // A function-local static, created empty on the first call and shared by every caller.
    static QHash<int, QCursor> table;
    return table;
}

} // namespace

void RegisterCursors()
{
    QHash<int, QCursor>& table = Table();
    // A table that is not empty has already been filled, so repeated calls change nothing.
    if (!table.isEmpty())
        return;
    table.insert(crArrow, DrawArrow());
    table.insert(crMagnifier, DrawMagnifier());
    table.insert(crWand, DrawWand());
    table.insert(crSystemArrow, QCursor(Qt::ArrowCursor));
}

QCursor ScreenCursor(int number)
{
    RegisterCursors();
    // A number the table does not hold falls back to the system arrow.
    return Table().value(number, QCursor(Qt::ArrowCursor));
}

void SetScreenCursor(int number)
{
    // Number 59 is the plain system arrow: no override at all.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // The loop leaves no override. crSystemArrow therefore shows the platform's normal cursor, and
    // any other number ends with exactly one override.
    if (number != crSystemArrow)
        QApplication::setOverrideCursor(ScreenCursor(number));
}

} // namespace tgx

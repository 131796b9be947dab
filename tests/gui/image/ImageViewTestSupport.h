/*
 * Helpers for GUI tests that build a filled bitmap and make mouse and wheel input by hand. Each
 * event goes to the widget through QApplication::sendEvent, so the widget's handlers have already
 * run when a helper returns. Click and Drag are built from Mouse, which keeps the held-buttons
 * state in line with a real press and release.
 */
#pragma once

#include "image/ImageView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace tgx::test {

inline Bitmap Filled(int w, int h, uint32_t colour)
{
    // A w by h bitmap with every pixel set to the given colour.
    Bitmap b(w, h);
    b.fill(colour);
    return b;
}

inline void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Qt reports a released button as no longer held, so a release carries no held buttons while a
    // press carries the pressed one.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // The global position is mapped from the widget point, so handlers that read either position
    // see the same spot.
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, modifiers);
    QApplication::sendEvent(w, &event);
}

inline void Click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Mouse(w, QEvent::MouseButtonPress, at, button, modifiers);
    Mouse(w, QEvent::MouseButtonRelease, at, button, modifiers);
}

inline void Drag(QWidget* w, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    // A single move straight to the end point with the left button held; no intermediate positions
    // are sent. The event's own button is NoButton, as Qt gives it for moves.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, modifiers);
    QApplication::sendEvent(w, &move);
    Mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, modifiers);
}

// One wheel notch; towards the user is a negative angle.
inline void Wheel(QWidget* w, int angle)
{
    // The event is always placed at widget point (10, 10), with an empty pixel delta, so only the
    // vertical angle delta carries the step; in Qt one notch is usually 120.
    QWheelEvent event(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

} // namespace tgx::test

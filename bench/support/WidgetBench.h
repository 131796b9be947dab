#pragma once

// What the widget benchmarks share: the clock, a message sink that shows nothing, a left click on
// a view, and a main() that runs the benchmarks inside a QApplication (offscreen unless
// QT_QPA_PLATFORM says otherwise).
#include "app/Messages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>

namespace tgx::bench {

using Clock = std::chrono::steady_clock;

inline double Microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// Messages are not shown while measuring; errors are printed.
class QuietMessages : public Messages
{
public:
    void error(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void information(const QString&) override {}
    MessageAnswer warning(const QString&, MessageButtons) override { return MessageAnswer::No; }
};

// A press and release of the left button at `client`, sent straight to the view.
inline void Click(QWidget* view, QPoint client)
{
    const QPointF global = view->mapToGlobal(QPointF(client));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(client), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(client), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

// The body of a widget benchmark's main(); `cleanUp` runs before the application ends.
inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietMessages quiet;
    setMessages(&quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanUp)
        cleanUp();
    setMessages(nullptr);
    return 0;
}

} // namespace tgx::bench

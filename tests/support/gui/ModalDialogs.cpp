#include "support/gui/ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <gtest/gtest.h>

namespace tgx::test {

namespace {

// Closes the widget the way its close box would, when the answer left it open.
void CloseIfOpen(QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else
        widget->close();
}

void RunAnswer(const std::function<void(QWidget*)>& answer, QWidget* modal)
{
    try {
        answer(modal);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the answer to the modal widget raised: " << error.what();
    } catch (...) {
        ADD_FAILURE() << "the answer to the modal widget raised";
    }
}

} // namespace

void AnswerModal(const std::function<void()>& open, const std::function<void(QWidget*)>& answer, int waitMs)
{
    // A widget modal already (this call answering from inside another answer) is not the one awaited.
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    bool answered = false;
    bool gaveUp = false;
    QElapsedTimer waited;
    waited.start();
    // Polled, not a single shot: `open` may run pending events before its widget shows.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before) {
            poll.stop();
            answered = true;
            const QPointer<QWidget> guard = modal;
            RunAnswer(answer, modal);
            CloseIfOpen(guard);
        } else if (waited.elapsed() > waitMs) {
            poll.stop();
            gaveUp = true;
            ADD_FAILURE() << "no modal widget showed within " << waitMs << " ms";
        }
    });
    poll.start();
    open();
    poll.stop();
    if (!answered && !gaveUp)
        ADD_FAILURE() << "no modal widget showed before the call returned";
}

} // namespace tgx::test

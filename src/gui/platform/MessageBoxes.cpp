/*
 * Implements the Messages sink with modal QMessageBox dialogs owned by the active window. Each is
 * titled with the application's display name, except informationTitled, which takes its own
 * caption. Qt's standard buttons are mapped back to MessageAnswer values. Every text passes
 * through DisplayText first.
 */
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace tgx {

namespace {

QString DisplayText(const QString& text)
{
    // Works on a copy because replace changes its string in place: "a\r\nb" becomes "a\nb", while
    // a lone "\r" is left as it is.
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QWidget* Owner()
{
    // Null when no window of the program is active; the box then has no parent.
    return QApplication::activeWindow();
}

// A question box whose Enter key answers with `defaultButton`.
QMessageBox::StandardButton Ask(const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton,
                                QMessageBox::Icon icon = QMessageBox::Warning)
{
    QMessageBox box(icon, QApplication::applicationDisplayName(), DisplayText(text), buttons, Owner());
    box.setDefaultButton(defaultButton);
    // exec returns the clicked standard button as an int, converted back here.
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void MessageBoxes::error(const QString& text)
{
    QMessageBox::critical(Owner(), QApplication::applicationDisplayName(), DisplayText(text),
                          QMessageBox::Ok);
}

void MessageBoxes::information(const QString& text)
{
    QMessageBox::information(Owner(), QApplication::applicationDisplayName(), DisplayText(text),
                             QMessageBox::Ok);
}

void MessageBoxes::informationTitled(const QString& caption, const QString& text)
{
    QMessageBox::information(Owner(), caption, DisplayText(text), QMessageBox::Ok);
}

MessageAnswer MessageBoxes::question(const QString& text)
{
    // Enter answers Yes; any result other than Yes, such as closing the box, counts as No.
    return Ask(text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Information) ==
                   QMessageBox::Yes
               ? MessageAnswer::Yes
               : MessageAnswer::No;
}

MessageAnswer MessageBoxes::warning(const QString& text, MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo:
        // The yes-no questions ask whether to go on and lose changes: Enter keeps them.
        return Ask(text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes
                   ? MessageAnswer::Yes
                   : MessageAnswer::No;
    case MessageButtons::YesNoKeep:
        // Enter answers Yes here, and only an explicit No gives No; every other result counts as
        // Yes.
        return Ask(text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::No
                   ? MessageAnswer::No
                   : MessageAnswer::Yes;
    case MessageButtons::OkAbortIgnore: {
        const auto answer =
            QMessageBox::warning(Owner(), QApplication::applicationDisplayName(), DisplayText(text),
                                 QMessageBox::Ok | QMessageBox::Abort | QMessageBox::Ignore);
        // Any result other than Ok or Ignore, closing the box included, counts as Abort.
        return answer == QMessageBox::Ok       ? MessageAnswer::Ok
               : answer == QMessageBox::Ignore ? MessageAnswer::Ignore
                                               : MessageAnswer::Abort;
    }
    case MessageButtons::Ok:
        QMessageBox::warning(Owner(), QApplication::applicationDisplayName(), DisplayText(text),
                             QMessageBox::Ok);
        // The Ok-only warning always reports Ok, however the box was closed.
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::warning(Owner(), QApplication::applicationDisplayName(), DisplayText(text),
                                    QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok
                   ? MessageAnswer::Ok
                   : MessageAnswer::Cancel;
    }
    // Reached only for a MessageButtons value the switch does not list.
    return MessageAnswer::Cancel;
}

} // namespace tgx

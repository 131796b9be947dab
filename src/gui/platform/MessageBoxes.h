#pragma once

#include "app/Messages.h"

namespace tgx {

// The application's message sink: modal QMessageBox dialogs, "\r\n" shown as a line break.
class MessageBoxes : public Messages {
public:
    void error(const QString& text) override;
    void information(const QString& text) override;
    void informationTitled(const QString& caption, const QString& text) override;
    MessageAnswer warning(const QString& text, MessageButtons buttons) override;
    MessageAnswer question(const QString& text) override;
};

} // namespace tgx

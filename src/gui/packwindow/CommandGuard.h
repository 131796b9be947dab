#pragma once

#include "app/Messages.h"
#include "platform/Error.h"

#include <QString>
#include <exception>

namespace tgx {

// Runs a command of a window. An error it does not handle itself is shown in an error box with
// its text, and the window goes on (nothing escapes into Qt's event loop).
template <typename F> void RunCommand(F&& command)
{
    try {
        command();
    } catch (const Error& e) {
        messages().error(e.message());
    } catch (const std::exception& e) {
        messages().error(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace tgx

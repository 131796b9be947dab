#pragma once

#include "app/Messages.h"
#include "platform/Error.h"

#include <QString>
#include <exception>
#include <utility>

namespace tgx {

// Runs a command of a window: the one place where the program's errors reach the user. An error
// the command raises (the program's Error or any standard exception) is shown in one error box,
// `prefix` + the error's text + `suffix`, and the window goes on; nothing escapes into Qt's event
// loop. True when the command ran to its end.
template <typename Command> bool RunCommand(const QString& prefix, const QString& suffix, Command&& command)
{
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const std::exception& error) {
        messages().error(prefix + ErrorText(error) + suffix);
    }
    return false;
}

template <typename Command> bool RunCommand(const QString& prefix, Command&& command)
{
    return RunCommand(prefix, QString(), std::forward<Command>(command));
}

template <typename Command> bool RunCommand(Command&& command)
{
    return RunCommand(QString(), QString(), std::forward<Command>(command));
}

} // namespace tgx

#pragma once

#include <QString>

#include <stdexcept>

namespace tgx {

// The program's exception: operations raise it, commands catch it and show its text.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tgx

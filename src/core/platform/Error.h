#pragma once

#include <QString>

#include <exception>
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

// The text of any error: an Error's own message, else what the standard exception says.
inline QString ErrorText(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

// Runs `step` and returns what it returns; whatever it raises comes out as one Error whose text is
// `prefix` followed by the error's text, so an operation's failure reads as that operation's.
template <typename Step> auto RaiseWithPrefix(const QString& prefix, Step&& step) -> decltype(step())
{
    try {
        return step();
    } catch (const std::exception& error) {
        throw Error(prefix + ErrorText(error));
    }
}

} // namespace tgx

/*
 * Holds the process-wide message sink behind messages(). A static stderr sink is in place from the
 * start; setMessages swaps in another sink, or the stderr one for nullptr, and returns the sink it
 * replaced so that callers can put it back.
 */
#include "app/Messages.h"

#include <QTextStream>

namespace tgx {

namespace {

// Without a desktop (before the application installs its message boxes) messages go to stderr.
class StderrMessages : public Messages {
public:
    void error(const QString& text) override { print(QStringLiteral("Error"), text); }
    void information(const QString& text) override { print(QStringLiteral("Information"), text); }
    MessageAnswer warning(const QString& text, MessageButtons buttons) override
    {
        print(QStringLiteral("Warning"), text);
        // Questions get a fixed answer: Abort for OkAbortIgnore, Ok for Ok, and No for YesNo,
        // YesNoKeep and OkCancel.
        return buttons == MessageButtons::OkAbortIgnore ? MessageAnswer::Abort
               : buttons == MessageButtons::Ok         ? MessageAnswer::Ok
                                                       : MessageAnswer::No;
    }

private:
    static void print(const QString& kind, const QString& text)
    {
        // The replacement works on a copy, so "\r\n" becomes one newline without touching the
        // caller's text.
        QTextStream(stderr) << "TGX " << kind << ": " << QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                            << Qt::endl;
    }
};

StderrMessages g_stderrMessages;
Messages* g_messages = &g_stderrMessages;

} // namespace

Messages& messages()
{
    return *g_messages;
}

Messages* setMessages(Messages* sink)
{
    Messages* previous = g_messages;
    g_messages = sink ? sink : &g_stderrMessages;
    return previous;
}

} // namespace tgx

#pragma once

#include <QString>

namespace tgx {

// The answer of a question box.
enum class MessageAnswer { Ok, Yes, No, Abort, Ignore, Cancel };

// Which buttons a warning question offers.
// YesNo answers No on Enter (it asks whether to go on and lose changes); YesNoKeep answers Yes on
// Enter (it asks whether to keep something).
enum class MessageButtons { YesNo, YesNoKeep, OkAbortIgnore, Ok, OkCancel };

// Every message box of the program goes through this interface: the application shows
// QMessageBox, tests record what would have been shown and answer questions from a script.
// Texts are passed exactly as the program builds them; "\r\n" is a line break.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void error(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
    // An information box with a caption of its own; sinks without captions show the text alone.
    virtual void informationTitled(const QString& caption, const QString& text)
    {
        (void)caption;
        information(text);
    }
    virtual MessageAnswer warning(const QString& text, MessageButtons buttons) = 0;
    // A question that warns of nothing: an information box with Yes and No (Enter answers Yes).
    virtual MessageAnswer question(const QString& text) { return warning(text, MessageButtons::YesNoKeep); }
};

// The process-wide message sink. Until one is installed, messages go to stderr and
// questions answer No (or Abort).
Messages& messages();
// Installs `sink` (not owned) and returns the previous one; nullptr restores the default.
Messages* setMessages(Messages* sink);

} // namespace tgx

#pragma once

#include "app/Messages.h"

#include <QStringList>

#include <deque>

namespace tgx::test {

// Records every message box instead of showing it; questions take answers from a queue
// (No, Yes for a question whose default keeps something, or Abort for OK/Abort/Ignore, when it is
// empty). Installs itself for its lifetime.
class RecordingMessages : public Messages {
public:
    RecordingMessages() { m_previous = setMessages(this); }
    ~RecordingMessages() override { setMessages(m_previous); }

    void error(const QString& text) override { errors.append(text); }
    void information(const QString& text) override { informations.append(text); }
    void informationTitled(const QString& caption, const QString& text) override
    {
        captions.append(caption);
        informations.append(text);
    }
    MessageAnswer warning(const QString& text, MessageButtons buttons) override
    {
        warnings.append(text);
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        if (buttons == MessageButtons::YesNoKeep)
            return MessageAnswer::Yes;
        return buttons == MessageButtons::OkAbortIgnore ? MessageAnswer::Abort : MessageAnswer::No;
    }

    // Questions that warn of nothing are recorded apart; they answer from the same queue (No when
    // it is empty).
    MessageAnswer question(const QString& text) override
    {
        questions.append(text);
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return MessageAnswer::No;
    }

    QStringList errors;
    QStringList questions;
    QStringList informations;
    QStringList captions; // of the information boxes that have their own caption
    QStringList warnings;
    std::deque<MessageAnswer> answers;

private:
    Messages* m_previous = nullptr;
};

} // namespace tgx::test

#pragma once

#include <functional>

class QWidget;

namespace tgx::test {

// Runs `open`, which is to show a modal widget (a dialog's exec(), a message box), and answers
// that widget with `answer` as soon as it is up. Whatever `answer` does (returns at a failed
// assertion, raises, forgets to close), the widget is closed afterwards, so `open` returns and
// the test goes on instead of hanging. The test fails when `open` returns without a modal widget
// having shown, or none shows within `waitMs`.
void AnswerModal(const std::function<void()>& open, const std::function<void(QWidget*)>& answer,
                 int waitMs = 10000);

} // namespace tgx::test

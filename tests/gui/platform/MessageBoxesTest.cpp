/*
 * MessageBoxes::warning with YesNo shows a QMessageBox whose text has its \r\n line breaks turned
 * into \n and whose default button is No. A click on Yes gives Yes, and a rejected box gives No.
 */
#include "platform/MessageBoxes.h"

#include "support/gui/ModalDialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tgx {
namespace {

using test::AnswerModal;

TEST(MessageBoxesTest, YesNoQuestionsDefaultToNoAndAnswerAsClicked)
{
    MessageBoxes boxes;
    MessageAnswer answer = MessageAnswer::No;
    AnswerModal(
        [&] {
            answer = boxes.warning(QStringLiteral("Image has been modified.\r\nClose anyway?"),
                                   MessageButtons::YesNo);
        },
        [](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), QStringLiteral("Image has been modified.\nClose anyway?"));
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No)) << "Enter must not lose changes";
            box->button(QMessageBox::Yes)->click();
        });
    EXPECT_EQ(answer, MessageAnswer::Yes);

    // answer still holds Yes from the first question, so getting No here shows that rejecting the
    // box sets No.
    AnswerModal(
        [&] { answer = boxes.warning(QStringLiteral("Closed by its close box"), MessageButtons::YesNo); },
        [](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            box->reject();
        });
    EXPECT_EQ(answer, MessageAnswer::No);
}

} // namespace
} // namespace tgx

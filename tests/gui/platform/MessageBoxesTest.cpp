#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace tgx {
namespace {

// Runs `answer` on the message box as soon as it is up.
void WhenBoxShows(const std::function<void(QMessageBox&)>& answer)
{
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        answer(*box);
    });
}

TEST(MessageBoxesTest, YesNoQuestionsDefaultToNoAndAnswerAsClicked)
{
    MessageBoxes boxes;
    WhenBoxShows([](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("Image has been modified.\nClose anyway?"));
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No)) << "Enter must not lose changes";
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(
        boxes.warning(QStringLiteral("Image has been modified.\r\nClose anyway?"), MessageButtons::YesNo),
        MessageAnswer::Yes);

    WhenBoxShows([](QMessageBox& box) { box.reject(); });
    EXPECT_EQ(boxes.warning(QStringLiteral("Closed by its close box"), MessageButtons::YesNo),
              MessageAnswer::No);
}

} // namespace
} // namespace tgx

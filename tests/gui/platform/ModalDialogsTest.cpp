#include "support/gui/ModalDialogs.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tgx::test {
namespace {

// The helper that answers modal dialogs in widget tests: a failed answer must fail the test and
// still close the dialog, so that the test program goes on instead of hanging.
TEST(ModalDialogs, AFailedOrMissingAnswerFailsTheTestAndNeverHangs)
{
    QDialog dialog;
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        AnswerModal([&] { result = dialog.exec(); }, [](QWidget*) { ADD_FAILURE() << "a failed check"; }),
        "a failed check");
    EXPECT_EQ(result, QDialog::Rejected) << "left open by the answer, closed by the helper";

    result = -1;
    EXPECT_NONFATAL_FAILURE(
        AnswerModal([&] { result = dialog.exec(); }, [](QWidget*) { throw std::runtime_error("raised"); }),
        "raised");
    EXPECT_EQ(result, QDialog::Rejected);

    EXPECT_NONFATAL_FAILURE(AnswerModal([] {}, [](QWidget*) {}), "no modal widget showed");

    // A wait of its own that shows no dialog: the helper gives up after its time (or, on a machine
    // too busy to look in time, when the wait ends).
    EXPECT_NONFATAL_FAILURE(AnswerModal(
                                [] {
                                    QEventLoop loop;
                                    QTimer::singleShot(200, &loop, &QEventLoop::quit);
                                    loop.exec();
                                },
                                [](QWidget*) {}, 50),
                            "no modal widget showed");
}

} // namespace
} // namespace tgx::test

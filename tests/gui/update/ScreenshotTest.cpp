// A picture of the update window for the documentation. Runs only when TGX_SCREENSHOT_DIR names
// the folder for it. Run under Xvfb with a CJK font, for example:
//   TGX_SCREENSHOT_DIR=docs QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1280x1024x24" tgx_gui_update_tests --gtest_filter='Screenshot*'
#include "UpdateFixture.h"
#include "support/gui/ModalDialogs.h"
#include "update/TfUpdate.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>

using namespace tgx;
using namespace tgx::test;

namespace {

TEST(Screenshot, UpdateWindowWithAnUpdate)
{
    // An unset or empty variable skips the test, so ordinary runs write no picture.
    const QString folder = qEnvironmentVariable("TGX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TGX_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    // The settings store points into this temporary directory, and DestroyConfig at the end
    // releases it while the directory still exists.
    QTemporaryDir root;
    CreateConfig(
        {root.filePath("data"), root.filePath("docs"), root.filePath("prog") + "/", root.filePath("home")});
    TestHttpServer server;
    server.set("/downloads/files/tgx_version.txt", "version|0.4.2.0\n"
                                                   "setup|tgx_setup_0.4.2.exe\n"
                                                   "zip|tgx_0.4.2.zip\n"
                                                   "t|Faster saving of large packs\n"
                                                   "t|New block models: fences, stairs and signs\n"
                                                   "t|The search window remembers its last words\n");
    TUpdate updater("0.4.1.2");
    bool done = false;
    QObject::connect(&updater, &TUpdate::checkFinished, [&](const QString&) { done = true; });
    updater.Check(server.address() + "/downloads/files", "tgx_version.txt");
    ASSERT_TRUE(RunEventsUntil([&] { return done; }));
    ASSERT_TRUE(updater.UpdateAvailable);

    TfUpdate window(&updater, nullptr);
    AnswerModal([&] { window.ShowUpdate(); },
                [&](QWidget*) {
                    // Setting the bar to two fifths of its maximum (400 when the maximum is 1000)
                    // makes the picture show a download under way; the rounds of events let the
                    // window repaint before it is grabbed.
                    window.pbar->setValue(window.pbar->maximum() * 2 / 5);
                    for (int i = 0; i < 10; ++i)
                        QApplication::processEvents();
                    // The grab runs inside the answering function, while ShowUpdate's window is
                    // still on screen.
                    EXPECT_TRUE(window.grab().toImage().save(folder + "/update-window.png"));
                });
    DestroyConfig();
}

} // namespace

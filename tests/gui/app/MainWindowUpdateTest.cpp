#include "AppFixture.h"
#include "app/TfMain.h"
#include "app/TfOptions.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/TestHttpServer.h"
#include "update/TUpdate.h"
#include "update/TfUpdate.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTcpServer>

using namespace tgx;
using namespace tgx::test;

namespace {

// The main window of version 0.4.1.2 with its update checker and window, over the tests' server.
class MainWindowUpdateTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The body is in "key|value" lines; the version it names is newer than the updater's
        // 0.4.1.2.
        server.set("/downloads/files/tgx_version.txt", "version|0.4.2.0\nt|Faster saving\n");
        // The time limit keeps a check against an unreachable server from holding up the test.
        updater.setTimeout(1500);
        main = std::make_unique<TfMain>();
        updateWindow = new TfUpdate(&updater, main.get(), main.get());
        // The main window gets the updater and its window before FormCreate, which starts the
        // check.
        main->setUpdate(&updater, updateWindow);
        Config().UpdateServer = server.address();
    }
    void TearDown() override
    {
        main.reset();
        AppFixture::TearDown();
    }
    // Runs events until the check has ended and its outcome is told.
    void finishCheck()
    {
        // A failed ASSERT here leaves only this helper, so the calling test goes on to its later
        // checks.
        ASSERT_TRUE(RunEventsUntil([this] { return !updater.isChecking(); }));
    }
    bool linkShown() const { return !main->updateLabel()->isHidden(); }

    TestHttpServer server;
    TUpdate updater{"0.4.1.2"};
    std::unique_ptr<TfMain> main;
    TfUpdate* updateWindow = nullptr;
};

TEST_F(MainWindowUpdateTest, StartUpCheckShowsTheLinkWithoutAWord)
{
    main->FormCreate();
    // The request runs asynchronously, so the check is still under way when FormCreate returns.
    EXPECT_TRUE(updater.isChecking()) << "the window does not wait for the server";
    finishCheck();
    EXPECT_TRUE(linkShown());
    EXPECT_EQ(main->updateLabel()->text(), "Update 0.4.2.0 available!");
    EXPECT_TRUE(messages.informations.isEmpty());
    EXPECT_TRUE(messages.warnings.isEmpty());

    // Clicking the link opens the update window.
    AnswerModal(
        [this] {
            // The label reacts to the button release, so only a release is sent.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(main->updateLabel(), &release);
        },
        [this](QWidget* shown) {
            EXPECT_EQ(shown, updateWindow);
            EXPECT_EQ(updateWindow->lblRemoteVersion->text(), "0.4.2.0");
        });
}

TEST_F(MainWindowUpdateTest, StartUpCheckThatFailsStaysSilent)
{
    // Listening on port 0 takes a free port; closing it at once leaves an address where
    // connections are refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    // Two kinds of failure: a refused connection, and a scheme other than http or https.
    for (const QString& address : {refused, QStringLiteral("ftp://updates.example.org")}) {
        Config().UpdateServer = address;
        // Each round calls FormCreate again to start a fresh check.
        main->FormCreate();
        finishCheck();
        EXPECT_FALSE(linkShown());
        EXPECT_TRUE(messages.errors.isEmpty()) << address.toStdString();
    }
}

TEST_F(MainWindowUpdateTest, NothingIsRequestedWithoutAServerOrWithTheCheckOff)
{
    Config().UpdateServer.clear();
    main->FormCreate();
    // A manual check with no server makes no request and tells where to enter one.
    main->CheckForUpdate(true);
    EXPECT_FALSE(updater.isChecking());
    ASSERT_EQ(messages.informations.size(), 1);
    EXPECT_TRUE(messages.informations[0].startsWith(
        "No update server is set.\r\nEnter its address as \"updateserver\" under [Options] in "));

    Config().UpdateServer = server.address();
    Config().CheckForUpdates = false;
    main->FormCreate();
    // The predicate never holds, so this just runs events until the limit, giving any request time
    // to arrive.
    RunEventsUntil([] { return false; }, 50);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_FALSE(linkShown());
}

TEST_F(MainWindowUpdateTest, CheckNowTellsEveryOutcome)
{
    TfOptions options(nullptr, main.get());
    main->setDialogs(&options, nullptr, nullptr);

    // A newer version: the question, and No keeps the update window closed. The button waits
    // for the answer.
    options.btnCheckNow->click();
    // The button stays disabled from the click until the check has ended.
    EXPECT_FALSE(options.btnCheckNow->isEnabled());
    finishCheck();
    EXPECT_TRUE(options.btnCheckNow->isEnabled());
    EXPECT_TRUE(linkShown());
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].startsWith("There is a new version available.\r\nYour version : "));
    EXPECT_TRUE(messages.warnings[0].endsWith("\r\nNew version : 0.4.2.0\r\n"
                                              "Do you want to proceed to the update-window now?"));

    // Yes opens it.
    messages.answers.push_back(MessageAnswer::Yes);
    AnswerModal(
        [&] {
            options.btnCheckNow->click();
            finishCheck();
        },
        [this](QWidget* shown) { EXPECT_EQ(shown, updateWindow); });

    // The same version: no update.
    server.set("/downloads/files/tgx_version.txt", "version|0.4.1.2\n");
    options.btnCheckNow->click();
    finishCheck();
    // The same version hides the link and gives exactly one information.
    EXPECT_FALSE(linkShown());
    EXPECT_EQ(messages.informations, QStringList{"No update found."});

    // A failure is told, the link goes.
    server.set("/downloads/files/tgx_version.txt", "version|0.5.0.0\n");
    // A newer version first brings the link back, so the failure that follows can be seen to hide
    // it.
    options.btnCheckNow->click();
    finishCheck();
    ASSERT_TRUE(linkShown());
    // Response sets the status code, here 500, along with the body.
    server.set("/downloads/files/tgx_version.txt", TestHttpServer::Response{500, "oops"});
    options.btnCheckNow->click();
    finishCheck();
    EXPECT_FALSE(linkShown());
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith("The update check failed:\r\nThe server answered 500"));

    // So is a server address that is none.
    Config().UpdateServer = "updates.example.org";
    options.btnCheckNow->click();
    // An address without a scheme is rejected at once, with no finishCheck needed before counting
    // the error.
    ASSERT_EQ(messages.errors.size(), 2);
    EXPECT_EQ(messages.errors[1], "The update server \"updates.example.org\" is not an address of the form "
                                  "http://host or https://host.");
}

} // namespace

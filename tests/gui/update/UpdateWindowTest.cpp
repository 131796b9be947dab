#include "UpdateFixture.h"
#include "support/RaisedText.h"
#include "support/gui/ModalDialogs.h"
#include "update/TfUpdate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace tgx;
using namespace tgx::test;

namespace {

const QString kSetup = "tgx_setup_0.4.2.exe";
const QString kZip = "tgx_0.4.2.zip";

// Downloads go through download.php with the file name as a query value, so the tests serve and
// expect these paths and not the version folder.
QString DownloadPath(const QString& file)
{
    return "/downloads/download.php?datei=" + file + "&website=update";
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An unreadable file reads as "<missing>", which never equals served bytes, so a missing file
    // fails the comparison instead of matching an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray Sha256Hex(const QByteArray& data)
{
    // The lowercase hex that toHex gives is the form written into the version file's sha256 line.
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// The update window over the tests' server, with the desktop's file opening recorded.
class UpdateWindowTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        // The bodies of 300000 and 200000 bytes end in marker text, so a truncated or swapped file
        // shows up in the byte comparisons.
        installer = QByteArray(300000, 'i') + "installer end";
        zip = QByteArray(200000, 'z') + "zip end";
        server.set(DownloadPath(kSetup), installer);
        server.set(DownloadPath(kZip), zip);
        // The sha256 line pairs the installer's name with its digest; the ZIP gets no digest.
        serveVersionFile("version|0.4.2.0\nsetup|" + kSetup.toUtf8() + "\nzip|" + kZip.toUtf8() +
                         "\nt|Faster saving\nt|New block models\nsha256|" + kSetup.toUtf8() + "|" +
                         Sha256Hex(installer) + "\n");
        // The window is built over an updater whose check has already succeeded, so its fields are
        // filled in.
        ASSERT_EQ(check(server.address()), "");
        window = std::make_unique<TfUpdate>(&updater, &mainWindow);
        window->setServer(server.address());
        window->setTimeout(kTimeoutMs);
        // No file is really opened; returning true reports the opening as done.
        window->openDocument = [this](const QUrl& url) {
            opened.append(url.toLocalFile());
            return true;
        };
        // The chooser returns zipTarget as each test sets it; an empty target stands for a
        // cancelled save dialog.
        window->chooseZipFile = [this](const QString& suggested) {
            suggestions.append(suggested);
            return zipTarget;
        };
    }
    void TearDown() override
    {
        // The window goes before DestroyConfig releases the settings store.
        window.reset();
        UpdateFixture::TearDown();
    }
    QStringList updatesFolder() const
    {
        // Hidden files are listed too, so a leftover partial download would be seen.
        return QDir(Config().UpdatesDir).entryList(QDir::Files | QDir::Hidden);
    }

    QByteArray installer;
    QByteArray zip;
    FakeMainWindow mainWindow;
    std::unique_ptr<TfUpdate> window;
    QStringList opened;
    QStringList suggestions;
    QString zipTarget;
};

TEST_F(UpdateWindowTest, ShowsBothVersionsAndTheInformation)
{
    AnswerModal([this] { window->ShowUpdate(); },
                [this](QWidget* shown) {
                    EXPECT_EQ(shown, window.get());
                    EXPECT_EQ(window->windowTitle(), "TGX - 升级");
                    EXPECT_EQ(window->size(), QSize(508, 337));
                    EXPECT_EQ(window->lblVersion->text(), "0.4.1.2");
                    EXPECT_EQ(window->lblRemoteVersion->text(), "0.4.2.0");
                    EXPECT_EQ(window->lblText->toPlainText(), "Faster saving\nNew block models\n");
                    EXPECT_EQ(window->btnInstaller->text(), "下载安装器");
                    EXPECT_EQ(window->btnZip->text(), "下载Zip");
                    window->btnCancel->click();
                });
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UpdateWindowTest, AVerifiedInstallerIsStartedAndTheProgramCloses)
{
    // The queued Yes answers the "Install update now?" warning, which leads to opening the
    // installer and closing the main window once.
    messages.answers.push_back(MessageAnswer::Yes);
    EXPECT_EQ(RaisedText([this] { window->DownloadInstaller(); }), "");
    const QString target = Config().UpdatesDir + kSetup;
    EXPECT_EQ(ReadAll(target), installer);
    EXPECT_EQ(server.requests.last(), DownloadPath(kSetup));
    EXPECT_EQ(messages.warnings, QStringList{"Install update now?"});
    EXPECT_EQ(opened, QStringList{target});
    EXPECT_EQ(mainWindow.closes, 1);
    // After a complete download the bar stands at its maximum.
    EXPECT_EQ(window->pbar->value(), window->pbar->maximum());
    // Only the finished installer remains in the updates folder, with no partial file beside it.
    EXPECT_EQ(updatesFolder(), QStringList{kSetup});
}

TEST_F(UpdateWindowTest, AnsweringNoKeepsTheInstallerAndTheProgram)
{
    // An older download of the same name is replaced.
    QFile old(Config().UpdatesDir + kSetup);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    messages.answers.push_back(MessageAnswer::No);
    EXPECT_EQ(RaisedText([this] { window->DownloadInstaller(); }), "");
    EXPECT_EQ(ReadAll(Config().UpdatesDir + kSetup), installer);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(mainWindow.closes, 0);
}

TEST_F(UpdateWindowTest, AnInstallerThatCannotBeVerifiedIsNeitherKeptNorRun)
{
    // The server sends other bytes than the digest names.
    server.set(DownloadPath(kSetup), QByteArray(300000, 'x'));
    EXPECT_EQ(RaisedText([this] { window->DownloadInstaller(); }),
              "The downloaded installer could not be verified.");
    EXPECT_TRUE(updatesFolder().isEmpty());

    // Without a digest for it, nothing is even fetched.
    updater.Sha256.clear();
    const int requests = server.requests.size();
    EXPECT_EQ(RaisedText([this] { window->DownloadInstaller(); }),
              "The installer \"" + kSetup +
                  "\" cannot be verified: the update server gives no SHA-256 digest for it. Nothing was "
                  "downloaded.");
    EXPECT_EQ(server.requests.size(), requests);
    EXPECT_TRUE(opened.isEmpty());
    // No install question was asked, because neither attempt got that far.
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_EQ(mainWindow.closes, 0);
}

TEST_F(UpdateWindowTest, NamesThatWouldLeaveTheirFolderAreRefused)
{
    const int requests = server.requests.size();
    for (const QString& name :
         QStringList{"../tgx_setup.exe", "sub/tgx_setup.exe", "/tmp/tgx_setup.exe", "..\\x.exe", ".."}) {
        updater.SetupFile = name;
        // A digest is given for each name, so the refusal comes from the name check and not from a
        // missing digest.
        updater.Sha256.insert(name, QByteArray(32, 'a'));
        EXPECT_EQ(RaisedText([this] { window->DownloadInstaller(); }),
                  "The update server names the installer \"" + name +
                      "\", which is not a plain file name. Nothing was downloaded.");
        updater.ZipFile = name;
        EXPECT_EQ(RaisedText([this] { window->DownloadZip(); }),
                  "The update server names the ZIP archive \"" + name +
                      "\", which is not a plain file name. Nothing was downloaded.");
    }
    EXPECT_EQ(server.requests.size(), requests);
    EXPECT_TRUE(suggestions.isEmpty());
    // Nothing was written into the data folder.
    EXPECT_TRUE(QDir(root.filePath("data")).entryList(QDir::Files).isEmpty());

    // An empty installer name gets its own message.
    updater.SetupFile.clear();
    EXPECT_EQ(RaisedText([this] { window->DownloadInstaller(); }),
              "The update server names no installer to download.");
}

TEST_F(UpdateWindowTest, TheZipGoesWhereTheUserSaysAndMayBeOpened)
{
    QDir().mkpath(root.filePath("elsewhere"));
    zipTarget = root.filePath("elsewhere/tegula.zip");
    messages.answers.push_back(MessageAnswer::Yes);
    EXPECT_EQ(RaisedText([this] { window->DownloadZip(); }), "");
    // The save dialog is offered the documents folder joined with the server's file name, while
    // the file lands wherever chooseZipFile points.
    EXPECT_EQ(suggestions, QStringList{Config().DocumentsDir + kZip});
    EXPECT_EQ(ReadAll(zipTarget), zip);
    // The open question is recorded among the questions; the test checks right after that no
    // warning was used.
    EXPECT_EQ(messages.questions, QStringList{"Zipfile saved to \"" + zipTarget + "\". Open the file now?"});
    EXPECT_TRUE(messages.warnings.isEmpty()) << "an information box, not a warning";
    EXPECT_EQ(opened, QStringList{zipTarget});
    EXPECT_EQ(mainWindow.closes, 0);

    // A cancelled save dialog fetches nothing.
    zipTarget.clear();
    const int requests = server.requests.size();
    EXPECT_EQ(RaisedText([this] { window->DownloadZip(); }), "");
    EXPECT_EQ(server.requests.size(), requests);
}

TEST_F(UpdateWindowTest, AFailedDownloadSaysWhyAndLeavesTheOldFile)
{
    QDir().mkpath(root.filePath("elsewhere"));
    zipTarget = root.filePath("elsewhere/tegula.zip");
    // This earlier file at the target must survive every failed download unchanged.
    QFile old(zipTarget);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's older file");
    old.close();

    struct Case
    {
        TestHttpServer::Response response;
        QString reason;
    } cases[] = {
        {{200, zip, TestHttpServer::Mode::CutHalf}, "broke off after"},
        {{404, "gone"}, "The server answered 404 Not Found"},
        {{500, "oops"}, "The server answered 500 Internal Server Error"},
        {{200, "", TestHttpServer::Mode::Silent}, "The server sent nothing for 1.5 seconds."},
    };
    for (const Case& c : cases) {
        server.set(DownloadPath(kZip), c.response);
        const QString error = RaisedText([this] { window->DownloadZip(); });
        EXPECT_TRUE(error.startsWith("The download of \"" + kZip + "\" failed: ")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_TRUE(error.endsWith(" Nothing was saved.")) << error.toStdString();
        EXPECT_EQ(ReadAll(zipTarget), "the user's older file");
        // Only that file remains in the folder, so no partial download is left beside it.
        EXPECT_EQ(QDir(root.filePath("elsewhere")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"tegula.zip"});
    }
    EXPECT_TRUE(messages.warnings.isEmpty());

    // The installer cut off halfway leaves nothing in the updates folder.
    server.set(DownloadPath(kSetup), TestHttpServer::Response{200, installer, TestHttpServer::Mode::CutHalf});
    EXPECT_TRUE(RaisedText([this] { window->DownloadInstaller(); }).contains("broke off after"));
    EXPECT_TRUE(updatesFolder().isEmpty());

    // With the server gone.
    window->setServer("http://127.0.0.1:1");
    EXPECT_TRUE(RaisedText([this] { window->DownloadInstaller(); }).contains("Connection refused"));
}

TEST_F(UpdateWindowTest, CancelStopsARunningDownload)
{
    // The silent server keeps the download running until Cancel is clicked.
    server.set(DownloadPath(kSetup), TestHttpServer::Response{200, "", TestHttpServer::Mode::Silent});
    // While the download runs, the installer button must be disabled; the 20 ms timer clicks
    // Cancel while DownloadInstaller is still waiting.
    QObject::connect(window.get(), &TfUpdate::downloadStarted, window.get(), [this] {
        EXPECT_FALSE(window->btnInstaller->isEnabled());
        QTimer::singleShot(20, window.get(), [this] { window->btnCancel->click(); });
    });
    EXPECT_EQ(RaisedText([this] { window->DownloadInstaller(); }),
              "The download of \"" + kSetup + "\" was cancelled. Nothing was saved.");
    EXPECT_TRUE(updatesFolder().isEmpty());
    // After the cancel, the button is enabled again.
    EXPECT_TRUE(window->btnInstaller->isEnabled());
}

TEST_F(UpdateWindowTest, ProgressFollowsTheLengthOrStepsWithoutOne)
{
    // The maximum is recorded at every value change, so the last entry shows the scale in use when
    // the download ended.
    QList<int> maxima;
    QObject::connect(window->pbar, &QProgressBar::valueChanged, window.get(),
                     [this, &maxima](int) { maxima.append(window->pbar->maximum()); });
    messages.answers.push_back(MessageAnswer::No);
    ASSERT_EQ(RaisedText([this] { window->DownloadInstaller(); }), "");
    ASSERT_FALSE(maxima.isEmpty());
    // With a length sent, the bar is scaled to 1000 and shows the share of bytes received.
    EXPECT_EQ(maxima.last(), 1000) << "with a length, the share received";

    maxima.clear();
    server.set(DownloadPath(kSetup),
               TestHttpServer::Response{200, installer, TestHttpServer::Mode::NoLength});
    messages.answers.push_back(MessageAnswer::No);
    ASSERT_EQ(RaisedText([this] { window->DownloadInstaller(); }), "");
    // Without a length the bar counts steps instead, and it ends full at 1400.
    EXPECT_EQ(maxima.last(), 1400) << "without one, the steps";
    EXPECT_EQ(window->pbar->value(), 1400);
    EXPECT_EQ(ReadAll(Config().UpdatesDir + kSetup), installer);
}

} // namespace

#include "UpdateFixture.h"

#include <QElapsedTimer>
#include <QTcpServer>

using namespace tgx;
using namespace tgx::test;

namespace {

using UpdateCheckTest = UpdateFixture;

TEST_F(UpdateCheckTest, VersionCasesAgainstTheLocalVersion)
{
    // Each case gives the served file, whether it must count as an update, and the remote version
    // text expected after the check.
    struct Case
    {
        QByteArray file;
        bool available;
        const char* remote;
    } cases[] = {
        {"version|0.4.1.2\n", false, "0.4.1.2"},
        {"version|0.4.1.3\n", true, "0.4.1.3"},
        {"version|0.4.0.99\n", false, "0.4.0.99"},
        {"version|0.4.1.3\r\n\r\nsetup|tgx_setup.exe\r\n", true, "0.4.1.3"},
    };
    // The last case mixes CR LF line ends and an empty line with a setup line, and it must still
    // yield the version.
    for (const Case& c : cases) {
        // A fresh checker for each case means no field from an earlier case's file carries over
        // into the values compared here.
        TUpdate fresh("0.4.1.2");
        fresh.setTimeout(kTimeoutMs);
        serveVersionFile(c.file);
        bool done = false;
        QObject::connect(&fresh, &TUpdate::checkFinished, [&](const QString& error) {
            EXPECT_EQ(error, "") << c.file.toStdString();
            done = true;
        });
        fresh.Check(VersionFolder(server.address()), VersionFileName());
        ASSERT_TRUE(RunEventsUntil([&] { return done; }));
        EXPECT_EQ(fresh.UpdateAvailable, c.available) << c.file.toStdString();
        EXPECT_EQ(fresh.RemoteVersionText(), c.remote);
        EXPECT_EQ(fresh.LocalVersionText(), "0.4.1.2");
    }
    // Only the first request is compared: the version file's path is the folder joined with the
    // file name.
    EXPECT_EQ(server.requests.first(), "/downloads/files/tgx_version.txt");

    // No version line on the first check: no update.
    serveVersionFile("t|Nothing new\n");
    // The fixture's updater has not checked before in this test, so with no version line its
    // remote version stays 0.0.0.0.
    EXPECT_EQ(check(server.address()), "");
    EXPECT_FALSE(updater.UpdateAvailable);
    EXPECT_EQ(updater.RemoteVersionText(), "0.0.0.0");
}

TEST_F(UpdateCheckTest, FieldsOfACheckAndWhatTheNextOneKeeps)
{
    serveVersionFile("version|0.4.2.0\n"
                     "setup|tgx_setup_0.4.2.exe\n"
                     "\n"
                     "zip|tgx_0.4.2.zip\n"
                     "t|Faster saving\n"
                     "t|New block models\n");
    ASSERT_EQ(check(server.address()), "");
    EXPECT_TRUE(updater.UpdateAvailable);
    EXPECT_EQ(updater.RemoteVersionText(), "0.4.2.0");
    EXPECT_EQ(updater.SetupFile, "tgx_setup_0.4.2.exe");
    // Each download address is the version folder joined with the file name from the matching
    // line.
    EXPECT_EQ(updater.SetupUrl, server.address() + "/downloads/files/tgx_setup_0.4.2.exe");
    EXPECT_EQ(updater.ZipFile, "tgx_0.4.2.zip");
    EXPECT_EQ(updater.ZipUrl, server.address() + "/downloads/files/tgx_0.4.2.zip");
    // Two "t" lines are two lines of text, in file order; the empty line is passed over.
    EXPECT_EQ(updater.InfoText(), "Faster saving\r\nNew block models\r\n");
    // Six counts every line of the file, the empty one included, even though the information text
    // passes that line over.
    EXPECT_EQ(updater.VersionLines.size(), 6);

    // A later file without names keeps the earlier names and version; addresses and text go.
    serveVersionFile("t|Only news\n");
    ASSERT_EQ(check(server.address()), "");
    EXPECT_TRUE(updater.UpdateAvailable);
    EXPECT_EQ(updater.SetupFile, "tgx_setup_0.4.2.exe");
    EXPECT_EQ(updater.SetupUrl, "");
    EXPECT_EQ(updater.InfoText(), "Only news\r\n");
}

TEST_F(UpdateCheckTest, FailuresEndTheCheckWithAReasonAndNoUpdate)
{
    // Listening on port 0 takes a free port, and closing it at once leaves an address that refuses
    // connections.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();

    TestHttpServer silent;
    // This server stays silent, so only the fixture's 1.5 second timeout can end the check.
    silent.set(versionFilePath(), TestHttpServer::Response{200, "", TestHttpServer::Mode::Silent});
    // No path is set on this server, so the version file is answered with 404.
    TestHttpServer notFound;
    TestHttpServer failing;
    failing.set(versionFilePath(), TestHttpServer::Response{500, "oops"});
    TestHttpServer cut;
    // A body of about 4 KB gives the cut something to break off in the middle of.
    cut.set(versionFilePath(), TestHttpServer::Response{200, "version|0.5.0.0\nt|" + QByteArray(4000, 'x'),
                                                        TestHttpServer::Mode::CutHalf});

    // Each case names the server to ask, the file to serve on the fixture's server when not empty,
    // and text the error must contain; the .invalid name never resolves, the 10 MB text ahead of
    // the version line breaks the 1024 KB limit before that line counts, and the last file must be
    // refused as not text although it holds a version line.
    struct Case
    {
        QString server;
        QByteArray file; // served by the tests' own server when not empty
        QString reason;  // a part of the error text
    } cases[] = {
        {refused, {}, "Connection refused"},
        {"http://tgx-update.invalid", {}, "tgx-update.invalid"},
        {silent.address(), {}, "sent nothing for 1.5 seconds"},
        {notFound.address(), {}, "404 Not Found"},
        {failing.address(), {}, "500 Internal Server Error"},
        {cut.address(), {}, "broke off"},
        {server.address(), "version|1.2\n", "\"1.2\" is not a version of four whole numbers"},
        {server.address(), "version|a.b.c.d\n", "\"a.b.c.d\" is not a version"},
        {server.address(), "version|1.2.3.4.5\n", "\"1.2.3.4.5\" is not a version"},
        {server.address(), "t|" + QByteArray(10 * 1024 * 1024, 'x') + "\nversion|9.0.0.0\n",
         "more than 1024 KB"},
        {server.address(),
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0\0\0version|9.0.0.0\n",
                    26),
         "not a text file"},
    };
    for (const Case& c : cases) {
        // Each failure follows a check that found an update, which it must not leave standing.
        serveVersionFile("version|0.5.0.0\n");
        ASSERT_EQ(check(server.address()), "");
        ASSERT_TRUE(updater.UpdateAvailable);
        // Only cases served by the fixture's own server replace its file; the others point the
        // check at another address.
        if (!c.file.isEmpty())
            serveVersionFile(c.file);
        QElapsedTimer clock;
        clock.start();
        const QString error = check(c.server);
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_FALSE(updater.UpdateAvailable) << c.reason.toStdString();
        // Ten seconds bounds every failure, the silent server included.
        EXPECT_LT(clock.elapsed(), 10000) << c.reason.toStdString();
    }
}

TEST_F(UpdateCheckTest, ANewCheckReplacesARunningOne)
{
    TestHttpServer silent;
    silent.set(versionFilePath(), TestHttpServer::Response{200, "", TestHttpServer::Mode::Silent});
    serveVersionFile("version|0.4.1.3\n");
    QStringList ends;
    QObject::connect(&updater, &TUpdate::checkFinished, [&](const QString& error) { ends.append(error); });
    // The silent server keeps this first check running when the second Check call replaces it.
    updater.Check(VersionFolder(silent.address()), VersionFileName());
    EXPECT_TRUE(updater.isChecking());
    updater.Check(VersionFolder(server.address()), VersionFileName());
    ASSERT_TRUE(RunEventsUntil([&] { return !ends.isEmpty(); }));
    // Another 50 ms of events gives the replaced check time to report; ends must still hold
    // exactly one empty error, from the second check.
    RunEventsUntil([] { return false; }, 50);
    EXPECT_EQ(ends, QStringList{""});
    EXPECT_TRUE(updater.UpdateAvailable);
}

} // namespace

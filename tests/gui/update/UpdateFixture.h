#pragma once

#include "app/Config.h"
#include "support/RecordingMessages.h"
#include "support/gui/TestHttpServer.h"
#include "update/TUpdate.h"
#include "update/UpdateAddress.h"

#include <QCloseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace tgx::test {

// A main window that only counts how often it was closed.
class FakeMainWindow : public QWidget
{
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        event->accept();
    }
};

// A settings store over temporary folders, a recording message sink, the tests' own HTTP server
// and an update checker of version 0.4.1.2 with a short timeout.
class UpdateFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        CreateConfig({root.filePath("data"), root.filePath("docs"), root.filePath("prog") + "/",
                      root.filePath("home")});
        messages.errors.clear();
        updater.setTimeout(kTimeoutMs);
    }
    void TearDown() override { DestroyConfig(); }

    // Runs a check against `serverAddress` to its end; the error it ended with ("" for none).
    QString check(const QString& serverAddress)
    {
        bool done = false;
        QString error;
        const auto connection = QObject::connect(&updater, &TUpdate::checkFinished, [&](const QString& e) {
            done = true;
            error = e;
        });
        updater.Check(VersionFolder(serverAddress), VersionFileName());
        EXPECT_TRUE(RunEventsUntil([&] { return done; })) << "the check never ended";
        QObject::disconnect(connection);
        return error;
    }
    QString versionFilePath() const { return "/downloads/files/tgx_version.txt"; }
    void serveVersionFile(const QByteArray& text) { server.set(versionFilePath(), text); }

    static constexpr int kTimeoutMs = 1500;
    QTemporaryDir root;
    RecordingMessages messages;
    TestHttpServer server;
    TUpdate updater{"0.4.1.2"};
};

} // namespace tgx::test

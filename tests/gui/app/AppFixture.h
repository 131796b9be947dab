#pragma once

#include "app/Config.h"
#include "packwindow/PackWindow.h"
#include "support/RecordingMessages.h"
#include "support/TestFiles.h"

#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx::test {

// A configuration store over temporary folders (no game folder) with a recording message sink.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        CreateConfig({root.filePath("data"), root.filePath("docs"), root.filePath("prog") + "/",
                      root.filePath("home")});
        messages.errors.clear();
    }
    void TearDown() override
    {
        Config().SetPackWindowHost(nullptr);
        DestroyConfig();
    }

    QString appData() const { return root.filePath("data/TGX/"); }

    QTemporaryDir root;
    RecordingMessages messages;
};

// A pack window that only shows itself, with switchable unsaved state.
class FakePackWindow : public PackWindow
{
public:
    void OpenPack(const QString&) override { show(); }
    bool packModified() const override { return packDirty; }
    bool imageModified() const override { return imageDirty; }

    bool packDirty = false;
    bool imageDirty = false;
    bool refuseClose = false; // its own close query says no (an editor still open)
    bool wasClosed = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        wasClosed = !refuseClose;
        if (refuseClose)
            event->ignore();
    }
};

} // namespace tgx::test

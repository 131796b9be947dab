#pragma once

#include "app/Config.h"
#include "app/PackWindowRegistry.h"
#include "support/RecordingMessages.h"

#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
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
        Config().ClearOpenPacks();
        DestroyConfig();
    }

    QString appData() const { return root.filePath("data/TGX/"); }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir root;
    RecordingMessages messages;
};

// A pack window that only remembers what it was told, with switchable unsaved state.
class FakePackWindow : public QWidget, public PackWindowHandle
{
public:
    explicit FakePackWindow(QWidget* owner) : QWidget(owner, Qt::Window) {}
    QString caption() const override { return windowTitle(); }
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    QString packPath() const override { return m_path; }
    void setPackPath(const QString& path) override { m_path = path; }
    void openPack(const QString&) override { show(); }
    void rebuildPackMenus() override {}
    bool packModified() const override { return packDirty; }
    bool imageModified() const override { return imageDirty; }

    bool packDirty = false;
    bool imageDirty = false;
    bool refuseClose = false; // its own close query says no (an editor still open)
    bool closed = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closed = !refuseClose;
        if (refuseClose)
            event->ignore();
    }

private:
    QString m_path;
};

} // namespace tgx::test

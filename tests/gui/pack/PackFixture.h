#pragma once

#include "app/Config.h"
#include "app/PackWindowRegistry.h"
#include "support/RecordingMessages.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tgx::test {

// An opaque PNG of that size whose left half is `left` and right half `right` (RGBA as uint32).
QByteArray MakeTwoColourPng(int width, int height, uint32_t left, uint32_t right);

// Pack windows that only remember their pack.
class RecordingHost : public PackWindowHost
{
public:
    struct Window : PackWindowHandle
    {
        QString caption() const override { return m_caption; }
        void setCaption(const QString& caption) override { m_caption = caption; }
        QString packPath() const override { return m_path; }
        void setPackPath(const QString& path) override { m_path = path; }
        void openPack(const QString& path) override { opened = path; }
        void rebuildPackMenus() override {}
        QString m_caption, m_path, opened;
    };
    PackWindowHandle* createPackWindow() override
    {
        windows.push_back(std::make_unique<Window>());
        return windows.back().get();
    }
    void refreshWindowMenu() override {}
    std::vector<std::unique_ptr<Window>> windows;
};

// A configuration store over temporary folders with a game folder "game/" (texturepacks/ not yet
// made), a recording message sink and a recording pack-window host.
class PackFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString game() const { return root.filePath("game/"); }
    QString packs() const { return root.filePath("game/texturepacks/"); }
    QString temp() const { return root.filePath("data/TGX/temp/"); }

    QTemporaryDir root;
    RecordingMessages messages;
    RecordingHost host;
};

} // namespace tgx::test

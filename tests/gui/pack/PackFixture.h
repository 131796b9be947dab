#pragma once

#include "app/Config.h"
#include "app/PackWindowHost.h"
#include "support/RecordingMessages.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx::test {

// An opaque PNG of that size whose left half is `left` and right half `right` (RGBA as uint32).
QByteArray MakeTwoColourPng(int width, int height, uint32_t left, uint32_t right);

// Opens no window: remembers the packs it is asked to open.
class RecordingHost : public PackWindowHost
{
public:
    void OpenTexturePack(const QString& path) override { opened.append(path); }
    QStringList opened;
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

#pragma once

#include "app/Config.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPackWindowHost.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx::test {

// An opaque PNG of that size whose left half is `left` and right half `right` (RGBA as uint32).
QByteArray MakeTwoColourPng(int width, int height, uint32_t left, uint32_t right);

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
    RecordingPackWindowHost host;
};

} // namespace tgx::test

#pragma once

#include "packwindow/PackDocument.h"
#include "support/RecordingMessages.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tgx {
class Bitmap;
}

namespace tgx::test {

// A picture whose pixel (x, y) has a colour made from its position, opaque.
Bitmap PositionPicture(int width, int height);

// The demo pack: terrain.png (16 tiles of `tileSize` a side), gui/items.png, misc/stoneglow.png
// and environment/clouds.png; mob/pig.png, which the catalogue lists, is missing.
QString WriteDemoPack(const QString& folder, const QString& fileName, int tileSize);

// A configuration store over a temporary folder, a recording message sink, and pack documents
// on demo packs reading the demo catalogue, with the signals of the first one counted.
class PackDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A document on a new demo pack, showing its first image.
    PackDocument& openDemo(const char* fileName = "mypack.zip", int tileSize = 16);
    QString packsDir() const { return root.filePath(QStringLiteral("packs")) + QLatin1Char('/'); }

    QTemporaryDir root;
    RecordingMessages messages;
    std::vector<std::unique_ptr<PackDocument>> documents;
    // Signals of the first document: each tilePicked as its passOn flag.
    QList<bool> picks;
    int imagesShown = 0;
    int textureChanges = 0;
    QStringList errors;
};

} // namespace tgx::test

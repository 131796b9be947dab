/*
 * Builds demo packs and the fixture that opens documents on them. Each demo pack is a zip of PNGs
 * whose pixels are coloured by position. openDemo keeps every document it opens in the vector and
 * connects the recording counters to the first one only. It then opens the written archive and
 * shows its first image. TearDown drops the documents before destroying the configuration store.
 */
#include "core/packwindow/PackDocumentFixture.h"

#include "app/Config.h"
#include "image/Bitmap.h"
#include "image/PngIo.h"
#include "support/TestArchives.h"

namespace tgx::test {

// Channels wrap modulo 256, so pixel (40, 0) gets red 24 (280 - 256), green 0 and blue 120.
Bitmap PositionPicture(int width, int height)
{
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, Rgba(uint8_t(x * 7), uint8_t(y * 5), uint8_t((x + y) * 3), 255));
    return picture;
}

// A tile size of 32 gives a 512 by 512 terrain.png. The folder must end in a separator, as
// packsDir's result does.
QString WriteDemoPack(const QString& folder, const QString& fileName, int tileSize)
{
    const ZipEntries entries = {
        {QStringLiteral("terrain.png"), EncodePng(PositionPicture(16 * tileSize, 16 * tileSize))},
        {QStringLiteral("gui/items.png"), EncodePng(PositionPicture(256, 256))},
        {QStringLiteral("misc/stoneglow.png"), EncodePng(PositionPicture(64, 64))},
        {QStringLiteral("environment/clouds.png"), EncodePng(PositionPicture(32, 16))},
    };
    const QString path = folder + fileName;
    MakeZip(path, entries);
    return path;
}

void PackDocumentTest::SetUp()
{
    ASSERT_TRUE(root.isValid());
    CreateConfig({root.filePath(QStringLiteral("data")), root.filePath(QStringLiteral("docs")),
                  QStringLiteral(TGX_TEST_FIXTURES_DIR "packwindow/"),
                  root.filePath(QStringLiteral("home"))});
}

void PackDocumentTest::TearDown()
{
    documents.clear();
    DestroyConfig();
}

PackDocument& PackDocumentTest::openDemo(const char* fileName, int tileSize)
{
    auto document = std::make_unique<PackDocument>();
    PackDocument& doc = *document;
    // The document lives on the heap under the vector, so the returned reference stays valid when
    // the vector grows.
    documents.push_back(std::move(document));
    doc.Name = QLatin1String(fileName);
    doc.CatalogueDir = QStringLiteral(TGX_TEST_FIXTURES_DIR "packwindow/");
    // These are connected before Open so the opening's own pick, show and texture signals are
    // counted. After documents.clear() the next document opened is the first again.
    if (documents.size() == 1) {
        QObject::connect(&doc, &PackDocument::tilePicked, [this](bool passOn) { picks.append(passOn); });
        QObject::connect(&doc, &PackDocument::imageShown, [this] { ++imagesShown; });
        QObject::connect(&doc, &PackDocument::textureChanged, [this] { ++textureChanges; });
        QObject::connect(&doc, &PackDocument::error, [this](const QString& text) { errors.append(text); });
    }
    doc.Open(WriteDemoPack(packsDir(), QLatin1String(fileName), tileSize));
    doc.ShowFirstImage();
    return doc;
}

} // namespace tgx::test

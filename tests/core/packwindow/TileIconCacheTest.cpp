#include "packwindow/TileIconCache.h"

#include "image/PngIo.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx {
namespace {

// Every pixel of the picture differs from its neighbours; `shade` changes all of them.
Bitmap Picture(int width, int height, int shade)
{
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, Rgba(uint8_t(x * 8 + shade), uint8_t(y * 8), uint8_t(100 + shade), 255));
    return picture;
}

class TileIconCacheTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }

    // The icons, counting how many were made.
    std::vector<Bitmap> icons(const std::vector<TileIconRequest>& requests)
    {
        return cache.icons(requests, [this](const Bitmap& picture) {
            ++made;
            return picture;
        });
    }

    QTemporaryDir dir;
    TileIconCache<Bitmap> cache;
    int made = 0;
};

TEST_F(TileIconCacheTest, MakesOnlyTheIconsOfNewTilesAndOfImagesChangedOnDisk)
{
    const Bitmap terrain = Picture(32, 32, 0);
    const Bitmap items = Picture(16, 16, 50);
    WritePng(path("terrain.png"), terrain);
    WritePng(path("items.png"), items);
    QFile broken(path("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const QRect first(0, 0, 16, 16);
    const QRect last(16, 16, 16, 16);
    const std::vector<TileIconRequest> requests = {
        {path("terrain.png"), first}, {QString(), QRect()},      {path("terrain.png"), last},
        {path("items.png"), first},   {path("gone.png"), first}, {path("broken.png"), first},
    };

    // The icons are the tiles' pixels; image rows, missing and unreadable files get none.
    const std::vector<Bitmap> shown = icons(requests);
    ASSERT_EQ(shown.size(), requests.size());
    EXPECT_EQ(shown[0], terrain.copy(first));
    EXPECT_TRUE(shown[1].isNull());
    EXPECT_EQ(shown[2], terrain.copy(last));
    EXPECT_EQ(shown[3], items);
    EXPECT_TRUE(shown[4].isNull());
    EXPECT_TRUE(shown[5].isNull());
    EXPECT_EQ(made, 3);

    // The same search again makes nothing.
    made = 0;
    EXPECT_EQ(icons(requests), shown);
    EXPECT_EQ(made, 0);

    // terrain.png changed and saved, even with its old modification time put back: its two
    // icons are made anew and show the new pixels; the icon of items.png is kept.
    const QDateTime saved = QFileInfo(path("terrain.png")).lastModified();
    const Bitmap repainted = Picture(32, 32, 1);
    WritePng(path("terrain.png"), repainted);
    QFile file(path("terrain.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(saved, QFileDevice::FileModificationTime));
    file.close();
    made = 0;
    const std::vector<Bitmap> after = icons(requests);
    EXPECT_EQ(after[0], repainted.copy(first));
    EXPECT_EQ(after[2], repainted.copy(last));
    EXPECT_EQ(after[3], items);
    EXPECT_EQ(made, 2);

    // Icons no longer asked for are dropped.
    icons({{path("items.png"), first}});
    EXPECT_EQ(cache.size(), 1);
    made = 0;
    icons(requests);
    EXPECT_EQ(made, 2);
}

} // namespace
} // namespace tgx

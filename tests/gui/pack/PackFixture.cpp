/*
 * Builds test PNGs, and gives each pack test a configuration over a temporary root with the game
 * folder set and the recording host installed; tear-down removes them in reverse order.
 */
#include "PackFixture.h"

#include "image/Bitmap.h"
#include "image/PngIo.h"

#include <QDir>

namespace tgx::test {

QByteArray MakeTwoColourPng(int width, int height, uint32_t left, uint32_t right)
{
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, x < width / 2 ? left : right);
    return EncodePng(bitmap);
}

void PackFixture::SetUp()
{
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(root.filePath("game")));
    CreateConfig(
        {root.filePath("data"), root.filePath("docs"), root.filePath("prog") + "/", root.filePath("home")});
    Config().SetMinecraftDir(game());
    Config().SetPackWindowHost(&host);
    messages.errors.clear();
}

void PackFixture::TearDown()
{
    Config().SetPackWindowHost(nullptr);
    DestroyConfig();
}

} // namespace tgx::test

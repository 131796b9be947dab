// The wall of blocks and the tiled tile preview that show a tile's seams.
#include "preview3d/WallLayout.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tgx {
namespace {

TEST(WallLayoutTest, NineBlocksSideBySideCentredAndAllInView)
{
    const WallLayout wall = MakeWallLayout();
    float sumX = 0, sumY = 0;
    for (int i = 0; i < WallSide * WallSide; ++i) {
        const Vec3 p = wall.Offsets[size_t(i)];
        EXPECT_FLOAT_EQ(p.x, float(i % 3 - 1)) << i;
        EXPECT_FLOAT_EQ(p.y, float(1 - i / 3)) << i;
        EXPECT_FLOAT_EQ(p.z, 0) << i;
        sumX += p.x, sumY += p.y;
    }
    EXPECT_FLOAT_EQ(sumX, 0);
    EXPECT_FLOAT_EQ(sumY, 0);
    EXPECT_EQ(wall.CamRotX, 0);
    EXPECT_EQ(wall.CamRotY, 0);
    // The wall's front (1.5 up and down, half a block towards the camera) within the 45 degree view.
    const float distance = -wall.CamZ - 0.5f;
    EXPECT_LT(std::atan(1.5f / distance), 22.5f * 3.14159265f / 180.0f);
    EXPECT_GT(std::atan(1.5f / distance), 18.0f * 3.14159265f / 180.0f) << "not lost in the distance";
}

TEST(WallLayoutTest, TheTiledPictureRepeatsTheTileThreeByThree)
{
    Bitmap tile(2, 3);
    tile.setPixel(0, 0, Rgba(1, 2, 3, 255));
    tile.setPixel(1, 2, Rgba(4, 5, 6, 7));
    const Bitmap tiled = TiledPicture(tile);
    ASSERT_EQ(tiled.size(), QSize(6, 9));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(tiled.copy(QRect(column * 2, row * 3, 2, 3)), tile) << row << "," << column;
    EXPECT_TRUE(TiledPicture(Bitmap()).isNull());
}

} // namespace
} // namespace tgx

// Geometry of the block models: corners, texture pairs, part positions and the current parts.
#include "preview3d/McModel.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

namespace tgx {
namespace {

struct Range
{
    float min;
    float max;
};

// The extent of a face's corners along one axis.
Range Extent(const TFace& face, float Vec3::*axis)
{
    Range r{face.Vertices[0].*axis, face.Vertices[0].*axis};
    for (const Vec3& v : face.Vertices) {
        r.min = std::min(r.min, v.*axis);
        r.max = std::max(r.max, v.*axis);
    }
    return r;
}

// The outward normal of a quad wound counter-clockwise seen from outside.
Vec3 Normal(const TFace& f)
{
    const Vec3 a = f.Vertices[0], b = f.Vertices[1], c = f.Vertices[2];
    const Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

TEST(McModel, UnitBoxSpansItsFacesAndEveryFaceLooksOutwards)
{
    const TBox box(QStringLiteral("b"), {0, 0, 0}, 1, 1, 1, 0, 0, 0);
    struct Case
    {
        int side;
        float Vec3::*axis; // the axis the face is flat in
        float plane;
        Vec3 normal;
    };
    const Case cases[] = {
        {SideLeft, &Vec3::x, 0, {-1, 0, 0}}, {SideFront, &Vec3::z, 0, {0, 0, 1}},
        {SideRight, &Vec3::x, 1, {1, 0, 0}}, {SideBack, &Vec3::z, -1, {0, 0, -1}},
        {SideTop, &Vec3::y, 1, {0, 1, 0}},   {SideBottom, &Vec3::y, 0, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const TFace& face = box.face(c.side);
        EXPECT_EQ(face.Side, c.side);
        EXPECT_EQ(Extent(face, c.axis).min, c.plane);
        EXPECT_EQ(Extent(face, c.axis).max, c.plane);
        const Vec3 n = Normal(face);
        EXPECT_GT(n.x * c.normal.x + n.y * c.normal.y + n.z * c.normal.z, 0);
    }
    // The box grows towards -z from its origin.
    EXPECT_EQ(Extent(box.face(SideTop), &Vec3::x).min, 0);
    EXPECT_EQ(Extent(box.face(SideTop), &Vec3::x).max, 1);
    EXPECT_EQ(Extent(box.face(SideTop), &Vec3::z).min, -1);
    EXPECT_EQ(Extent(box.face(SideTop), &Vec3::z).max, 0);
}

TEST(McModel, TexturePairsStandUprightAndMirrorWhenRightIsLeftOfLeft)
{
    TFace face(SideFront, {0, 0, 0}, 1, 1, 1);
    // A new face shows the whole texture.
    EXPECT_EQ(face.TexCoordAtCorner(0).u, 0);
    EXPECT_EQ(face.TexCoordAtCorner(2).v, 1);

    face.SetTexCoords(0.25f, 0.5f, 0.125f, 0.75f);
    const TexPair expected[4] = {{0.25f, 0.5f}, {0.125f, 0.5f}, {0.125f, 0.75f}, {0.25f, 0.75f}};
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(face.TexCoordAtCorner(corner).u, expected[corner].u) << corner;
        EXPECT_EQ(face.TexCoordAtCorner(corner).v, expected[corner].v) << corner;
    }
    // P0 is the lower left corner of the front face, P1 the lower right.
    EXPECT_LT(face.Vertices[0].x, face.Vertices[1].x);
}

TEST(McModel, PartsCountTheirPositionTwiceAndFlatsAreWhite)
{
    TMcModel model({0, 0, 0}, 0, 0, 0);
    model.AddBox(QStringLiteral("b"), 0.5f, 0, 0, 1, 1, 1, 0, 0, 0);
    const TBox& box = *model.Boxes[0];
    // Faces sit around the position and drawing translates by it once more: x 1..2.
    const Range faceX = Extent(box.face(SideFront), &Vec3::x);
    EXPECT_EQ(faceX.min + box.Position.x, 1.0f);
    EXPECT_EQ(faceX.max + box.Position.x, 2.0f);
    EXPECT_EQ(model.CurrentBoxIndex, -1); // adding a box selects nothing

    model.AddFlat(SideTop, 0, -0.49f, 0, 1, 1, 1, 0, 0, 0);
    model.AddFlat(SideLeft, 0, 0, 0, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(model.CurrentFlatIndex, 1);
    EXPECT_EQ(model.CurrentFlat().Face->Color, (Rgb{255, 255, 255}));
    EXPECT_FALSE(model.CurrentFlat().Face->CullBackFace);
}

TEST(McModel, ClearKeepsTheCurrentIndexesAndABadIndexFails)
{
    TMcModel model({0, 0, 0}, 0, 0, 0);
    model.AddBox(QStringLiteral("a"), 0, 0, 0, 1, 1, 1, 0, 0, 0);
    model.AddBox(QStringLiteral("b"), 0, 0, 0, 1, 1, 1, 0, 0, 0);
    model.CurrentBoxIndex = 1;
    EXPECT_EQ(model.CurrentBox().Name, QStringLiteral("b"));
    model.Clear();
    EXPECT_EQ(model.BoxCount(), 0);
    EXPECT_EQ(model.CurrentBoxIndex, 1);
    EXPECT_THROW(model.CurrentBox(), Error);
    model.AddBox(QStringLiteral("c"), 0, 0, 0, 1, 1, 1, 0, 0, 0);
    EXPECT_THROW(model.CurrentBox(), Error);
    model.AddBox(QStringLiteral("d"), 0, 0, 0, 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(model.CurrentBox().Name, QStringLiteral("d"));
    EXPECT_THROW(model.CurrentFlat(), Error);
}

} // namespace
} // namespace tgx

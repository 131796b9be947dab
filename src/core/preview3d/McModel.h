#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tgx {

// A point or a direction in block units: x to the right, y up, z towards the viewer.
struct Vec3
{
    float x = 0;
    float y = 0;
    float z = 0;
};

// A texture coordinate pair; v = 1 is the top edge of the image.
struct TexPair
{
    float u = 0;
    float v = 0;
};

struct Rgb
{
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 255;
};

inline bool operator==(const Rgb& a, const Rgb& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Sides of a box; a face's Side is its index in the box.
enum FaceSide : uint8_t {
    SideLeft = 0,
    SideFront = 1,
    SideRight = 2,
    SideBack = 3,
    SideTop = 4,
    SideBottom = 5
};

// One textured quad: one side of a box spanning x Ox..Ox+W, y Oy..Oy+H and z Oz-D..Oz.
// The corners are computed once; drawing pairs P0 with T0, P1 with T3, P2 with T2, P3 with T1.
class TFace
{
public:
    TFace(uint8_t side, Vec3 origin, float width, float height, float depth);

    std::array<Vec3, 4> Vertices;
    std::array<TexPair, 4> TexCoords;
    uint8_t Side = 0;
    Vec3 Origin;
    Rgb Color;
    float Width = 0;
    float Height = 0;
    float Depth = 0;
    bool CullBackFace = false;

    void ComputeVertices();
    // T0 = (left, bottom), T1 = (left, top), T2 = (right, top), T3 = (right, bottom): the rectangle
    // stands upright on a side face; right < left mirrors it.
    void SetTexCoords(float left, float bottom, float right, float top);
    void SetColor(uint8_t red, uint8_t green, uint8_t blue) { Color = {red, green, blue}; }
    // The texture pair drawn at corner i.
    TexPair TexCoordAtCorner(int corner) const;
};

// A box of six faces, face i on side i; it turns about its position (degrees, x then y then z).
class TBox
{
public:
    TBox(const QString& name, Vec3 position, float width, float height, float depth, float rotX, float rotY,
         float rotZ);

    QString Name;
    std::array<std::unique_ptr<TFace>, 6> Faces;
    Vec3 Position;
    float Width = 0;
    float Height = 0;
    float Depth = 0;
    float RotX = 0;
    float RotY = 0;
    float RotZ = 0;

    TFace& face(int side) { return *Faces[size_t(side)]; }
    const TFace& face(int side) const { return *Faces[size_t(side)]; }
};

// One quad on its own, white. It turns about the model's origin before its own translation:
// RotX and RotZ in radians, RotY in degrees.
class TFlat
{
public:
    TFlat(uint8_t side, Vec3 position, float width, float height, float depth, float rotX, float rotY,
          float rotZ);

    std::unique_ptr<TFace> Face;
    Vec3 Position;
    float RotX = 0;
    float RotY = 0;
    float RotZ = 0;
    bool CullBackFace = false;
};

// A block model: boxes drawn in order, then flats. A part's position is also its faces' origin,
// so a part made at P is drawn at 2P from the model's position (its extent is unchanged).
// RotX and RotZ of the model are radians, RotY degrees.
class TMcModel
{
public:
    TMcModel(Vec3 position, float rotX, float rotY, float rotZ);

    std::vector<std::unique_ptr<TBox>> Boxes;
    std::vector<std::unique_ptr<TFlat>> Flats;
    Vec3 Position;
    float RotX = 0;
    float RotY = 0;
    float RotZ = 0;
    int CurrentBoxIndex = -1;
    int CurrentFlatIndex = 0;

    void AddBox(const QString& name, float x, float y, float z, float width, float height, float depth,
                float rotX, float rotY, float rotZ);
    // Also makes the new flat the current one.
    void AddFlat(uint8_t side, float x, float y, float z, float width, float height, float depth, float rotX,
                 float rotY, float rotZ);
    // Frees every part, last first; the current indexes keep their values.
    void Clear();
    // Raise Error when the current index is outside the list.
    TBox& CurrentBox() const;
    TFlat& CurrentFlat() const;
    int BoxCount() const { return int(Boxes.size()); }
};

// Degrees per radian, as the drawing of flats and models turns radians into degrees.
constexpr float DegreesPerRadian = 57.29578f;

} // namespace tgx

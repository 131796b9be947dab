/*
 * Builds the parts of a block model. Faces compute their four corners from an origin and an
 * extent, boxes own six faces, flats own one face, and a model owns its boxes and flats together
 * with current indexes that are checked on access. Each new face takes a random colour from one
 * generator shared by all faces, which the model constructor reseeds, so builders set colours
 * where they want fixed ones.
 */
#include "preview3d/McModel.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <chrono>
#include <random>

namespace tgx {

namespace {

// The random face colours differ from run to run: each new model seeds the generator again.
std::minstd_rand& FaceColorRandom()
{
    // A single generator shared by every model and face in the program.
    static std::minstd_rand generator;
    return generator;
}

uint8_t RandomComponent()
{
    // Components are drawn from 0 to 254.
    return uint8_t(std::uniform_int_distribution<int>(0, 254)(FaceColorRandom()));
}

[[noreturn]] void RaiseListIndex(int index)
{
    throw Error(QCoreApplication::translate("McModel", "List index out of bounds (%1)").arg(index));
}

} // namespace

// The corners are computed only here; after Origin, Width, Height, Depth or Side change,
// ComputeVertices must be called again. The texture starts as the whole image, 0..1.
TFace::TFace(uint8_t side, Vec3 origin, float width, float height, float depth)
    : Side(side), Origin(origin), Width(width), Height(height), Depth(depth)
{
    SetTexCoords(0, 0, 1, 1);
    Color = {RandomComponent(), RandomComponent(), RandomComponent()};
    ComputeVertices();
}

void TFace::ComputeVertices()
{
    const float x0 = Origin.x, x1 = Origin.x + Width;
    const float y0 = Origin.y, y1 = Origin.y + Height;
    // The box reaches from Origin.z back toward -z by Depth.
    const float zFront = Origin.z, zBack = Origin.z - Depth;
    switch (Side) {
    case SideLeft:
        Vertices = {{{x0, y0, zBack}, {x0, y0, zFront}, {x0, y1, zFront}, {x0, y1, zBack}}};
        break;
    case SideFront:
        Vertices = {{{x0, y0, zFront}, {x1, y0, zFront}, {x1, y1, zFront}, {x0, y1, zFront}}};
        break;
    case SideRight:
        Vertices = {{{x1, y0, zFront}, {x1, y0, zBack}, {x1, y1, zBack}, {x1, y1, zFront}}};
        break;
    case SideBack:
        Vertices = {{{x1, y0, zBack}, {x0, y0, zBack}, {x0, y1, zBack}, {x1, y1, zBack}}};
        break;
    case SideTop:
        Vertices = {{{x0, y1, zFront}, {x1, y1, zFront}, {x1, y1, zBack}, {x0, y1, zBack}}};
        break;
    case SideBottom:
        Vertices = {{{x0, y0, zBack}, {x1, y0, zBack}, {x1, y0, zFront}, {x0, y0, zFront}}};
        break;
    // For a Side above 5 the corners keep their default value, all zero.
    default:
        break;
    }
}

void TFace::SetTexCoords(float left, float bottom, float right, float top)
{
    // T0 and T2 are the (left, bottom) and (right, top) corners that TintModelFaces compares
    // against a tile's rectangle.
    TexCoords = {{{left, bottom}, {left, top}, {right, top}, {right, bottom}}};
}

TexPair TFace::TexCoordAtCorner(int corner) const
{
    // Corner 1 gets T3 and corner 3 gets T1, which lines the rectangle up with the corner order of
    // ComputeVertices; corner must be 0 to 3, and it is not checked.
    static constexpr std::array<int, 4> pairOfCorner = {0, 3, 2, 1};
    return TexCoords[size_t(pairOfCorner[size_t(corner)])];
}

TBox::TBox(const QString& name, Vec3 position, float width, float height, float depth, float rotX, float rotY,
           float rotZ)
    : Name(name), Position(position), Width(width), Height(height), Depth(depth), RotX(rotX), RotY(rotY),
      RotZ(rotZ)
{
    // Every face shares the box's position as its origin, and its side number is also its index in
    // Faces.
    for (uint8_t side = 0; side < 6; ++side)
        Faces[side] = std::make_unique<TFace>(side, position, width, height, depth);
}

TFlat::TFlat(uint8_t side, Vec3 position, float width, float height, float depth, float rotX, float rotY,
             float rotZ)
    : Face(std::make_unique<TFace>(side, position, width, height, depth)), Position(position), RotX(rotX),
      RotY(rotY), RotZ(rotZ)
{
    // The face copies the flat's CullBackFace, which still holds its default false at this point.
    Face->SetColor(255, 255, 255);
    Face->CullBackFace = CullBackFace;
}

TMcModel::TMcModel(Vec3 position, float rotX, float rotY, float rotZ)
    : Position(position), RotX(rotX), RotY(rotY), RotZ(rotZ)
{
    // OR-ing in 1 keeps the seed from ever being zero; the clock count is cut down to the
    // generator's result type.
    FaceColorRandom().seed(
        std::minstd_rand::result_type(std::chrono::steady_clock::now().time_since_epoch().count() | 1));
}

void TMcModel::AddBox(const QString& name, float x, float y, float z, float width, float height, float depth,
                      float rotX, float rotY, float rotZ)
{
    Boxes.push_back(std::make_unique<TBox>(name, Vec3{x, y, z}, width, height, depth, rotX, rotY, rotZ));
}

void TMcModel::AddFlat(uint8_t side, float x, float y, float z, float width, float height, float depth,
                       float rotX, float rotY, float rotZ)
{
    Flats.push_back(std::make_unique<TFlat>(side, Vec3{x, y, z}, width, height, depth, rotX, rotY, rotZ));
    // AddBox, unlike this, leaves CurrentBoxIndex as it was.
    CurrentFlatIndex = int(Flats.size()) - 1;
}

void TMcModel::Clear()
{
    while (!Boxes.empty())
        Boxes.pop_back();
    while (!Flats.empty())
        Flats.pop_back();
}

TBox& TMcModel::CurrentBox() const
{
    // The index is checked against the list on every access, so an index left over after Clear
    // raises here instead of reading a freed part.
    if (CurrentBoxIndex < 0 || CurrentBoxIndex >= int(Boxes.size()))
        RaiseListIndex(CurrentBoxIndex);
    return *Boxes[size_t(CurrentBoxIndex)];
}

TFlat& TMcModel::CurrentFlat() const
{
    if (CurrentFlatIndex < 0 || CurrentFlatIndex >= int(Flats.size()))
        RaiseListIndex(CurrentFlatIndex);
    return *Flats[size_t(CurrentFlatIndex)];
}

} // namespace tgx

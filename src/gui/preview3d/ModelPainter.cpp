/*
 * Issues OpenGL 1.1 immediate-mode calls for the block model, its boxes and flats, their faces,
 * and the floor, into whatever context is current. `DrawModel` pushes the model's transform and
 * then draws each box (which pushes its own transform and draws its faces) and each flat. Each
 * face sets its own culling, depth, alpha-test and blending state, so a face does not depend on
 * state left by earlier ones.
 */
#include "preview3d/ModelPainter.h"

#include "preview3d/PreviewScene.h"

#include <GL/gl.h>

namespace tgx {

namespace {

// A zero angle issues no GL call at all.
void Rotate(float degrees, float x, float y, float z)
{
    if (degrees != 0)
        glRotatef(degrees, x, y, z);
}

} // namespace

void DrawFace(const TFace& face)
{
    // Culling is chosen per face, so two-sided faces such as flats can be seen from behind.
    if (face.CullBackFace)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.1f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    for (int corner = 0; corner < 4; ++corner) {
        // Vertex colours are always opaque; any transparency comes from the texture's alpha, which
        // GL_MODULATE multiplies in.
        glColor4ub(face.Color.red, face.Color.green, face.Color.blue, 255);
        const TexPair t = face.TexCoordAtCorner(corner);
        glTexCoord2f(t.u, t.v);
        const Vec3& p = face.Vertices[size_t(corner)];
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
    glDisable(GL_BLEND);
}

void DrawBox(const TBox& box)
{
    glPushMatrix();
    glTranslatef(box.Position.x, box.Position.y, box.Position.z);
    Rotate(box.RotX, 1, 0, 0);
    Rotate(box.RotY, 0, 1, 0);
    Rotate(box.RotZ, 0, 0, 1);
    glEnable(GL_TEXTURE_2D);
    for (const auto& face : box.Faces)
        DrawFace(*face);
    glPopMatrix();
}

// Unlike boxes and the model, a flat is rotated before it is translated, so its position is taken
// in the rotated frame.
void DrawFlat(const TFlat& flat)
{
    glPushMatrix();
    Rotate(flat.RotX * DegreesPerRadian, 1, 0, 0);
    Rotate(flat.RotY, 0, 1, 0);
    Rotate(flat.RotZ * DegreesPerRadian, 0, 0, 1);
    glTranslatef(flat.Position.x, flat.Position.y, flat.Position.z);
    DrawFace(*flat.Face);
    glPopMatrix();
}

void DrawModel(const TMcModel& model)
{
    glPushMatrix();
    glTranslatef(model.Position.x, model.Position.y, model.Position.z);
    Rotate(model.RotX * DegreesPerRadian, 1, 0, 0);
    Rotate(model.RotY, 0, 1, 0);
    Rotate(model.RotZ * DegreesPerRadian, 0, 0, 1);
    for (const auto& box : model.Boxes) {
        // Texturing is switched on again before each box because faces may leave other state
        // changed.
        glEnable(GL_TEXTURE_2D);
        DrawBox(*box);
    }
    for (const auto& flat : model.Flats)
        DrawFlat(*flat);
    glPopMatrix();
}

void DrawFloor()
{
    glBegin(GL_QUADS);
    // One GL_QUADS batch holds every cell, each given by `FloorQuad` from its column and row index
    // offset by `FloorFirstCell`.
    for (int row = 0; row < FloorCells; ++row) {
        for (int column = 0; column < FloorCells; ++column) {
            for (const FloorVertex& v : FloorQuad(FloorFirstCell + column, FloorFirstCell + row)) {
                glColor3ub(FloorGrey, FloorGrey, FloorGrey);
                glTexCoord2f(v.texCoord.u, v.texCoord.v);
                glVertex3f(v.position.x, v.position.y, v.position.z);
            }
        }
    }
    glEnd();
}

} // namespace tgx

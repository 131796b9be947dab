/*
 * Implements the preview's camera and spin: the start values and start model, a timer tick that
 * turns the camera, the mouse handlers that set the spin while a button is held, and the quad of
 * one floor cell. The mouse handlers and Tick share SpinSpeed and Dragging. Tick adds whatever
 * spin the mouse left.
 */
#include "preview3d/PreviewScene.h"

namespace tgx {

namespace {

constexpr float SpinStop = 0.2f;
constexpr float SpinDecay = 0.03f;

} // namespace

void PreviewScene::InitPreviewScene()
{
    ColorScale = 0.003921f;
    SpinSpeed = 0.2f;
    CamRotX = 25;
    CamRotY = 0;
    CamX = 0;
    CamY = 0;
    CamZ = -3;
    CreateStartModel();
}

void PreviewScene::CreateStartModel()
{
    Model = std::make_unique<TMcModel>(Vec3{-0.5f, -0.5f, 0.5f}, 0, 0, 0);
    Model->AddBox(QStringLiteral("Head"), 0, 0, 0, 1, 1, 1, 0, 0, 0);
    Model->CurrentBoxIndex = 0;
    TBox& box = Model->CurrentBox();
    for (int side = 0; side < 6; ++side) {
        box.face(side).SetTexCoords(0, 0.9375f, 0.0625f, 1.0f);
        box.face(side).SetColor(255, 255, 255);
    }
}

void PreviewScene::Tick(bool rotate)
{
    if (rotate)
        CamRotY -= 1;
    if (!Dragging) {
        // Inside ±SpinStop the spin stops outright, so the 0.03 steps never overshoot past zero.
        // For example, a 5 pixel drag leaves 10 degrees, which falls 0.03 a tick until it drops
        // under 0.2.
        if (SpinSpeed > -SpinStop && SpinSpeed < SpinStop)
            SpinSpeed = 0;
        else if (SpinSpeed > 0)
            SpinSpeed -= SpinDecay;
        else
            SpinSpeed += SpinDecay;
    }
    CamRotY += SpinSpeed;
}

void PreviewScene::MouseDown(int x, int y)
{
    Dragging = true;
    SpinSpeed = 0;
    LastMouseX = x;
    LastMouseY = y;
}

void PreviewScene::MouseMove(int x, int y)
{
    if (!Dragging)
        return;
    // Only the last move counts, not the drag's total: moving 3 pixels left sets -6 degrees a
    // tick.
    SpinSpeed = 2.0f * float(x - LastMouseX);
    LastMouseX = x;
    LastMouseY = y;
}

void PreviewScene::MouseUp()
{
    Dragging = false;
}

std::array<FloorVertex, 4> FloorQuad(int x, int z)
{
    const float fx = float(x), fz = float(z);
    // Cell (x, z) spans x to x + 1 and z to z - 1, so FloorQuad(-5, -5) covers x -5..-4 and z
    // -5..-6.
    return {{{{fx, -0.5f, fz}, {0, 0.9375f}},
             {{fx + 1, -0.5f, fz}, {0.0625f, 0.9375f}},
             {{fx + 1, -0.5f, fz - 1}, {0.0625f, 0.875f}},
             {{fx, -0.5f, fz - 1}, {0, 0.875f}}}};
}

} // namespace tgx

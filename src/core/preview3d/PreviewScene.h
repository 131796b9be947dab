#pragma once

#include "preview3d/McModel.h"

#include <array>
#include <memory>

namespace tgx {

// The state of a 3D preview that is not OpenGL: the camera, the spin and the model shown.
// The view draws it; the timer and the mouse change it through the operations below.
struct PreviewScene
{
    float CamRotX = 25;
    float CamRotY = 0;
    float CamX = 0;
    float CamY = 0;
    float CamZ = -3;
    // Degrees added to CamRotY on every tick.
    float SpinSpeed = 0.2f;
    bool Dragging = false;
    int LastMouseX = 0;
    int LastMouseY = 0;
    // From a colour byte to an OpenGL colour component (255 gives slightly less than 1).
    float ColorScale = 0.003921f;
    std::unique_ptr<TMcModel> Model;

    // The numeric start values and the start model.
    void InitPreviewScene();
    // The box "Head" showing the top-left tile of a 16 x 16 image on every face, white.
    void CreateStartModel();

    // One timer tick, after its frame is drawn: the automatic turn when `rotate`, then the spin
    // decays towards 0 unless a button is held, then the spin is added.
    void Tick(bool rotate);
    // Any button down stops the spin; a move while dragging sets the spin from the horizontal
    // movement (2 degrees per tick for each pixel); the release lets it decay.
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp();
};

// The floor: 11 x 11 unit cells at height -0.5, each showing the second tile of the first
// column of a 16 x 16 image, drawn in FloorGrey.
struct FloorVertex
{
    Vec3 position;
    TexPair texCoord;
};
constexpr int FloorFirstCell = -5;
constexpr int FloorCells = 11;
constexpr uint8_t FloorGrey = 120;
std::array<FloorVertex, 4> FloorQuad(int x, int z);

} // namespace tgx

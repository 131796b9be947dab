#pragma once

#include "preview3d/McModel.h"

namespace tgx {

// Draws block models with OpenGL 1.1 into the current context, with its matrices and texture.
// Texels of alpha 0.1 or less are not drawn (and write no depth); the rest is blended.
void DrawFace(const TFace& face);
void DrawBox(const TBox& box);
void DrawFlat(const TFlat& flat);
void DrawModel(const TMcModel& model);
// The floor's 11 x 11 grey cells.
void DrawFloor();

} // namespace tgx

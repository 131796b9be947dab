// The pack window's side of the 3D block preview.
#include "packwindow/TfTexturePack.h"

#include <QFileInfo>

namespace tgx {

bool TfTexturePack::PreviewForImage(const QString& path)
{
    return QFileInfo(path).fileName().contains(QStringLiteral("terrain.png"));
}

void TfTexturePack::ChooseModelForTile() {}

void TfTexturePack::ReloadPreviewTexture() {}

void TfTexturePack::RenderPreview() {}

} // namespace tgx

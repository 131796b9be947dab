// The resolution menu and the resolution change of the shown image.
#include "app/Messages.h"
#include "image/ImageOps.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
#include "platform/Cursors.h"
#include "platform/DesktopTools.h"

#include <QAction>
#include <QMenu>

namespace tgx {

namespace {

constexpr int ResolutionSteps = 5;

} // namespace

void TfTexturePack::BuildResolutionMenu()
{
    pmenRes->clear();
    const TImageItem* image = shownImage();
    if (!image)
        return;
    const bool terrain = image->RelPath == QLatin1String("terrain.png");
    for (int k = 1; k <= ResolutionSteps; ++k) {
        const int factor = 1 << (k - 1);
        const int width = image->Columns * factor;
        const int height = image->Rows * factor;
        QString caption = QString::number(width) + QStringLiteral(" X ") + QString::number(height);
        if (terrain)
            caption += QStringLiteral(" ( Tilesize = ") + QString::number(width / 16) +
                       QStringLiteral(" x ") + QString::number(width / 16) + QStringLiteral(" )");
        QAction* item = pmenRes->addAction(caption);
        item->setCheckable(true);
        item->setChecked(img->bitmap().width() == width);
        connect(item, &QAction::triggered, this, [this, k] {
            RunCommand([this, k] { ChangeResolution(k); });
            // The menu is rebuilt after a change; keep the marks right after a refusal too.
            BuildResolutionMenu();
        });
    }
}

void TfTexturePack::ChangeResolution(int k)
{
    if (!RequireShownImage())
        return;
    TImageItem* image = shownImage();
    if (!m_showingCatalogued || k < 1 || k > ResolutionSteps)
        return;
    // The image is taken from the archive again, so changes only in the working folder (saved
    // with the image but not yet packed) would go too.
    if ((image->Modified || Pack->DiffersFromArchive(image->RelPath)) &&
        messages().warning(
            QStringLiteral("The image has been changed. \r\nAltering the resolution resolves in "
                           "loosing these changes.\r\nDo you want to continue and loosing changes?"),
            MessageButtons::YesNo) != MessageAnswer::Yes)
        return;

    const int factor = 1 << (k - 1);
    int width = 0;
    int height = 0;
    {
        BusyCursor busy;
        Pack->ExtractCurrentImage();
        Pack->ReadTileSize();
        Pack->LoadImageList();
        image = shownImage();
        if (!image)
            return;
        const QString path = image->FullPath;
        width = image->Columns * factor;
        height = image->Rows * factor;
        Bitmap picture = ReadPng(path);
        if (picture.width() != width || picture.height() != height)
            picture = ResampleNearest(picture, width, height);
        WritePng(path, picture);
        Pack->ReadTileSize();
        Pack->LoadImageList();
        ShowImage(path, false);
    }
    SetPackModified();
    messages().information(QStringLiteral("Image-resolution has been changed to [") + QString::number(width) +
                           QStringLiteral(" x ") + QString::number(height) + QStringLiteral("]."));
    SetScreenCursor(crSystemArrow);
}

} // namespace tgx

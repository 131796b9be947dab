// Reading the image catalogue for an opened pack.
#include "app/DataLines.h"
#include "image/PngIo.h"
#include "pack/CatalogueFile.h"
#include "pack/GroupsFile.h"
#include "pack/TexturePack.h"
#include "platform/Error.h"

#include <QFileInfo>
#include <optional>

namespace tgx {

namespace {

// The picture size from the PNG header alone. A file that is not a readable PNG gives 0 x 0:
// the pack still opens, and the window reports the file when it is shown.
QSize MeasureImage(const QString& path)
{
    try {
        return ReadPngSize(path);
    } catch (const Error&) {
        return QSize(0, 0);
    }
}

} // namespace

void TTexturePack::LoadImageList()
{
    ClearImages();
    const QString text = ReadDataText(CatalogueDir + QStringLiteral("imagelist.dat"));
    const QList<QStringView> lines = DataLineViews(text);
    // groups.dat is read once, at the first image record, and serves every image.
    std::optional<GroupsFile> groups;
    TImageItem* current = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        const CatalogueLine line = ParseCatalogueLine(lines.at(i), i + 1);
        if (line.kind == CatalogueLine::Image) {
            auto item = std::make_unique<TImageItem>();
            item->Category = line.image.Category;
            item->RelPath = line.image.RelPath;
            item->Columns = line.image.Columns;
            item->Rows = line.image.Rows;
            item->FullPath = ZipDir + item->RelPath;
            item->Exists = QFileInfo(item->FullPath).isFile();
            if (item->Exists) {
                const QSize size = MeasureImage(item->FullPath);
                item->Width = size.width();
                item->Height = size.height();
            }
            if (!groups)
                groups = ReadGroups(CatalogueDir + QStringLiteral("groups.dat"));
            item->LoadGroups(*groups);
            current = item.get();
            Images.push_back(std::move(item));
        } else if (line.kind == CatalogueLine::Tile && current) {
            const CatalogueTile& tile = line.tile;
            current->AddTile(tile.GridW, tile.GridH, tile.GridX, tile.GridY, tile.Name, current->Columns,
                             current->Rows, current->Width, current->Height);
        }
    }
}

} // namespace tgx

#include "pack/CatalogueFile.h"

#include "app/DataLines.h"
#include "app/Utils.h"
#include "platform/Error.h"

namespace tgx {

namespace {

int GridValue(const QStringList& fields, int index, int lineNumber)
{
    bool ok = false;
    const int value = fields.at(index).toInt(&ok, 10);
    if (!ok)
        throw Error(QStringLiteral("imagelist.dat, line %1: '%2' is not a valid integer value")
                        .arg(lineNumber)
                        .arg(fields.at(index)));
    return value;
}

void RequireFields(const QStringList& fields, int count, const char* kind, int lineNumber)
{
    if (fields.size() < count)
        throw Error(QStringLiteral("imagelist.dat, line %1: %2 record needs %3 fields, it has %4")
                        .arg(lineNumber)
                        .arg(QLatin1String(kind))
                        .arg(count)
                        .arg(fields.size()));
}

} // namespace

QString CatalogueRelPath(const QString& category, const QString& fileName)
{
    QString path = category == QLatin1String("root") ? fileName : category + QLatin1Char('/') + fileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

CatalogueLine ParseCatalogueLine(const QString& line, int lineNumber)
{
    CatalogueLine result;
    if (line.isEmpty() || line.at(0) == QLatin1Char(';'))
        return result;
    const QStringList fields = SplitString(line, QLatin1Char(','));
    const QString kind = fields.value(0);
    if (kind == QLatin1String("img")) {
        RequireFields(fields, 4, "an image", lineNumber);
        CatalogueImage& image = result.image;
        image.Category = fields.at(1);
        image.FileName = fields.at(2);
        image.RelPath = CatalogueRelPath(image.Category, image.FileName);
        image.Columns = GridValue(fields, 3, lineNumber);
        image.Rows = fields.size() == 5 ? GridValue(fields, 4, lineNumber) : image.Columns;
        image.Line = lineNumber;
        result.kind = CatalogueLine::Image;
    } else if (kind == QLatin1String("tile")) {
        RequireFields(fields, 6, "a tile", lineNumber);
        CatalogueTile& tile = result.tile;
        tile.GridW = GridValue(fields, 1, lineNumber);
        tile.GridH = GridValue(fields, 2, lineNumber);
        tile.GridX = GridValue(fields, 3, lineNumber);
        tile.GridY = GridValue(fields, 4, lineNumber);
        tile.Name = fields.at(5);
        result.kind = CatalogueLine::Tile;
    }
    return result;
}

QList<CatalogueImage> ParseImageList(const QStringList& lines)
{
    QList<CatalogueImage> images;
    for (int i = 0; i < lines.size(); ++i) {
        CatalogueLine parsed = ParseCatalogueLine(lines.at(i), i + 1);
        if (parsed.kind == CatalogueLine::Image)
            images.append(std::move(parsed.image));
        else if (parsed.kind == CatalogueLine::Tile && !images.isEmpty())
            images.last().Tiles.append(std::move(parsed.tile));
    }
    return images;
}

QList<CatalogueImage> ReadImageList(const QString& file)
{
    return ParseImageList(ReadDataLines(file));
}

} // namespace tgx

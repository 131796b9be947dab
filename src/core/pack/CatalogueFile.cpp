/*
 * Parses imagelist.dat lines into image records that carry their tiles. ParseCatalogueLine sorts
 * one line into image, tile or other. It reads grid numbers through GridValue and checks field
 * counts with RequireFields, and both raise Error naming the line. ParseLines folds the lines in
 * order and hangs each tile on the last image seen. ParseImageList takes lines that are already
 * split; ReadImageList reads the file with ReadDataText and parses views into that text through
 * DataLineViews.
 */
#include "pack/CatalogueFile.h"

#include "app/DataLines.h"
#include "app/Utils.h"
#include "platform/Error.h"

#include <QCoreApplication>

namespace tgx {

namespace {

// A decimal integer. Plain digits, as nearly every grid value is written, are read here; anything
// else (a sign, a value too long for this) goes to Qt's reader, which decides what is valid.
int DecimalValue(QStringView text, bool* ok)
{
    // Nine digits at most is 999,999,999, which is below INT_MAX (2,147,483,647), so the fast loop
    // cannot overflow. Longer text and the empty string go to toInt instead.
    if (text.isEmpty() || text.size() > 9)
        return text.toInt(ok, 10);
    int value = 0;
    for (const QChar c : text) {
        const char16_t digit = c.unicode();
        if (digit < u'0' || digit > u'9')
            return text.toInt(ok, 10);
        // For example, "42" becomes 0*10+4 = 4, then 4*10+2 = 42.
        value = value * 10 + int(digit - u'0');
    }
    *ok = true;
    return value;
}

int GridValue(const FieldViews& fields, int index, int lineNumber)
{
    bool ok = false;
    const int value = DecimalValue(fields.at(index), &ok);
    if (!ok)
        throw Error(QCoreApplication::translate("CatalogueFile",
                                                "imagelist.dat, line %1: '%2' is not a valid integer value")
                        .arg(lineNumber)
                        .arg(fields.at(index)));
    return value;
}

void RequireFields(const FieldViews& fields, int count, const char* kind, int lineNumber)
{
    // Only too few fields raise an error; extra fields are accepted and ignored by the callers.
    if (fields.size() < count)
        throw Error(QCoreApplication::translate(
                        "CatalogueFile", "imagelist.dat, line %1: %2 record needs %3 fields, it has %4")
                        .arg(lineNumber)
                        .arg(QLatin1String(kind))
                        .arg(count)
                        .arg(fields.size()));
}

} // namespace

QString CatalogueRelPath(const QString& category, const QString& fileName)
{
    // The comparison with "root" is exact, so "Root" still gets a prefix. For example, category
    // "gui" and file "a\b.png" give "gui/a/b.png".
    QString path = category == QLatin1String("root") ? fileName : category + QLatin1Char('/') + fileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// The fields are views into the line; only the texts a record keeps are copied, since the
// catalogue has thousands of lines and is read at every opening of a pack.
CatalogueLine ParseCatalogueLine(QStringView line, int lineNumber)
{
    CatalogueLine result;
    if (line.isEmpty() || line.at(0) == QLatin1Char(';'))
        return result;
    const FieldViews fields = SplitStringViews(line, QLatin1Char(','));
    const QStringView kind = fields.value(0);
    if (kind == QLatin1String("img")) {
        RequireFields(fields, 4, "an image", lineNumber);
        CatalogueImage& image = result.image;
        image.Category = fields.at(1).toString();
        image.FileName = fields.at(2).toString();
        image.RelPath = CatalogueRelPath(image.Category, image.FileName);
        image.Columns = GridValue(fields, 3, lineNumber);
        // Rows are read only with exactly five fields. So "img,gui,a.png,16,8" gives 16 by 8 and
        // "img,gui,a.png,16" gives 16 by 16, and with six or more fields the fifth field is not
        // read and rows equal columns.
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
        tile.Name = fields.at(5).toString();
        result.kind = CatalogueLine::Tile;
    }
    return result;
}

namespace {

template <typename Lines> QList<CatalogueImage> ParseLines(const Lines& lines)
{
    QList<CatalogueImage> images;
    for (int i = 0; i < int(lines.size()); ++i) {
        // i + 1 is the 1-based number that error messages and CatalogueImage::Line show.
        CatalogueLine parsed = ParseCatalogueLine(lines.at(i), i + 1);
        if (parsed.kind == CatalogueLine::Image)
            images.append(std::move(parsed.image));
        else if (parsed.kind == CatalogueLine::Tile && !images.isEmpty())
            images.last().Tiles.append(std::move(parsed.tile));
    }
    return images;
}

} // namespace

QList<CatalogueImage> ParseImageList(const QStringList& lines)
{
    return ParseLines(lines);
}

QList<CatalogueImage> ReadImageList(const QString& file)
{
    const QString text = ReadDataText(file);
    return ParseLines(DataLineViews(text));
}

} // namespace tgx

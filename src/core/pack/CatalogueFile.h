#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tgx {

// The image catalogue file imagelist.dat, read without a pack.
//
// Lines: empty ones and those whose first character is ";" are skipped; every other line is
// split at "," into trimmed fields. "img,<category>,<file>,<columns>[,<rows>]" starts an image
// (rows only when the line has exactly five fields, else rows = columns); "tile,<w>,<h>,<x>,<y>,
// <name>" adds a tile in grid units to the image above it. Anything else is ignored, and so is a
// tile above the first image.

// One tile record, in grid units of its image.
struct CatalogueTile
{
    int GridW = 0;
    int GridH = 0;
    int GridX = 0;
    int GridY = 0;
    QString Name;
};

// One image record with the tile records that follow it.
struct CatalogueImage
{
    QString Category;
    QString FileName;
    QString RelPath; // category + "/" + file name, or the file name alone for the category "root"
    int Columns = 0;
    int Rows = 0;
    QList<CatalogueTile> Tiles;
    int Line = 0; // 1-based line of the image record
};

// What one catalogue line is.
struct CatalogueLine
{
    enum Kind { Other, Image, Tile };
    Kind kind = Other;
    CatalogueImage image; // for Image (without tiles)
    CatalogueTile tile;   // for Tile
};

// Reads one line; `lineNumber` (1-based) only names the line in errors. Raises Error for a record
// with too few fields or a grid value that is not a decimal integer.
CatalogueLine ParseCatalogueLine(QStringView line, int lineNumber);

// The pack path of a catalogue image: category + "/" + file name; the bare file name when the
// category is exactly "root". A "\" is read as "/".
QString CatalogueRelPath(const QString& category, const QString& fileName);

// Every image record of the lines, in file order, with its tiles. Raises Error at the first bad line.
QList<CatalogueImage> ParseImageList(const QStringList& lines);
// The same for a file (raises Error when the file cannot be read).
QList<CatalogueImage> ReadImageList(const QString& file);

} // namespace tgx

/*
 * Builds the demo game folder from four archive descriptions. For each one, every catalogue image
 * is drawn in that archive's style and scale into a temporary folder, which is then zipped.
 * DemoImageSize gives each image's normal size; DrawImage multiplies it by the archive's scale and
 * places the catalogue's tiles on it. MakeDemoGame guards the folder with a marker file and skips
 * archives that already exist.
 */
#include "DemoGame.h"

#include "DemoArt.h"
#include "app/Utils.h"
#include "image/PngIo.h"
#include "pack/ZipArchive.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

namespace tgx::demo {

namespace {

// One archive of the demo: its file, the look of its tiles and its resolution.
struct DemoArchive
{
    QString relPath;
    TileStyle style;
    int scale; // 1 = 16-pixel tiles, 2 = 32-pixel tiles
    // Passed to NameColour, so each archive gives the same tile name its own colour.
    int hueShift;
    QChar letter;
    uint32_t packColour;
    QString description;
    // Only bin/minecraft.jar sets this, which adds a placeholder file at the class path.
    bool withClassFile;
};

QList<DemoArchive> DemoArchives()
{
    return {
        {QStringLiteral("bin/minecraft.jar"), TileStyle::Plain, 1, 0, QLatin1Char('M'), Rgba(96, 150, 64),
         QStringLiteral("The demo game's own textures"), true},
        {QStringLiteral("texturepacks/Demo Blocks.zip"), TileStyle::Bevel, 1, 1, QLatin1Char('B'),
         Rgba(200, 120, 40), QStringLiteral("TGX demo pack\nBevelled blocks, 16 x 16"), false},
        {QStringLiteral("texturepacks/Demo Stripes HD.zip"), TileStyle::Stripes, 2, 2, QLatin1Char('S'),
         Rgba(60, 110, 210), QStringLiteral("TGX demo pack\nStriped blocks, 32 x 32"), false},
        {QStringLiteral("texturepacks/Demo Dots.zip"), TileStyle::Dots, 1, 3, QLatin1Char('D'),
         Rgba(170, 60, 160), QStringLiteral("TGX demo pack\nDotted blocks, 16 x 16"), false},
    };
}

// A small catalogue in the image-list text format. ParseImageList reads it when the program's own
// list cannot be used.
const char kBuiltInCatalogue[] = "img,root,terrain.png,16\n"
                                 "tile,1,1,0,0,Grass\ntile,1,1,1,0,Stone\ntile,1,1,2,0,Dirt\n"
                                 "img,root,particles.png,16\n"
                                 "img,root,pack.png,1\n"
                                 "img,gui,items.png,16\n"
                                 "tile,1,1,0,0,Leather Cap\n";

// Sizes for single-cell images, chosen by path. The rain and snow test must come before the
// general "environment/" one, which would otherwise give them 256 x 256.
QSize WholeImageSize(const CatalogueImage& image)
{
    const QString name = image.RelPath;
    if (name == QLatin1String("pack.png"))
        return {128, 128};
    if (name.endsWith(QLatin1String("background.png")) || name.endsWith(QLatin1String("slot.png")))
        return {16, 16};
    if (name.startsWith(QLatin1String("environment/rain")) ||
        name.startsWith(QLatin1String("environment/snow")))
        return {64, 256};
    if (name.startsWith(QLatin1String("terrain/")))
        return {32, 32};
    if (name.startsWith(QLatin1String("misc/")) || name.startsWith(QLatin1String("title/")) ||
        name.startsWith(QLatin1String("environment/")) || name.startsWith(QLatin1String("mob/enderdragon/")))
        return {256, 256};
    return {64, 64};
}

Bitmap DrawImage(const CatalogueImage& image, const DemoArchive& archive)
{
    // Sizes grow with the archive's scale: the HD pack's scale of 2 turns a 256 x 256 image into
    // 512 x 512.
    const QSize base = DemoImageSize(image);
    const int width = base.width() * archive.scale;
    const int height = base.height() * archive.scale;
    if (image.RelPath == QLatin1String("pack.png"))
        return DrawPackIcon(std::min(width, height), archive.letter, archive.packColour, archive.style);

    Bitmap bitmap(width, height);
    FillBackground(bitmap, Rgba(58, 62, 70));
    // One grid unit in pixels; tile positions are truncated to whole pixels. A 16-column,
    // 512-pixel image has 32-pixel units, so grid x 1 starts at pixel 32. Columns or rows of 0
    // count as 1.
    const double unitX = double(width) / std::max(1, image.Columns);
    const double unitY = double(height) / std::max(1, image.Rows);
    // An image with no tiles is drawn as a single tile named after its file.
    if (image.Tiles.isEmpty()) {
        DrawTile(bitmap, bitmap.rect(), ExtractFileName(image.FileName), archive.style, archive.hueShift);
        return bitmap;
    }
    for (const CatalogueTile& tile : image.Tiles) {
        const QRect area(int(tile.GridX * unitX), int(tile.GridY * unitY), int(tile.GridW * unitX),
                         int(tile.GridH * unitY));
        DrawTile(bitmap, area, tile.Name, archive.style, archive.hueShift);
    }
    return bitmap;
}

void BuildArchive(const QString& target, const DemoArchive& archive, const QList<CatalogueImage>& catalogue)
{
    // The staging folder is removed when it goes out of scope, after the zip has been written.
    QTemporaryDir staging;
    if (!staging.isValid())
        throw Error(QStringLiteral("No temporary folder for the demo files."));
    const QString root = staging.path() + QLatin1Char('/');
    bool hasPackIcon = false;
    for (const CatalogueImage& image : catalogue) {
        const QString file = root + image.RelPath;
        QDir().mkpath(QFileInfo(file).absolutePath());
        WritePng(file, DrawImage(image, archive));
        hasPackIcon = hasPackIcon || image.RelPath == QLatin1String("pack.png");
    }
    // Every archive gets a pack.png; when the catalogue has none, a 128-pixel icon is drawn.
    if (!hasPackIcon)
        WritePng(root + QStringLiteral("pack.png"),
                 DrawPackIcon(128, archive.letter, archive.packColour, archive.style));
    WriteFileAtomic(root + QStringLiteral("pack.txt"), archive.description.toUtf8() + '\n');
    if (archive.withClassFile) {
        QDir().mkpath(root + QStringLiteral("net/minecraft/client"));
        WriteFileAtomic(root + QStringLiteral("net/minecraft/client/Minecraft.class"),
                        QByteArray("\xCA\xFE\xBA\xBE demo placeholder, not a program"));
    }
    ZipArchive(target).Add(root, {QStringLiteral("*.*")}, ZipArchive::AddOptions());
}

} // namespace

// Hidden entries count, so a folder holding only dot files is not empty. The marker lets a later
// run fill in a folder this tool made.
bool MayWriteDemoInto(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return true;
    return dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) ||
           QFileInfo::exists(IncludeBackslash(folder) + DemoMarkerName());
}

QSize DemoImageSize(const CatalogueImage& image)
{
    // A 16 x 16 grid counts tiles and gives 256 x 256. A grid of 32 or more counts pixels and
    // keeps its size. A 1 x 1 grid takes its size from WholeImageSize.
    const int side = std::max(image.Columns, image.Rows);
    if (side >= 32)
        return {image.Columns, image.Rows};
    if (side > 1)
        return {image.Columns * 16, image.Rows * 16};
    return WholeImageSize(image);
}

QList<CatalogueImage> DemoCatalogue(const QString& imageListFile)
{
    // A read error and an empty list both fall back to the built-in catalogue.
    try {
        const QList<CatalogueImage> catalogue = ReadImageList(imageListFile);
        if (!catalogue.isEmpty())
            return catalogue;
    } catch (const Error&) {
        // The built-in catalogue below still makes a usable demo.
    }
    return ParseImageList(QString::fromLatin1(kBuiltInCatalogue).split(QLatin1Char('\n')));
}

QStringList MakeDemoGame(const QString& folder, const QList<CatalogueImage>& catalogue)
{
    const QString root = IncludeBackslash(folder);
    // The check comes before anything is created, so a refused folder is left untouched. The
    // marker is written next, before any archive, so a run that fails part way still leaves a
    // folder that a later run accepts.
    if (!MayWriteDemoInto(root))
        throw Error(QStringLiteral("\"") + root +
                    QStringLiteral("\" is not empty and was not made by tgx-make-demo; it is left alone."));
    if (!QDir().mkpath(root))
        throw Error(QStringLiteral("Could not create the folder \"") + root + QStringLiteral("\"."));
    WriteFileAtomic(root + DemoMarkerName(),
                    "A demo game folder made by tgx-make-demo for trying TGX; safe to delete.\n");

    QStringList written;
    for (const DemoArchive& archive : DemoArchives()) {
        const QString target = root + archive.relPath;
        // Existing archives are neither rebuilt nor listed, so a second run returns an empty list.
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        BuildArchive(target, archive, catalogue);
        written.append(target);
    }
    return written;
}

} // namespace tgx::demo

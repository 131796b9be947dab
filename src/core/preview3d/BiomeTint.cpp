/*
 * Reads biometint.dat lines into a table of tinted tiles and applies those tints either to pixels
 * or to model faces. ParseBiomeTints checks each record and raises with the file name and the
 * 1-based line number; ReadBiomeTints only loads the file and passes its base name along for those
 * messages. Tinting a picture multiplies each colour channel, whereas tinting a model sets face
 * colours, finding the faces of a tile by comparing their texture rectangle with that tile's
 * rectangle.
 */
#include "preview3d/BiomeTint.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace tgx {

namespace {

// Multiplies and divides by 255, rounding to the nearest value by adding 127: 200 with tint 128
// gives 25727 / 255 = 100, and a channel times 255 stays unchanged.
uint8_t Multiplied(uint8_t channel, uint8_t tint)
{
    return uint8_t((int(channel) * int(tint) + 127) / 255);
}

} // namespace

// A linear scan, so with duplicate entries the first one in file order wins.
std::optional<Rgb> BiomeTintTable::TintOf(const QString& relPath, int tile) const
{
    for (const BiomeTint& tint : Tints) {
        if (tint.Tile == tile && tint.RelPath == relPath)
            return tint.Colour;
    }
    return std::nullopt;
}

BiomeTintTable ParseBiomeTints(const QStringList& lines, const QString& fileName)
{
    BiomeTintTable table;
    // i counts blank and comment lines too, so i + 1 in messages is the line number in the file.
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        const auto fault = [&](const QString& what) {
            return Error(QCoreApplication::translate("BiomeTint", "%1, line %2: %3")
                             .arg(fileName)
                             .arg(i + 1)
                             .arg(what));
        };
        // Everything after the third comma is joined back into What, so the description may itself
        // contain commas.
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() < 3)
            throw fault(QCoreApplication::translate(
                "BiomeTint", "a tint line needs an image path, a tile number and a colour RRGGBB"));
        bool tileOk = false;
        // Only negative tile numbers are rejected; there is no upper bound here.
        const int tile = fields[1].trimmed().toInt(&tileOk);
        if (!tileOk || tile < 0)
            throw fault(QStringLiteral("\"%1\" is no tile number").arg(fields[1].trimmed()));
        const QString hex = fields[2].trimmed();
        bool colourOk = false;
        // The text must be exactly six hex digits; "80FF00" gives red 128, green 255, blue 0
        // through the shifts below.
        const uint colour = hex.toUInt(&colourOk, 16);
        if (!colourOk || hex.size() != 6)
            throw fault(QStringLiteral("\"%1\" is no colour RRGGBB").arg(hex));
        BiomeTint tint;
        tint.RelPath = fields[0].trimmed();
        tint.Tile = tile;
        tint.Colour = {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)};
        tint.What = fields.mid(3).join(QLatin1Char(',')).trimmed();
        table.Tints.push_back(tint);
    }
    return table;
}

BiomeTintTable ReadBiomeTints(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(
            QCoreApplication::translate("BiomeTint", "Cannot read %1: %2").arg(file, in.errorString()));
    // Text mode turns CRLF into "\n"; the empty piece left after a final newline is skipped by the
    // parser.
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    return ParseBiomeTints(lines, QFileInfo(file).fileName());
}

uint32_t TintedPixel(uint32_t rgba, Rgb tint)
{
    return Rgba(Multiplied(RedOf(rgba), tint.red), Multiplied(GreenOf(rgba), tint.green),
                Multiplied(BlueOf(rgba), tint.blue), AlphaOf(rgba));
}

Bitmap TintedPicture(const Bitmap& picture, Rgb tint)
{
    // Works on a copy, row by row; the source picture is left untouched.
    Bitmap tinted = picture;
    for (int y = 0; y < tinted.height(); ++y) {
        uint32_t* row = tinted.scanLine(y);
        for (int x = 0; x < tinted.width(); ++x)
            row[x] = TintedPixel(row[x], tint);
    }
    return tinted;
}

// Collects every box face and every flat's face once, then for each tint of this image sets the
// colour on faces whose (left, bottom) corner T0 and (right, top) corner T2 equal the tile's
// rectangle exactly. Faces given a mirrored, narrowed or halved rectangle do not match, and when
// several tints match the same face the last one sets its colour.
void TintModelFaces(TMcModel& model, const BiomeTintTable& table, const QString& relPath,
                    const TileRectFn& rect)
{
    std::vector<TFace*> faces;
    for (const auto& box : model.Boxes)
        for (const auto& face : box->Faces)
            faces.push_back(face.get());
    for (const auto& flat : model.Flats)
        faces.push_back(flat->Face.get());
    for (const BiomeTint& tint : table.Tints) {
        if (tint.RelPath != relPath)
            continue;
        const TexRect r = rect(tint.Tile);
        for (TFace* face : faces) {
            const TexRect shown{face->TexCoords[0].u, face->TexCoords[0].v, face->TexCoords[2].u,
                                face->TexCoords[2].v};
            if (shown == r)
                face->SetColor(tint.Colour.red, tint.Colour.green, tint.Colour.blue);
        }
    }
}

} // namespace tgx

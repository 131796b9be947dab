/*
 * Converts a zipped texture pack between three layouts: the old atlas layout, the 1.5 layout of
 * one file per block and item, and the resource pack layout. It records what became of each file
 * in a ConvertReport. ConvertPack unpacks the input into a temporary folder. Then
 * ResourcePackImport joins a resource pack's tile files back into terrain.png and gui/items.png,
 * or OldPackExport cuts the atlases into single files, builds the compass and clock strips and
 * carries animation strips with their frame lists. For the resource pack target, ToResourcePack
 * then restages that 1.5 layout under assets/minecraft/ with .mcmeta frame sections. Each step
 * only records files in a Stage, and a later entry under the same name replaces an earlier one, so
 * the order of steps decides which source wins; the report is built from the last Stage before its
 * files are moved into one folder and zipped.
 */
#include "convert/PackConvert.h"

#include "convert/DialStrips.h"
#include "convert/FrameList.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "pack/ZipArchive.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace tgx {

namespace {

// Prefix of every texture path in a resource pack; ToResourcePack adds it, and ResourcePackImport
// strips it before looking paths up in the tables.
const QString Assets = QStringLiteral("assets/minecraft/");
// Where single tiles go in the 1.5 layout; ResourcePackImport treats any older path starting with
// one of these as a tile that only an atlas can hold.
const QString BlocksFolder = QStringLiteral("textures/blocks/");
const QString ItemsFolder = QStringLiteral("textures/items/");

// Where a file of a staged layout came from, for the report.
struct Origin
{
    enum Kind {
        Carried, // `from` is its path in the input
        Tile,    // `from` names an atlas cell ("terrain.png 5,1")
        Strip,   // `from` is the input's strip; `note` tells the frames
        Built,   // `note` tells how
        // A frame list written beside a strip; ReportFile gives it no line, and ToResourcePack
        // turns it into a .mcmeta instead of carrying it.
        FrameList
    };
    Kind kind = Carried;
    QString from;
    QString note;
};

// A layout being put together: each file by its name in the layout, with where its bytes lie
// now (a file of the unpacked input or one made anew in the scratch folder) and its origin.
// Nothing is copied until the layout is laid out in a folder, and then each file is moved once.
class Stage
{
public:
    struct File
    {
        // An absolute path: either a file of the unpacked input or a numbered scratch file.
        QString source;
        Origin origin;
    };

    // `scratch` must end in a slash, because scratch files are named by appending a number to it.
    explicit Stage(const QString& scratch) : m_scratch(scratch)
    {
        if (!QDir().mkpath(scratch))
            throw Error(QCoreApplication::translate("PackConvert", "Could not create the folder \"%1\".")
                            .arg(scratch));
    }

    const std::map<QString, File>& Files() const { return m_files; }
    bool Has(const QString& name) const { return m_files.count(name) != 0; }

    // Example: with scratch ".../made/", the first call writes ".../made/0" and the next
    // ".../made/1". Staging a name again replaces the entry, and the earlier scratch file is left
    // behind in the scratch folder.
    void Put(const QString& name, const QByteArray& data, const Origin& origin)
    {
        const QString path = m_scratch + QString::number(m_made++);
        WriteScratchFile(path, data);
        m_files[name] = {path, origin};
    }
    void PutImage(const QString& name, const Bitmap& bitmap, const Origin& origin)
    {
        Put(name, EncodePng(bitmap), origin);
    }
    // The file at `path` becomes the file `name` of the layout (it may serve several names).
    void Take(const QString& path, const QString& name, const Origin& origin)
    {
        // Only the path is recorded, so the file must still exist there when LayOut runs.
        m_files[name] = {path, origin};
    }

    // Puts every file at its name below `root`: moved from where it lies, or linked while its
    // bytes serve further names.
    void LayOut(const QString& root) const
    {
        // Counts how many names share each source. The last of them takes the file by rename, and
        // the earlier ones get hard links to it.
        QHash<QString, int> uses;
        for (const auto& entry : m_files)
            ++uses[entry.second.source];
        QSet<QString> made;
        for (const auto& [name, file] : m_files) {
            // A name without a slash gives -1, which is clamped to 0, so the file goes straight
            // into `root` (which must end in a slash). Each folder is created only once.
            const int slash = name.lastIndexOf(QLatin1Char('/'));
            const QString folder = root + name.left(std::max(slash, 0));
            if (!made.contains(folder)) {
                if (!QDir().mkpath(folder))
                    throw Error(
                        QCoreApplication::translate("PackConvert", "Could not create the folder \"%1\".")
                            .arg(folder));
                made.insert(folder);
            }
            const QByteArray from = QFile::encodeName(file.source), to = QFile::encodeName(root + name);
            // Example: a source serving two names is linked for the first name in map order and
            // renamed for the second, after which the source path is gone.
            const bool last = --uses[file.source] == 0;
            if ((last ? ::rename(from.constData(), to.constData())
                      : ::link(from.constData(), to.constData())) != 0) {
                // errno is saved before anything else can change it. A failed rename is fatal. A
                // failed link falls back to reading the source and writing a copy, which works
                // because the source still exists until its last use.
                const int reason = errno;
                if (last)
                    throw Error(QCoreApplication::translate("PackConvert",
                                                            "Could not put \"%1\" into the new pack: %2")
                                    .arg(name, SystemReason(reason)));
                WriteScratchFile(root + name, ReadFileBytes(file.source));
            }
        }
    }

private:
    QString m_scratch;
    int m_made = 0;
    // Ordered by layout name, so LayOut and the report walk the files in the same sorted order.
    std::map<QString, File> m_files;
};

// Relative paths of all regular files below `root` (which ends in a slash), with hidden files
// included and symbolic links left out. The list is sorted so every later walk over it runs in a
// fixed order.
QStringList FilesBelow(const QString& root)
{
    QStringList names;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(it.next().mid(root.size()));
    std::sort(names.begin(), names.end());
    return names;
}

QString CellText(const QString& atlas, int column, int row)
{
    return QStringLiteral("%1 %2,%3").arg(atlas).arg(column).arg(row);
}

QString NotMultipleText(const QString& name, const Bitmap& strip)
{
    return QStringLiteral("%1: a strip of frames whose height (%2) is not a multiple of its width (%3)")
        .arg(name)
        .arg(strip.height())
        .arg(strip.width());
}

// Reads a picture of the unpacked input; on failure the reason goes to the report.
bool ReadInputImage(const QString& root, const QString& name, Bitmap* image, ConvertReport& report)
{
    // The read error's message goes into the report, and the caller skips the file.
    try {
        *image = ReadPng(root + name);
        return true;
    } catch (const Error& error) {
        report.notCarried.append(QStringLiteral("%1: an unreadable image (%2)").arg(name, error.message()));
        return false;
    }
}

// Each frame of a strip repeated 2 x 2, for the flowing liquids the newer game draws at twice the size.
Bitmap DoubledStrip(const Bitmap& strip)
{
    // Precondition: the height is a whole multiple of the width. Example: a 16 x 32 strip holds 2
    // frames and becomes 32 x 64. Frame 1 fills rows 2 and 3 of 16-pixel cells, and q = 0..3
    // places it top left, top right, bottom left and bottom right of its 2 x 2 block.
    const int side = strip.width();
    const int frames = strip.height() / side;
    Bitmap doubled(side * 2, side * 2 * frames);
    for (int f = 0; f < frames; ++f) {
        const Bitmap frame = strip.copy(QRect(0, f * side, side, side));
        for (int q = 0; q < 4; ++q)
            doubled.draw(frame, QPoint((q % 2) * side, (2 * f + q / 2) * side));
    }
    return doubled;
}

// Turns the unpacked files of an old pack into the 1.5 layout on a Stage. Atlas cells, built dials
// and animation strips are staged first, then every input file that no step marked as used is
// carried under its own name.
class OldPackExport
{
public:
    OldPackExport(const QString& input, Stage& stage, const ConvertTables& tables, ConvertReport& report)
        : m_in(input), m_stage(stage), m_tables(tables), m_report(report), m_files(FilesBelow(input))
    {
        // m_present mirrors m_files as a set, for quick lookups by name.
        for (const QString& name : m_files)
            m_present.insert(name);
    }

    void Run()
    {
        // Filled by the items atlas split and handed on, so gui/items.png is read only once.
        Bitmap items;
        SplitAtlas(QStringLiteral("terrain.png"), m_tables.terrain, BlocksFolder, nullptr);
        const bool haveItems =
            SplitAtlas(QStringLiteral("gui/items.png"), m_tables.items, ItemsFolder, &items);
        BuildDials(haveItems ? &items : nullptr);
        // Strips run after the atlas split, so a strip staged under a tile's name replaces the
        // still tile cut from the atlas. Numbered strips run last and so win over named strips for
        // the same target.
        CarryNamedStrips();
        CarryNumberedStrips();
        // Everything not consumed above keeps its path, including pack.txt and pack.png when
        // present.
        for (const QString& name : m_files)
            if (!m_used.contains(name))
                m_stage.Take(m_in + name, name, {Origin::Carried, name, QString()});
    }

private:
    // Cuts an atlas into the files of its named cells; false when it is missing or unusable.
    bool SplitAtlas(const QString& atlas, const std::vector<AtlasName>& names, const QString& folder,
                    Bitmap* keep)
    {
        if (!m_present.contains(atlas))
            return false;
        // The atlas is marked used before it is read, so an unreadable or oddly sized atlas is
        // reported rather than carried whole.
        m_used.insert(atlas);
        Bitmap image;
        if (!ReadInputImage(m_in, atlas, &image, m_report))
            return false;
        // Example: a 256 x 256 atlas gives 16-pixel tiles, and the cell at column 3, row 1 is cut
        // from (48, 16). A 250 x 250 or 256 x 240 image is refused.
        if (image.width() != image.height() || image.width() % 16 != 0) {
            m_report.notCarried.append(QStringLiteral("%1: not a square grid of 16 x 16 tiles (%2 x %3)")
                                           .arg(atlas)
                                           .arg(image.width())
                                           .arg(image.height()));
            return false;
        }
        const int side = image.width() / 16;
        for (const AtlasName& cell : names) {
            if (folder == ItemsFolder &&
                (cell.name == QLatin1String("compass") || cell.name == QLatin1String("clock")))
                continue; // built as strips
            m_stage.PutImage(folder + cell.name + QStringLiteral(".png"),
                             image.copy(QRect(cell.column * side, cell.row * side, side, side)),
                             {Origin::Tile, CellText(atlas, cell.column, cell.row), QString()});
        }
        // The whole atlas is handed back only on success, so BuildDials can cut the compass and
        // clock icons from it.
        if (keep)
            *keep = image;
        return true;
    }

    // Linear search by name. The pointer points into the tables and stays valid while they live.
    const AtlasName* Cell(const std::vector<AtlasName>& names, const QString& name) const
    {
        for (const AtlasName& cell : names)
            if (cell.name == name)
                return &cell;
        return nullptr;
    }

    void BuildDials(const Bitmap* items)
    {
        const AtlasName* compass = Cell(m_tables.items, QStringLiteral("compass"));
        const AtlasName* clock = Cell(m_tables.items, QStringLiteral("clock"));
        // Both dials are reported when the items atlas or either table cell is missing, even if
        // only one of them is absent.
        if (!items || !compass || !clock) {
            for (const QString& name : {QStringLiteral("compass"), QStringLiteral("clock")})
                m_report.notCarried.append(
                    QStringLiteral(
                        "%1%2.png: the old game drew it by program over its icon in gui/items.png, "
                        "which the pack does not carry in a usable form")
                        .arg(ItemsFolder, name));
            return;
        }
        // Uses the same tile size as SplitAtlas, which already checked that the atlas is a square
        // multiple of 16.
        const int side = items->width() / 16;
        const Bitmap compassIcon =
            items->copy(QRect(compass->column * side, compass->row * side, side, side));
        PutStrip(
            ItemsFolder + QStringLiteral("compass"), BuildCompassStrip(compassIcon),
            PlainFrames(CompassFrames),
            {Origin::Built, QString(),
             QStringLiteral("built: %1 frames, the compass icon (%2) with its needle drawn at each angle")
                 .arg(CompassFrames)
                 .arg(CellText(QStringLiteral("gui/items.png"), compass->column, compass->row))});

        const Bitmap clockIcon = items->copy(QRect(clock->column * side, clock->row * side, side, side));
        const QString dialName = QStringLiteral("misc/dial.png");
        Bitmap dial;
        // misc/dial.png is never marked used here, so Run's last loop also carries it under its
        // own name. When it cannot be read, ReadInputImage has already reported why, and the still
        // icon is staged instead.
        if (m_present.contains(dialName) && ReadInputImage(m_in, dialName, &dial, m_report)) {
            PutStrip(
                ItemsFolder + QStringLiteral("clock"), BuildClockStrip(clockIcon, dial),
                PlainFrames(ClockFrames),
                {Origin::Built, QString(),
                 QStringLiteral("built: %1 frames, the clock icon (%2) with misc/dial.png turned behind it")
                     .arg(ClockFrames)
                     .arg(CellText(QStringLiteral("gui/items.png"), clock->column, clock->row))});
        } else {
            m_stage.PutImage(ItemsFolder + QStringLiteral("clock.png"), clockIcon,
                             {Origin::Built, QString(),
                              QStringLiteral("built: the still clock icon only, as the pack has no readable "
                                             "misc/dial.png to turn behind it")});
        }
    }

    void PutStrip(const QString& base, const Bitmap& strip, const std::vector<Frame>& frames,
                  const Origin& origin)
    {
        // The strip goes to BASE.png and its frame list to BASE.txt; ToResourcePack later looks
        // for that .txt to make the .mcmeta.
        m_stage.PutImage(base + QStringLiteral(".png"), strip, origin);
        m_stage.Put(base + QStringLiteral(".txt"), FrameListText(frames),
                    {Origin::FrameList, QString(), QString()});
    }

    // Takes the strip `name` of the input (with its .properties) as the 1.5 file `target` (no ".png").
    void CarryStrip(const QString& name, const QString& target, bool doubled)
    {
        // Both the strip and its .properties are marked used before reading, so neither is carried
        // raw even when the strip turns out unusable.
        m_used.insert(name);
        // Example: "anim/custom_water.png" gives "anim/custom_water.properties"; this relies on
        // the name ending in a four-character extension.
        const QString properties = name.left(name.size() - 4) + QStringLiteral(".properties");
        if (m_present.contains(properties))
            m_used.insert(properties);
        Bitmap strip;
        if (!ReadInputImage(m_in, name, &strip, m_report))
            return;
        if (strip.height() % strip.width() != 0) {
            m_report.notCarried.append(NotMultipleText(name, strip));
            return;
        }
        // Example: a 16 x 512 strip has 32 frames. The count comes from the undoubled strip, and
        // DoubledStrip keeps the same number of frames.
        const int count = strip.height() / strip.width();
        const std::vector<Frame> frames = m_present.contains(properties)
                                              ? FramesFromProperties(ReadFileBytes(m_in + properties), count)
                                              : PlainFrames(count);
        PutStrip(target, doubled ? DoubledStrip(strip) : strip, frames,
                 {Origin::Strip, name,
                  QStringLiteral("%1 frames%2")
                      .arg(count)
                      .arg(doubled ? QStringLiteral(", at twice the tile size") : QString())});
    }

    void CarryNamedStrips()
    {
        for (const AnimationFile& animation : m_tables.animations) {
            // The strip is looked for under anim/ first, then at the pack's root.
            const QString inAnim = QStringLiteral("anim/") + animation.file;
            const QString found = m_present.contains(inAnim)           ? inAnim
                                  : m_present.contains(animation.file) ? animation.file
                                                                       : QString();
            const QString target = BlocksFolder + animation.name;
            if (found.isEmpty())
                m_report.notCarried.append(
                    QStringLiteral("%1.png: the old game drew it by program, and the pack "
                                   "carries no strip of frames for it (%2)")
                        .arg(target, animation.file));
            else
                CarryStrip(found, target, animation.doubled);
        }
    }

    void CarryNumberedStrips()
    {
        // Example: anim/custom_terrain_17.png matches index 17, which is row 1, column 1 of the
        // terrain atlas (index = row * 16 + column).
        static const QRegularExpression numbered(QStringLiteral("^anim/custom_(terrain|item)_(\\d+)\\.png$"));
        for (const QString& name : m_files) {
            const QRegularExpressionMatch match = numbered.match(name);
            if (!match.hasMatch())
                continue;
            const bool terrain = match.captured(1) == QLatin1String("terrain");
            const int index = match.captured(2).toInt();
            QStringList targets;
            // Every table name on that cell gets its own copy of the strip, so one input file may
            // fill several targets.
            for (const AtlasName& cell : terrain ? m_tables.terrain : m_tables.items)
                if (cell.row * 16 + cell.column == index)
                    targets.append((terrain ? BlocksFolder : ItemsFolder) + cell.name);
            if (targets.isEmpty()) {
                // A number matching no cell is still marked used, so the final loop of Run does
                // not carry it raw.
                m_used.insert(name);
                m_report.notCarried.append(
                    QStringLiteral("%1: no such tile in the target version").arg(name));
                continue;
            }
            for (const QString& target : targets)
                CarryStrip(name, target, false);
        }
    }

    QString m_in;
    Stage& m_stage;
    const ConvertTables& m_tables;
    ConvertReport& m_report;
    QStringList m_files;
    QSet<QString> m_present;
    // Names already consumed by a step; Run's final loop carries only the rest.
    QSet<QString> m_used;
};

// The first line of pack.txt as the JSON string of a pack.mcmeta.
QByteArray PackMcmeta(const QByteArray& packTxt)
{
    QString description = QString::fromUtf8(packTxt);
    // Only the first line is kept. With no newline, indexOf gives -1 and left(-1) keeps the whole
    // text. Carriage returns are dropped, so CRLF files give the same result.
    description = description.left(description.indexOf(QLatin1Char('\n'))).remove(QLatin1Char('\r'));
    QJsonObject pack;
    // pack_format 1 is written whatever the input says.
    pack.insert(QStringLiteral("pack_format"), 1);
    pack.insert(QStringLiteral("description"), description);
    QJsonObject root;
    root.insert(QStringLiteral("pack"), pack);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The report lines of a file of the final layout.
void ReportFile(const QString& name, const Origin& origin, ConvertReport& report)
{
    // Each kind goes into its own report list. Frame lists are reported through their strip and
    // add nothing here.
    switch (origin.kind) {
    case Origin::Carried:
        // A carried file whose layout name differs from its input path counts as renamed.
        if (origin.from == name)
            report.carried.append(name);
        else
            report.renamed.append(QStringLiteral("%1 -> %2").arg(origin.from, name));
        break;
    case Origin::Tile:
        report.tiles.append(QStringLiteral("%1 -> %2").arg(origin.from, name));
        break;
    case Origin::Strip:
        report.renamed.append(
            QStringLiteral("%1 -> %2 (%3, with its frame list)").arg(origin.from, name, origin.note));
        break;
    case Origin::Built:
        report.built.append(QStringLiteral("%1: %2").arg(name, origin.note));
        break;
    case Origin::FrameList:
        break;
    }
}

// Turns the staged 1.5 layout into a resource pack.
void ToResourcePack(const Stage& from, Stage& to, const ConvertTables& tables, ConvertReport& report)
{
    // Stages the resource pack from the staged 1.5 layout. Nothing is copied: the new Stage takes
    // the same sources.
    for (const auto& [name, file] : from.Files()) {
        const Origin& origin = file.origin;
        // Frame lists are handled together with their strip below, so they are not carried on
        // their own.
        if (origin.kind == Origin::FrameList)
            continue;
        if (name == QLatin1String("pack.txt")) {
            to.Put(QStringLiteral("pack.mcmeta"), PackMcmeta(ReadFileBytes(file.source)),
                   {Origin::Built, QString(),
                    QStringLiteral("pack_format 1, the description from pack.txt's first line")});
            continue;
        }
        if (name == QLatin1String("pack.png")) {
            // pack.png stays at the root of a resource pack.
            to.Take(file.source, name, origin);
            continue;
        }
        // To16 may give several targets for one file, and an empty entry for a target with no
        // counterpart.
        const QStringList targets = tables.To16(name);
        if (targets.isEmpty()) {
            // The reason shows where the file came from: "left out" for a file carried unchanged,
            // otherwise its origin and note run together.
            report.notCarried.append(QStringLiteral("%1: no such file in the target version (%2)")
                                         .arg(name, origin.kind == Origin::Carried && origin.from == name
                                                        ? QStringLiteral("left out")
                                                        : origin.from + origin.note));
            continue;
        }
        // Example: "textures/blocks/water.png" looks for "textures/blocks/water.txt". Only a
        // staged frame list counts, not a .txt that was merely carried from the pack.
        const QString frameList = name.endsWith(QLatin1String(".png"))
                                      ? name.left(name.size() - 4) + QStringLiteral(".txt")
                                      : QString();
        const bool hasFrames = !frameList.isEmpty() && from.Has(frameList) &&
                               from.Files().at(frameList).origin.kind == Origin::FrameList;
        for (const QString& newer : targets) {
            if (newer.isEmpty()) {
                report.notCarried.append(QStringLiteral("%1: no such file in the target version").arg(name));
                continue;
            }
            const QString target = Assets + newer;
            // Several targets can share one source, and LayOut links it for all but the last. Each
            // target gets its own .mcmeta, made by parsing the frame list again.
            to.Take(file.source, target, origin);
            if (hasFrames)
                to.Put(target + QStringLiteral(".mcmeta"),
                       FrameListMcmeta(ParseFrameListText(ReadFileBytes(from.Files().at(frameList).source))),
                       {Origin::FrameList, QString(), QString()});
        }
    }
}

// The description of a pack.mcmeta (a plain string, or the text parts of a text component).
QString McmetaDescription(const QByteArray& data)
{
    // An unparsable file or a missing key gives an undefined value, and the loop below then
    // returns an empty string.
    const QJsonValue description = QJsonDocument::fromJson(data)
                                       .object()
                                       .value(QStringLiteral("pack"))
                                       .toObject()
                                       .value(QStringLiteral("description"));
    if (description.isString())
        return description.toString();
    QString text;
    // A single text object is treated as a one-part array. Parts that are neither strings nor
    // objects with "text" add nothing.
    const QJsonArray parts = description.isArray() ? description.toArray() : QJsonArray{description};
    for (const QJsonValue& part : parts)
        text += part.isString() ? part.toString() : part.toObject().value(QStringLiteral("text")).toString();
    return text;
}

// Turns the unpacked files of a resource pack into the old layout on a Stage. Tile files are
// joined into the two atlases, pack.mcmeta becomes pack.txt, and other files go back to their
// older paths where the tables know them.
class ResourcePackImport
{
public:
    ResourcePackImport(const QString& input, Stage& stage, const ConvertTables& tables, ConvertReport& report)
        : m_in(input), m_stage(stage), m_tables(tables), m_report(report)
    {
        // Paths below assets/minecraft/ are first brought to their 1.6 form through paths113 when
        // its first result is non-empty; other paths are kept. When two inputs share a path,
        // m_byPath keeps the later one in sorted order.
        for (const QString& name : FilesBelow(input)) {
            QString path = name;
            if (name.startsWith(Assets)) {
                const QStringList older = ConvertTables::Forward(tables.paths113, name.mid(Assets.size()));
                if (!older.isEmpty() && !older[0].isEmpty())
                    path = Assets + older[0];
            }
            m_files.push_back({name, path});
            m_byPath.insert(path, name);
        }
    }

    void Run()
    {
        // Atlases are joined first, so every tile file they take is marked used and skipped below.
        JoinAtlas(QStringLiteral("terrain.png"), m_tables.terrain, BlocksFolder);
        JoinAtlas(QStringLiteral("gui/items.png"), m_tables.items, ItemsFolder);
        for (const auto& [name, path] : m_files) {
            if (m_used.contains(name))
                continue;
            if (name == QLatin1String("pack.mcmeta")) {
                const QString description = McmetaDescription(ReadFileBytes(m_in + name));
                // A newline is appended to end the single line of pack.txt.
                m_stage.Put(QStringLiteral("pack.txt"), description.toUtf8() + '\n',
                            {Origin::Built, QString(), QStringLiteral("the description from pack.mcmeta")});
                continue;
            }
            // Files outside assets/ keep their names.
            if (!name.startsWith(QLatin1String("assets/"))) {
                m_stage.Take(m_in + name, name, {Origin::Carried, name, QString()});
                continue;
            }
            if (name.endsWith(QLatin1String(".mcmeta"))) {
                m_report.notCarried.append(
                    QStringLiteral("%1: the old layout has no frame lists or texture settings").arg(name));
                continue;
            }
            const QStringList older = path.startsWith(Assets)
                                          ? ConvertTables::Backward(m_tables.paths16, path.mid(Assets.size()))
                                          : QStringList();
            // A path the tables map into the block or item folders is a tile file that JoinAtlas
            // did not take. The old layout holds tiles only in the atlases, so such a file is
            // reported instead of carried.
            if (older.isEmpty() || older[0].startsWith(BlocksFolder) || older[0].startsWith(ItemsFolder)) {
                m_report.notCarried.append(
                    QStringLiteral("%1: no such %2 in the old version")
                        .arg(name, older.isEmpty() ? QStringLiteral("file") : QStringLiteral("tile")));
                continue;
            }
            m_stage.Take(m_in + name, older[0], {Origin::Carried, name, QString()});
        }
    }

private:
    void JoinAtlas(const QString& atlas, const std::vector<AtlasName>& names, const QString& folder)
    {
        // One tile to place: its cell, the input name for the report, the first square frame of
        // its strip and how many frames the strip had.
        struct Placed
        {
            const AtlasName* cell;
            QString name;
            Bitmap frame;
            int frames;
        };
        std::vector<Placed> placed;
        QSet<int> filled;
        int side = 0;
        for (const AtlasName& cell : names) {
            // index = row * 16 + column identifies the cell, and several table names may share it.
            const int index = cell.row * 16 + cell.column;
            for (const QString& newer : m_tables.To16(folder + cell.name + QStringLiteral(".png"))) {
                const QString name = m_byPath.value(Assets + newer);
                // Each input file is taken by at most one cell. It is marked used before reading,
                // so a failed read is not carried raw later.
                if (newer.isEmpty() || name.isEmpty() || m_used.contains(name))
                    continue;
                m_used.insert(name);
                if (filled.contains(index)) {
                    // A copy of the tile already placed (as an export from the old layout makes
                    // them) loses nothing; other art for the same cell is named.
                    const Placed& first =
                        *std::find_if(placed.begin(), placed.end(), [&](const Placed& tile) {
                            return tile.cell->row * 16 + tile.cell->column == index;
                        });
                    Bitmap other;
                    try {
                        other = ReadPng(m_in + name);
                    } catch (const Error&) {
                    }
                    // A duplicate stays silent only when it reads, has the same width and its
                    // first square equals the placed frame. Anything else is reported together
                    // with the file that filled the cell.
                    if (other.isNull() || other.width() != first.frame.width() ||
                        other.copy(QRect(0, 0, other.width(), other.width())) != first.frame)
                        m_report.notCarried.append(
                            QStringLiteral("%1: the old layout has one tile for it (%2), filled from %3")
                                .arg(name, CellText(atlas, cell.column, cell.row), first.name));
                    continue;
                }
                Bitmap strip;
                if (!ReadInputImage(m_in, name, &strip, m_report))
                    continue;
                if (strip.height() % strip.width() != 0) {
                    m_report.notCarried.append(NotMultipleText(name, strip));
                    continue;
                }
                filled.insert(index);
                // The atlas uses the largest tile width found. Example: tiles of 16 and 32 pixels
                // make a 512 x 512 atlas, and the 16-pixel tiles are stretched by
                // nearest-neighbour resampling.
                side = std::max(side, strip.width());
                placed.push_back({&cell, name, strip.copy(QRect(0, 0, strip.width(), strip.width())),
                                  strip.height() / strip.width()});
            }
        }
        // With no usable tile, no atlas file is staged at all.
        if (placed.empty())
            return;
        Bitmap image(side * 16, side * 16);
        for (const Placed& tile : placed) {
            const int w = tile.frame.width();
            image.draw(w == side ? tile.frame : ResampleNearest(tile.frame, side, side),
                       QPoint(tile.cell->column * side, tile.cell->row * side));
            QString note;
            if (tile.frames > 1)
                note += QStringLiteral(" (first of %1 frames)").arg(tile.frames);
            if (w != side)
                note += QStringLiteral(" (stretched from %1 to %2 pixels)").arg(w).arg(side);
            m_report.tiles.append(
                QStringLiteral("%1 -> %2%3")
                    .arg(tile.name, CellText(atlas, tile.cell->column, tile.cell->row), note));
        }
        m_stage.PutImage(
            atlas, image,
            {Origin::Built, QString(), QStringLiteral("%1 tiles of %2 pixels").arg(placed.size()).arg(side)});
    }

    QString m_in;
    Stage& m_stage;
    const ConvertTables& m_tables;
    ConvertReport& m_report;
    std::vector<std::pair<QString, QString>> m_files; // name in the input, its 1.6 path
    QHash<QString, QString> m_byPath;
    // Input names consumed by JoinAtlas; Run skips them.
    QSet<QString> m_used;
};

// Two paths name the same file when their absolute forms match, or when both exist and their
// canonical forms (links resolved) match. Canonical paths of missing files are empty, so existence
// is checked first.
bool SamePath(const QString& a, const QString& b)
{
    const QFileInfo first(a), second(b);
    if (first.absoluteFilePath() == second.absoluteFilePath())
        return true;
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

} // namespace

bool IsResourcePack(const QStringList& entryNames)
{
    // True at the first entry that is pack.mcmeta or lies below assets/; an empty list is no
    // resource pack.
    for (const QString& name : entryNames)
        if (name == QLatin1String("pack.mcmeta") || name.startsWith(QLatin1String("assets/")))
            return true;
    return false;
}

QString ImportedPackPath(const QString& input)
{
    const QFileInfo info(input);
    // Example: "/packs/My.Pack.zip" gives "/packs/My.Pack (old).zip", because completeBaseName
    // drops only the last suffix.
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(" (old).zip");
}

ConvertReport ConvertPack(const QString& input, const QString& output, PackLayout target,
                          const ConvertTables& tables, const ConvertProgress& progress)
{
    ConvertReport report;
    report.input = input;
    report.output = output;
    // Checked before anything is read or written.
    if (SamePath(input, output))
        throw Error(QCoreApplication::translate(
                        "PackConvert",
                        "The pack \"%1\" would be written over itself; choose another name for the "
                        "converted pack.")
                        .arg(input));
    const auto tell = [&](double done) {
        if (progress)
            progress(done);
    };
    // Scratch, staging and output folders all live here, and they are removed with it when the
    // function returns or throws.
    QTemporaryDir work;
    if (!work.isValid())
        throw Error(QCoreApplication::translate("PackConvert", "Could not create a working folder: %1")
                        .arg(work.errorString()));
    const QString in = work.path() + QStringLiteral("/in/");
    ZipArchive archive(input);
    // The kind of pack decides the only direction allowed: a resource pack can only go to the old
    // layout, and any other pack only away from it.
    const bool resourcePack = IsResourcePack(archive.EntryNames());
    if (resourcePack && target != PackLayout::Old)
        throw Error(QStringLiteral(
                        "\"%1\" is a resource pack already; it can only be brought back to the old layout.")
                        .arg(input));
    if (!resourcePack && target == PackLayout::Old)
        throw Error(QStringLiteral("\"%1\" is no resource pack (it has neither pack.mcmeta nor assets/).")
                        .arg(input));

    std::vector<ZipArchive::UnreadableEntry> unreadable;
    ZipArchive::ExtractOptions options;
    options.overwrite = true;
    options.unreadable = &unreadable;
    // Unreadable entries do not stop extraction; each one is reported.
    archive.Extract(in, {}, options);
    for (const ZipArchive::UnreadableEntry& entry : unreadable)
        report.notCarried.append(
            QStringLiteral("%1: an unreadable entry (%2)").arg(entry.name, entry.reason));
    // Progress is 0.3 after unpacking and 0.6 after laying out. The zip's own progress is then
    // scaled into the last 0.4, so halfway through the zip reports 0.8.
    tell(0.3);

    // Two stages are needed because the resource pack target is built from the 1.5 layout; final
    // stays empty for the other targets.
    Stage staged(work.path() + QStringLiteral("/made/"));
    Stage final(work.path() + QStringLiteral("/made-again/"));
    const Stage* result = &staged;
    if (target == PackLayout::Old) {
        ResourcePackImport(in, staged, tables, report).Run();
    } else {
        OldPackExport(in, staged, tables, report).Run();
        if (target == PackLayout::Resource16) {
            ToResourcePack(staged, final, tables, report);
            result = &final;
        }
    }
    // The report is filled from the stage actually written, so files staged for 1.5 but dropped by
    // ToResourcePack appear only in notCarried.
    for (const auto& [name, file] : result->Files())
        ReportFile(name, file.origin, report);
    // An empty result throws before any output archive is opened.
    if (result->Files().empty())
        throw Error(QCoreApplication::translate(
                        "PackConvert", "Nothing of \"%1\" could be carried over; no pack was written.")
                        .arg(input));
    const QString out = work.path() + QStringLiteral("/out/");
    result->LayOut(out);
    tell(0.6);
    // Every laid-out file goes into the archive, and the callback returns true each time.
    ZipArchive(output).Add(out, {QStringLiteral("*.*")}, ZipArchive::AddOptions(), [&](double done) {
        tell(0.6 + 0.4 * done);
        return true;
    });
    return report;
}

} // namespace tgx

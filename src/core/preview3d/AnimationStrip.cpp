/*
 * Maps strip files of a pack to the terrain.png or gui/items.png tile they replace, maps a tile
 * back to the strip files that may replace it, and turns a strip picture plus its .properties
 * lines into a timed frame list. TargetOfStrip and StripFilesOf both rest on the FixedStrips table
 * and the anim/custom_terrain_N / anim/custom_item_N naming, so a change to one side must be
 * matched on the other. MakeAnimationStrip cuts the picture into square frames, reads the tile.N
 * and duration.N keys through PropertyValues and sums the step lengths into TotalTicks.
 * FrameAtTick then walks the steps against the tick taken modulo that total.
 */
#include "preview3d/AnimationStrip.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace tgx {

namespace {

// A strip file name and the terrain.png tile index it replaces.
struct FixedStrip
{
    const char* file;
    int tile;
};

// The game's own animated tiles of terrain.png that a pack may replace by a strip.
constexpr FixedStrip FixedStrips[] = {
    {"custom_water_still.png", 205},  {"custom_water_flowing.png", 206}, {"custom_lava_still.png", 237},
    {"custom_lava_flowing.png", 238}, {"custom_portal.png", 14},         {"custom_fire_n_s.png", 31},
    {"custom_fire_e_w.png", 47},
};

// The image paths put into StripTarget; StripFilesOf compares against them exactly, so case and
// slashes must match.
const QString Terrain = QStringLiteral("terrain.png");
const QString Items = QStringLiteral("gui/items.png");

// Keeps "key=value" lines with both sides trimmed and skips blank, "#" and "!" lines; a line with
// no "=" or starting with "=" is dropped, and for a repeated key the last line wins because insert
// replaces.
QHash<QString, QString> PropertyValues(const QStringList& lines)
{
    QHash<QString, QString> values;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('!')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return values;
}

} // namespace

// Only the pack root or anim/ is accepted, compared without case; a deeper path such as
// "textures/anim/x.png" gives the invalid target (Tile -1). For example "ANIM\custom_item_7.png"
// becomes folder "anim/" and name "custom_item_7.png", which gives {gui/items.png, 7}.
StripTarget TargetOfStrip(const QString& relPath)
{
    const QString path = QString(relPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = QFileInfo(path).fileName().toLower();
    const QString folder = path.left(path.size() - name.size()).toLower();
    if (folder != QLatin1String("") && folder != QLatin1String("anim/"))
        return {};
    for (const FixedStrip& strip : FixedStrips) {
        if (name == QLatin1String(strip.file))
            return {Terrain, strip.tile};
    }
    // The pattern allows up to three digits, and the check below rejects 256 to 999; numbered
    // names count only inside anim/, while the fixed names count in either folder.
    static const QRegularExpression numbered(QStringLiteral("^custom_(terrain|item)_(\\d{1,3})\\.png$"));
    const QRegularExpressionMatch match = numbered.match(name);
    if (folder == QLatin1String("anim/") && match.hasMatch()) {
        const int tile = match.captured(2).toInt();
        if (tile < 256)
            return {match.captured(1) == QLatin1String("terrain") ? Terrain : Items, tile};
    }
    return {};
}

// For terrain.png each fixed strip on that tile adds its anim/ name and then its root name, and
// the numbered name always comes last: tile 205 gives "anim/custom_water_still.png",
// "custom_water_still.png", "anim/custom_terrain_205.png". Any other image gives an empty list.
QStringList StripFilesOf(const QString& relPath, int tile)
{
    QStringList files;
    if (relPath == Terrain) {
        for (const FixedStrip& strip : FixedStrips) {
            if (strip.tile == tile)
                files << QStringLiteral("anim/") + QLatin1String(strip.file) << QLatin1String(strip.file);
        }
        files << QStringLiteral("anim/custom_terrain_%1.png").arg(tile);
    } else if (relPath == Items) {
        files << QStringLiteral("anim/custom_item_%1.png").arg(tile);
    }
    return files;
}

// Drops the last four characters, which is the ".png" of a strip file name.
QString PropertiesOfStrip(const QString& relPath)
{
    return relPath.left(relPath.size() - 4) + QStringLiteral(".properties");
}

// C++ % keeps the sign, so a negative remainder is shifted into 0..TotalTicks-1. With steps
// {0,2},{1,3} the total is 5: tick 7 gives t 2, which passes step 0 and lands in step 1, so frame
// 1; tick -1 gives t 4, which is also frame 1.
int AnimationStrip::FrameAtTick(qint64 tick) const
{
    if (Steps.empty() || TotalTicks <= 0)
        return 0;
    qint64 t = tick % TotalTicks;
    if (t < 0)
        t += TotalTicks;
    for (const StripStep& step : Steps) {
        if (t < step.Ticks)
            return step.Frame;
        t -= step.Ticks;
    }
    // Reached only when TotalTicks is larger than the sum of the steps' ticks.
    return Steps.back().Frame;
}

// Frames are stacked top to bottom: frame 2 of a 16-wide strip is (0, 32, 16, 16). The frame is
// not range-checked here.
QRect AnimationStrip::FrameRect(int frame) const
{
    return QRect(0, frame * FrameSize, FrameSize, FrameSize);
}

AnimationStrip MakeAnimationStrip(const QString& name, QSize size, const QStringList& properties)
{
    const auto fault = [&name](const QString& what) { return Error(name + QStringLiteral(": ") + what); };
    // A 16x48 picture gives three frames, while 16x40 raises. The check for zero or negative sizes
    // also keeps the modulo and division below away from a zero width.
    if (size.width() <= 0 || size.height() <= 0 || size.height() % size.width() != 0)
        throw fault(
            QCoreApplication::translate("AnimationStrip",
                                        "the strip's height (%1) is not a multiple of its width (%2), so it "
                                        "cannot be cut into square frames")
                .arg(size.height())
                .arg(size.width()));
    AnimationStrip strip;
    strip.Name = name;
    strip.FrameSize = size.width();
    strip.FrameCount = size.height() / size.width();

    const QHash<QString, QString> values = PropertyValues(properties);
    // A missing key reads as "", which fails toInt and raises, so each caller checks contains()
    // first.
    const auto number = [&](const QString& key, int low, int high) {
        bool ok = false;
        const int n = values.value(key).toInt(&ok);
        if (!ok || n < low || n > high)
            throw fault(QCoreApplication::translate("AnimationStrip", "%1=%2 is not a number from %3 to %4")
                            .arg(key, values.value(key))
                            .arg(low)
                            .arg(high));
        return n;
    };
    const int defaultTicks =
        values.contains(QStringLiteral("duration")) ? number(QStringLiteral("duration"), 1, 1000000) : 1;
    // Reading stops at the first missing N, so tile.0 and tile.2 without tile.1 give a single
    // step, and a list that starts at tile.1 gives none and falls back to the default order.
    for (int n = 0; values.contains(QStringLiteral("tile.%1").arg(n)); ++n) {
        StripStep step;
        // A frame number must name an existing frame, from 0 to FrameCount-1.
        step.Frame = number(QStringLiteral("tile.%1").arg(n), 0, strip.FrameCount - 1);
        const QString durationKey = QStringLiteral("duration.%1").arg(n);
        step.Ticks = values.contains(durationKey) ? number(durationKey, 1, 1000000) : defaultTicks;
        strip.Steps.push_back(step);
    }
    // With no tile.N keys, each frame is played once in order, each for duration (or one tick).
    if (strip.Steps.empty()) {
        for (int frame = 0; frame < strip.FrameCount; ++frame)
            strip.Steps.push_back({frame, defaultTicks});
    }
    // TotalTicks is the cycle length that FrameAtTick wraps the clock around.
    for (const StripStep& step : strip.Steps)
        strip.TotalTicks += step.Ticks;
    return strip;
}

} // namespace tgx

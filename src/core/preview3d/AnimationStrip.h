#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace tgx {

// The game's clock: 20 ticks a second.
constexpr int TicksPerSecond = 20;
constexpr qint64 TickAt(qint64 milliseconds)
{
    return milliseconds * TicksPerSecond / 1000;
}

// The tile an animation strip of a pack plays on: tile `Tile` of the image `RelPath`.
struct StripTarget
{
    QString RelPath;
    int Tile = -1;
    bool valid() const { return Tile >= 0; }
};

// The tile a strip file replaces: the water, lava, portal and fire strips at the pack's root or
// in anim/, and anim/custom_terrain_N.png and anim/custom_item_N.png; none for any other file.
StripTarget TargetOfStrip(const QString& relPath);
// The strip files that may replace that tile, in the order they are looked for (anim/ first).
QStringList StripFilesOf(const QString& relPath, int tile);
// The strip's frame list beside it: "anim/custom_terrain_5.png" gives "anim/custom_terrain_5.properties".
QString PropertiesOfStrip(const QString& relPath);

// One entry of the frame list: frame `Frame` of the strip (0 the top one) held for `Ticks`.
struct StripStep
{
    int Frame = 0;
    int Ticks = 1;
};

// A vertical strip of square frames, each as wide as the strip, played in the order and for the
// durations of its frame list.
class AnimationStrip
{
public:
    QString Name;
    int FrameSize = 0;
    int FrameCount = 0;
    std::vector<StripStep> Steps;
    int TotalTicks = 0;

    // The frame shown at that tick of the clock (the list repeats).
    int FrameAtTick(qint64 tick) const;
    // Where frame `frame` lies in the strip's picture.
    QRect FrameRect(int frame) const;
};

// A strip of that name and picture size, with the lines of its .properties file (none: every
// frame once, in order, one tick each). The frame list is "tile.N=<frame>" for N = 0, 1, ... up to
// the first missing N, each held "duration.N=<ticks>" or else "duration=<ticks>" or else one tick.
// Raises Error naming the strip for a height that is no multiple of the width and for a bad list.
AnimationStrip MakeAnimationStrip(const QString& name, QSize size, const QStringList& properties = {});

} // namespace tgx

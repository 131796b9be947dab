#pragma once

#include <QByteArray>
#include <vector>

namespace tgx {

// One frame of an animated strip: the index of the picture in the strip and how many game ticks
// it shows.
struct Frame
{
    int index = 0;
    int ticks = 1;
};

// The frames of a strip of `count` pictures as an old pack's .properties file gives them
// ("tile.N" picture of frame N, "duration.N" its ticks, "duration" the ticks of every frame);
// every picture for one tick when the file names none. Frames naming a picture beyond the strip
// are dropped.
std::vector<Frame> FramesFromProperties(const QByteArray& properties, int count);
// Each picture of a strip of `count` for one tick.
std::vector<Frame> PlainFrames(int count);

// The 1.5 layout's frame list (NAME.txt): one "index*ticks" a line.
QByteArray FrameListText(const std::vector<Frame>& frames);
// Reads a 1.5 frame list (lines or commas of "index" or "index*ticks"); empty when it holds none.
std::vector<Frame> ParseFrameListText(const QByteArray& text);
// The 1.6 layout's animation section (NAME.png.mcmeta).
QByteArray FrameListMcmeta(const std::vector<Frame>& frames);

} // namespace tgx

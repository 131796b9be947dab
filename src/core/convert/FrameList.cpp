/*
 * Converts animation frame lists between three forms: a .properties file read into frames, a text
 * with one "index*ticks" per line, and the JSON animation block of an mcmeta file. FrameListText
 * writes the text form that ParseFrameListText reads back.
 */
#include "convert/FrameList.h"

#include <QList>
#include <QMap>

namespace tgx {

namespace {

// The key=value lines of a .properties file ('#' and '!' start comments).
QMap<QString, QString> ReadProperties(const QByteArray& data)
{
    QMap<QString, QString> values;
    for (const QByteArray& raw : data.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('!')))
            continue;
        // '=' is preferred; ':' separates only on lines with no '='. On a repeated key the last
        // line wins.
        int at = line.indexOf(QLatin1Char('='));
        if (at < 0)
            at = line.indexOf(QLatin1Char(':'));
        if (at < 0)
            continue;
        values.insert(line.left(at).trimmed(), line.mid(at + 1).trimmed());
    }
    return values;
}

} // namespace

std::vector<Frame> PlainFrames(int count)
{
    std::vector<Frame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back({i, 1});
    return frames;
}

std::vector<Frame> FramesFromProperties(const QByteArray& properties, int count)
{
    const QMap<QString, QString> values = ReadProperties(properties);
    bool ok = false;
    const int ticks = values.value(QStringLiteral("duration")).toInt(&ok);
    // A missing, non-numeric or non-positive duration gives 1 tick.
    const int defaultTicks = ok && ticks > 0 ? ticks : 1;
    std::vector<Frame> frames;
    // Entries are read from 0 until the first i with neither tile.i nor duration.i, so a gap in
    // the numbering ends the list.
    for (int i = 0;; ++i) {
        const QString tile = values.value(QStringLiteral("tile.%1").arg(i));
        const QString duration = values.value(QStringLiteral("duration.%1").arg(i));
        if (tile.isEmpty() && duration.isEmpty())
            break;
        Frame frame{i, defaultTicks};
        if (!tile.isEmpty())
            frame.index = tile.toInt(&ok);
        // A tile that is not a number drops that entry without ending the list.
        if (!tile.isEmpty() && !ok)
            continue;
        const int d = duration.toInt(&ok);
        if (ok && d > 0)
            frame.ticks = d;
        // Without tile.i the frame shows picture i; entries outside 0..count-1 are dropped.
        if (frame.index >= 0 && frame.index < count)
            frames.push_back(frame);
    }
    // When nothing usable remains, every picture plays once, in order, at the default duration.
    if (frames.empty()) {
        frames = PlainFrames(count);
        for (Frame& frame : frames)
            frame.ticks = defaultTicks;
    }
    return frames;
}

QByteArray FrameListText(const std::vector<Frame>& frames)
{
    QByteArray text;
    for (const Frame& frame : frames)
        text += QByteArray::number(frame.index) + '*' + QByteArray::number(frame.ticks) + '\n';
    return text;
}

std::vector<Frame> ParseFrameListText(const QByteArray& text)
{
    std::vector<Frame> frames;
    QByteArray all = text;
    // Commas and newlines both separate items, so "0*2,1" and "0*2\n1" give the same frames; an
    // item without '*' keeps a default Frame's ticks.
    all.replace(',', '\n');
    for (const QByteArray& raw : all.split('\n')) {
        const QByteArray item = raw.trimmed();
        if (item.isEmpty())
            continue;
        const QList<QByteArray> parts = item.split('*');
        bool ok = false;
        Frame frame;
        frame.index = parts[0].trimmed().toInt(&ok);
        if (!ok || frame.index < 0)
            continue;
        if (parts.size() > 1) {
            const int ticks = parts[1].trimmed().toInt(&ok);
            frame.ticks = ok && ticks > 0 ? ticks : 1;
        }
        frames.push_back(frame);
    }
    return frames;
}

QByteArray FrameListMcmeta(const std::vector<Frame>& frames)
{
    QByteArray text = "{\n  \"animation\": {\n    \"frames\": [";
    for (size_t i = 0; i < frames.size(); ++i) {
        // A comma precedes every entry but the first, so the array stays valid JSON even when the
        // list is empty.
        text += i == 0 ? "\n      " : ",\n      ";
        text += "{\"index\": " + QByteArray::number(frames[i].index) +
                ", \"time\": " + QByteArray::number(frames[i].ticks) + "}";
    }
    text += "\n    ]\n  }\n}\n";
    return text;
}

} // namespace tgx

/*
 * Turns the UTF-8 bytes of a data file into lines: a leading byte-order mark is dropped, the text
 * is split at LF with one trailing CR removed per line, and the empty piece after a final LF is
 * discarded.
 */
#include "app/DataLines.h"

#include "platform/FileUtil.h"

namespace tgx {

namespace {

QString DataText(const QByteArray& data)
{
    QString text = QString::fromUtf8(data);
    // A file saved by an editor that marks UTF-8 keeps its first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

QList<QStringView> DataLineViews(QStringView text)
{
    QList<QStringView> lines = text.split(QLatin1Char('\n'));
    // e.g. "a\r\nb\r\n" splits into "a\r", "b\r" and "", the last is dropped and the CRs are
    // chopped, giving "a" and "b"; empty input gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QStringView& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QStringList SplitDataLines(const QByteArray& data)
{
    const QString text = DataText(data);
    QStringList lines;
    for (const QStringView line : DataLineViews(text))
        lines.append(line.toString());
    return lines;
}

QString ReadDataText(const QString& file)
{
    return DataText(ReadFileBytes(file));
}

QStringList ReadDataLines(const QString& file)
{
    return SplitDataLines(ReadFileBytes(file));
}

} // namespace tgx

/*
 * Splits UTF-8 bytes into lines at "\n". It drops the empty piece left after a final newline and
 * one trailing "\r" per line, so LF and CRLF files give the same lines.
 */
#include "pack/DataLines.h"

#include "platform/FileUtil.h"

namespace tgx {

QStringList SplitDataLines(const QByteArray& data)
{
    QStringList lines = QString::fromUtf8(data).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QStringList ReadDataLines(const QString& file)
{
    return SplitDataLines(ReadFileBytes(file));
}

} // namespace tgx

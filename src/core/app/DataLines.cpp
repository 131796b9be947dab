#include "app/DataLines.h"

#include "platform/FileUtil.h"

namespace tgx {

QStringList SplitDataLines(const QByteArray& data)
{
    QString text = QString::fromUtf8(data);
    // A file saved by an editor that marks UTF-8 keeps its first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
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

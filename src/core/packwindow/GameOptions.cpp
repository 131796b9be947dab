/*
 * Points the game's options.txt at a texture pack: the content is split into lines, every skin
 * line is replaced, and the result is written back through WriteFileAtomic.
 * SelectPackInGameOptions checks the file and its folder before writing, and creates a file
 * holding the skin line alone when none exists.
 */
#include "packwindow/GameOptions.h"

#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tgx {

namespace {

const QByteArray SkinKey = QByteArrayLiteral("skin:");

// Splits at CR LF, LF or CR; a break at the very end gives no empty last line.
QList<QByteArray> SplitLines(const QByteArray& content)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = content.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = content.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(content.mid(start, i - start));
            // A CR directly followed by LF is one break, so "a\r\nb" gives two lines, not an empty
            // one between them.
            if (c == '\r' && i + 1 < n && content.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text after the last break becomes a final line; content ending in a break adds nothing more.
    if (start < n)
        lines.append(content.mid(start));
    return lines;
}

} // namespace

QByteArray RewriteSkinLines(const QByteArray& content, const QString& packFileName)
{
    const QByteArray skinLine = SkinKey + packFileName.toUtf8();
    QByteArray result;
    result.reserve(content.size() + skinLine.size() + 16);
    for (const QByteArray& line : SplitLines(content)) {
        result += line.startsWith(SkinKey) ? skinLine : line;
        result += "\r\n";
    }
    return result;
}

void SelectPackInGameOptions(const QString& optionsFile, const QString& packFileName)
{
    const QFileInfo file(optionsFile);
    if (!file.exists()) {
        // A missing folder is refused, never created.
        if (!file.dir().exists())
            throw Error(
                QCoreApplication::translate("GameOptions", "Cannot write %1: the folder %2 does not exist.")
                    .arg(optionsFile, file.dir().path()));
        WriteFileAtomic(optionsFile, SkinKey + packFileName.toUtf8() + "\r\n");
        return;
    }
    const QByteArray content = ReadFileBytes(optionsFile);
    // Replacing the file by a rename would get round its read-only mark; respect it instead.
    if (!QFileInfo(optionsFile).isWritable())
        throw Error(QCoreApplication::translate("GameOptions", "The file %1 is read-only.").arg(optionsFile));
    WriteFileAtomic(optionsFile, RewriteSkinLines(content, packFileName));
}

} // namespace tgx

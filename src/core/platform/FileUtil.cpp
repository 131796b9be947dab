#include "platform/FileUtil.h"

#include "platform/Error.h"

#include <QFile>
#include <QSaveFile>

namespace tgx {

void WriteFileAtomic(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
    if (file.write(data) != data.size() || !file.commit())
        throw Error(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
}

void WriteScratchFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // A file that already holds these bytes is left alone: truncating and rewriting costs the
    // file system far more than reading it back.
    if (file.size() == data.size() && file.open(QIODevice::ReadOnly) && file.readAll() == data)
        return;
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        throw Error(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace tgx

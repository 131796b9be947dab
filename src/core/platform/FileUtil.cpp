#include "platform/FileUtil.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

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

namespace {

QString WithoutTrailingSlashes(const QString& folder)
{
    QString target = folder;
    while (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);
    return target;
}

} // namespace

bool IsProtectedFolder(const QString& folder)
{
    const QString target = WithoutTrailingSlashes(folder);
    // QDir compares where paths lead, so "/tmp/.." is the root it names.
    return target.isEmpty() || QFileInfo(target).isRoot() || QDir(target) == QDir::root() ||
           QDir(target) == QDir::home();
}

bool RemoveFolderTree(const QString& folder, QString* reason)
{
    if (IsProtectedFolder(folder)) {
        if (reason)
            *reason = QStringLiteral("refusing to remove this folder");
        return false;
    }
    std::error_code ec;
    std::filesystem::remove_all(
        std::filesystem::path(QFile::encodeName(WithoutTrailingSlashes(folder)).toStdString()), ec);
    if (ec && reason)
        *reason = QString::fromStdString(ec.message());
    return !ec;
}

QString DeleteDirectoryMessage(const QString& folder, const QString& reason)
{
    return QStringLiteral("Error trying to delete directory \r\n\"%1\".\r\nMessage: %2").arg(folder, reason);
}

} // namespace tgx

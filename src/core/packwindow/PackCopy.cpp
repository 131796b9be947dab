#include "packwindow/PackCopy.h"

#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QDir>
#include <QFileInfo>

namespace tgx {

std::vector<int> CopyTargets(const QStringList& openPackPaths, const QString& ownPath)
{
    std::vector<int> targets;
    for (int i = 0; i < openPackPaths.size(); ++i) {
        if (openPackPaths.at(i) != ownPath)
            targets.push_back(i);
    }
    return targets;
}

QString CopyImageFile(const QString& sourceFile, const QString& targetZipDir, const QString& relPath)
{
    const QString folder = QDir::cleanPath(targetZipDir);
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + relPath);
    const QString shown = QDir::toNativeSeparators(target);
    if (relPath.isEmpty() || QDir::isAbsolutePath(relPath) || !target.startsWith(folder + QLatin1Char('/')))
        throw Error(QStringLiteral("The image ") + relPath +
                    QStringLiteral(" would lie outside the working folder ") +
                    QDir::toNativeSeparators(folder) + QStringLiteral("; nothing was copied."));
    if (!QFileInfo(sourceFile).isFile())
        throw Error(QStringLiteral("The image file ") + QDir::toNativeSeparators(sourceFile) +
                    QStringLiteral(" does not exist; nothing was copied."));
    // The same file reached through both paths: there is nothing to copy.
    const QString canonicalSource = QFileInfo(sourceFile).canonicalFilePath();
    if (!canonicalSource.isEmpty() && canonicalSource == QFileInfo(target).canonicalFilePath())
        return target;
    const QByteArray data = ReadFileBytes(sourceFile);
    const QString targetFolder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(targetFolder))
        throw Error(QStringLiteral("Could not create the folder ") + QDir::toNativeSeparators(targetFolder) +
                    QStringLiteral(" for ") + shown + QStringLiteral("; nothing was copied."));
    WriteFileAtomic(target, data);
    return target;
}

} // namespace tgx

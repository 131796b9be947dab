/*
 * Works out which open packs a window may copy into, and copies one image file into another pack's
 * working folder. The copy first checks that the relative path stays inside that folder and that
 * the source exists. It returns at once when source and target are already the same file, and
 * otherwise writes through WriteFileAtomic.
 */
#include "packwindow/PackCopy.h"

#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tgx {

std::vector<int> CopyTargets(const QStringList& openPackPaths, const QString& ownPath)
{
    std::vector<int> targets;
    // Paths are compared as exact strings, so for the paths {a, b, a} and ownPath a, the result is
    // {1}.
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
    // cleanPath folds '..' away before the prefix test. With folder /w and relPath ../x the target
    // becomes /x, which does not start with /w/, so it is refused. An empty relPath would give the
    // folder itself.
    if (relPath.isEmpty() || QDir::isAbsolutePath(relPath) || !target.startsWith(folder + QLatin1Char('/')))
        throw Error(
            QCoreApplication::translate(
                "PackCopy", "The image %1 would lie outside the working folder %2; nothing was copied.")
                .arg(relPath, QDir::toNativeSeparators(folder)));
    if (!QFileInfo(sourceFile).isFile())
        throw Error(
            QCoreApplication::translate("PackCopy", "The image file %1 does not exist; nothing was copied.")
                .arg(QDir::toNativeSeparators(sourceFile)));
    // The same file reached through both paths: there is nothing to copy.
    const QString canonicalSource = QFileInfo(sourceFile).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so a target not yet there never
    // matches, and two empty results never count as one file.
    if (!canonicalSource.isEmpty() && canonicalSource == QFileInfo(target).canonicalFilePath())
        return target;
    // The source is read before any folder is made, so a read that raises leaves no new folder
    // behind.
    const QByteArray data = ReadFileBytes(sourceFile);
    const QString targetFolder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(targetFolder))
        throw Error(QCoreApplication::translate("PackCopy",
                                                "Could not create the folder %1 for %2; nothing was copied.")
                        .arg(QDir::toNativeSeparators(targetFolder), shown));
    WriteFileAtomic(target, data);
    return target;
}

} // namespace tgx

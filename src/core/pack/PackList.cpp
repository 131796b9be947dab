#include "pack/PackList.h"

#include "app/Utils.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "pack/ZipArchive.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tgx {

QStringList ListPackArchives(const QString& folder)
{
    QStringList archives;
    if (folder.isEmpty())
        return archives;
    const QDir dir(folder);
    if (!dir.exists())
        return archives;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& file : files)
        if (file.fileName().endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
            archives.append(file.fileName());
    std::sort(archives.begin(), archives.end(), [](const QString& a, const QString& b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return archives;
}

namespace {

// Removes the scratch files of one icon when it goes out of scope, also after an error.
class ScratchFiles
{
public:
    explicit ScratchFiles(QStringList files) : m_files(std::move(files)) {}
    ~ScratchFiles()
    {
        for (const QString& file : m_files)
            QFile::remove(file);
    }

private:
    QStringList m_files;
};

} // namespace

Bitmap ReadPackIcon(const QString& archive, const QString& logosFolder)
{
    const QString folder = IncludeBackslash(logosFolder);
    if (!QDir().mkpath(folder))
        throw Error(QCoreApplication::translate("PackList", "The folder \"") + folder +
                    QCoreApplication::translate("PackList", "\" could not be created."));

    const QString extracted = folder + QStringLiteral("pack.png");
    const QString copy = folder + RemoveExtension(ExtractFileName(archive)) + QStringLiteral(".png");
    const ScratchFiles scratch({extracted, folder + QStringLiteral("pack.txt"), copy});

    // A stale pack.png of an earlier, interrupted run must not pass for this archive's icon.
    QFile::remove(extracted);
    ZipArchive zip(archive);
    ZipArchive::ExtractOptions options;
    options.keepFolderNames = false;
    options.overwrite = true;
    zip.Extract(folder, {QStringLiteral("pack.png"), QStringLiteral("pack.txt")}, options);
    if (!QFileInfo::exists(extracted))
        return Bitmap();

    // The icon is read from a file named after the archive; for an archive called pack.zip the
    // extracted file already has that name. Renamed rather than copied and deleted: the same
    // result, and it needs no room on a nearly full disk.
    if (copy != extracted) {
        QFile::remove(copy);
        QFile file(extracted);
        if (!file.rename(copy))
            throw Error(QCoreApplication::translate("PackList", "The icon of \"") + ExtractFileName(archive) +
                        QCoreApplication::translate("PackList", "\" could not be renamed to \"") + copy +
                        QStringLiteral("\": ") + file.errorString());
    }
    const QSize size = ReadPngSize(copy);
    if (size.width() > MaxPackIconSide || size.height() > MaxPackIconSide)
        throw Error(QCoreApplication::translate("PackList", "The pack.png of \"") + ExtractFileName(archive) +
                    QCoreApplication::translate("PackList", "\" is too large for an icon (%1 x %2).")
                        .arg(size.width())
                        .arg(size.height()));
    const Bitmap picture = ReadPng(copy);
    return ResampleNearest(picture, PackIconSide, PackIconSide);
}

} // namespace tgx

#include "pack/PackWorkspace.h"

#include "app/Utils.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace tgx {

namespace {

// Enough for any real collection of same-named packs; past it something is wrong with the folder.
constexpr int MaxNamesTried = 1000;

// A pack's name made only of dots (from a file such as "...zip") would step out of temp/ and
// backup/, so it gets a "_" in front.
QString SafeFolderName(const QString& packName)
{
    for (const QChar c : packName) {
        if (c != QLatin1Char('.'))
            return packName;
    }
    return QLatin1Char('_') + packName;
}

QString RecordedOwner(const QString& backupFolder)
{
    QFile record(backupFolder + PackWorkspace::OwnerRecordName());
    if (!record.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(record.readAll()).trimmed();
}

} // namespace

PackWorkspace::PackWorkspace() = default;

PackWorkspace::~PackWorkspace() = default;

QString PackWorkspace::ArchiveIdentity(const QString& archivePath)
{
    const QFileInfo info(archivePath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString PackWorkspace::ClaimName(const QString& appDataDir, const QString& archivePath)
{
    const QString identity = ArchiveIdentity(archivePath);
    const QString packName = RemoveExtension(QFileInfo(identity).fileName());
    const QString base = SafeFolderName(packName);
    for (int n = 1; n <= MaxNamesTried; ++n) {
        const QString name = n == 1 ? base : base + QStringLiteral(" (%1)").arg(n);
        const QString backupFolder = appDataDir + QStringLiteral("backup/") + name + QLatin1Char('/');
        const QString owner = RecordedOwner(backupFolder);
        if (owner == identity)
            return name;
        if (!owner.isEmpty())
            continue;
        // A name without a record is free: a new one, or a folder of a version that kept none,
        // whose backups stay with the first archive of that name to come.
        if (!QDir().mkpath(backupFolder))
            throw Error(QStringLiteral("Could not create the folder ") + backupFolder);
        WriteFileAtomic(backupFolder + OwnerRecordName(), identity.toUtf8() + '\n');
        return name;
    }
    throw Error(QStringLiteral("There are too many texturepacks named \"%1\".").arg(packName));
}

bool PackWorkspace::Lock(const QString& appDataDir, const QString& name)
{
    Unlock();
    const QString folder = appDataDir + QStringLiteral("temp/") + name + QLatin1Char('/');
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Could not create the folder ") + folder);
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("tgx.lock"));
    // Held for as long as the window lives: only a lock whose process is gone is stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        throw Error(QStringLiteral("Could not lock the folder ") + folder);
    }
    m_lock = std::move(lock);
    return true;
}

void PackWorkspace::Unlock()
{
    m_lock.reset();
}

} // namespace tgx

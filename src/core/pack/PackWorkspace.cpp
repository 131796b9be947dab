#include "pack/PackWorkspace.h"

#include "app/Utils.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// The folder of the lock files, beside temp/ and backup/: removing a working folder by hand cannot
// take a lock with it.
QString LockFolder(const QString& appDataDir)
{
    return appDataDir + QStringLiteral("locks/");
}

QString MadeLockFolder(const QString& appDataDir)
{
    const QString folder = LockFolder(appDataDir);
    if (!QDir().mkpath(folder))
        throw Error(QCoreApplication::translate("PackWorkspace", "Could not create the folder ") + folder);
    return folder;
}

// Held while a name is looked up and recorded, so that two processes (or windows) claiming at
// the same instant take turns: the second sees the first one's record. The system lets the lock
// go when its holder ends, however it ends. Its file name has no ".lock" ending, so no pack's
// lock file can be it.
class NamingLock
{
public:
    explicit NamingLock(const QString& appDataDir)
    {
        const QString path = MadeLockFolder(appDataDir) + QStringLiteral("naming");
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0)
            throw Error(QCoreApplication::translate("PackWorkspace", "Could not lock \"%1\": %2")
                            .arg(path, SystemReason(errno)));
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int error = errno;
                ::close(m_fd);
                throw Error(QCoreApplication::translate("PackWorkspace", "Could not lock \"%1\": %2")
                                .arg(path, SystemReason(error)));
            }
        }
    }
    ~NamingLock() { ::close(m_fd); }
    NamingLock(const NamingLock&) = delete;
    NamingLock& operator=(const NamingLock&) = delete;

private:
    int m_fd = -1;
};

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
    const NamingLock naming(appDataDir);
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
            throw Error(QCoreApplication::translate("PackWorkspace", "Could not create the folder ") +
                        backupFolder);
        WriteFileAtomic(backupFolder + OwnerRecordName(), identity.toUtf8() + '\n');
        return name;
    }
    throw Error(QCoreApplication::translate("PackWorkspace", "There are too many texturepacks named \"%1\".")
                    .arg(packName));
}

bool PackWorkspace::Lock(const QString& appDataDir, const QString& name)
{
    Unlock();
    const QString path = MadeLockFolder(appDataDir) + name + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(path);
    // Held for as long as the window lives: only a lock whose process is gone is stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        throw Error(QCoreApplication::translate("PackWorkspace", "Could not create the lock file ") + path);
    }
    m_lock = std::move(lock);
    return true;
}

void PackWorkspace::Unlock()
{
    m_lock.reset();
}

} // namespace tgx

#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace tgx {

// The working and backup folders of one archive, and the lock that keeps them to one window.
//
// Folders are named after the pack: temp/<name>/ and backup/<name>/. The backup folder records
// which archive (its full path) owns the name; the first archive of a name keeps the plain
// name, another archive of the same name (foo.ZIP beside foo.zip, a download beside the game's
// copy) gets the next free one, "foo (2)", "foo (3)", ..., for both folders alike. A name is
// looked up and recorded in one step for all processes: archives of one name opened at the same
// instant still get names of their own.
//
// While a window holds the pack, its lock file locks/<name>.lock keeps every other opening of the
// same archive out, in this process or another; the lock of a process that died is taken over.
// The lock lies outside temp/<name>/, so removing the working folder cannot release it.
class PackWorkspace
{
public:
    PackWorkspace();
    ~PackWorkspace();
    PackWorkspace(const PackWorkspace&) = delete;
    PackWorkspace& operator=(const PackWorkspace&) = delete;

    // The folder name below temp/ and backup/ that belongs to `archivePath`, recorded in its
    // backup folder when the name is new to it. The name comes from the archive's own file name
    // without its extension (a link to it gets the archive's folders). Raises Error when no name
    // can be recorded.
    static QString ClaimName(const QString& appDataDir, const QString& archivePath);

    // Takes the lock locks/<name>.lock below `appDataDir` (creating the folder). False when another
    // window, of this process or another, holds it.
    bool Lock(const QString& appDataDir, const QString& name);
    void Unlock();
    bool IsLocked() const { return m_lock != nullptr; }

    // The record in a backup folder naming the archive that owns it.
    static QString OwnerRecordName() { return QStringLiteral("archive-path.txt"); }
    // How an archive is named in the record: its full path, links resolved.
    static QString ArchiveIdentity(const QString& archivePath);

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace tgx

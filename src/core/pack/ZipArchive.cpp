#include "pack/ZipArchive.h"

#include "pack/ArchiveRewrite.h"
#include "pack/WorkingFileStamps.h"
#include "pack/ZipEntryName.h"
#include "platform/Error.h"
#include "platform/FileRecord.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>
#include <zlib.h>

namespace tgx {

namespace {

QString LibzipText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Owns an open archive; an archive still open at the end is discarded (nothing written).
class OpenArchive
{
public:
    OpenArchive(const QString& fileName, int flags)
    {
        int code = 0;
        m_zip = zip_open(QFile::encodeName(fileName).constData(), flags, &code);
        if (!m_zip)
            throw Error(QCoreApplication::translate("ZipArchive", "Could not open the archive \"%1\": %2")
                            .arg(fileName, LibzipText(code)));
    }
    ~OpenArchive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    zip_t* get() const { return m_zip; }

private:
    zip_t* m_zip = nullptr;
};

constexpr quint64 MiB = 1024 * 1024;

// Archives are read with libzip's consistency check: every entry's local record must agree with
// the central directory, and no two entries may share a name. Entries that point at one shared
// compressed stream are refused that way before anything is unpacked.
constexpr int ReadFlags = ZIP_RDONLY | ZIP_CHECKCONS;

struct Entry
{
    zip_uint64_t index = 0;
    QString name; // clean relative name, "/" separators
    bool folder = false;
    quint64 size = 0; // the unpacked size the archive states
    quint32 crc = 0;
    time_t time = -1; // the entry's modification time, -1 when it has none
};

std::vector<Entry> ReadEntries(zip_t* zip, const QString& fileName)
{
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    std::vector<Entry> entries;
    entries.reserve(size_t(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            throw Error(QCoreApplication::translate("ZipArchive", "Could not read the archive \"%1\": %2")
                            .arg(fileName, QString::fromUtf8(zip_strerror(zip))));
        const QString rawName = QString::fromUtf8(raw);
        bool safe = false;
        Entry entry;
        entry.index = zip_uint64_t(i);
        entry.name = SafeEntryName(rawName, &safe);
        if (!safe)
            throw Error(
                QCoreApplication::translate(
                    "ZipArchive", "The archive entry \"%1\" would be written outside the pack's folder.")
                    .arg(rawName));
        entry.folder = rawName.endsWith(QLatin1Char('/')) || rawName.endsWith(QLatin1Char('\\'));
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, entry.index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw Error(QCoreApplication::translate("ZipArchive", "Could not read the archive \"%1\": %2")
                            .arg(fileName, QString::fromUtf8(zip_strerror(zip))));
        entry.size = stat.size;
        entry.crc = (stat.valid & ZIP_STAT_CRC) ? stat.crc : 0;
        entry.time = (stat.valid & ZIP_STAT_MTIME) ? stat.mtime : time_t(-1);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The unpacked size the archive's entries state, all together; saturates instead of wrapping.
quint64 StatedTotal(const std::vector<Entry>& entries)
{
    quint64 total = 0;
    for (const Entry& entry : entries)
        total = entry.size > std::numeric_limits<quint64>::max() - total ? std::numeric_limits<quint64>::max()
                                                                         : total + entry.size;
    return total;
}

// Removes a symbolic link standing where the unpacked file or folder `path` goes, so nothing is
// ever written through it into another place.
void RemoveLink(const QString& path)
{
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        throw Error(QCoreApplication::translate(
                        "ZipArchive", "Could not remove the link \"%1\" that stands where the archive "
                                      "writes.")
                        .arg(path));
}

// Creates `relative` (a clean name, "/" separators) below `base`, one folder at a time; a link
// standing for one of them is replaced by a real folder.
void EnsureFolder(const QString& base, const QString& relative, QSet<QString>& made)
{
    QString path = base;
    for (const QString& segment : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += segment;
        if (made.contains(path))
            continue;
        RemoveLink(path);
        if (!QFileInfo(path).isDir() && !QDir().mkdir(path))
            throw Error(
                QCoreApplication::translate("ZipArchive", "Could not create the folder \"%1\".").arg(path));
        made.insert(path);
    }
}

// A file being unpacked. It is written under a temporary name beside its place and renamed into
// place only when complete, so a crash never leaves part of an entry where the whole is expected;
// an incomplete one is removed again.
class PartialFile
{
public:
    explicit PartialFile(const QString& path) : m_path(path)
    {
        const QFileInfo target(path);
        m_temporary = target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".tgx-part");
        // O_NOFOLLOW: a link put in place after the check above is not followed either.
        m_fd = ::open(QFile::encodeName(m_temporary).constData(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd < 0)
            throw Error(QCoreApplication::translate("ZipArchive", "Could not write \"%1\": %2")
                            .arg(path, SystemReason(errno)));
    }
    ~PartialFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            ::unlink(QFile::encodeName(m_temporary).constData());
        }
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    void write(const char* data, size_t size)
    {
        while (size > 0) {
            const ssize_t done = ::write(m_fd, data, size);
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                throw Error(QCoreApplication::translate("ZipArchive", "Could not write \"%1\": %2")
                                .arg(m_path, SystemReason(done < 0 ? errno : ENOSPC)));
            data += done;
            size -= size_t(done);
        }
    }
    // Closes the file, with `time` (-1: now) as its times, and puts it in place; returns its
    // record there.
    FileRecord complete(time_t time)
    {
        const int fd = m_fd;
        m_fd = -1;
        if (time != time_t(-1)) {
            // As other unpackers do; a file system that refuses keeps the time of the writing.
            const timespec times[2] = {{time, 0}, {time, 0}};
            (void)::futimens(fd, times);
        }
        int error = ::close(fd) != 0 ? errno : 0;
        if (error == 0 &&
            ::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0)
            error = errno;
        if (error != 0) {
            ::unlink(QFile::encodeName(m_temporary).constData());
            throw Error(QCoreApplication::translate("ZipArchive", "Could not write \"%1\": %2")
                            .arg(m_path, SystemReason(error)));
        }
        return FileRecord::Of(m_path);
    }

private:
    QString m_path;
    QString m_temporary;
    int m_fd = -1;
};

// An entry whose data cannot be read; a failure to write the unpacked file is a plain Error.
class EntryReadError : public Error
{
public:
    using Error::Error;
};

// Unpacks one entry to `target` and returns the record of the file written. An entry that yields
// more than the size the archive states for it is refused as soon as it does, and its partly
// written file is removed.
FileRecord WriteEntry(zip_t* zip, const Entry& entry, const QString& target, const QString& fileName)
{
    zip_file_t* file = zip_fopen_index(zip, entry.index, 0);
    if (!file)
        throw EntryReadError(
            QCoreApplication::translate("ZipArchive", "Could not read \"%1\" from the archive \"%2\": %3")
                .arg(entry.name, fileName, QString::fromUtf8(zip_strerror(zip))));
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> source(file, zip_fclose);
    PartialFile out(target);
    static thread_local std::vector<char> buffer(1 << 18);
    quint64 written = 0;
    for (;;) {
        // One byte beyond the stated size is enough to see an entry that yields more.
        const quint64 left = entry.size - written;
        const quint64 wanted = left >= buffer.size() ? buffer.size() : left + 1;
        const zip_int64_t got = zip_fread(file, buffer.data(), wanted);
        if (got < 0)
            throw EntryReadError(
                QCoreApplication::translate("ZipArchive", "Could not read \"%1\" from the archive \"%2\": %3")
                    .arg(entry.name, fileName, QString::fromUtf8(zip_file_strerror(file))));
        if (got == 0)
            break;
        if (quint64(got) > entry.size - written)
            throw EntryReadError(
                QCoreApplication::translate("ZipArchive",
                                            "The archive \"%1\" is damaged: \"%2\" unpacks to more than "
                                            "the %3 bytes it states.")
                    .arg(fileName, entry.name)
                    .arg(entry.size));
        out.write(buffer.data(), size_t(got));
        written += quint64(got);
    }
    return out.complete(entry.time);
}

// The CRC-32 of a file's bytes; false when it cannot be read.
bool FileCrc(const QString& path, quint32* crc)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    static thread_local std::vector<unsigned char> buffer(1 << 18);
    uLong value = crc32(0, nullptr, 0);
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        value = crc32(value, buffer.data(), uInt(got));
    }
    ::close(fd);
    *crc = quint32(value);
    return ok;
}

// Whether the file at `path` holds the entry's bytes, judged by its size and CRC-32.
bool FileMatchesEntry(const QString& path, const Entry& entry)
{
    const QFileInfo info(path);
    quint32 crc = 0;
    return info.isFile() && quint64(info.size()) == entry.size && FileCrc(path, &crc) && crc == entry.crc;
}

// Whether the working file `entry.name` at `path`, whose record `record` was read after the
// moment `sinceNs`, holds the entry's bytes: by its size, then by the CRC-32 that `stamps` knows
// for this record, else by reading it (what is read is learnt).
bool WorkingFileHoldsEntry(const QString& path, const FileRecord& record, const Entry& entry,
                           WorkingFileStamps* stamps, qint64 sinceNs)
{
    if (quint64(record.size) != entry.size)
        return false;
    quint32 crc = 0;
    if (stamps && stamps->KnownCrc(entry.name, record, &crc))
        return crc == entry.crc;
    if (!FileCrc(path, &crc))
        return false;
    if (stamps)
        stamps->Remember(entry.name, record, sinceNs, crc);
    return crc == entry.crc;
}

// The files below `root` (ending in "/") that match `masks`, by their names relative to it, in
// name order; temporary files of broken-off writes are left out.
QStringList WorkingFiles(const QString& root, const QStringList& masks, bool recurse)
{
    QStringList names;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    recurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size());
        if (!IsTemporaryName(it.fileName()) && EntryMatches(relative, masks))
            names.append(relative);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QString WithSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Adds the file at `path` as the entry `name` (index -1), or puts its bytes into the entry at
// `index`, deflated.
void PutFile(zip_t* zip, const QString& path, const QString& name, zip_int64_t index = -1)
{
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(path).constData(), 0, 0);
    if (!source)
        throw Error(QCoreApplication::translate("ZipArchive", "Could not add \"%1\" to the archive: %2")
                        .arg(path, QString::fromUtf8(zip_strerror(zip))));
    if (index < 0)
        index = zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    else if (zip_file_replace(zip, zip_uint64_t(index), source, 0) < 0)
        index = -1;
    if (index < 0) {
        zip_source_free(source);
        throw Error(QCoreApplication::translate("ZipArchive", "Could not add \"%1\" to the archive: %2")
                        .arg(path, QString::fromUtf8(zip_strerror(zip))));
    }
    zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
}

// Opens the archive at `fileName` to be rewritten into `output` (see ArchiveRewrite).
zip_t* OpenForRewrite(const QString& fileName, const QString& output, int flags,
                      RewrittenHash* written = nullptr)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = NewArchiveRewriteSource(fileName, output, &error, written);
    zip_t* zip = source ? zip_open_from_source(source, flags, &error) : nullptr;
    if (!zip) {
        if (source)
            zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw Error(QCoreApplication::translate("ZipArchive", "Could not open the archive \"%1\": %2")
                        .arg(fileName, reason));
    }
    zip_error_fini(&error);
    return zip;
}

// A working file put into an archive being written, with its record read before libzip reads it.
struct PackedFile
{
    QString name;
    FileRecord record;
};

// Learns the CRC-32 of the files packed into the archive just written at `archive` from its
// central directory, with the records read before libzip read them. What cannot be learnt here
// is learnt by reading the file at the next save, so a failure is dropped.
void LearnPackedFiles(const QString& archive, const std::vector<PackedFile>& packed,
                      WorkingFileStamps* stamps, qint64 sinceNs)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!zip)
        return;
    QHash<QString, quint32> crcs;
    try {
        for (const Entry& entry : ReadEntries(zip, archive))
            crcs.insert(entry.name, entry.crc);
    } catch (const Error&) {
    }
    zip_discard(zip);
    for (const PackedFile& file : packed) {
        const auto crc = crcs.constFind(file.name);
        if (crc != crcs.constEnd())
            stamps->Remember(file.name, file.record, sinceNs, *crc);
    }
}

struct ProgressState
{
    const ZipArchive::WriteProgress* progress = nullptr;
    bool cancelled = false;
};

void OnProgress(zip_t*, double done, void* data)
{
    auto* state = static_cast<ProgressState*>(data);
    if (!state->cancelled && !(*state->progress)(done))
        state->cancelled = true;
}

int OnCancel(zip_t*, void* data)
{
    return static_cast<ProgressState*>(data)->cancelled ? 1 : 0;
}

} // namespace

bool UnpacksBeyondAnyPack(quint64 unpackedBytes, quint64 archiveBytes)
{
    const bool farBeyondItsSize =
        archiveBytes < std::numeric_limits<quint64>::max() / 20 && unpackedBytes > archiveBytes * 20;
    return farBeyondItsSize && unpackedBytes > 32 * MiB;
}

QString ZipArchive::NextVersionPath(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".tgx-save");
}

bool ZipArchive::IsReadable(const QString& fileName)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(fileName).constData(), ReadFlags, &code);
    if (zip)
        zip_discard(zip);
    return zip != nullptr;
}

void ZipArchive::RemoveSaveLeftovers(const QString& archivePath)
{
    const QFileInfo archive(archivePath);
    const QString name = archive.fileName();
    const QRegularExpression earlier(QStringLiteral("^") + QRegularExpression::escape(name) +
                                     QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QString next = QFileInfo(NextVersionPath(archivePath)).fileName();
    const QDir folder(archive.absolutePath());
    for (const QString& candidate : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = folder.filePath(candidate);
        if ((candidate == next || (earlier.match(candidate).hasMatch() && !IsReadable(path))) &&
            !QFileInfo(path).isSymLink())
            QFile::remove(path);
    }
}

QStringList ZipArchive::EntryNames() const
{
    OpenArchive archive(m_fileName, ReadFlags);
    QStringList names;
    for (const Entry& entry : ReadEntries(archive.get(), m_fileName))
        names.append(entry.name);
    return names;
}

int ZipArchive::Extract(const QString& baseFolder, const QStringList& namesOrMasks, ExtractOptions options)
{
    OpenArchive archive(m_fileName, ReadFlags);
    // Every name and the stated sizes are checked before the first file is written.
    const std::vector<Entry> entries = ReadEntries(archive.get(), m_fileName);
    const quint64 stated = StatedTotal(entries);
    if (UnpacksBeyondAnyPack(stated, quint64(std::max<qint64>(QFileInfo(m_fileName).size(), 0))))
        throw Error(QCoreApplication::translate(
                        "ZipArchive",
                        "The archive \"%1\" unpacks to far more than a texture pack holds (%2 MiB); "
                        "it is not opened.")
                        .arg(m_fileName)
                        .arg(stated / MiB));
    QString base = baseFolder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    if (!QDir().mkpath(base))
        throw Error(
            QCoreApplication::translate("ZipArchive", "Could not create the folder \"%1\".").arg(base));
    QSet<QString> made;
    int written = 0;
    struct Unpacked
    {
        const Entry* entry;
        FileRecord record;
    };
    std::vector<Unpacked> unpacked;
    for (const Entry& entry : entries) {
        if (entry.name.isEmpty() || !EntryMatches(entry.name, namesOrMasks))
            continue;
        const int slash = entry.name.lastIndexOf(QLatin1Char('/'));
        if (entry.folder) {
            if (options.keepFolderNames)
                EnsureFolder(base, entry.name, made);
            continue;
        }
        if (options.keepFolderNames && slash > 0)
            EnsureFolder(base, entry.name.left(slash), made);
        const QString target = base + (options.keepFolderNames ? entry.name : entry.name.mid(slash + 1));
        RemoveLink(target);
        if (QFileInfo::exists(target) && !options.overwrite)
            continue;
        FileRecord record;
        try {
            record = WriteEntry(archive.get(), entry, target, m_fileName);
        } catch (const EntryReadError& error) {
            if (!options.unreadable)
                throw;
            options.unreadable->push_back({entry.name, error.message()});
            continue;
        }
        if (options.keepFolderNames)
            unpacked.push_back({&entry, record});
        ++written;
    }
    // A file changed by someone else after this moment gets a newer change time than the one
    // unpacked had; one changed in the tick of its unpacking would not, so its record is kept only
    // when that tick lies well before now (WorkingFileStamps).
    if (options.stamps) {
        const qint64 now = FileClockNowNs();
        for (const Unpacked& file : unpacked)
            options.stamps->Remember(file.entry->name, file.record, now, file.entry->crc);
    }
    return written;
}

void ZipArchive::CloseRewrite(void* handle, const QString& output, const WriteProgress& progress)
{
    zip_t* zip = static_cast<zip_t*>(handle);
    ProgressState state;
    if (progress) {
        state.progress = &progress;
        zip_register_progress_callback_with_state(zip, 0.0, OnProgress, nullptr, &state);
        zip_register_cancel_callback_with_state(zip, OnCancel, nullptr, &state);
    }
    if (zip_close(zip) != 0) {
        const QString reason = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(output);
        throw Error(QCoreApplication::translate("ZipArchive", "Could not write the archive \"%1\": %2")
                        .arg(m_fileName, reason));
    }
}

int ZipArchive::Add(const QString& rootFolder, const QStringList& masks, AddOptions options,
                    const WriteProgress& progress)
{
    const QString root = WithSlash(rootFolder);
    const QStringList names = WorkingFiles(root, masks, options.recurse);
    if (names.isEmpty())
        throw Error(QCoreApplication::translate("ZipArchive",
                                                "There is no file in \"%1\" to put into the archive \"%2\".")
                        .arg(rootFolder, m_fileName));

    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (options.forceDest && !QDir().mkpath(folder))
        throw Error(
            QCoreApplication::translate("ZipArchive", "Could not create the folder \"%1\".").arg(folder));

    // The new archive goes to a file of its own beside the old one; until it is complete and on
    // the disk, nothing at the archive's name changes.
    const QString output = NextVersionPath(m_fileName);
    zip_t* zip = OpenForRewrite(m_fileName, output, ZIP_CREATE | ZIP_TRUNCATE);
    try {
        for (const QString& relative : names)
            PutFile(zip, root + relative,
                    options.storeFolderNames ? relative : relative.mid(relative.lastIndexOf('/') + 1));
    } catch (...) {
        zip_discard(zip);
        throw;
    }
    CloseRewrite(zip, output, progress);
    ReplaceFileDurably(output, m_fileName);
    return names.size();
}

bool ZipArchive::WriteUpdated(const QString& rootFolder, const QStringList& keepAsTheyAre,
                              const QString& output, const WriteProgress& progress, WorkingFileStamps* stamps,
                              UpdateOutcome* outcome)
{
    const QString root = WithSlash(rootFolder);
    const QStringList files = WorkingFiles(root, {QStringLiteral("*.*")}, true);
    if (files.isEmpty())
        throw Error(QCoreApplication::translate("ZipArchive",
                                                "There is no file in \"%1\" to put into the archive \"%2\".")
                        .arg(rootFolder, m_fileName));
    if (stamps)
        stamps->KeepOnly(QSet<QString>(files.begin(), files.end()));
    // Every record below is read after this moment, and every file's bytes after its record.
    const qint64 sinceNs = FileClockNowNs();
    std::vector<PackedFile> packed;
    const bool exists = QFileInfo(m_fileName).isFile();
    RewrittenHash written;
    zip_t* zip = OpenForRewrite(m_fileName, output, exists ? ZIP_CHECKCONS : ZIP_CREATE, &written);
    bool changed = !exists;
    try {
        QSet<QString> seen;
        if (exists) {
            for (const Entry& entry : ReadEntries(zip, m_fileName)) {
                if (entry.folder || entry.name.isEmpty())
                    continue;
                const QString path = root + entry.name;
                seen.insert(entry.name);
                const FileRecord record = FileRecord::Of(path);
                if (!record.exists) {
                    if (keepAsTheyAre.contains(entry.name))
                        continue;
                    zip_delete(zip, entry.index);
                    changed = true;
                } else if (!WorkingFileHoldsEntry(path, record, entry, stamps, sinceNs)) {
                    PutFile(zip, path, entry.name, zip_int64_t(entry.index));
                    packed.push_back({entry.name, record});
                    changed = true;
                }
            }
        }
        for (const QString& relative : files) {
            if (!seen.contains(relative)) {
                packed.push_back({relative, FileRecord::Of(root + relative)});
                PutFile(zip, root + relative, relative);
                changed = true;
            }
        }
    } catch (...) {
        zip_discard(zip);
        throw;
    }
    if (!changed) {
        zip_discard(zip);
        return false;
    }
    const int count = int(zip_get_num_entries(zip, 0));
    CloseRewrite(zip, output, progress);
    if (outcome) {
        outcome->entries = count;
        outcome->hashKnown = written.known;
        outcome->hash = written.crc;
    }
    if (stamps && !packed.empty())
        LearnPackedFiles(output, packed, stamps, sinceNs);
    return true;
}

QStringList ZipArchive::ChangedFiles(const QString& rootFolder) const
{
    const QString root = WithSlash(rootFolder);
    OpenArchive archive(m_fileName, ReadFlags);
    QHash<QString, Entry> entries;
    for (Entry& entry : ReadEntries(archive.get(), m_fileName)) {
        if (!entry.folder)
            entries.insert(entry.name, std::move(entry));
    }
    QStringList changed;
    for (const QString& relative : WorkingFiles(root, {QStringLiteral("*.*")}, true)) {
        const auto entry = entries.constFind(relative);
        if (entry == entries.constEnd() || !FileMatchesEntry(root + relative, *entry))
            changed.append(relative);
    }
    return changed;
}

bool ZipArchive::FileDiffersFromEntry(const QString& name, const QString& file) const
{
    OpenArchive archive(m_fileName, ReadFlags);
    for (const Entry& entry : ReadEntries(archive.get(), m_fileName)) {
        if (!entry.folder && entry.name == name)
            return !FileMatchesEntry(file, entry);
    }
    return false;
}

} // namespace tgx

#include "pack/ZipArchive.h"

#include "pack/ZipEntryName.h"
#include "platform/Error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <vector>
#include <zip.h>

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
            throw Error(
                QStringLiteral("Could not open the archive \"%1\": %2").arg(fileName, LibzipText(code)));
    }
    ~OpenArchive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    zip_t* get() const { return m_zip; }
    // Writes the archive; on failure it is discarded and Error raised.
    void close(const QString& fileName)
    {
        zip_t* zip = m_zip;
        if (zip_close(zip) == 0) {
            m_zip = nullptr;
            return;
        }
        const QString reason = QString::fromUtf8(zip_strerror(zip));
        throw Error(QStringLiteral("Could not write the archive \"%1\": %2").arg(fileName, reason));
    }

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
};

std::vector<Entry> ReadEntries(zip_t* zip, const QString& fileName)
{
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    std::vector<Entry> entries;
    entries.reserve(size_t(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            throw Error(QStringLiteral("Could not read the archive \"%1\": %2")
                            .arg(fileName, QString::fromUtf8(zip_strerror(zip))));
        const QString rawName = QString::fromUtf8(raw);
        bool safe = false;
        Entry entry;
        entry.index = zip_uint64_t(i);
        entry.name = SafeEntryName(rawName, &safe);
        if (!safe)
            throw Error(QStringLiteral("The archive entry \"%1\" would be written outside the pack's folder.")
                            .arg(rawName));
        entry.folder = rawName.endsWith(QLatin1Char('/')) || rawName.endsWith(QLatin1Char('\\'));
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, entry.index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw Error(QStringLiteral("Could not read the archive \"%1\": %2")
                            .arg(fileName, QString::fromUtf8(zip_strerror(zip))));
        entry.size = stat.size;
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
        throw Error(QStringLiteral("Could not remove the link \"%1\" that stands where the archive "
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
            throw Error(QStringLiteral("Could not create the folder \"%1\".").arg(path));
        made.insert(path);
    }
}

// One open entry of an archive.
class EntryReader
{
public:
    EntryReader(zip_t* zip, const Entry& entry, const QString& fileName)
        : m_file(zip_fopen_index(zip, entry.index, 0))
    {
        if (!m_file)
            throw Error(QStringLiteral("Could not read \"%1\" from the archive \"%2\": %3")
                            .arg(entry.name, fileName, QString::fromUtf8(zip_strerror(zip))));
    }
    ~EntryReader() { zip_fclose(m_file); }
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    zip_int64_t read(char* buffer, zip_uint64_t size) { return zip_fread(m_file, buffer, size); }
    QString errorText() const { return QString::fromUtf8(zip_file_strerror(m_file)); }

private:
    zip_file_t* m_file;
};

// A file being unpacked; it is removed again unless it was completed.
class PartialFile
{
public:
    explicit PartialFile(const QString& path) : m_path(path)
    {
        // O_NOFOLLOW: a link put in place after the check above is not followed either.
        m_fd = ::open(QFile::encodeName(path).constData(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd < 0)
            throw Error(QStringLiteral("Could not write \"%1\": %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    ~PartialFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            ::unlink(QFile::encodeName(m_path).constData());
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
                throw Error(QStringLiteral("Could not write \"%1\": %2")
                                .arg(m_path, QString::fromLocal8Bit(std::strerror(errno))));
            data += done;
            size -= size_t(done);
        }
    }
    void complete()
    {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            ::unlink(QFile::encodeName(m_path).constData());
            throw Error(QStringLiteral("Could not write \"%1\": %2").arg(m_path, reason));
        }
    }

private:
    QString m_path;
    int m_fd = -1;
};

// Unpacks one entry to `target`. An entry that yields more than the size the archive states for it
// is refused as soon as it does, and its partly written file is removed.
void WriteEntry(zip_t* zip, const Entry& entry, const QString& target, const QString& fileName)
{
    EntryReader source(zip, entry, fileName);
    PartialFile out(target);
    static thread_local std::vector<char> buffer(1 << 18);
    quint64 written = 0;
    for (;;) {
        // One byte beyond the stated size is enough to see an entry that yields more.
        const quint64 left = entry.size - written;
        const quint64 wanted = left >= buffer.size() ? buffer.size() : left + 1;
        const zip_int64_t got = source.read(buffer.data(), wanted);
        if (got < 0)
            throw Error(QStringLiteral("Could not read \"%1\" from the archive \"%2\": %3")
                            .arg(entry.name, fileName, source.errorText()));
        if (got == 0)
            break;
        if (quint64(got) > entry.size - written)
            throw Error(QStringLiteral("The archive \"%1\" is damaged: \"%2\" unpacks to more than the %3 "
                                       "bytes it states.")
                            .arg(fileName, entry.name)
                            .arg(entry.size));
        out.write(buffer.data(), size_t(got));
        written += quint64(got);
    }
    out.complete();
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
        archiveBytes < std::numeric_limits<quint64>::max() / 100 && unpackedBytes > archiveBytes * 100;
    return farBeyondItsSize && unpackedBytes > 256 * MiB;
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
        throw Error(
            QStringLiteral("The archive \"%1\" unpacks to far more than a texture pack holds (%2 MiB); "
                           "it is not opened.")
                .arg(m_fileName)
                .arg(stated / MiB));
    QString base = baseFolder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    if (!QDir().mkpath(base))
        throw Error(QStringLiteral("Could not create the folder \"%1\".").arg(base));
    QSet<QString> made;
    int written = 0;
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
        WriteEntry(archive.get(), entry, target, m_fileName);
        ++written;
    }
    return written;
}

int ZipArchive::Add(const QString& rootFolder, const QStringList& masks, AddOptions options,
                    const WriteProgress& progress)
{
    QString root = rootFolder;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    QStringList names;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    options.recurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size());
        if (EntryMatches(relative, masks))
            names.append(relative);
    }
    std::sort(names.begin(), names.end());
    if (names.isEmpty())
        throw Error(QStringLiteral("There is no file in \"%1\" to put into the archive \"%2\".")
                        .arg(rootFolder, m_fileName));

    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (options.forceDest && !QDir().mkpath(folder))
        throw Error(QStringLiteral("Could not create the folder \"%1\".").arg(folder));

    // libzip writes the new archive to a temporary file beside the old one and renames it over
    // the old one only when it is complete; until zip_close nothing on disk changes.
    OpenArchive archive(m_fileName, ZIP_CREATE | ZIP_TRUNCATE);
    zip_t* zip = archive.get();
    for (const QString& relative : names) {
        const QString entryName =
            options.storeFolderNames ? relative : relative.mid(relative.lastIndexOf('/') + 1);
        zip_source_t* source = zip_source_file(zip, QFile::encodeName(root + relative).constData(), 0, 0);
        if (!source)
            throw Error(QStringLiteral("Could not add \"%1\" to the archive: %2")
                            .arg(root + relative, QString::fromUtf8(zip_strerror(zip))));
        const zip_int64_t index =
            zip_file_add(zip, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            throw Error(QStringLiteral("Could not add \"%1\" to the archive: %2")
                            .arg(root + relative, QString::fromUtf8(zip_strerror(zip))));
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
    ProgressState state;
    if (progress) {
        state.progress = &progress;
        zip_register_progress_callback_with_state(zip, 0.0, OnProgress, nullptr, &state);
        zip_register_cancel_callback_with_state(zip, OnCancel, nullptr, &state);
    }
    archive.close(m_fileName);
    return names.size();
}

} // namespace tgx

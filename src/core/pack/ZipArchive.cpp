#include "pack/ZipArchive.h"

#include "pack/ZipEntryName.h"
#include "platform/Error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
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

struct Entry
{
    zip_uint64_t index = 0;
    QString name; // clean relative name, "/" separators
    bool folder = false;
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
        entries.push_back(std::move(entry));
    }
    return entries;
}

void EnsureFolder(const QString& folder, QSet<QString>& made)
{
    if (made.contains(folder))
        return;
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Could not create the folder \"%1\".").arg(folder));
    made.insert(folder);
}

void WriteEntry(zip_t* zip, const Entry& entry, const QString& target, const QString& fileName)
{
    zip_file_t* source = zip_fopen_index(zip, entry.index, 0);
    if (!source)
        throw Error(QStringLiteral("Could not read \"%1\" from the archive \"%2\": %3")
                        .arg(entry.name, fileName, QString::fromUtf8(zip_strerror(zip))));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        zip_fclose(source);
        throw Error(QStringLiteral("Could not write \"%1\": %2").arg(target, out.errorString()));
    }
    static thread_local std::vector<char> buffer(1 << 18);
    for (;;) {
        const zip_int64_t got = zip_fread(source, buffer.data(), buffer.size());
        if (got < 0) {
            const QString reason = QString::fromUtf8(zip_file_strerror(source));
            zip_fclose(source);
            out.close();
            out.remove();
            throw Error(QStringLiteral("Could not read \"%1\" from the archive \"%2\": %3")
                            .arg(entry.name, fileName, reason));
        }
        if (got == 0)
            break;
        if (out.write(buffer.data(), got) != got) {
            zip_fclose(source);
            const QString reason = out.errorString();
            out.close();
            out.remove();
            throw Error(QStringLiteral("Could not write \"%1\": %2").arg(target, reason));
        }
    }
    zip_fclose(source);
    if (!out.flush())
        throw Error(QStringLiteral("Could not write \"%1\": %2").arg(target, out.errorString()));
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

QStringList ZipArchive::EntryNames() const
{
    OpenArchive archive(m_fileName, ZIP_RDONLY);
    QStringList names;
    for (const Entry& entry : ReadEntries(archive.get(), m_fileName))
        names.append(entry.name);
    return names;
}

int ZipArchive::Extract(const QString& baseFolder, const QStringList& namesOrMasks, ExtractOptions options)
{
    OpenArchive archive(m_fileName, ZIP_RDONLY);
    // Every name is checked before the first file is written.
    const std::vector<Entry> entries = ReadEntries(archive.get(), m_fileName);
    QString base = baseFolder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QSet<QString> made;
    EnsureFolder(base, made);
    int written = 0;
    for (const Entry& entry : entries) {
        if (entry.name.isEmpty() || !EntryMatches(entry.name, namesOrMasks))
            continue;
        const int slash = entry.name.lastIndexOf(QLatin1Char('/'));
        if (entry.folder) {
            if (options.keepFolderNames)
                EnsureFolder(base + entry.name, made);
            continue;
        }
        const QString target = base + (options.keepFolderNames ? entry.name : entry.name.mid(slash + 1));
        const QFileInfo info(target);
        if (info.isSymLink())
            QFile::remove(target); // never write through a link into another place
        else if (info.exists() && !options.overwrite)
            continue;
        if (options.keepFolderNames && slash > 0)
            EnsureFolder(base + entry.name.left(slash), made);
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

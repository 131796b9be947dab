/*
 * Gives the program's folder, its version and two per-user folders. The version is compiled into a
 * section of its own: ProgramVersionText formats that record directly, and GetFileVersionText
 * finds the same section in an ELF file on disk by walking its section headers. ProgramDir is
 * filled on first use, or by InitProgramDir, and kept in a function-local static.
 */
#include "platform/ProgramInfo.h"

#include "tgx/Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <elf.h>

#include <cstdint>
#include <cstring>

namespace tgx {

namespace {

// The version the program file carries, in its own ELF section, laid out like the fixed part
// of a version resource: major and minor in the most significant word, release and build in
// the least significant one.
struct VersionRecord {
    char magic[8];
    std::uint32_t versionMS;
    std::uint32_t versionLS;
};

constexpr char kVersionSection[] = ".tgx_version";
constexpr char kVersionMagic[8] = {'T', 'G', 'X', 'V', 'E', 'R', '1', '\0'};

// The attribute used keeps the record emitted even where no code refers to it, and the attribute
// section puts it under the name that FindVersionRecord searches for.
__attribute__((used, section(".tgx_version"))) const VersionRecord kEmbeddedVersion = {
    {'T', 'G', 'X', 'V', 'E', 'R', '1', '\0'},
    (std::uint32_t(TGX_VERSION_MAJOR) << 16) | std::uint32_t(TGX_VERSION_MINOR),
    (std::uint32_t(TGX_VERSION_PATCH) << 16) | std::uint32_t(TGX_VERSION_TWEAK),
};

QString FormatVersion(const VersionRecord& r)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(r.versionMS >> 16)
        .arg(r.versionMS & 0xFFFF)
        .arg(r.versionLS >> 16)
        .arg(r.versionLS & 0xFFFF);
}

template <typename T> bool ReadAt(QFile& file, qint64 offset, T& out)
{
    // Returns false when the seek fails or fewer than sizeof(T) bytes come back, as happens past
    // the end of the file.
    return file.seek(offset) && file.read(reinterpret_cast<char*>(&out), sizeof(T)) == qint64(sizeof(T));
}

// Finds the version section through the ELF section headers; false when the file is not ELF
// or has no such section.
template <typename Ehdr, typename Shdr> bool FindVersionRecord(QFile& file, VersionRecord& record)
{
    Ehdr header;
    // Section headers of another size than Shdr, no sections at all, or a name-table index out of
    // range mean the file cannot be walked.
    if (!ReadAt(file, 0, header) || header.e_shentsize != sizeof(Shdr) || header.e_shnum == 0 ||
        header.e_shstrndx >= header.e_shnum)
        return false;
    Shdr names;
    if (!ReadAt(file, qint64(header.e_shoff) + qint64(header.e_shstrndx) * qint64(sizeof(Shdr)), names))
        return false;
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Shdr section;
        if (!ReadAt(file, qint64(header.e_shoff) + qint64(i) * qint64(sizeof(Shdr)), section))
            return false;
        // A name offset past the name table, or a section too small for the record, cannot be the
        // version section.
        if (section.sh_name >= names.sh_size || section.sh_size < sizeof(VersionRecord))
            continue;
        // The name is read with its terminating zero, so a longer name that only starts with the
        // section's name does not match.
        char name[sizeof(kVersionSection)] = {};
        if (!file.seek(qint64(names.sh_offset) + qint64(section.sh_name)) ||
            file.read(name, sizeof(name)) != qint64(sizeof(name)))
            continue;
        if (std::memcmp(name, kVersionSection, sizeof(kVersionSection)) != 0)
            continue;
        // The first section with that name decides: a wrong magic there gives false without
        // looking any further.
        return ReadAt(file, qint64(section.sh_offset), record) &&
               std::memcmp(record.magic, kVersionMagic, sizeof(kVersionMagic)) == 0;
    }
    return false;
}

QString& ProgramDirStorage()
{
    static QString dir;
    return dir;
}

} // namespace

QString ProgramFile()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Without an application object, the running program's own file is found through the proc
    // link.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

void InitProgramDir(const QString& programFile)
{
    const QString file = programFile.isEmpty() ? ProgramFile() : programFile;
    QString dir = QFileInfo(file).absolutePath();
    // The stored folder always ends in a slash, so a file name can be appended to it directly.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    ProgramDirStorage() = dir;
}

const QString& ProgramDir()
{
    if (ProgramDirStorage().isEmpty())
        InitProgramDir();
    return ProgramDirStorage();
}

QString GetFileVersionText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    unsigned char ident[EI_NIDENT];
    if (file.read(reinterpret_cast<char*>(ident), EI_NIDENT) != EI_NIDENT ||
        std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != ELFDATA2LSB)
        return QString();
    VersionRecord record{};
    // The class byte picks the 64-bit or the 32-bit header layouts.
    const bool found = ident[EI_CLASS] == ELFCLASS64 ? FindVersionRecord<Elf64_Ehdr, Elf64_Shdr>(file, record)
                                                      : FindVersionRecord<Elf32_Ehdr, Elf32_Shdr>(file, record);
    return found ? FormatVersion(record) : QString();
}

QString ProgramVersionText()
{
    return FormatVersion(kEmbeddedVersion);
}

QString GetSpecialFolder(int folder)
{
    QString path;
    switch (folder) {
    case CSIDL_APPDATA: {
        path = qEnvironmentVariable("XDG_DATA_HOME");
        // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require.
        if (path.isEmpty() || QDir::isRelativePath(path))
            path = QDir::homePath() + QStringLiteral("/.local/share");
        break;
    }
    case CSIDL_PERSONAL:
        // The documents folder the desktop names, when it exists; file dialogs opened on a folder
        // that is not there would start somewhere else entirely.
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (path.isEmpty() || !QFileInfo(path).isDir())
            path = QDir::homePath();
        break;
    default:
        return QString();
    }
    // Trailing slashes are removed, while a lone "/" is kept.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace tgx

#pragma once

#include "update/VersionNumbers.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace tgx {

// What the update server's version file says. It is text, one record per line, fields split at
// "|" and trimmed; the first field names the record:
//   version|0.4.2.0          the newest version
//   setup|<file name>        the installer
//   zip|<file name>          the ZIP archive of the new version
//   t|<text>                 one line of information, in file order
//   sha256|<file name>|<hex> the SHA-256 digest of a download
// Anything else is ignored, as are empty lines and lines of one field. A later version, setup,
// zip or sha256 line for the same thing replaces an earlier one.
struct VersionFile
{
    QStringList Lines;
    bool HasVersion = false;
    VersionNumbers Version;
    bool HasSetup = false;
    QString SetupFile;
    bool HasZip = false;
    QString ZipFile;
    QStringList InfoLines;
    // File name -> its digest (32 bytes). A record whose digest is not 64 hex digits is left out.
    QHash<QString, QByteArray> Sha256;
};

// A version file larger than this is refused (it is a few lines long).
constexpr qint64 kVersionFileLimit = 1024 * 1024;

// Reads the version file's bytes (UTF-8, byte-order mark and CR LF allowed). Raises Error for a
// file that is too large or not text, and for a version record that is not four whole numbers.
VersionFile ReadVersionFile(const QByteArray& data);

// True when `digest` (raw bytes) is the one the version file's records give for `fileName`;
// false without a record.
bool DigestMatches(const QHash<QString, QByteArray>& records, const QString& fileName,
                   const QByteArray& digest);

} // namespace tgx

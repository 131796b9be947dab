#pragma once

#include <QString>
#include <QStringList>

namespace tgx {

// Entry names of an archive are outside input. SafeEntryName reads "\" as a folder separator,
// drops empty and "." segments and refuses what could land outside the target folder: an
// absolute name, a drive letter, a ".." segment. It returns the clean relative name ("" for a
// name that names no file, such as "./"), or false in `safe` for a refused one.
QString SafeEntryName(const QString& rawName, bool* safe);

// True when the entry name matches one of the names or masks ("*" any run of characters, "?" one
// character; letter case counts). A name without wildcards is compared with the whole entry name;
// a mask with wildcards but without "/" with the file-name part of the entry, one with "/" with
// the whole name; "*.*" and "*" match every entry. An empty list matches every entry.
bool EntryMatches(const QString& entryName, const QStringList& namesOrMasks);

} // namespace tgx

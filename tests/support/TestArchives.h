#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <utility>

namespace tgx::test {

// Archives written and read with libzip itself, not with the program's archive code, so a test
// of that code does not check it against itself.

using ZipEntries = QList<std::pair<QString, QByteArray>>;

// Writes an archive holding exactly these entries under exactly these names (deflated), making its
// folder; a name ending in "/" is a folder entry. Fails the test when it cannot.
void MakeZip(const QString& path, const ZipEntries& entries);
// The entries of an archive by their names; fails the test on a damaged archive.
QMap<QString, QByteArray> ReadZip(const QString& path);

} // namespace tgx::test

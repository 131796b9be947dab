#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tgx::test {

// Writes a file, making its folders; fails the test when it cannot.
void WriteFile(const QString& path, const QByteArray& data);
// The bytes of a file; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
// Every file below a folder (hidden ones too), as paths relative to it, sorted.
QStringList FilesBelow(const QString& folder);

} // namespace tgx::test

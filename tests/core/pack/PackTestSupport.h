#pragma once

#include "support/RecordingMessages.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <utility>

namespace tgx::test {

// A private settings folder with its configuration store, a catalogue folder holding the test
// catalogue, and a recording message sink; the store is destroyed with it.
class PackWorkspace
{
public:
    PackWorkspace();
    ~PackWorkspace();

    QString root() const { return m_dir.path() + QLatin1Char('/'); }
    QString appDataDir() const; // the program's data folder, ending in "/"
    QString catalogueDir() const { return root() + QStringLiteral("program/"); }
    QString packsDir() const { return root() + QStringLiteral("packs/"); }
    RecordingMessages& messages() { return *m_messages; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<RecordingMessages> m_messages;
};

using ZipEntries = QList<std::pair<QString, QByteArray>>;

// Writes an archive with exactly these raw entry names (deflate).
void MakeZip(const QString& path, const ZipEntries& entries);
// The entries of an archive by their raw names; fails the test on a damaged archive.
QMap<QString, QByteArray> ReadZip(const QString& path);
// A PNG of that size, every pixel (x, y) coloured from its position, opaque.
QByteArray MakePng(int width, int height);
void WriteFile(const QString& path, const QByteArray& data);
QByteArray ReadFile(const QString& path);

} // namespace tgx::test

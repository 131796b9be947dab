#pragma once

#include "support/RaisedText.h"
#include "support/RecordingMessages.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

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

// A PNG of that size, every pixel (x, y) coloured from its position, opaque.
QByteArray MakePng(int width, int height);

} // namespace tgx::test

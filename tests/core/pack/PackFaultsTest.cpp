// What a pack keeps through faults: a crash before the pack was saved, damaged entries, a failed
// opening, an archive changed by another program, and what broken-off saves leave behind.
#include "core/pack/HandMadeZip.h"
#include "core/pack/PackFixture.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace tgx {
namespace {

using test::HandMadeZip;
using test::MakePng;
using test::RaisedText;
using test::ReadFile;
using test::WriteFile;

// Each entry of an archive as it is stored: name, method, CRC and the packed bytes.
QStringList StoredEntries(const QString& path)
{
    QStringList entries;
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    EXPECT_NE(zip, nullptr) << path.toStdString();
    if (!zip)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW, &stat);
        QByteArray packed(qsizetype(stat.comp_size), '\0');
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), ZIP_FL_COMPRESSED);
        if (file) {
            zip_fread(file, packed.data(), stat.comp_size);
            zip_fclose(file);
        }
        entries << QStringLiteral("%1 m%2 crc%3 %4")
                       .arg(QString::fromUtf8(stat.name))
                       .arg(stat.comp_method)
                       .arg(stat.crc)
                       .arg(QString::fromLatin1(packed.toHex()));
    }
    zip_discard(zip);
    return entries;
}

class PackFaults : public test::PackFixture
{
protected:
    // Opens `path` in a pack of its own, as a new session of the program would, recording the
    // question about unsaved work and answering it with `keep`.
    TTexturePack& Reopen(const QString& path, bool keep)
    {
        session = std::make_unique<TTexturePack>();
        session->CatalogueDir = ws.catalogueDir();
        session->KeepUnsavedWork = [this, keep](const QStringList& files) {
            asked.append(files);
            return keep;
        };
        asked.clear();
        EXPECT_TRUE(session->Open(path));
        return *session;
    }

    std::unique_ptr<TTexturePack> session;
    QList<QStringList> asked;
};

// A session that saved an image into the working folder and ended without packing it (a crash,
// kill -9, a power cut) leaves work that the next opening offers back; one that packed or threw
// its work away leaves nothing to ask about.
TEST_F(PackFaults, WorkSavedButNotPackedIsOfferedBackAtTheNextOpening)
{
    const QString path = MakePack(QStringLiteral("p.zip"), 32, {{"gui/items.png", MakePng(16, 16)}});
    const QByteArray archive = ReadFile(path);
    {
        TTexturePack crashed;
        crashed.CatalogueDir = ws.catalogueDir();
        ASSERT_TRUE(crashed.Open(path));
        WriteFile(crashed.ZipDir + QStringLiteral("terrain.png"), MakePng(64, 64));
        WriteFile(crashed.ZipDir + QStringLiteral("art/new.png"), MakePng(8, 8));
        crashed.MarkModified();
        // What a write broken off by the crash leaves is no work.
        WriteFile(crashed.ZipDir + QStringLiteral("gui/.items.png.tgx-x1y2"), "half");
    } // the process is gone: its lock with it, nothing saved or discarded

    TTexturePack& kept = Reopen(path, true);
    EXPECT_EQ(asked, (QList<QStringList>{{"art/new.png", "terrain.png"}}));
    EXPECT_TRUE(kept.Modified);
    EXPECT_EQ(kept.RecoveredWork, (QStringList{"art/new.png", "terrain.png"}));
    EXPECT_EQ(ReadFile(kept.ZipDir + QStringLiteral("terrain.png")), MakePng(64, 64));
    EXPECT_EQ(kept.TileSize, 4);
    EXPECT_EQ(ReadFile(kept.ZipDir + QStringLiteral("gui/items.png")), MakePng(16, 16));
    EXPECT_FALSE(QFileInfo::exists(kept.ZipDir + QStringLiteral("gui/.items.png.tgx-x1y2")));
    EXPECT_EQ(ReadFile(path), archive) << "opening writes nothing into the archive";
    session.reset();

    // Asked again (nothing was saved), and thrown away only on that answer.
    TTexturePack& discarded = Reopen(path, false);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(discarded.Modified);
    EXPECT_EQ(ReadFile(discarded.ZipDir + QStringLiteral("terrain.png")), MakePng(32, 32));
    EXPECT_FALSE(QFileInfo::exists(discarded.ZipDir + QStringLiteral("art/new.png")));
    session.reset();

    // A session that saved its work asks nothing next time; neither does one that discarded it.
    TTexturePack& saving = Reopen(path, true);
    EXPECT_TRUE(asked.isEmpty());
    WriteFile(saving.ZipDir + QStringLiteral("pack.txt"), "saved");
    saving.MarkModified();
    ASSERT_TRUE(saving.SavePack());
    session.reset();
    Reopen(path, true);
    EXPECT_TRUE(asked.isEmpty());
    WriteFile(session->ZipDir + QStringLiteral("pack.txt"), "thrown away");
    session->MarkModified();
    session->DiscardWork();
    session.reset();
    EXPECT_EQ(ReadFile(Reopen(path, true).ZipDir + QStringLiteral("pack.txt")), "saved");
    EXPECT_TRUE(asked.isEmpty());
}

// A working folder left by a session that ended cleanly is an older state of the archive (it may
// have been replaced since): it is emptied without a question.
TEST_F(PackFaults, AFolderOfACleanSessionIsNoWork)
{
    const QString path = MakePack(QStringLiteral("p.zip"), 16);
    Reopen(path, true);
    session.reset();
    MakePack(QStringLiteral("p.zip"), 32); // a newer version of the pack, downloaded
    EXPECT_EQ(Reopen(path, true).TileSize, 2);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(session->Modified);
}

// Entries that cannot be unpacked are named, the rest opens, and a save carries them over with
// their packed bytes unchanged, as it does every entry that did not change.
TEST_F(PackFaults, UnreadableEntriesAreNamedAndCarriedOverUnchanged)
{
    const QString path = ws.packsDir() + QStringLiteral("damaged.zip");
    WriteFile(path, HandMadeZip({{"terrain.png", MakePng(16, 16)},
                                 {"mob/pig.png", "pig pixels", -1, -1, true},
                                 {"pack.txt", "a pack"},
                                 {"armor/cloth_1.png", "unknown packing", -1, -1, false, 97}}));
    ASSERT_TRUE(pack.Open(path));
    EXPECT_TRUE(pack.Opened);
    ASSERT_EQ(pack.Unreadable.size(), 2u);
    EXPECT_EQ(pack.Unreadable[0].name, QStringLiteral("mob/pig.png"));
    EXPECT_TRUE(pack.Unreadable[0].reason.contains(QStringLiteral("CRC"))) << pack.Unreadable[0].reason.toStdString();
    EXPECT_EQ(pack.Unreadable[1].name, QStringLiteral("armor/cloth_1.png"));
    EXPECT_FALSE(QFileInfo::exists(pack.ZipDir + QStringLiteral("mob/pig.png")));
    EXPECT_EQ(ReadFile(pack.ZipDir + QStringLiteral("pack.txt")), "a pack");
    EXPECT_EQ(pack.TileSize, 1);

    const QStringList before = StoredEntries(path);
    WriteFile(pack.ZipDir + QStringLiteral("pack.txt"), "changed");
    pack.MarkModified();
    ASSERT_TRUE(pack.SavePack());
    QStringList after = StoredEntries(path);
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_NE(after[2], before[2]);
    EXPECT_EQ(after[3], before[3]);
}

// An opening that stopped part way leaves a working folder that may lack entries: saving it would
// drop them from the archive.
TEST_F(PackFaults, APackWhoseOpeningFailedIsNotSavedOverItsArchive)
{
    const QString path = MakePack(QStringLiteral("p.zip"), 0, {{"terrain.png", "GIF89a, not a PNG"}});
    const QByteArray archive = ReadFile(path);
    EXPECT_THROW(pack.Open(path), Error);
    EXPECT_FALSE(pack.Opened);
    WriteFile(pack.ZipDir + QStringLiteral("copied in.png"), MakePng(8, 8));
    pack.MarkModified();
    const QString error = RaisedText([&] { pack.SavePack(); });
    EXPECT_EQ(error, QStringLiteral("The texturepack was not opened completely, so it is not saved over \"%1\".")
                         .arg(path));
    EXPECT_EQ(ReadFile(path), archive);
}

TEST_F(PackFaults, AnArchiveChangedByAnotherProgramIsSeen)
{
    const QString path = MakePack(QStringLiteral("p.zip"), 16);
    ASSERT_TRUE(pack.Open(path));
    EXPECT_FALSE(pack.ArchiveChangedOnDisk());
    const QByteArray archive = ReadFile(path);
    const struct
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"replaced by a download", [&] { MakePack(QStringLiteral("p.zip"), 32); }},
        {"the same bytes written again", [&] { WriteFile(path, archive); }},
        {"removed", [&] { QFile::remove(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // An archive that is gone has nothing left to overwrite.
        EXPECT_EQ(pack.ArchiveChangedOnDisk(), QFileInfo::exists(path));
        WriteFile(pack.ZipDir + QStringLiteral("pack.txt"), c.what);
        ASSERT_TRUE(pack.SavePack());
        EXPECT_FALSE(pack.ArchiveChangedOnDisk()) << "a save takes the archive as it then is";
    }
}

TEST_F(PackFaults, LeftoversOfBrokenOffSavesOfThisArchiveAloneAreRemoved)
{
    const QString path = MakePack(QStringLiteral("p.zip"), 16);
    const QString folder = ws.packsDir();
    WriteFile(folder + QStringLiteral("p.zip.Ab3xYz"), "PK\x03\x04 cut short by a crash");
    WriteFile(folder + QStringLiteral(".p.zip.tgx-save"), "PK\x03\x04 cut short by a crash");
    QFile::copy(path, folder + QStringLiteral("p.zip.backup")); // somebody's complete copy
    WriteFile(folder + QStringLiteral("q.zip.Ab3xYz"), "another pack's");
    WriteFile(folder + QStringLiteral("p.zip.notes"), "not of that form");
    ASSERT_TRUE(pack.Open(path));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"p.zip", "p.zip.backup", "p.zip.notes", "q.zip.Ab3xYz"}));
    WriteFile(folder + QStringLiteral("p.zip.Q1w2E3"), "");
    WriteFile(pack.ZipDir + QStringLiteral("pack.txt"), "x");
    ASSERT_TRUE(pack.SavePack());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("p.zip.Q1w2E3")));
}

} // namespace
} // namespace tgx

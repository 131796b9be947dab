/*
 * Tests the archive layer: checking entry names and matching them against masks; unpacking all
 * entries or chosen ones, with or without folders and overwriting; refusing damaged or hostile
 * archives before anything is written; and writing archives with deflate without ever leaving a
 * half-written file in place of the old one. WriteUpdated is checked for the hash it reports and
 * for how far it trusts WorkingFileStamps, and UnpacksBeyondAnyPack's size limit is checked on its
 * own. Raw libzip calls build or inspect archives wherever a test needs more control than
 * ZipArchive offers.
 */
#include "pack/ZipArchive.h"

#include "core/pack/HandMadeZip.h"
#include "core/pack/PackTestSupport.h"
#include "pack/ArchiveStamp.h"
#include "pack/WorkingFileStamps.h"
#include "pack/ZipEntryName.h"
#include "platform/Error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

namespace tgx {
namespace {

using test::HandMadeEntry;
using test::HandMadeZip;
using test::MakeZip;
using test::ReadFile;
using test::ReadZip;
using test::WriteFile;

// Backslashes become slashes, "." parts, doubled slashes and a trailing slash go; a name that
// climbs out with "..", starts at a root or carries a drive letter is unsafe. "a..b.png" stays
// safe because ".." counts only as a whole part.
TEST(ZipEntryName, SafeNames)
{
    struct
    {
        const char* raw;
        bool safe;
        const char* clean;
    } cases[] = {
        {"terrain.png", true, "terrain.png"},
        {"gui\\items.png", true, "gui/items.png"},
        {"./gui//items.png", true, "gui/items.png"},
        {"gui/", true, "gui"},
        {"a/./b.png", true, "a/b.png"},
        {"../x.png", false, ""},
        {"gui/../../x.png", false, ""},
        {"gui\\..\\x.png", false, ""},
        {"/etc/passwd", false, ""},
        {"\\abs.png", false, ""},
        {"C:\\x.png", false, ""},
        {"c:x.png", false, ""},
        {"a..b.png", true, "a..b.png"},
    };
    for (const auto& c : cases) {
        // The flag starts as the opposite of the expected answer, so a pass shows SafeEntryName
        // really set it.
        bool safe = !c.safe;
        const QString clean = SafeEntryName(QString::fromUtf8(c.raw), &safe);
        EXPECT_EQ(safe, c.safe) << c.raw;
        // The cleaned name is compared only for safe names; for unsafe ones the test expects no
        // particular result.
        if (c.safe) {
            EXPECT_EQ(clean, QString::fromUtf8(c.clean)) << c.raw;
        }
    }
}

// In these cases an empty mask list matches everything, a plain mask must equal the whole path,
// masks with wildcards also match the file name alone, case counts, and a backslash in a mask
// stands for a slash.
TEST(ZipEntryName, NamesAndMasks)
{
    EXPECT_TRUE(EntryMatches(QStringLiteral("gui/items.png"), {}));
    EXPECT_TRUE(EntryMatches(QStringLiteral("gui/items.png"), {QStringLiteral("*.*")}));
    EXPECT_TRUE(EntryMatches(QStringLiteral("gui/items.png"), {QStringLiteral("gui/items.png")}));
    EXPECT_TRUE(EntryMatches(QStringLiteral("gui/items.png"), {QStringLiteral("gui\\items.png")}));
    EXPECT_FALSE(EntryMatches(QStringLiteral("gui/items.png"), {QStringLiteral("GUI/items.png")}));
    EXPECT_FALSE(EntryMatches(QStringLiteral("items.png"), {QStringLiteral("gui/items.png")}));
    EXPECT_FALSE(EntryMatches(QStringLiteral("old/terrain.png"), {QStringLiteral("terrain.png")}));
    EXPECT_TRUE(EntryMatches(QStringLiteral("terrain.png"), {QStringLiteral("terrain.png")}));
    EXPECT_TRUE(EntryMatches(QStringLiteral("gui/items.png"), {QStringLiteral("*.png")}));
    EXPECT_TRUE(
        EntryMatches(QStringLiteral("gui/items.png"), {QStringLiteral("x"), QStringLiteral("it?ms.*")}));
    EXPECT_FALSE(EntryMatches(QStringLiteral("gui/items.png"), {QStringLiteral("*.txt")}));
    EXPECT_TRUE(EntryMatches(QStringLiteral("mob/char.png"), {QStringLiteral("mob/*")}));
    EXPECT_FALSE(EntryMatches(QStringLiteral("gui/items.png"), {QStringLiteral("mob/*")}));
}

class ZipArchiveTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir m_dir;
};

TEST_F(ZipArchiveTest, ExtractAllKeepsFoldersAndReadsBackslashesAsFolders)
{
    MakeZip(path("p.zip"), {{"terrain.png", "T"},
                            {"gui\\items.png", "I"},
                            {"mob/", ""},
                            {"mob/char.png", "C"},
                            {"ärger ö.png", "U"}});
    ZipArchive zip(path("p.zip"));
    EXPECT_EQ(zip.EntryNames(),
              (QStringList{"terrain.png", "gui/items.png", "mob", "mob/char.png", "ärger ö.png"}));
    // Five entries but four files written: the "mob/" entry only makes a folder and is not
    // counted.
    EXPECT_EQ(zip.ExtractAll(path("out")), 4);
    EXPECT_EQ(ReadFile(path("out/terrain.png")), "T");
    EXPECT_EQ(ReadFile(path("out/gui/items.png")), "I");
    EXPECT_EQ(ReadFile(path("out/mob/char.png")), "C");
    EXPECT_EQ(ReadFile(path("out/ärger ö.png")), "U");
}

TEST_F(ZipArchiveTest, UnsafeEntryIsRefusedBeforeAnythingIsWritten)
{
    for (const char* evil : {"../evil.png", "/tmp/evil.png", "gui\\..\\..\\evil.png", "C:\\evil.png"}) {
        SCOPED_TRACE(evil);
        MakeZip(path("p.zip"), {{"terrain.png", "T"}, {QString::fromUtf8(evil), "E"}});
        QDir(path("out")).removeRecursively();
        try {
            // Unpacking into "out/base" means "../evil.png" would land in "out"; the checks below
            // look at each place an escape could write. terrain.png comes first in the archive and
            // must not be written either, so names are checked before anything is unpacked.
            ZipArchive(path("p.zip")).ExtractAll(path("out/base"));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(evil))) << e.message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(path("out/base/terrain.png")));
        EXPECT_FALSE(QFileInfo::exists(path("out/evil.png")));
        EXPECT_FALSE(QFileInfo::exists(path("evil.png")));
    }
}

TEST_F(ZipArchiveTest, ExtractListedEntriesWithTheOptions)
{
    MakeZip(path("p.zip"), {{"terrain.png", "new T"}, {"gui/items.png", "new I"}, {"gui/gui.png", "new G"}});
    WriteFile(path("out/terrain.png"), "old T");
    WriteFile(path("out/gui/items.png"), "old I");
    ZipArchive zip(path("p.zip"));

    // Without overwriting an existing file stays.
    EXPECT_EQ(zip.Extract(path("out"), {"gui/items.png"}, {true, false}), 0);
    EXPECT_EQ(ReadFile(path("out/gui/items.png")), "old I");
    // With it exactly that entry replaces its file.
    EXPECT_EQ(zip.Extract(path("out"), {"gui/items.png"}, {true, true}), 1);
    EXPECT_EQ(ReadFile(path("out/gui/items.png")), "new I");
    EXPECT_EQ(ReadFile(path("out/terrain.png")), "old T");
    EXPECT_FALSE(QFileInfo::exists(path("out/gui/gui.png")));
    // Masks, and no folders kept.
    EXPECT_EQ(zip.Extract(path("flat"), {"gui/*"}, {false, false}), 2);
    EXPECT_EQ(ReadFile(path("flat/items.png")), "new I");
    EXPECT_EQ(ReadFile(path("flat/gui.png")), "new G");
    EXPECT_FALSE(QFileInfo::exists(path("flat/terrain.png")));
}

TEST_F(ZipArchiveTest, DamagedArchivesRaiseErrors)
{
    QByteArray noise(5000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + (i >> 3) * 31) ^ (i * i));
    MakeZip(path("good.zip"), {{"terrain.png", noise}, {"b.png", QByteArray(3000, 'y')}});
    const QByteArray good = ReadFile(path("good.zip"));
    // Half the bytes cut off the central directory at the end; missing.zip is never written, so
    // that case has no file at all.
    WriteFile(path("truncated.zip"), good.left(good.size() / 2));
    WriteFile(path("garbage.zip"), "this is not an archive at all");
    WriteFile(path("empty.zip"), "");
    QByteArray corrupt = good;
    corrupt[1000] = char(corrupt[1000] ^ 0x5A); // inside the first entry's data
    WriteFile(path("corrupt.zip"), corrupt);
    for (const char* name : {"truncated.zip", "garbage.zip", "empty.zip", "corrupt.zip", "missing.zip"}) {
        SCOPED_TRACE(name);
        // Each case must raise Error rather than return a count, including the corrupt one, whose
        // directory is intact and whose damage lies only in an entry's data.
        EXPECT_THROW(ZipArchive(path(name)).ExtractAll(path(QStringLiteral("out-") + name)), Error);
    }
}

TEST_F(ZipArchiveTest, ArchiveWithoutEntries)
{
    // The end-of-central-directory record alone.
    WriteFile(path("none.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    EXPECT_EQ(ZipArchive(path("none.zip")).ExtractAll(path("out")), 0);
}

TEST_F(ZipArchiveTest, AddWritesEveryFileWithRelativeSlashNamesAndDeflate)
{
    WriteFile(path("root/terrain.png"), QByteArray(4000, 'a'));
    WriteFile(path("root/gui/items.png"), "I");
    WriteFile(path("root/mob/deep/x y ü.png"), "X");
    WriteFile(path("root/.hidden"), "H");
    ZipArchive zip(path("new/folder/p.zip"));
    // The hidden file is included because its name matches "*.*"; the archive and its two missing
    // parent folders are created.
    EXPECT_EQ(zip.Add(path("root"), {"*.*"}, {true, true, true}), 4);
    const QMap<QString, QByteArray> entries = ReadZip(path("new/folder/p.zip"));
    EXPECT_EQ(entries.keys(), (QStringList{".hidden", "gui/items.png", "mob/deep/x y ü.png", "terrain.png"}));
    EXPECT_EQ(entries.value("mob/deep/x y ü.png"), "X");

    int code = 0;
    zip_t* raw = zip_open(QFile::encodeName(path("new/folder/p.zip")).constData(), ZIP_RDONLY, &code);
    ASSERT_NE(raw, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(raw, "terrain.png", 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    // 4000 repeated bytes shrink under deflate, so a smaller packed size shows deflate was really
    // applied.
    EXPECT_LT(st.comp_size, st.size);
    zip_discard(raw);

    // Without recursion only the root's own files.
    EXPECT_EQ(zip.Add(path("root"), {"*.png"}, {true, false, true}), 1);
    // The second Add replaces the whole archive: the earlier entries are gone, not kept beside the
    // new one.
    EXPECT_EQ(ReadZip(path("new/folder/p.zip")).keys(), QStringList{"terrain.png"});
}

TEST_F(ZipArchiveTest, InterruptedWriteLeavesTheOldArchive)
{
    MakeZip(path("p.zip"), {{"old.png", "old"}});
    const QByteArray before = ReadFile(path("p.zip"));
    // Twenty files of 20000 bytes make progress pass through many steps before half way.
    for (int i = 0; i < 20; ++i)
        WriteFile(path("root/f%1.png").arg(i), QByteArray(20000, char('a' + i)));
    ZipArchive zip(path("p.zip"));
    double reached = 0;
    // The callback returns false once progress reaches 0.5, which cancels the write; Add then
    // throws, and the old archive must stay byte for byte.
    EXPECT_THROW(zip.Add(path("root"), {"*.*"}, {true, true, true},
                         [&](double done) {
                             reached = done;
                             return done < 0.5;
                         }),
                 Error);
    EXPECT_GE(reached, 0.5);
    EXPECT_EQ(ReadFile(path("p.zip")), before);
    // Only p.zip is listed; the root folder is not a file, and no temporary archive is left beside
    // it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"p.zip"}); // no temporary file left
}

TEST_F(ZipArchiveTest, NothingToAddKeepsTheArchive)
{
    MakeZip(path("p.zip"), {{"old.png", "old"}});
    QDir().mkpath(path("empty/sub"));
    // A folder holding only an empty subfolder has no files to add, so Add throws and the old
    // archive keeps its one entry.
    EXPECT_THROW(ZipArchive(path("p.zip")).Add(path("empty"), {"*.*"}, {true, true, true}), Error);
    EXPECT_EQ(ReadZip(path("p.zip")).keys(), QStringList{"old.png"});
}

// Bytes that deflate cannot shrink, so that entries span the blocks the archive is copied in.
QByteArray Noise(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) {
        // Each byte takes the top 8 bits of a linear congruential step, so one seed always gives
        // the same bytes.
        seed = seed * 1664525u + 1013904223u;
        byte = char(seed >> 24);
    }
    return bytes;
}

// The hash of the new archive, followed while libzip writes it (and goes back to fill in the
// header of each entry it packs), is the hash of the file it leaves, whatever the update does.
TEST_F(ZipArchiveTest, UpdateTellsTheHashOfTheArchiveItWrote)
{
    const QString root = path("root/");
    WriteFile(root + "big.png", Noise(1500000, 1));
    WriteFile(root + "gui/items.png", "items");
    WriteFile(root + "terrain.png", QByteArray(70000, 't'));
    const struct
    {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"a new archive", [] {}},
        {"one entry replaced", [&] { WriteFile(root + "gui/items.png", "other items"); }},
        {"a large entry replaced", [&] { WriteFile(root + "big.png", Noise(1200000, 2)); }},
        {"one dropped, one added",
         [&] {
             QFile::remove(root + "terrain.png");
             WriteFile(root + "new.png", Noise(3000, 3));
         }},
    };
    // One ZipArchive on p.zip is kept for all steps; each step writes next.zip and moves it over
    // p.zip, so the next step updates from the archive the previous one wrote.
    ZipArchive zip(path("p.zip"));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ZipArchive::UpdateOutcome outcome;
        ASSERT_TRUE(zip.WriteUpdated(root, {}, path("next.zip"), {}, nullptr, &outcome));
        EXPECT_TRUE(outcome.hashKnown);
        // ArchiveStamp reads the finished file again; its hash must equal the one worked out
        // during writing, even for entries libzip went back to fill in.
        EXPECT_EQ(outcome.hash, ArchiveStamp::Of(path("next.zip")).contentHash);
        // QFile::rename does not replace an existing file, so when it fails the old p.zip is
        // removed and the rename tried again.
        ASSERT_TRUE(QFile::rename(path("next.zip"), path("p.zip")) ||
                    (QFile::remove(path("p.zip")) && QFile::rename(path("next.zip"), path("p.zip"))));
    }
    // The final archive holds the second big.png, so the large replaced entry really was written
    // anew.
    EXPECT_EQ(ReadZip(path("p.zip")).value("big.png"), Noise(1200000, 2));
}

// A working file whose record the stamps know is taken to hold the bytes they know, unread; one
// whose record changed in any way is read again. (The stamps are made to lie here to show which
// of the two happened.)
TEST_F(ZipArchiveTest, UpdateTrustsTheStampOfAnUnchangedFileAndReadsAChangedOne)
{
    MakeZip(path("p.zip"), {{"a.png", "aaaa"}, {"b.png", "bbbb"}});
    ZipArchive zip(path("p.zip"));
    WorkingFileStamps stamps;
    ZipArchive::ExtractOptions options;
    options.stamps = &stamps;
    zip.Extract(path("root"), {}, options);
    // Files just unpacked may still change within the tick of their write, so nothing is stamped
    // yet.
    EXPECT_EQ(stamps.Count(), 0) << "files unpacked just now are read at the next save";
    const QString a = path("root/a.png");
    const QByteArray aaaa("aaaa");
    const quint32 crcOfZzzz = quint32(crc32(0, reinterpret_cast<const Bytef*>("zzzz"), 4));
    // As if the record had been read long after the file was last written.
    const qint64 later = FileClockNowNs() + 10 * WorkingFileStamps::TickNs;
    stamps.Remember("a.png", FileRecord::Of(a), later, crcOfZzzz);
    // With a.png taken for "zzzz", its CRC differs from the stored entry, so the update finds a
    // change and writes next.zip; a true result shows the file was not read.
    EXPECT_TRUE(zip.WriteUpdated(path("root"), {}, path("next.zip"), {}, &stamps))
        << "a.png taken for \"zzzz\" without being read";
    QFile::remove(path("next.zip"));

    // Stamped again with the same false CRC, so only the rewrite below decides whether a.png is
    // read.
    stamps.Remember("a.png", FileRecord::Of(a), later, crcOfZzzz);
    WriteFile(a, aaaa); // the same bytes, but a new record
    // Read again, a.png holds the bytes already stored, so nothing differs: WriteUpdated returns
    // false and writes no file.
    EXPECT_FALSE(zip.WriteUpdated(path("root"), {}, path("next.zip"), {}, &stamps)) << "a.png read again";
    EXPECT_FALSE(QFileInfo::exists(path("next.zip")));
}

// Unpacked files get their entry's time, as other unpackers give them.
TEST_F(ZipArchiveTest, UnpackedFilesTakeTheirEntrysTime)
{
    const time_t entryTime = 1000000000; // 2001-09-09
    int code = 0;
    zip_t* raw = zip_open(QFile::encodeName(path("p.zip")).constData(), ZIP_CREATE, &code);
    ASSERT_NE(raw, nullptr);
    static const char data[] = "bytes";
    // The static buffer outlives zip_close, and freep 0 tells libzip not to free it.
    const zip_int64_t index = zip_file_add(raw, "a.png", zip_source_buffer(raw, data, 5, 0), 0);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_file_set_mtime(raw, zip_uint64_t(index), entryTime, 0), 0);
    ASSERT_EQ(zip_close(raw), 0);
    zip_stat_t stat;
    raw = zip_open(QFile::encodeName(path("p.zip")).constData(), ZIP_RDONLY, &code);
    // The time is read back from the archive, because ZIP entry times are stored in 2-second steps
    // and local time, so the unpacked file is compared with the stored value rather than with
    // entryTime.
    ASSERT_EQ(zip_stat_index(raw, 0, 0, &stat), 0);
    zip_discard(raw);

    ZipArchive(path("p.zip")).ExtractAll(path("out"));
    EXPECT_EQ(QFileInfo(path("out/a.png")).lastModified().toSecsSinceEpoch(), qint64(stat.mtime));
    // Staying within three days of entryTime allows for time zones while still failing a file
    // dated today.
    EXPECT_LT(qint64(stat.mtime), entryTime + 3 * 24 * 3600) << "the entry's time, not today's";
}

// An archive is refused only when both hold: it unpacks to more than 32 MiB, and to more than 20
// times its own size. 400 MiB from exactly 20 MiB passes, and so does 32 MiB from 1 byte. The
// largest case has a ratio of 10 and must pass, so the comparison cannot simply multiply the
// archive size by 20.
TEST(ZipLimits, AnArchiveIsRefusedOnlyWhenItUnpacksFarBeyondItsSizeAndBeyond32MiB)
{
    const quint64 MiB = 1024 * 1024;
    struct
    {
        quint64 unpacked;
        quint64 archive;
        bool refused;
    } cases[] = {
        {300 * MiB, 2 * MiB, true},             // 150 times its size
        {200 * MiB, 204 * 1000, true},          // a 204 KB archive that writes 200 MiB
        {33 * MiB, 33 * MiB / 20 - 1, true},    // just over both
        {32 * MiB, 1, false},                   // not over 32 MiB
        {30 * MiB, 20 * 1024, false},           // 1500 times, yet below 32 MiB in all
        {900 * MiB, 120 * MiB, false},          // a real 2048x pack: big, and not compressible
        {480 * MiB, 400 * MiB, false},          // a real pack of 512x tiles
        {400 * MiB, 20 * MiB, false},           // exactly 20 times
        {~quint64(0), ~quint64(0) / 10, false}, // no overflow in the comparison
        {~quint64(0), 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnpacksBeyondAnyPack(c.unpacked, c.archive), c.refused) << c.unpacked << " " << c.archive;
}

// Archives are built byte by byte with HandMadeZip, so tests can use fields that normal writers
// never produce, such as shared offsets or false sizes.
class ZipHostileTest : public ZipArchiveTest
{
protected:
    // Unpacks the archive made of `entries` into "out" and returns the message it raised ("" if none).
    QString extractExpectingError(const QList<HandMadeEntry>& entries)
    {
        WriteFile(path("hostile.zip"), HandMadeZip(entries));
        try {
            ZipArchive(path("hostile.zip")).ExtractAll(path("out"));
        } catch (const Error& e) {
            return e.message();
        }
        return QString();
    }
    // The files written below "out", separated by blanks.
    std::string written() const
    {
        QStringList files;
        // Hidden files are listed too, and subfolders searched, so an empty string proves that
        // nothing at all was written.
        QDirIterator it(path("out"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        return files.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(ZipHostileTest, ArchiveUnpackingFarBeyondAnyPackIsRefusedBeforeWriting)
{
    // 300 entries of 1 MiB of zeros each, about 1 KB each when packed: a 320 KB archive of 300 MiB.
    const QByteArray zeros(1 << 20, '\0');
    QList<HandMadeEntry> entries;
    for (int i = 0; i < 300; ++i)
        entries.append({QByteArray("f") + QByteArray::number(i) + ".png", zeros});
    // The whole archive is about 320 KB against 300 MiB unpacked, over both limits, so it is
    // refused before the first entry is written.
    const QString message = extractExpectingError(entries);
    EXPECT_TRUE(message.startsWith(QStringLiteral("The archive \"%1\" unpacks to far more than a texture "
                                                  "pack holds (300 MiB)")
                                       .arg(path("hostile.zip"))))
        << message.toStdString();
    EXPECT_EQ(written(), "");
}

TEST_F(ZipHostileTest, EntriesSharingOneStreamAreRefused)
{
    // Three central records point at one local record: every name would unpack the same data.
    const QString message = extractExpectingError(
        {{"a.png", QByteArray(1 << 20, 'a')}, {"b.png", {}, -1, 0}, {"c.png", {}, -1, 0}});
    EXPECT_TRUE(message.contains(path("hostile.zip"))) << message.toStdString();
    EXPECT_EQ(written(), "");
}

TEST_F(ZipHostileTest, EntryYieldingMoreThanItStatesIsStoppedAndRemoved)
{
    // The second entry states 1000 bytes but inflates to 4 MiB; unpacking stops at the stated size
    // and raises an error.
    const QString message =
        extractExpectingError({{"terrain.png", "T"}, {"gui/items.png", QByteArray(4 << 20, 'x'), 1000}});
    EXPECT_EQ(message, QStringLiteral("The archive \"%1\" is damaged: \"gui/items.png\" unpacks to more than "
                                      "the 1000 bytes it states.")
                           .arg(path("hostile.zip")));
    // The partly written file of the entry that overran is removed.
    EXPECT_FALSE(QFileInfo::exists(path("out/gui/items.png")));
}

// This archive unpacks to about a thousand times its size yet stays under 32 MiB, so the limit,
// which needs both conditions, lets it through.
TEST_F(ZipHostileTest, HighlyPackedPackWithinTheLimitsOpens)
{
    // 8 MiB from about 8 KB: a thousand times its size, but below 32 MiB.
    WriteFile(path("p.zip"), HandMadeZip({{"terrain.png", QByteArray(8 << 20, '\0')}, {"pack.txt", "hi"}}));
    EXPECT_EQ(ZipArchive(path("p.zip")).ExtractAll(path("out")), 2);
    EXPECT_EQ(QFileInfo(path("out/terrain.png")).size(), 8 << 20);
    EXPECT_EQ(ReadFile(path("out/pack.txt")), "hi");
}

// A link in the target folder named like an entry, or like one of its folders, pointing outside:
// the entry lands inside, as a real file in a real folder, and nothing outside changes.
TEST_F(ZipArchiveTest, ExtractionNeverWritesThroughALink)
{
    struct
    {
        const char* link;
        const char* pointsTo; // below "outside"
    } cases[] = {
        {"terrain.png", "victim.png"}, // an existing file
        {"pack.png", "new.png"},       // a file not there yet
        {"gui", "."},                  // the folder of an entry
        {"mob", "."},                  // a folder that is an entry of its own
        {"mob/deep", "."},
    };
    MakeZip(path("p.zip"), {{"terrain.png", "T"},
                            {"pack.png", "P"},
                            {"gui/items.png", "I"},
                            {"mob/", ""},
                            {"mob/deep/char.png", "C"}});
    // Both overwrite settings are tried: even without overwriting, a link that bears an entry's
    // name is replaced by the real file, not left in place or followed.
    for (bool overwrite : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.link) + (overwrite ? " overwriting" : ""));
            QDir(path("out")).removeRecursively();
            QDir(path("outside")).removeRecursively();
            WriteFile(path("outside/victim.png"), "victim");
            const QString link = path("out/") + QString::fromUtf8(c.link);
            QDir().mkpath(QFileInfo(link).path());
            // "." makes the link point at the outside folder itself, standing in for a folder of
            // the archive.
            ASSERT_TRUE(QFile::link(path("outside/") + QString::fromUtf8(c.pointsTo), link));

            ZipArchive(path("p.zip")).Extract(path("out"), {}, {true, overwrite});
            const QStringList outside =
                QDir(path("outside"))
                    .entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
            EXPECT_EQ(outside.join(QLatin1Char(' ')).toStdString(), "victim.png");
            EXPECT_EQ(ReadFile(path("outside/victim.png")), "victim");
            // The link itself is gone, replaced by a real file or folder.
            EXPECT_FALSE(QFileInfo(link).isSymLink());
            EXPECT_EQ(ReadFile(path("out/terrain.png")), "T");
            EXPECT_EQ(ReadFile(path("out/gui/items.png")), "I");
            EXPECT_EQ(ReadFile(path("out/mob/deep/char.png")), "C");
        }
    }
}

} // namespace
} // namespace tgx

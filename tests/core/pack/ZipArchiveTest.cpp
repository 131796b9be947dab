#include "pack/ZipArchive.h"

#include "core/pack/PackTestSupport.h"
#include "pack/ZipEntryName.h"
#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace tgx {
namespace {

using test::MakeZip;
using test::ReadFile;
using test::ReadZip;
using test::WriteFile;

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
        bool safe = !c.safe;
        const QString clean = SafeEntryName(QString::fromUtf8(c.raw), &safe);
        EXPECT_EQ(safe, c.safe) << c.raw;
        if (c.safe) {
            EXPECT_EQ(clean, QString::fromUtf8(c.clean)) << c.raw;
        }
    }
}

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
    WriteFile(path("truncated.zip"), good.left(good.size() / 2));
    WriteFile(path("garbage.zip"), "this is not an archive at all");
    WriteFile(path("empty.zip"), "");
    QByteArray corrupt = good;
    corrupt[1000] = char(corrupt[1000] ^ 0x5A); // inside the first entry's data
    WriteFile(path("corrupt.zip"), corrupt);
    for (const char* name : {"truncated.zip", "garbage.zip", "empty.zip", "corrupt.zip", "missing.zip"}) {
        SCOPED_TRACE(name);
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
    EXPECT_LT(st.comp_size, st.size);
    zip_discard(raw);

    // Without recursion only the root's own files.
    EXPECT_EQ(zip.Add(path("root"), {"*.png"}, {true, false, true}), 1);
    EXPECT_EQ(ReadZip(path("new/folder/p.zip")).keys(), QStringList{"terrain.png"});
}

TEST_F(ZipArchiveTest, InterruptedWriteLeavesTheOldArchive)
{
    MakeZip(path("p.zip"), {{"old.png", "old"}});
    const QByteArray before = ReadFile(path("p.zip"));
    for (int i = 0; i < 20; ++i)
        WriteFile(path("root/f%1.png").arg(i), QByteArray(20000, char('a' + i)));
    ZipArchive zip(path("p.zip"));
    double reached = 0;
    EXPECT_THROW(zip.Add(path("root"), {"*.*"}, {true, true, true},
                         [&](double done) {
                             reached = done;
                             return done < 0.5;
                         }),
                 Error);
    EXPECT_GE(reached, 0.5);
    EXPECT_EQ(ReadFile(path("p.zip")), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"p.zip"}); // no temporary file left
}

TEST_F(ZipArchiveTest, NothingToAddKeepsTheArchive)
{
    MakeZip(path("p.zip"), {{"old.png", "old"}});
    QDir().mkpath(path("empty/sub"));
    EXPECT_THROW(ZipArchive(path("p.zip")).Add(path("empty"), {"*.*"}, {true, true, true}), Error);
    EXPECT_EQ(ReadZip(path("p.zip")).keys(), QStringList{"old.png"});
}

} // namespace
} // namespace tgx

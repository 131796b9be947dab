/*
 * Tests that creating a named texture pack copies only the texture images out of the game's
 * bin/minecraft.jar into a new zip under texturepacks/, and hands that zip to the recording host
 * to be opened. Bad names, an existing pack name and a missing, damaged or unset game archive must
 * each give exactly one error and write nothing. Leftover files in the working folder must not
 * leak into the new pack. A last test fixes the length and order of the mask list and how the
 * archive path is formed from the game folder.
 */
#include "pack/NewPack.h"

#include "PackFixture.h"
#include "pack/NewPackCommand.h"

#include <QDir>
#include <QFileInfo>

using namespace tgx;
using namespace tgx::test;

namespace {

// Adds to PackFixture a helper that writes a fake game archive into the fixture's game folder.
class NewPackTest : public PackFixture
{
protected:
    // A game archive with textures, classes and a text file, as the game ships it.
    void makeGameArchive()
    {
        // Seven entries: the four PNGs are expected in the pack, while the .class file, the text
        // file under gui/ and pack.txt must be left out.
        MakeZip(game() + "bin/minecraft.jar", {{"terrain.png", "T"},
                                               {"gui/items.png", "I"},
                                               {"item/door.png", "D"},
                                               {"title/bg/panorama0.png", "P"},
                                               {"net/minecraft/client/Minecraft.class", "C"},
                                               {"gui/readme.txt", "R"},
                                               {"pack.txt", "Minecraft"}});
    }
};

TEST_F(NewPackTest, TakesOnlyTheTextureImagesAndOpensTheNewPack)
{
    makeGameArchive();
    // The texturepacks folder is not made by the fixture, so creating the pack has to make it.
    ASSERT_FALSE(QFileInfo::exists(packs()));
    CreateTexturePackNamed("My Pack");

    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join("\n").toStdString();
    const auto entries = ReadZip(packs() + "My Pack.zip");
    // The expected names are in alphabetical order, and no other entry is allowed.
    EXPECT_EQ(entries.keys(),
              QStringList({"gui/items.png", "item/door.png", "terrain.png", "title/bg/panorama0.png"}));
    EXPECT_EQ(entries.value("terrain.png"), "T");
    // The host records each path it was asked to open; exactly one open, of the new archive, is
    // expected.
    EXPECT_EQ(host.opened, QStringList{packs() + "My Pack.zip"});
}

TEST_F(NewPackTest, LeftoversOfAnEarlierPackStayOut)
{
    // Textures of an older game archive and stray files in the working folder.
    makeGameArchive();
    // Stray files under temp()/mc: one with a name no game texture has, and one that shares
    // terrain.png with the game archive but has other contents.
    WriteFile(temp() + "mc/gui/custom.png", "by hand");
    WriteFile(temp() + "mc/terrain.png", "older");
    CreateTexturePackNamed("one");
    const auto entries = ReadZip(packs() + "one.zip");
    EXPECT_FALSE(entries.contains("gui/custom.png"));
    // terrain.png must come from the game archive ("T"), not from the older copy in the working
    // folder.
    EXPECT_EQ(entries.value("terrain.png"), "T");
}

TEST_F(NewPackTest, NamesThatLeaveTheFolderOrExistAlreadyAreRefused)
{
    makeGameArchive();
    MakeZip(packs() + "taken.zip", {{"terrain.png", "mine"}});
    // A snapshot of every file below the temporary root, compared afterwards to prove that no
    // attempt wrote anything.
    const QStringList before = FilesBelow(root.path());

    // Names that climb out with "..", the dot names themselves, forward and back slash separators,
    // and "taken", whose zip already exists.
    for (const QString& name : {QString("../escape"), QString(".."), QString("."), QString("a/b"),
                                QString("..\\up"), QString("taken")}) {
        // Cleared on each pass so that each name must give exactly one error, and that error must
        // quote the name.
        messages.errors.clear();
        CreateTexturePackNamed(name);
        ASSERT_EQ(messages.errors.size(), 1) << name.toStdString();
        EXPECT_TRUE(messages.errors[0].contains(name)) << messages.errors[0].toStdString();
    }
    EXPECT_EQ(FilesBelow(root.path()), before) << "nothing was written anywhere";
    // The existing pack is not overwritten: its terrain.png keeps its own contents.
    EXPECT_EQ(ReadZip(packs() + "taken.zip").value("terrain.png"), "mine");
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST_F(NewPackTest, MissingOrDamagedGameArchiveIsToldAndNothingIsCreated)
{
    // No game archive has been written yet, so the error must name minecraft.jar.
    CreateTexturePackNamed("new");
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains("minecraft.jar"));
    EXPECT_FALSE(QFileInfo::exists(packs() + "new.zip"));

    messages.errors.clear();
    // The archive now exists but is no ZIP.
    WriteFile(game() + "bin/minecraft.jar", "this is not a ZIP archive");
    CreateTexturePackNamed("new");
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith("The textures could not be taken out of the game archive."));
    EXPECT_FALSE(QFileInfo::exists(packs() + "new.zip"));
    EXPECT_TRUE(host.opened.isEmpty());

    messages.errors.clear();
    // With the game folder unset, a different first sentence is expected.
    Config().SetMinecraftDir("");
    CreateTexturePackNamed("new");
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith("The minecraft-directory is not set."));
}

TEST(NewPackMasks, FourteenMasksInOrder)
{
    // The masks come back as a list reference; entries 11 to 13 are the last three.
    const QStringList& masks = GameArchiveMasks();
    ASSERT_EQ(masks.size(), 14);
    EXPECT_EQ(masks.first(), "achievement/*.png");
    EXPECT_EQ(masks.mid(11), QStringList({"pack.png", "particles.png", "terrain.png"}));
    // The archive path is the game folder, given with its trailing slash, followed by
    // bin/minecraft.jar.
    EXPECT_EQ(GameArchivePath("/home/u/.minecraft/"), "/home/u/.minecraft/bin/minecraft.jar");
}

} // namespace

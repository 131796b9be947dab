// Another program changes the shown image's working file or the pack's archive while the pack is
// open.
#include "core/packwindow/PackDocumentFixture.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/PackFileWatch.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace tgx::test {

namespace {

Bitmap Flat(int side, uint32_t colour)
{
    Bitmap picture(side, side);
    picture.fill(colour);
    return picture;
}

// Lets events run until `done` or 5 seconds passed, then one more quiet moment.
bool RunUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const qint64 settled = clock.elapsed();
    while (clock.elapsed() - settled < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

TEST_F(PackDocumentTest, WorkingFileChangedByAnotherProgramIsTakenOrAskedAbout)
{
    PackDocument& doc = openDemo();
    PackFileWatch watch(doc);
    watch.follow();
    QStringList asked;
    bool keepOwn = true;
    watch.KeepOwnPicture = [&](const QString& file, const QString& side) {
        asked << file << side;
        return keepOwn;
    };
    const QString working = doc.shownPath();
    const Bitmap before = doc.image()->bitmap();
    const Bitmap other = Flat(256, Rgba(9, 99, 199));

    // No unsaved change here: taken in as one undo step; the pack now differs from its archive.
    WritePng(working + QStringLiteral(".new"), other);
    QFile::remove(working);
    QFile::rename(working + QStringLiteral(".new"), working);
    EXPECT_TRUE(RunUntil([&] { return doc.image()->bitmap() == other; }));
    EXPECT_FALSE(doc.imageModified());
    EXPECT_TRUE(doc.packModified());
    EXPECT_TRUE(asked.isEmpty());
    doc.image()->undoAndDrop();
    EXPECT_EQ(doc.image()->bitmap(), before);

    // This program's own save of the picture is no change by another.
    doc.SetImageModified();
    doc.SaveImage();
    RunUntil([] { return false; });
    EXPECT_EQ(doc.image()->bitmap(), before);
    EXPECT_FALSE(doc.image()->canUndo());

    // Both changed: keeping the picture here (the default) puts the other version beside it.
    doc.DeleteSelection();
    const Bitmap mine = doc.image()->bitmap();
    WritePng(working, other);
    ASSERT_TRUE(RunUntil([&] { return !asked.isEmpty(); }));
    const QString side = doc.pack()->ZipDir + QStringLiteral("terrain-other.png");
    EXPECT_EQ(asked, (QStringList{working, side}));
    EXPECT_EQ(doc.image()->bitmap(), mine);
    EXPECT_TRUE(doc.imageModified());
    EXPECT_EQ(ReadPng(side), other);
    EXPECT_EQ(PackFileWatch::SideCopyName(working), doc.pack()->ZipDir + QStringLiteral("terrain-other-2.png"));

    // Answered the other way, the other program's picture shows.
    asked.clear();
    keepOwn = false;
    const Bitmap third = Flat(256, Rgba(1, 2, 3));
    WritePng(working, third);
    ASSERT_TRUE(RunUntil([&] { return doc.image()->bitmap() == third; }));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_FALSE(doc.imageModified());
    EXPECT_TRUE(QFileInfo::exists(side)) << "never deleted";
}

TEST_F(PackDocumentTest, ArchiveChangedByAnotherProgramIsToldOnce)
{
    PackDocument& doc = openDemo();
    PackFileWatch watch(doc);
    watch.follow();
    QList<bool> told;
    QObject::connect(&watch, &PackFileWatch::archiveChangedOnDisk, [&](bool changed) { told.append(changed); });
    const QString archive = doc.pack()->PackPath;
    // Another program writes a new archive and renames it over the old one, then writes it again.
    const QByteArray bytes = ReadFileBytes(archive);
    WriteFileAtomic(archive + QStringLiteral(".part"), bytes);
    QFile::remove(archive);
    QFile::rename(archive + QStringLiteral(".part"), archive);
    EXPECT_TRUE(RunUntil([&] { return !told.isEmpty(); }));
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    RunUntil([] { return false; });
    EXPECT_EQ(told, (QList<bool>{true}));
    EXPECT_TRUE(watch.archiveChanged());

    // Saved here, the bar's reason is gone.
    doc.SetPackModified();
    doc.SavePack();
    watch.checkArchive();
    EXPECT_EQ(told, (QList<bool>{true, false}));
}

} // namespace tgx::test

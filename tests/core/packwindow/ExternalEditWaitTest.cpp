// Stand-in editors, as small shell scripts, save the tile file or the working file while a pack
// document waits for them: each save comes in as one undo step, and cancelling undoes them all.
#include "packwindow/ExternalEditWait.h"

#include "core/packwindow/PackDocumentFixture.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace tgx::test {

namespace {

Bitmap Flat(int side, uint32_t colour)
{
    Bitmap picture(side, side);
    picture.fill(colour);
    return picture;
}

const uint32_t SaveColours[] = {Rgba(200, 30, 30), Rgba(30, 200, 30), Rgba(30, 30, 200)};

class ExternalEditWaitTest : public PackDocumentTest
{
protected:
    void SetUp() override
    {
        PackDocumentTest::SetUp();
        folder = root.filePath(QStringLiteral("editor")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(folder));
        // Pictures big enough to be written in pieces; stretched into a tile, flat colours.
        for (int i = 0; i < 3; ++i)
            WritePng(folder + QStringLiteral("save%1.png").arg(i), Flat(64, SaveColours[i]));
    }

    // Runs the stand-in editor on `file` ($1) in the editor folder and lets events run until it
    // ended and a second passed.
    void runEditor(const QString& script, const QString& file)
    {
        QProcess editor;
        editor.setWorkingDirectory(folder);
        editor.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), file});
        ASSERT_TRUE(editor.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        qint64 endedAt = -1;
        while (clock.elapsed() < 15000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (endedAt < 0 && editor.state() == QProcess::NotRunning)
                endedAt = clock.elapsed();
            if (endedAt >= 0 && clock.elapsed() - endedAt > 1000)
                break;
        }
        ASSERT_GE(endedAt, 0);
    }

    // Whether the image is `before` with `tile` filled with `colour`.
    static bool TileFilled(const Bitmap& image, const Bitmap& before, const QRect& tile, uint32_t colour)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != (tile.contains(x, y) ? colour : before.pixel(x, y)))
                    return false;
        return true;
    }

    QString folder;
};

} // namespace

TEST_F(ExternalEditWaitTest, EachWayOfSavingShowsItsLastSaveAndCancelBringsBackTheImage)
{
    PackDocument& doc = openDemo();
    doc.PickTile(37, false);
    const QRect tile = doc.shownImage()->TileRect(37);
    const Bitmap before = doc.image()->bitmap();
    const QString tileFile = doc.pack()->TmpDir + QStringLiteral("terrain_37.png");
    QDir().mkpath(doc.pack()->TmpDir);
    const struct
    {
        const char* editor;
        const char* script;
        int saves;
    } cases[] = {
        {"writes in place", "cat save0.png > \"$1\"", 1},
        {"writes a new file and renames it over", "cat save1.png > \"$1.new\" && mv \"$1.new\" \"$1\"", 1},
        {"writes slowly in pieces",
         "head -c 60 save2.png > \"$1\"; sleep 0.25; tail -c +61 save2.png >> \"$1\"", 1},
        {"saves three times", "for i in 0 1 2; do cat save$i.png > \"$1\"; sleep 0.3; done", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        WritePng(tileFile, before.copy(tile));
        ExternalEditWait wait(doc);
        int told = 0;
        QObject::connect(&wait, &ExternalEditWait::taken, [&] { ++told; });
        const int picksBefore = picks.size();
        const int texturesBefore = textureChanges;
        wait.Begin(ExternalEditWait::Route::Tile, tileFile);
        runEditor(QString::fromLatin1(c.script), tileFile);
        EXPECT_EQ(wait.steps(), c.saves);
        EXPECT_EQ(told, c.saves);
        const uint32_t last = c.saves == 3 ? SaveColours[2] : SaveColours[&c - cases];
        EXPECT_TRUE(TileFilled(doc.image()->bitmap(), before, tile, last));
        EXPECT_TRUE(doc.imageModified());
        EXPECT_EQ(picks.size() - picksBefore, c.saves) << "the tile preview follows each save";
        EXPECT_GE(textureChanges - texturesBefore, c.saves) << "and the 3D texture";
        EXPECT_EQ(doc.image()->selection().boundingRect(), tile);
        EXPECT_TRUE(errors.isEmpty());

        wait.Cancel();
        EXPECT_FALSE(wait.waiting());
        EXPECT_EQ(doc.image()->bitmap(), before);
        EXPECT_FALSE(doc.imageModified());
        EXPECT_EQ(doc.currentTile(), 37);
    }

    // Accepted, the three saves are three undo steps, stepped back one by one.
    WritePng(tileFile, before.copy(tile));
    ExternalEditWait wait(doc);
    wait.Begin(ExternalEditWait::Route::Tile, tileFile);
    runEditor(QStringLiteral("for i in 0 1 2; do cat save$i.png > \"$1\"; sleep 0.3; done"), tileFile);
    wait.Accept();
    EXPECT_FALSE(wait.waiting());
    for (int step = 2; step >= 0; --step) {
        EXPECT_TRUE(TileFilled(doc.image()->bitmap(), before, tile, SaveColours[step])) << step;
        doc.image()->undoAndDrop();
    }
    EXPECT_EQ(doc.image()->bitmap(), before);
}

TEST_F(ExternalEditWaitTest, AcceptTakesASaveNotSeenYetAndTellsAFileThatIsNoPicture)
{
    PackDocument& doc = openDemo();
    doc.PickTile(2, false);
    const QRect tile = doc.shownImage()->TileRect(2);
    const Bitmap before = doc.image()->bitmap();
    const QString tileFile = doc.pack()->TmpDir + QStringLiteral("terrain_2.png");
    QDir().mkpath(doc.pack()->TmpDir);
    WritePng(tileFile, before.copy(tile));
    ExternalEditWait wait(doc);
    QStringList refusals;
    QObject::connect(&wait, &ExternalEditWait::unreadable,
                     [&](const QString& text) { refusals.append(text); });

    // Nothing saved: accepting changes nothing and marks nothing.
    wait.Begin(ExternalEditWait::Route::Tile, tileFile);
    wait.Accept();
    EXPECT_EQ(doc.image()->bitmap(), before);
    EXPECT_FALSE(doc.imageModified());

    // Saved just before "更新图片", with no time for the quiet moment: taken on accepting.
    wait.Begin(ExternalEditWait::Route::Tile, tileFile);
    QFile::remove(tileFile);
    QFile::copy(folder + QStringLiteral("save1.png"), tileFile);
    wait.Accept();
    EXPECT_EQ(wait.steps(), 1);
    EXPECT_TRUE(TileFilled(doc.image()->bitmap(), before, tile, SaveColours[1]));

    // Replaced by something that is no picture: told once, the wait goes on and takes the next save.
    const Bitmap edited = doc.image()->bitmap();
    wait.Begin(ExternalEditWait::Route::Tile, tileFile);
    runEditor(QStringLiteral("echo 'not a picture' > \"$1\"; sleep 0.1; touch \"$1\""), tileFile);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("terrain_2.png"))) << refusals[0].toStdString();
    EXPECT_TRUE(wait.waiting());
    EXPECT_EQ(doc.image()->bitmap(), edited);
    EXPECT_THROW(wait.Accept(), Error) << "still no picture when the user says it is done";
    EXPECT_FALSE(wait.waiting());
    EXPECT_EQ(doc.image()->bitmap(), edited);
}

TEST_F(ExternalEditWaitTest, ImageRouteTakesTheWholePictureAndCancelPutsTheWorkingFileBack)
{
    PackDocument& doc = openDemo();
    doc.PickTile(5, false);
    const Bitmap before = doc.image()->bitmap();
    const QString working = doc.shownPath();
    const QByteArray original = ReadFileBytes(working);
    ExternalEditWait wait(doc);
    wait.Begin(ExternalEditWait::Route::Image, working);
    runEditor(QStringLiteral(
                  "cat save0.png > \"$1.new\" && mv \"$1.new\" \"$1\"; sleep 0.3; cat save1.png > \"$1\""),
              working);
    EXPECT_EQ(wait.steps(), 2);
    EXPECT_EQ(doc.image()->bitmap(), Flat(64, SaveColours[1])) << "at its own size";
    EXPECT_TRUE(doc.imageModified());
    EXPECT_EQ(picks.last(), true) << "linked windows follow";
    wait.Cancel();
    EXPECT_EQ(doc.image()->bitmap(), before);
    EXPECT_FALSE(doc.imageModified());
    EXPECT_EQ(doc.image()->selection().boundingRect(), doc.shownImage()->TileRect(5));
    EXPECT_EQ(ReadFileBytes(working), original);
}

// More saves than the picture keeps undo steps, on the tile in the picture's corner: 取消更新 still
// brings back the picture from before, and only the tile's pixels for a tile.
TEST_F(ExternalEditWaitTest, CancelAfterMoreSavesThanUndoStepsBringsBackThePictureFromBefore)
{
    PackDocument& doc = openDemo();
    doc.PickTile(0, false); // a tile at the picture's corner, as big as the saves
    doc.image()->setUndoLimit(2);
    const Bitmap before = doc.image()->bitmap();
    const QString tileFile = doc.pack()->TmpDir + QStringLiteral("terrain_0.png");
    QDir().mkpath(doc.pack()->TmpDir);
    for (const ExternalEditWait::Route route :
         {ExternalEditWait::Route::Tile, ExternalEditWait::Route::Image}) {
        SCOPED_TRACE(route == ExternalEditWait::Route::Tile ? "tile" : "image");
        const QString file = route == ExternalEditWait::Route::Tile ? tileFile : doc.shownPath();
        if (route == ExternalEditWait::Route::Tile)
            WritePng(file, before.copy(doc.shownImage()->TileRect(0)));
        ExternalEditWait wait(doc);
        wait.Begin(route, file);
        for (int i = 0; i < 4; ++i) {
            WritePng(file, Flat(16, SaveColours[i % 3]));
            wait.watch().takeNow();
        }
        ASSERT_EQ(wait.steps(), 4);
        ASSERT_NE(doc.image()->bitmap(), before);
        wait.Cancel();
        EXPECT_EQ(doc.image()->bitmap(), before);
        EXPECT_FALSE(doc.imageModified());
    }
}

} // namespace tgx::test

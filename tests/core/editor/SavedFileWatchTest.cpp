// Stand-in editors, as small shell scripts, save a watched picture the ways real editors do.
#include "editor/SavedFileWatch.h"

#include "image/PngIo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx {
namespace {

Bitmap Flat(int side, uint32_t colour)
{
    Bitmap picture(side, side);
    picture.fill(colour);
    return picture;
}

class SavedFileWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = dir.filePath("terrain_37.png");
        WritePng(file, Flat(16, Rgba(1, 2, 3)));
        for (int i = 0; i < 3; ++i) // pictures big enough to be written in pieces
            WritePng(dir.filePath(QStringLiteral("save%1.png").arg(i)), Flat(64, Rgba(40 * i, 90, 200 - 50 * i)));
        watch.watch(file);
        // Generous for a loaded machine: a writer's pause is shorter than the patience, and the
        // saves of one editor lie further apart than the quiet moment.
        watch.setPatienceMs(1500);
        QObject::connect(&watch, &SavedFileWatch::saved, [this](const QString&, const Bitmap& picture) {
            saves.append(picture);
        });
        QObject::connect(&watch, &SavedFileWatch::unreadable,
                         [this](const QString&, const QString& reason) { refusals.append(reason); });
    }

    // Runs the stand-in editor in the test folder and lets events run until it ended and a
    // second passed.
    void runEditor(const QString& script)
    {
        QProcess editor;
        editor.setWorkingDirectory(dir.path());
        editor.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        ASSERT_TRUE(editor.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        bool ended = false;
        qint64 endedAt = 0;
        while (clock.elapsed() < 15000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!ended && editor.state() == QProcess::NotRunning) {
                ended = true;
                endedAt = clock.elapsed();
            }
            if (ended && clock.elapsed() - endedAt > 2000)
                break;
        }
        ASSERT_TRUE(ended);
    }

    QTemporaryDir dir;
    QString file;
    SavedFileWatch watch;
    QList<Bitmap> saves;
    QStringList refusals;
};

TEST_F(SavedFileWatchTest, EachWayOfSavingEndsWithItsLastPictureTakenWhole)
{
    const struct
    {
        const char* editor;
        const char* script;
        int saves;
        const char* last; // the picture taken last
    } cases[] = {
        {"writes in place", "cat save0.png > terrain_37.png", 1, "save0.png"},
        {"writes a new file and renames it over", "cat save1.png > .new && mv .new terrain_37.png", 1, "save1.png"},
        {"writes slowly in pieces",
         "head -c 60 save2.png > terrain_37.png; sleep 0.25; tail -c +61 save2.png >> terrain_37.png", 1,
         "save2.png"},
        {"saves three times", "for i in 0 1 2; do cat save$i.png > terrain_37.png; sleep 0.6; done", 3,
         "save2.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        WritePng(file, Flat(16, Rgba(1, 2, 3)));
        watch.watch(file);
        saves.clear();
        runEditor(QString::fromLatin1(c.script));
        ASSERT_EQ(saves.size(), c.saves);
        EXPECT_EQ(saves.last(), ReadPng(dir.filePath(QString::fromLatin1(c.last))));
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join('|').toStdString();
    }
}

TEST_F(SavedFileWatchTest, AFileThatIsNoPictureIsToldOnceAndTheWatchGoesOn)
{
    watch.setPatienceMs(400);
    runEditor(QStringLiteral("echo 'not a picture' > terrain_37.png; sleep 0.1; touch terrain_37.png"));
    EXPECT_EQ(refusals.size(), 1);
    EXPECT_TRUE(saves.isEmpty());
    runEditor(QStringLiteral("cat save1.png > terrain_37.png"));
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves[0], ReadPng(dir.filePath("save1.png")));
}

TEST_F(SavedFileWatchTest, AStoppedWatchTellsNothing)
{
    watch.stop();
    runEditor(QStringLiteral("cat save0.png > terrain_37.png"));
    EXPECT_TRUE(saves.isEmpty());
}

} // namespace
} // namespace tgx

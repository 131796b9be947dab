/*
 * Tests copying an image from one open pack's working folder into another's. CopyTargets returns
 * the indices of the open archives whose full path differs from the source's, and CopyImageFile
 * copies a file to a relative path under a target working folder, making folders and overwriting
 * as needed and returning the written path. Its failures are checked through the Error messages
 * that Raised collects.
 */
#include "packwindow/PackCopy.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace tgx {

namespace {

// Makes the parent folders first, so sources can sit at any depth.
void Write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    // A marker rather than an empty array, so a missing file never equals written content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns the Error's message, or a marker when no Error was thrown.
QString Raised(const std::function<void()>& step)
{
    try {
        step();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("<nothing raised>");
}

} // namespace

TEST(PackCopy, TargetsAreTheOtherArchivesByPath)
{
    const QStringList open = {QStringLiteral("/a/p.zip"), QStringLiteral("/b/p.zip"),
                              QStringLiteral("/a/q.zip")};
    // An archive with the same name in another folder is still a target; only the identical path
    // is left out, so a single open archive gives no targets.
    EXPECT_EQ(CopyTargets(open, QStringLiteral("/a/p.zip")), (std::vector<int>{1, 2}));
    EXPECT_EQ(CopyTargets(open, QStringLiteral("/b/p.zip")), (std::vector<int>{0, 2}));
    EXPECT_EQ(CopyTargets({QStringLiteral("/a/p.zip")}, QStringLiteral("/a/p.zip")), std::vector<int>{});
}

TEST(PackCopy, ImageFileCases)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("from/zip/mob/pig.png"));
    const QString zip = dir.filePath(QStringLiteral("to/zip/"));
    Write(source, "new pig");

    // Into a folder that does not exist yet, then over an existing file.
    EXPECT_EQ(CopyImageFile(source, zip, QStringLiteral("mob/pig.png")), zip + QStringLiteral("mob/pig.png"));
    EXPECT_EQ(Read(zip + QStringLiteral("mob/pig.png")), "new pig");
    Write(source, "newer pig");
    CopyImageFile(source, zip, QStringLiteral("mob/pig.png"));
    EXPECT_EQ(Read(zip + QStringLiteral("mob/pig.png")), "newer pig");
    // Overwriting leaves exactly one file in the folder, with no temporary or backup copy beside
    // it.
    EXPECT_EQ(QDir(zip + QStringLiteral("mob")).entryList(QDir::Files),
              QStringList{QStringLiteral("pig.png")});

    // The source gone: named, nothing written.
    EXPECT_TRUE(Raised([&] {
                    CopyImageFile(dir.filePath(QStringLiteral("gone.png")), zip, QStringLiteral("gone.png"));
                }).contains(QStringLiteral("gone.png")));
    EXPECT_FALSE(QFile::exists(zip + QStringLiteral("gone.png")));

    // A folder that cannot be made (a file stands in its place): named, the file kept.
    Write(zip + QStringLiteral("gui"), "a file");
    EXPECT_TRUE(Raised([&] {
                    CopyImageFile(source, zip, QStringLiteral("gui/items.png"));
                }).contains(QDir::toNativeSeparators(zip + QStringLiteral("gui"))));
    EXPECT_EQ(Read(zip + QStringLiteral("gui")), "a file");

    // A path leading out of the working folder is refused.
    for (const char* outside : {"../escaped.png", "/tmp/escaped.png", "mob/../../escaped.png", ""})
        EXPECT_TRUE(Raised([&] {
                        CopyImageFile(source, zip, QLatin1String(outside));
                    }).contains(QStringLiteral("outside the working folder")))
            << outside;
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("to/escaped.png"))));

    // A file copied onto itself stays as it was.
    CopyImageFile(zip + QStringLiteral("mob/pig.png"), zip, QStringLiteral("mob/pig.png"));
    EXPECT_EQ(Read(zip + QStringLiteral("mob/pig.png")), "newer pig");
}

} // namespace tgx

#include "PackFixture.h"

#include "image/Bitmap.h"
#include "image/PngIo.h"
#include "pack/ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tgx::test {

void WriteBytes(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(data);
}

void MakeArchive(const QString& path, const Entries& entries)
{
    QTemporaryDir staging;
    for (const auto& [name, data] : entries)
        WriteBytes(staging.filePath(name), data);
    ZipArchive zip(path);
    zip.Add(staging.path() + "/", {"*.*"}, ZipArchive::AddOptions());
}

QMap<QString, QByteArray> ReadArchive(const QString& path)
{
    QTemporaryDir out;
    ZipArchive(path).ExtractAll(out.path() + "/");
    QMap<QString, QByteArray> entries;
    for (const QString& name : FilesBelow(out.path())) {
        QFile file(out.filePath(name));
        file.open(QIODevice::ReadOnly);
        entries.insert(name, file.readAll());
    }
    return entries;
}

QByteArray MakeTwoColourPng(int width, int height, uint32_t left, uint32_t right)
{
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, x < width / 2 ? left : right);
    return EncodePng(bitmap);
}

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(base.relativeFilePath(it.next()));
    files.sort();
    return files;
}

void PackFixture::SetUp()
{
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(root.filePath("game")));
    CreateConfig(
        {root.filePath("data"), root.filePath("docs"), root.filePath("prog") + "/", root.filePath("home")});
    Config().SetMinecraftDir(game());
    Config().SetPackWindowHost(&host);
    messages.errors.clear();
}

void PackFixture::TearDown()
{
    Config().SetPackWindowHost(nullptr);
    Config().ClearOpenPacks();
    DestroyConfig();
}

} // namespace tgx::test

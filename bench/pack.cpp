// Opening and saving a full texture pack, each beside a plain libzip baseline measured in the
// same run:
//   open: TTexturePack::Open (clear the working folder, unpack, read the terrain size and the
//         catalogue with its groups) against "clear the folder + libzip extract all + PNG header
//         of each image";
//   save of one change: TTexturePack::SavePack after one working file changed (the next archive
//         written beside the old one from the unchanged entries' packed bytes and the changed
//         file, forced to the disk, the old one backed up, the new one put in place) against a
//         plain copy of the archive file, and against that copy forced to the disk with its
//         folder (what a save must do to survive a power cut);
//   save of everything: SavePack of a pack whose archive is gone (every file packed anew,
//         forced to the disk) against "libzip add all files" (deflate, written in place).
// The packs are generated from the shipped catalogue (a small generated one when the data files
// are missing) at 16x (terrain.png 256 x 256) and 128x (terrain.png 2048 x 2048).
#include "app/Config.h"
#include "image/PngIo.h"
#include "pack/CatalogueFile.h"
#include "pack/TexturePack.h"
#include "pack/ZipArchive.h"
#include "support/PairedRuns.h"
#include "support/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>
#include <zip.h>

namespace tgx {
namespace {

using bench::BaselineAdd;
using bench::Paired;
using bench::ScratchPath;

// A catalogue for when the shipped one is not there: the main images of a pack.
QString FallbackCatalogueDir()
{
    const QString dir = ScratchPath(QStringLiteral("catalogue/"));
    QDir().mkpath(dir);
    QFile list(dir + QStringLiteral("imagelist.dat"));
    list.open(QIODevice::WriteOnly);
    QByteArray text;
    const char* sixteen[] = {"root,terrain.png", "root,particles.png", "gui,items.png", "font,default.png",
                             "art,kz.png"};
    for (const char* image : sixteen) {
        text += QByteArray("img,") + image + ",16\n";
        for (int i = 0; i < 256; ++i)
            text += QStringLiteral("tile,1,1,%1,%2,tile %3\n").arg(i % 16).arg(i / 16).arg(i).toUtf8();
    }
    for (const char* image : {"gui,gui.png", "gui,icons.png", "gui,inventory.png", "gui,container.png"})
        text += QByteArray("img,") + image + ",256\ntile,176,166,0,0,window\n";
    for (const char* image : {"mob,char.png", "mob,zombie.png", "armor,cloth_1.png"})
        text += QByteArray("img,") + image + ",64,32\ntile,8,8,8,8,face\n";
    list.write(text);
    QFile groups(dir + QStringLiteral("groups.dat"));
    groups.open(QIODevice::WriteOnly);
    groups.write("img,terrain.png\ndoor,97|113\nimgstop\n");
    return dir;
}

QString CatalogueDir()
{
    static const QString dir = QFileInfo::exists(QStringLiteral(TGX_DATA_DIR "imagelist.dat")) &&
                                       QFileInfo::exists(QStringLiteral(TGX_DATA_DIR "groups.dat"))
                                   ? QStringLiteral(TGX_DATA_DIR)
                                   : FallbackCatalogueDir();
    return dir;
}

// The image's size at 16x: 16 pixels per unit for 16-unit grids (terrain.png, items.png),
// one pixel per unit for fine grids (the 256-unit gui sheets, 64 x 32 skins), 64 pixels across
// for whole-image grids.
QSize NaturalSize(const CatalogueImage& image)
{
    const int columns = std::max(1, image.Columns);
    const int rows = std::max(1, image.Rows);
    const int width = columns >= 64 ? columns : (columns == 16 ? 256 : 64);
    return QSize(width, std::max(1, width * rows / columns));
}

// Blocks of colour with a fine grain, so that the files are about as large as painted pack art.
Bitmap Artwork(QSize size, int seed)
{
    Bitmap bitmap(size.width(), size.height());
    const int block = std::max(1, size.width() / 16);
    for (int y = 0; y < size.height(); ++y) {
        uint32_t* line = bitmap.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const uint32_t cell = uint32_t((x / block) * 31 + (y / block) * 17 + seed) * 2654435761u;
            const uint32_t grain = (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) >> 7;
            line[x] = Rgba(uint8_t((cell >> 8) + (grain & 7)), uint8_t((cell >> 16) + ((grain >> 3) & 7)),
                           uint8_t((cell >> 24) + ((grain >> 6) & 7)), (cell & 3) ? 255 : 128);
        }
    }
    return bitmap;
}

// Builds (once) the pack at that resolution factor (1 = 16x, 8 = 128x) and returns its path.
QString SyntheticPack(int factor)
{
    static std::map<int, QString> made;
    auto found = made.find(factor);
    if (found != made.end())
        return found->second;
    const QString staging = ScratchPath(QStringLiteral("staging%1/").arg(factor));
    const QList<CatalogueImage> images = ReadImageList(CatalogueDir() + QStringLiteral("imagelist.dat"));
    int seed = 0;
    for (const CatalogueImage& image : images) {
        const QString file = staging + image.RelPath;
        QDir().mkpath(QFileInfo(file).path());
        WritePng(file, Artwork(NaturalSize(image) * factor, ++seed));
    }
    const QString pack = ScratchPath(QStringLiteral("packs/synthetic%1x.zip").arg(16 * factor));
    ZipArchive(pack).Add(staging, {QStringLiteral("*.*")}, ZipArchive::AddOptions());
    std::fprintf(stderr, "pack %dx: %d images, %.1f MB\n", 16 * factor, int(images.size()),
                 double(QFileInfo(pack).size()) / 1e6);
    made[factor] = pack;
    return pack;
}

void SetUpConfig()
{
    if (HasConfig())
        return;
    QDir().mkpath(ScratchPath(QStringLiteral("home/.minecraft")));
    QDir().mkpath(ScratchPath(QStringLiteral("docs")));
    TConfig::Environment env;
    env.appDataFolder = ScratchPath(QStringLiteral("appdata"));
    env.documentsFolder = ScratchPath(QStringLiteral("docs"));
    env.programDir = CatalogueDir();
    env.homeFolder = ScratchPath(QStringLiteral("home"));
    CreateConfig(env);
}

void BaselineExtract(const QString& archive, const QString& folder)
{
    std::error_code ec;
    std::filesystem::remove_all(QFile::encodeName(folder).toStdString(), ec);
    QDir().mkpath(folder);
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    std::vector<char> buffer(1 << 18);
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
        const QString target = folder + name;
        QDir().mkpath(QFileInfo(target).path());
        zip_file_t* in = zip_fopen_index(zip, zip_uint64_t(i), 0);
        std::FILE* out = std::fopen(QFile::encodeName(target).constData(), "wb");
        zip_int64_t got;
        while ((got = zip_fread(in, buffer.data(), buffer.size())) > 0)
            std::fwrite(buffer.data(), 1, size_t(got), out);
        std::fclose(out);
        zip_fclose(in);
        if (target.endsWith(QLatin1String(".png")))
            benchmark::DoNotOptimize(ReadPngSize(target));
    }
    zip_discard(zip);
}

// Opens a copy of the pack once, so that saving works on its own archive and backups.
TTexturePack& OpenedPack(int factor)
{
    static std::map<int, std::unique_ptr<TTexturePack>> packs;
    auto& pack = packs[factor];
    if (!pack) {
        SetUpConfig();
        const QString copy = ScratchPath(QStringLiteral("packs/save%1x.zip").arg(16 * factor));
        QFile::copy(SyntheticPack(factor), copy);
        pack = std::make_unique<TTexturePack>();
        pack->CatalogueDir = CatalogueDir();
        pack->Open(copy);
    }
    return *pack;
}

void BM_Open(benchmark::State& state)
{
    SetUpConfig();
    const QString path = SyntheticPack(int(state.range(0)));
    const QString folder = ScratchPath(QStringLiteral("baseline-extract/"));
    Paired(
        state, [&] { BaselineExtract(path, folder); },
        [&] {
            TTexturePack pack;
            pack.CatalogueDir = CatalogueDir();
            if (!pack.Open(path))
                state.SkipWithError("open failed");
            benchmark::DoNotOptimize(pack.ImageCount());
        });
}

// Forces a file and its folder to the disk, as every save of ours does.
void SyncFileAndFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// A save after one small working file changed, against a plain copy of the archive file, or
// (`durable`) against that copy forced to the disk with its folder, as a save must be to survive a
// power cut.
void SaveOneChangeRuns(benchmark::State& state, bool durable)
{
    TTexturePack& pack = OpenedPack(int(state.range(0)));
    const QString copy = ScratchPath(QStringLiteral("packs/copy%1x.zip").arg(state.range(0) * 16));
    const QString changed = pack.ZipDir + QStringLiteral("pack.txt");
    static int round = 0;
    Paired(
        state,
        [&] {
            std::error_code ec;
            std::filesystem::copy_file(QFile::encodeName(pack.PackPath).toStdString(),
                                       QFile::encodeName(copy).toStdString(),
                                       std::filesystem::copy_options::overwrite_existing, ec);
            if (durable)
                SyncFileAndFolder(copy);
        },
        [&] {
            QFile file(changed);
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(QByteArray("round ") + QByteArray::number(++round));
            file.close();
            if (!pack.SavePack())
                state.SkipWithError("save failed");
        });
}

void BM_SaveOneChange(benchmark::State& state)
{
    SaveOneChangeRuns(state, false);
}

void BM_SaveOneChangeDurable(benchmark::State& state)
{
    SaveOneChangeRuns(state, true);
}

void BM_SaveEverything(benchmark::State& state)
{
    TTexturePack& pack = OpenedPack(int(state.range(0)));
    const QString archive = ScratchPath(QStringLiteral("packs/baseline%1x.zip").arg(state.range(0) * 16));
    Paired(
        state, [&] { BaselineAdd(pack.ZipDir, archive); },
        [&] {
            QFile::remove(pack.PackPath);
            if (!pack.SavePack())
                state.SkipWithError("save failed");
        });
}

// The packs are made before anything is timed.
void Prepare()
{
    SetUpConfig();
    for (int factor : {1, 8}) {
        SyntheticPack(factor);
        OpenedPack(factor);
    }
}

BENCHMARK(BM_Open)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_SaveOneChange)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_SaveOneChangeDurable)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);
BENCHMARK(BM_SaveEverything)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace
} // namespace tgx

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tgx::Prepare();
    tgx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios against the libzip baselines (real time, paired iterations):\n");
    reporter.PrintRatio("open 16x", "BM_Open/1", 1.3);
    reporter.PrintRatio("open 128x", "BM_Open/8", 1.3);
    reporter.PrintRatio("save of one change 16x", "BM_SaveOneChange/1", 1.5);
    reporter.PrintRatio("save of one change 128x", "BM_SaveOneChange/8", 1.5);
    // Our saves force the archive and its folder to the disk; a copy that does the same:
    reporter.PrintRatio("save of one change 16x, against a copy forced to disk", "BM_SaveOneChangeDurable/1",
                        1.5);
    reporter.PrintRatio("save of one change 128x, against a copy forced to disk", "BM_SaveOneChangeDurable/8",
                        1.5);
    reporter.PrintRatio("save of everything 16x", "BM_SaveEverything/1", 1.2);
    reporter.PrintRatio("save of everything 128x", "BM_SaveEverything/8", 1.2);
    tgx::DestroyConfig();
    benchmark::Shutdown();
    return 0;
}

// Converting packs, each beside a baseline measured in the same run:
//   export to a resource pack: ConvertPack of a 1,400-entry old pack to the 1.6 layout (unpack,
//         cut both atlases into their named files, move the rest to their new paths, pack anew,
//         forced to the disk) against "libzip extract every entry + libzip add every entry to a
//         new archive";
//   batch: tgx-convert's command converting 8 packs to resource packs with --jobs 2 against the
//         same with --jobs 1 (the ratio is the time; its inverse is the gain in throughput).
#include "ConvertCommand.h"
#include "convert/PackConvert.h"
#include "image/PngIo.h"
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
#include <filesystem>
#include <functional>
#include <zip.h>

namespace tgx {
namespace {

using bench::BaselineAdd;
using bench::Paired;
using bench::ScratchPath;


const ConvertTables& Tables()
{
    static const ConvertTables tables = ConvertTables::Load(QStringLiteral(TGX_DATA_DIR));
    return tables;
}

// Blocks of colour with a fine grain, so that the files are about as large as painted pack art.
Bitmap Artwork(int width, int height, int seed)
{
    Bitmap bitmap(width, height);
    const int block = std::max(1, width / 16);
    for (int y = 0; y < height; ++y) {
        uint32_t* line = bitmap.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t cell = uint32_t((x / block) * 31 + (y / block) * 17 + seed) * 2654435761u;
            const uint32_t grain = (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u) >> 7;
            line[x] = Rgba(uint8_t((cell >> 8) + (grain & 7)), uint8_t((cell >> 16) + ((grain >> 3) & 7)),
                           uint8_t((cell >> 24) + ((grain >> 6) & 7)), 255);
        }
    }
    return bitmap;
}

// An old pack of `entries` files: both atlases at 16x, pack.txt, the files the 1.6 table knows
// by name (mobs, GUI sheets, armour...) and further pictures up to the count.
QString SyntheticPack(const QString& name, int entries)
{
    const QString staging = ScratchPath(QStringLiteral("staging-%1/").arg(name));
    const auto write = [&](const QString& path, const Bitmap& bitmap) {
        QDir().mkpath(QFileInfo(staging + path).path());
        WritePng(staging + path, bitmap);
    };
    int count = 0, seed = 0;
    write(QStringLiteral("terrain.png"), Artwork(256, 256, ++seed));
    write(QStringLiteral("gui/items.png"), Artwork(256, 256, ++seed));
    QFile text(staging + QStringLiteral("pack.txt"));
    text.open(QIODevice::WriteOnly);
    text.write("A synthetic pack\n");
    count += 3;
    for (const PathRule& rule : Tables().paths16) {
        if (count >= entries)
            break;
        if (rule.from.startsWith(QLatin1String("textures/")) || rule.from.contains(QLatin1Char('*')) ||
            !rule.from.endsWith(QLatin1String(".png")))
            continue;
        write(rule.from, Artwork(64, 32, ++seed));
        ++count;
    }
    for (int i = 0; count < entries; ++i, ++count)
        write(QStringLiteral("extra/art%1.png").arg(i), Artwork(64, 64, ++seed));
    const QString pack = ScratchPath(QStringLiteral("packs/%1.zip").arg(name));
    ZipArchive(pack).Add(staging, {QStringLiteral("*.*")}, ZipArchive::AddOptions());
    return pack;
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
        const QString target = folder + QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
        QDir().mkpath(QFileInfo(target).path());
        zip_file_t* in = zip_fopen_index(zip, zip_uint64_t(i), 0);
        std::FILE* out = std::fopen(QFile::encodeName(target).constData(), "wb");
        zip_int64_t got;
        while ((got = zip_fread(in, buffer.data(), buffer.size())) > 0)
            std::fwrite(buffer.data(), 1, size_t(got), out);
        std::fclose(out);
        zip_fclose(in);
    }
    zip_discard(zip);
}

void BM_ExportResourcePack(benchmark::State& state)
{
    const QString pack = SyntheticPack(QStringLiteral("large"), 1400);
    const QString folder = ScratchPath(QStringLiteral("baseline-extract/"));
    const QString baselineOut = ScratchPath(QStringLiteral("baseline.zip"));
    const QString out = ScratchPath(QStringLiteral("converted.zip"));
    Paired(
        state,
        [&] {
            BaselineExtract(pack, folder);
            BaselineAdd(folder, baselineOut);
        },
        [&] {
            try {
                ConvertPack(pack, out, PackLayout::Resource16, Tables());
            } catch (...) {
                state.SkipWithError("conversion failed");
            }
        });
}

void BM_Batch(benchmark::State& state)
{
    QStringList inputs;
    for (int i = 0; i < 8; ++i)
        inputs.append(SyntheticPack(QStringLiteral("batch%1").arg(i), 300));
    std::FILE* sink = std::fopen("/dev/null", "w");
    const auto run = [&](const char* jobs) {
        const QStringList arguments = QStringList{"--to", "1.6", "--jobs", jobs} + inputs +
                                      QStringList{"--output-dir", ScratchPath(QStringLiteral("batch-out"))};
        if (convert::RunConvertCommand(arguments, QStringLiteral(TGX_DATA_DIR), sink, sink) != convert::ExitConverted)
            state.SkipWithError("batch failed");
    };
    Paired(state, [&] { run("1"); }, [&] { run("2"); });
    std::fclose(sink);
}

void Prepare()
{
    SyntheticPack(QStringLiteral("large"), 1400);
    for (int i = 0; i < 8; ++i)
        SyntheticPack(QStringLiteral("batch%1").arg(i), 300);
}

BENCHMARK(BM_ExportResourcePack)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_Batch)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace
} // namespace tgx

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tgx::Prepare();
    tgx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios against the baselines (real time, paired iterations):\n");
    reporter.PrintRatio("export of 1,400 entries to a resource pack / libzip extract + add",
                        "BM_ExportResourcePack/", 1.5);
    // 1.7 times the throughput is at most 1 / 1.7 of the time.
    reporter.PrintRatio("batch of 8 packs, --jobs 2 / --jobs 1", "BM_Batch/", 1.0 / 1.7);
    benchmark::Shutdown();
    return 0;
}

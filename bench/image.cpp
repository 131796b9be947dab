// Speed and memory of the image component, each figure beside a baseline measured in the same run.
//   build/bin/tgx_bench_image
// The summary at the end prints figure / baseline for every pair (CPU time per run, so other
// programs on the machine disturb the ratios less).

#include "image/Bitmap.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "image/Selection.h"
#include "image/UndoStack.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <png.h>
#include <string>
#include <vector>

namespace {

using namespace tgx;

constexpr int Side = 4096;

// A texture-like picture: small repeating detail, a few transparent tiles, so it compresses the
// way pack images do rather than to nothing.
const Bitmap& LargePicture()
{
    static const Bitmap picture = [] {
        Bitmap b(Side, Side);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                const uint32_t h = uint32_t(x * 7 ^ y * 13) + uint32_t((x / 16) * 31 + (y / 16) * 17);
                // A tile is transparent when its column plus three times its row is a multiple of
                // 11: tile (0,0) gives 0 and tile (11,0) gives 11, both transparent, while tile
                // (1,0) gives 1 and stays opaque.
                const bool hole = ((x / 16) + (y / 16) * 3) % 11 == 0;
                b.setPixel(x, y, Rgba(uint8_t(h), uint8_t(h >> 2), uint8_t(x >> 4), hole ? 0 : 255));
            }
        return b;
    }();
    return picture;
}

const QByteArray& LargePng()
{
    // Encoded once, on the first call; main asks for its size before any benchmark runs, so the
    // encoding never falls inside a timed loop.
    static const QByteArray png = EncodePng(LargePicture());
    return png;
}

// ------------------------------------------------------------------ PNG decoding

void DecodePng_Tgx(benchmark::State& state)
{
    const QByteArray& png = LargePng();
    for (auto _ : state) {
        Bitmap b = DecodePng(png, QStringLiteral("bench.png"));
        benchmark::DoNotOptimize(b.bits());
    }
    // Counts the decoded RGBA output, Side * Side * 4 bytes per run, not the compressed input, so
    // both decoders report throughput in the same unit.
    state.SetBytesProcessed(int64_t(state.iterations()) * Side * Side * 4);
}

void DecodePng_LibpngSimplified(benchmark::State& state)
{
    const QByteArray& png = LargePng();
    for (auto _ : state) {
        // The libpng simplified API needs a zeroed png_image with its version set before every
        // begin_read; on failure the message is reported and the benchmark stops.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, png.constData(), size_t(png.size()))) {
            state.SkipWithError(image.message);
            return;
        }
        // Setting the format after begin_read makes libpng convert to 8-bit RGBA, so
        // PNG_IMAGE_SIZE gives Side * Side * 4 bytes. A row stride of 0 means tightly packed rows.
        image.format = PNG_FORMAT_RGBA;
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
            state.SkipWithError(image.message);
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Side * Side * 4);
}

// ------------------------------------------------------------------ magic wand

// One large region of near colours (within the tolerance) broken by walls, so the flood winds
// through the whole picture.
const Bitmap& WandPicture()
{
    static const Bitmap picture = [] {
        Bitmap b(Side, Side);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                // Vertical walls stand at x % 64 == 32 and open only on rows that are multiples of
                // 512, e.g. (32, 1) is wall but (32, 512) is a gap. The second term adds isolated
                // wall pixels. The red channel stays within 120..127.
                const bool wall = (x % 64 == 32 && y % 512 != 0) || (y % 64 == 0 && x % 256 == 100);
                b.setPixel(x, y, wall ? Rgba(0, 0, 0) : Rgba(uint8_t(120 + (x ^ y) % 8), 90, 60));
            }
        return b;
    }();
    return picture;
}

void Wand_4096(benchmark::State& state)
{
    const Bitmap& picture = WandPicture();
    Selection selection(picture.size());
    for (auto _ : state) {
        // The seed (1,1) lies left of the first wall at x = 32, so the fill can reach the rest of
        // the picture only through the gaps every 512 rows.
        selection.selectWand(picture, QPoint(1, 1));
        benchmark::DoNotOptimize(selection.mask());
    }
    // The bounding area of the last selection is a sanity check that the flood crossed the
    // picture, not a timing.
    state.counters["selected_rect_px"] =
        double(selection.boundingRect().width()) * selection.boundingRect().height();
}

// Baseline: one pass over every pixel comparing it with the seed colour.
void Wand_Baseline_OnePass(benchmark::State& state)
{
    const Bitmap& picture = WandPicture();
    // Exact equality with the seed colour: this is the least per-pixel work any flood over the
    // picture must do.
    const uint32_t seed = picture.pixel(1, 1);
    for (auto _ : state) {
        size_t same = 0;
        for (int y = 0; y < Side; ++y) {
            const uint32_t* row = picture.scanLine(y);
            for (int x = 0; x < Side; ++x)
                same += row[x] == seed;
        }
        benchmark::DoNotOptimize(same);
    }
}

// ------------------------------------------------------------------ paste and resample

Bitmap SmallTile(int side)
{
    Bitmap tile(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            tile.setPixel(x, y, Rgba(uint8_t(x * 16), uint8_t(y * 16), 7, uint8_t(255 - x)));
    return tile;
}

void PasteStretched_16_into_4096(benchmark::State& state)
{
    Bitmap picture(Side, Side);
    Selection selection(picture.size());
    // With the whole picture selected, the 16-pixel tile is stretched 256 times in each direction.
    selection.selectAll();
    const Bitmap tile = SmallTile(16);
    for (auto _ : state) {
        PasteIntoSelection(picture, selection, tile, true);
        benchmark::DoNotOptimize(picture.bits());
    }
}

// The same paste into a selection that is not a plain rectangle (every pixel tested in the mask).
void PasteStretched_16_into_4096_Mask(benchmark::State& state)
{
    Bitmap picture(Side, Side);
    Selection selection(picture.size());
    // All rows but the last, plus one pixel of the last row: the bounding rect is still the whole
    // picture, but the shape is no longer one rectangle.
    selection.selectRect(QRect(0, 0, Side, Side - 1));
    selection.addRect(QRect(0, Side - 1, 1, 1));
    const Bitmap tile = SmallTile(16);
    for (auto _ : state) {
        PasteIntoSelection(picture, selection, tile, true);
        benchmark::DoNotOptimize(picture.bits());
    }
}

void Resample_256_to_4096(benchmark::State& state)
{
    // The top-left 256 x 256 of the large picture, scaled up 16 times by the resample.
    const Bitmap source = LargePicture().copy(QRect(0, 0, 256, 256));
    for (auto _ : state) {
        Bitmap b = ResampleNearest(source, Side, Side);
        benchmark::DoNotOptimize(b.bits());
    }
}

// Baseline for writing a 4096 x 4096 picture: a new one filled with one colour.
void Fill_4096_Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        // The allocation sits inside the loop, so the baseline pays for a new picture just as
        // ResampleNearest must.
        Bitmap b(Side, Side);
        b.fill(Rgba(1, 2, 3));
        benchmark::DoNotOptimize(b.bits());
    }
}

// ------------------------------------------------------------------ undo memory

// Ten 64 x 64 tile edits, each saved before it happens.
void Undo_TenTileEdits(benchmark::State& state)
{
    Bitmap picture(Side, Side);
    size_t bytes = 0;
    for (auto _ : state) {
        // A new stack each run. The ten 64 x 64 regions lie on the diagonal, from (0,0) to
        // (576,576), and never overlap; their pixels alone come to 10 * 16,384 = 163,840 bytes.
        UndoStack undo(10);
        for (int n = 0; n < 10; ++n) {
            const QRect tile(64 * n, 64 * n, 64, 64);
            undo.saveRegion(picture, tile);
            ClearAlphaInRect(picture, tile);
        }
        // Only the figure from the last run is reported.
        bytes = undo.memoryUsed();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["held_bytes"] = double(bytes);
}

// Baseline: one copy of the whole picture.
void Undo_Baseline_OneWholeCopy(benchmark::State& state)
{
    Bitmap picture(Side, Side);
    size_t bytes = 0;
    for (auto _ : state) {
        UndoStack undo(10);
        // One whole 4096 x 4096 RGBA copy holds 67,108,864 bytes of pixels.
        undo.saveAll(picture);
        bytes = undo.memoryUsed();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["held_bytes"] = double(bytes);
}

BENCHMARK(DecodePng_Tgx)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePng_LibpngSimplified)->Unit(benchmark::kMillisecond);
BENCHMARK(Wand_4096)->Unit(benchmark::kMillisecond);
BENCHMARK(Wand_Baseline_OnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteStretched_16_into_4096)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteStretched_16_into_4096_Mask)->Unit(benchmark::kMillisecond);
BENCHMARK(Resample_256_to_4096)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill_4096_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(Undo_TenTileEdits)->Unit(benchmark::kMillisecond);
BENCHMARK(Undo_Baseline_OneWholeCopy)->Unit(benchmark::kMillisecond);

// Keeps every run so the summary can set each figure beside its baseline.
class PairReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Keeps only successful per-iteration runs and skips aggregates. A later run with the same
        // name replaces an earlier one.
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_runs[run.benchmark_name()] = run;
        ConsoleReporter::ReportRuns(runs);
    }

    // Call after RunSpecifiedBenchmarks. A pair whose figure or baseline is absent, for instance
    // filtered out or failed, is skipped without a line.
    void printSummary() const
    {
        struct Pair
        {
            const char* figure;
            const char* baseline;
            const char* counter; // empty: compare times
        };
        const Pair pairs[] = {
            {"DecodePng_Tgx", "DecodePng_LibpngSimplified", ""},
            {"Wand_4096", "Wand_Baseline_OnePass", ""},
            {"PasteStretched_16_into_4096", "Fill_4096_Baseline", ""},
            {"PasteStretched_16_into_4096_Mask", "Fill_4096_Baseline", ""},
            {"Resample_256_to_4096", "Fill_4096_Baseline", ""},
            {"Undo_TenTileEdits", "Undo_Baseline_OneWholeCopy", "held_bytes"},
        };
        std::printf("\n%-34s %14s   %-28s %14s   %s\n", "figure", "value", "baseline", "value", "ratio");
        for (const Pair& p : pairs) {
            const auto f = m_runs.find(p.figure);
            const auto b = m_runs.find(p.baseline);
            if (f == m_runs.end() || b == m_runs.end())
                continue;
            // An empty counter means compare times. cpu_accumulated_time is in seconds for all
            // iterations, so 2.4 s over 40 iterations gives 60 ms per run. counters.at throws if a
            // named counter is absent.
            const bool bytes = *p.counter != 0;
            const double fv = bytes ? double(f->second.counters.at(p.counter))
                                    : f->second.cpu_accumulated_time / double(f->second.iterations) * 1e3;
            const double bv = bytes ? double(b->second.counters.at(p.counter))
                                    : b->second.cpu_accumulated_time / double(b->second.iterations) * 1e3;
            const char* unit = bytes ? "B" : "ms";
            std::printf("%-34s %11.2f %-2s   %-28s %11.2f %-2s   %.3f\n", p.figure, fv, unit, p.baseline, bv,
                        unit, bv > 0 ? fv / bv : 0.0);
        }
        const auto undo = m_runs.find("Undo_TenTileEdits");
        if (undo != m_runs.end()) {
            const double held = undo->second.counters.at("held_bytes");
            // Twice one picture: 2 * 67,108,864 = 134,217,728 bytes.
            const double limit = 2.0 * Side * Side * 4;
            std::printf(
                "\n10 undo steps of 64 x 64 tiles on %d x %d hold %.0f bytes; limit 2 x one picture = %.0f: "
                "%s\n",
                Side, Side, held, limit, held < limit ? "within" : "EXCEEDED");
        }
    }

private:
    std::map<std::string, Run> m_runs;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Leftover unknown flags end the program with 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("Preparing a %d x %d RGBA PNG (%s)...\n", Side, Side, "texture-like content");
    std::printf("PNG size: %lld bytes\n", static_cast<long long>(LargePng().size()));
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}

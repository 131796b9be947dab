// The pack window's two hot paths, each beside a baseline measured in the same run:
//  - a click on a tile until the tile preview and the labels show it (with the repaint that
//    follows), against one plain nearest-neighbour copy of that tile's pixels;
//  - a one-letter search over the whole catalogue with its tile icons, against decoding every
//    existing image of the pack once.
// Packs are synthetic: 16- and 128-pixel tiles (terrain.png of 256 and 2048 pixels a side).
#include "app/Config.h"
#include "app/Messages.h"
#include "image/Bitmap.h"
#include "image/ImageOps.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "pack/ZipArchive.h"
#include "packwindow/CatalogueSearch.h"
#include "packwindow/TfTexturePack.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

using namespace tgx;

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// Messages are not shown while measuring.
class QuietMessages : public Messages
{
public:
    void error(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void information(const QString&) override {}
    MessageAnswer warning(const QString&, MessageButtons) override { return MessageAnswer::No; }
};

struct ImageSpec
{
    const char* category;
    const char* file;
    int columns;
    int rows;
    int tiles;
};

// A catalogue shaped like the game's: two full 256-tile sheets and a number of smaller pictures.
const ImageSpec Catalogue[] = {
    {"root", "terrain.png", 16, 16, 256},  {"gui", "items.png", 16, 16, 256},
    {"root", "particles.png", 16, 16, 64}, {"gui", "gui.png", 16, 16, 24},
    {"gui", "icons.png", 16, 16, 40},      {"mob", "pig.png", 4, 2, 6},
    {"mob", "creeper.png", 4, 2, 6},       {"mob", "zombie.png", 4, 2, 6},
    {"mob", "skeleton.png", 4, 2, 6},      {"armor", "chain_1.png", 4, 2, 6},
    {"misc", "water.png", 1, 1, 1},        {"environment", "clouds.png", 1, 1, 1},
};

const char* const Words[] = {"stone", "grass", "dirt",   "plank", "brick", "sand", "ore",    "wool",
                             "glass", "log",   "leaves", "torch", "rail",  "door", "ladder", "chest"};

class Workspace
{
public:
    explicit Workspace(int tileSize)
    {
        const QString dir = m_dir.path() + QLatin1Char('/');
        m_catalogue = dir + QStringLiteral("program/");
        QDir().mkpath(m_catalogue);
        QString lines;
        for (const ImageSpec& image : Catalogue) {
            lines += QStringLiteral("img,%1,%2,%3,%4\r\n")
                         .arg(QLatin1String(image.category), QLatin1String(image.file))
                         .arg(image.columns)
                         .arg(image.rows);
            for (int i = 0; i < image.tiles; ++i)
                lines += QStringLiteral("tile,1,1,%1,%2,%3 %4\r\n")
                             .arg(i % image.columns)
                             .arg((i / image.columns) % image.rows)
                             .arg(QLatin1String(Words[i % 16]))
                             .arg(i);
        }
        Write(m_catalogue + QStringLiteral("imagelist.dat"), lines.toUtf8());
        Write(m_catalogue + QStringLiteral("groups.dat"), QByteArray());

        const QString content = dir + QStringLiteral("content/");
        for (const ImageSpec& image : Catalogue) {
            const QString category = QLatin1String(image.category);
            const QString folder =
                category == QLatin1String("root") ? content : content + category + QLatin1Char('/');
            QDir().mkpath(folder);
            Bitmap picture(image.columns * tileSize, image.rows * tileSize);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, Rgba(uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255));
            WritePng(folder + QLatin1String(image.file), picture);
        }
        m_pack = dir + QStringLiteral("packs/bench.zip");
        QDir().mkpath(dir + QStringLiteral("packs"));
        ZipArchive(m_pack).Add(content, {QStringLiteral("*.*")}, ZipArchive::AddOptions());

        CreateConfig({dir + QStringLiteral("data"), dir + QStringLiteral("docs"), m_catalogue,
                      dir + QStringLiteral("home")});
        window = new TfTexturePack;
        window->setCatalogueDir(m_catalogue);
        window->setPackPath(m_pack);
        window->resize(1180, 760);
        window->openPack(m_pack);
        QApplication::processEvents();
    }

    ~Workspace()
    {
        delete window;
        DestroyConfig();
    }

    static void Write(const QString& path, const QByteArray& data)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(data);
    }

    TfTexturePack* window = nullptr;

private:
    QTemporaryDir m_dir;
    QString m_catalogue;
    QString m_pack;
};

void Click(ImageView* view, QPoint client)
{
    const QPointF global = view->mapToGlobal(QPointF(client));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(client), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(client), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

std::map<int, std::unique_ptr<Workspace>>& Workspaces()
{
    static std::map<int, std::unique_ptr<Workspace>> workspaces;
    return workspaces;
}

Workspace& WorkspaceFor(int tileSize)
{
    auto& slot = Workspaces()[tileSize];
    if (!slot)
        slot = std::make_unique<Workspace>(tileSize);
    return *slot;
}

void BM_TileClick(benchmark::State& state)
{
    const int tileSize = int(state.range(0));
    Workspace& ws = WorkspaceFor(tileSize);
    ImageView* view = ws.window->imageView();
    view->show();
    const double zoom = view->zoom() / 100.0;
    // Two tiles far apart, clicked by turns.
    const QPoint a(int((3.5 * tileSize) * zoom), int((2.5 * tileSize) * zoom));
    const QPoint b(int((12.5 * tileSize) * zoom), int((9.5 * tileSize) * zoom));

    // Baseline: one nearest-neighbour copy of a tile's pixels.
    const Bitmap& picture = view->bitmap();
    const QRect tile(3 * tileSize, 2 * tileSize, tileSize, tileSize);
    const int baselineRuns = 2000;
    const auto b0 = Clock::now();
    for (int i = 0; i < baselineRuns; ++i) {
        Bitmap copy = ResampleNearest(picture.copy(tile), tileSize, tileSize);
        benchmark::DoNotOptimize(copy.bits());
    }
    const double baselineUs = Microseconds(Clock::now() - b0) / baselineRuns;

    Clock::duration clicks{};
    Clock::duration handlers{};
    Clock::duration worst{};
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Click(view, (n % 2) ? b : a);
        const auto t1 = Clock::now();
        QApplication::processEvents(); // the repaint of the image, the preview and the labels
        const auto spent = Clock::now() - t0;
        clicks += spent;
        handlers += t1 - t0;
        worst = std::max(worst, spent);
        ++n;
    }
    const double clickUs = Microseconds(clicks) / std::max(1, n);
    state.counters["handler_us"] = Microseconds(handlers) / std::max(1, n);
    state.counters["click_us"] = clickUs;
    state.counters["worst_click_us"] = Microseconds(worst);
    state.counters["baseline_copy_us"] = baselineUs;
    state.counters["ratio"] = clickUs / baselineUs;
    state.counters["frame_share"] = clickUs / 16000.0;
}
BENCHMARK(BM_TileClick)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_OneLetterSearch(benchmark::State& state)
{
    const int tileSize = int(state.range(0));
    Workspace& ws = WorkspaceFor(tileSize);
    const TTexturePack& pack = *ws.window->pack();

    // Baseline: decoding every existing image of the pack once.
    const auto b0 = Clock::now();
    for (int i = 0; i < pack.ImageCount(); ++i)
        if (pack.GetImage(i).Exists) {
            Bitmap picture = ReadPng(pack.GetImage(i).FullPath);
            benchmark::DoNotOptimize(picture.bits());
        }
    const double decodeAllMs = Microseconds(Clock::now() - b0) / 1000.0;

    Clock::duration searches{};
    int n = 0;
    size_t rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::vector<SearchRow> found = SearchCatalogue(pack, QStringLiteral("e"), true);
        searches += Clock::now() - t0;
        rows = found.size();
        ++n;
    }
    const double searchMs = Microseconds(searches) / 1000.0 / std::max(1, n);
    state.counters["rows"] = double(rows);
    state.counters["search_ms"] = searchMs;
    state.counters["decode_all_ms"] = decodeAllMs;
    state.counters["ratio"] = searchMs / decodeAllMs;
}
BENCHMARK(BM_OneLetterSearch)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietMessages quiet;
    setMessages(&quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Workspaces().clear();
    setMessages(nullptr);
    return 0;
}

// A tile pick in linked pack windows: four windows open on packs whose terrain.png is 2048 x 2048
// (128-pixel tiles). The baseline, measured in the same run and by turns with the linked pick, is
// the same click with linking off, so that only the window clicked follows. Each pick is timed from
// the click until the repaint that follows it is done (handler_us: the click alone). The linked
// pick must have moved every window's tile before its click returns, and the one pass of the event
// loop after it must repaint every window's image.
#include "app/Config.h"
#include "app/Messages.h"
#include "image/Bitmap.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "pack/ZipArchive.h"
#include "packwindow/PackWindowManager.h"
#include "packwindow/TfTexturePack.h"
#include "support/WidgetBench.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace tgx;
using namespace tgx::bench;

namespace {

constexpr int TileSize = 128;
constexpr int WindowCount = 4;

class Workspace
{
public:
    Workspace()
    {
        const QString dir = m_dir.path() + QLatin1Char('/');
        const QString catalogue = QStringLiteral(TGX_DATA_DIR);
        CreateConfig({dir + QStringLiteral("data"), dir + QStringLiteral("docs"), catalogue,
                      dir + QStringLiteral("home")});
        windows = std::make_unique<PackWindowManager>();
        windows->setWindowFactory([this, catalogue] {
            auto* made = new TfTexturePack(windows.get());
            made->setCatalogueDir(catalogue);
            made->resize(1180, 760);
            return made;
        });
        const QString content = dir + QStringLiteral("content/");
        QDir().mkpath(content);
        Bitmap terrain(16 * TileSize, 16 * TileSize);
        for (int y = 0; y < terrain.height(); ++y)
            for (int x = 0; x < terrain.width(); ++x)
                terrain.setPixel(x, y, Rgba(uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255));
        WritePng(content + QStringLiteral("terrain.png"), terrain);
        QDir().mkpath(dir + QStringLiteral("packs"));
        for (int i = 0; i < WindowCount; ++i) {
            const QString pack = dir + QStringLiteral("packs/pack%1.zip").arg(i);
            ZipArchive(pack).Add(content, {QStringLiteral("*.*")}, ZipArchive::AddOptions());
            windows->OpenTexturePack(pack);
            all.push_back(static_cast<TfTexturePack*>(windows->OpenPacks().last()));
        }
        QApplication::processEvents();
    }

    ~Workspace()
    {
        windows.reset();
        DestroyConfig();
    }

    std::unique_ptr<PackWindowManager> windows;
    std::vector<TfTexturePack*> all;

private:
    QTemporaryDir m_dir;
};

// Counts the paint events of the watched views.
class PaintCount : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts[watched];
        return false;
    }
    std::map<QObject*, int> counts;
};

void BM_LinkedTilePick(benchmark::State& state)
{
    Workspace ws;
    PaintCount paints;
    for (TfTexturePack* w : ws.all)
        w->imageView()->installEventFilter(&paints);
    TfTexturePack* source = ws.all.front();
    ImageView* view = source->imageView();
    const double zoom = view->zoom() / 100.0;
    // Tiles far apart, clicked by turns; the centre of tile (column, row).
    const auto at = [&](int column, int row) {
        return QPoint(int((column + 0.5) * TileSize * zoom), int((row + 0.5) * TileSize * zoom));
    };
    const QPoint points[] = {at(3, 2), at(12, 9), at(7, 14), at(1, 5)};
    const int tiles[] = {2 * 16 + 3, 9 * 16 + 12, 14 * 16 + 7, 5 * 16 + 1};

    ws.windows->SetLinkAll(true);
    Clock::duration single{};
    Clock::duration linked{};
    Clock::duration worstLinked{};
    Clock::duration singleHandler{};
    Clock::duration linkedHandler{};
    int n = 0;
    for (auto _ : state) {
        // By turns: a pick in one window alone, then a linked pick, each with its repaint.
        // Through the window manager, as the link box does; the boxes repaint before the timing.
        ws.windows->SetLinkAll(false);
        QApplication::processEvents();
        auto t0 = Clock::now();
        Click(view, points[n % 4]);
        singleHandler += Clock::now() - t0;
        QApplication::processEvents();
        single += Clock::now() - t0;

        ws.windows->SetLinkAll(true);
        QApplication::processEvents();
        const int k = (n + 2) % 4;
        t0 = Clock::now();
        Click(view, points[k]);
        linkedHandler += Clock::now() - t0;
        // Every window has its new tile when the click returns, and the one pass of the event loop
        // that follows repaints them all: they change together, in one frame.
        for (TfTexturePack* w : ws.all)
            if (w->pack()->GetCurrentImage().CurrentTile != tiles[k]) {
                state.SkipWithError("a linked window did not follow the pick");
                return;
            }
        paints.counts.clear();
        QApplication::processEvents();
        const auto spent = Clock::now() - t0;
        for (TfTexturePack* w : ws.all)
            if (paints.counts[w->imageView()] == 0) {
                state.SkipWithError("a linked window was not repainted with the others");
                return;
            }
        linked += spent;
        worstLinked = std::max(worstLinked, spent);
        ++n;
    }
    const double singleUs = Microseconds(single) / std::max(1, n);
    const double linkedUs = Microseconds(linked) / std::max(1, n);
    state.counters["single_pick_us"] = singleUs;
    state.counters["linked_pick_us"] = linkedUs;
    state.counters["worst_linked_us"] = Microseconds(worstLinked);
    state.counters["single_handler_us"] = Microseconds(singleHandler) / std::max(1, n);
    state.counters["linked_handler_us"] = Microseconds(linkedHandler) / std::max(1, n);
    state.counters["ratio"] = linkedUs / singleUs;
    state.counters["frame_share"] = linkedUs / 16667.0;
    std::printf("linked pick in %d windows: %.0f us, one window alone: %.0f us, ratio %.2f (aim 1.5), "
                "%.2f of a 60 Hz frame; each window repaints its own image, tile view and 3D block: "
                "%.0f us a window\n",
                WindowCount, linkedUs, singleUs, linkedUs / singleUs, linkedUs / 16667.0, linkedUs / WindowCount);
}
BENCHMARK(BM_LinkedTilePick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return tgx::bench::RunWidgetBenchmarks(argc, argv);
}

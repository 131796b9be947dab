// The pixel editor's two hot paths, each beside a baseline measured in the same run:
//  - a pen stroke of 200 pointer moves on a 4096 x 4096 canvas at 800 %, with the repaint after
//    every move, against the same stroke on a 256 x 256 canvas (the cost of a move must not grow
//    with the picture);
//  - accepting an external edit of one tile of a 2048 x 2048 terrain.png, from "更新图片" until
//    the picture and the tile preview show it, against one PNG read of the tile file.
#include "app/Config.h"
#include "app/Messages.h"
#include "editor/TfEditor.h"
#include "image/Bitmap.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "pack/ZipArchive.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "support/WidgetBench.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace tgx;
using namespace tgx::bench;

namespace {

// The processor time of this thread: the machine is shared, and the wall clock also counts the
// time other programs run.
double ThreadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

Bitmap Pattern(int side)
{
    Bitmap picture(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixel(x, y, Rgba(uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255));
    return picture;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint client)
{
    QMouseEvent event(type, QPointF(client), target->mapToGlobal(QPointF(client)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// One stroke of 200 moves, each followed by the repaint it asks for; the time it took.
Clock::duration Stroke(TfEditor& editor, int offset)
{
    ImageView* canvas = editor.canvas();
    const auto t0 = Clock::now();
    QPoint at(20 + offset, 20);
    SendMouse(canvas, QEvent::MouseButtonPress, at);
    for (int i = 0; i < 200; ++i) {
        // A zigzag across the view, three screen pixels a move.
        at += QPoint(3, (i / 40) % 2 ? -2 : 2);
        SendMouse(canvas, QEvent::MouseMove, at);
        QApplication::processEvents();
    }
    SendMouse(canvas, QEvent::MouseButtonRelease, at);
    return Clock::now() - t0;
}

void BM_PenStroke(benchmark::State& state)
{
    TfEditor small, large;
    for (const auto& pair : {std::make_pair(&small, 256), std::make_pair(&large, 4096)}) {
        TfEditor& editor = *pair.first;
        editor.show();
        editor.canvas()->setBitmap(Pattern(pair.second));
        editor.canvas()->selectAll();
        editor.canvas()->setZoom(800);
        editor.SelectPenTool();
        QApplication::processEvents();
    }
    Clock::duration smallTime{}, largeTime{};
    int n = 0;
    for (auto _ : state) {
        // The two canvases take turns, so a disturbance falls on both alike.
        const int offset = (n % 5) * 7;
        if (n % 2) {
            largeTime += Stroke(large, offset);
            smallTime += Stroke(small, offset);
        } else {
            smallTime += Stroke(small, offset);
            largeTime += Stroke(large, offset);
        }
        ++n;
    }
    const double smallUs = Microseconds(smallTime) / std::max(1, n);
    const double largeUs = Microseconds(largeTime) / std::max(1, n);
    state.counters["stroke_256_us"] = smallUs;
    state.counters["stroke_4096_us"] = largeUs;
    state.counters["move_4096_us"] = largeUs / 200.0;
    state.counters["ratio"] = largeUs / smallUs;
}
BENCHMARK(BM_PenStroke)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AcceptTileEdit(benchmark::State& state)
{
    QTemporaryDir root;
    const QString dir = root.path() + QLatin1Char('/');
    const QString content = dir + QStringLiteral("content/");
    QDir().mkpath(content);
    WritePng(content + QStringLiteral("terrain.png"), Pattern(2048));
    QDir().mkpath(dir + QStringLiteral("packs"));
    const QString pack = dir + QStringLiteral("packs/bench.zip");
    ZipArchive(pack).Add(content, {QStringLiteral("*.*")}, ZipArchive::AddOptions());
    CreateConfig({dir + QStringLiteral("data"), dir + QStringLiteral("docs"), QStringLiteral(TGX_DATA_DIR),
                  dir + QStringLiteral("home")});
    // "true" stands in for the editor: it leaves the tile file as it was written.
    Config().AddEditor(QStringLiteral("true"), QStringLiteral("true"), true);
    {
        auto window = std::make_unique<TfTexturePack>();
        window->setCatalogueDir(QStringLiteral(TGX_DATA_DIR));
        window->setPackPath(pack);
        window->resize(1180, 760);
        window->OpenPack(pack);
        window->document()->PickTile(37, false);
        QApplication::processEvents();
        QAction* item = window->tileEditorMenu()->actions().value(0);
        auto* accept = window->findChild<QToolButton*>(QStringLiteral("btnUpdImg"));
        const QString tileFile = window->pack()->TmpDir + QStringLiteral("terrain_37.png");

        Clock::duration accepted{}, handled{};
        double acceptCpuUs = 0;
        double readUs = 0;
        int n = 0;
        for (auto _ : state) {
            Clock::time_point t0;
            double c0 = 0;
            QTimer::singleShot(0, window.get(), [&] {
                // The wait panel is up and drawn by the time the user presses its button.
                QApplication::processEvents();
                t0 = Clock::now();
                c0 = ThreadCpuUs();
                accept->click();
            });
            window->EditTileExternally(item);
            handled += Clock::now() - t0;
            QApplication::processEvents(); // the repaint of the image and the preview
            accepted += Clock::now() - t0;
            acceptCpuUs += ThreadCpuUs() - c0;
            // Baseline: one read of the tile file.
            const auto r0 = Clock::now();
            const Bitmap tile = ReadPng(tileFile);
            benchmark::DoNotOptimize(tile.bits());
            readUs += Microseconds(Clock::now() - r0);
            ++n;
        }
        const double acceptUs = Microseconds(accepted) / std::max(1, n);
        state.counters["accept_us"] = acceptUs;
        state.counters["handler_us"] = Microseconds(handled) / std::max(1, n);
        state.counters["accept_cpu_us"] = acceptCpuUs / std::max(1, n);
        state.counters["tile_read_us"] = readUs / std::max(1, n);
        state.counters["ratio"] = acceptUs / (readUs / std::max(1, n));
        state.counters["frame_share"] = acceptUs / 16000.0;
    }
    DestroyConfig();
}
BENCHMARK(BM_AcceptTileEdit)->Unit(benchmark::kMicrosecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    return tgx::bench::RunWidgetBenchmarks(argc, argv);
}

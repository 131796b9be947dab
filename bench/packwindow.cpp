// The pack window's two hot paths, each beside a baseline measured in the same run:
//  - a click on a tile until the tile preview and the labels show it (with the repaint that
//    follows), against one plain nearest-neighbour copy of that tile's pixels;
//  - a one-letter search over the whole catalogue with its tile icons, against decoding every
//    existing image of the pack once: in the core with every icon made (as on the first search),
//    and in the search window both first (a new window) and repeated (icons kept from the last
//    search, each image file read to see whether it changed).
//  - with OpenGL (run on an X11 display: QT_QPA_PLATFORM=xcb under Xvfb), the 3D preview: a tile
//    click with the panel showing, one frame of the scene against one frame that only clears, and
//    the texture reload against writing the picture once as PNG plus one plain texture upload;
//    one frame of an extruded 32 x 32 item and of the 3 x 3 wall against the same clear-only frame,
//    and building a 128 x 128 item's geometry beside one PNG decode of it.
// Packs are synthetic, with every image of the program's catalogue: 16- and 128-pixel tiles
// (terrain.png of 256 and 2048 pixels a side).
#include "app/Config.h"
#include "app/Messages.h"
#include "image/Bitmap.h"
#include "image/ImageOps.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/CatalogueFile.h"
#include "pack/TexturePack.h"
#include "pack/ZipArchive.h"
#include "packwindow/CatalogueSearch.h"
#include "packwindow/TfSearch.h"
#include "packwindow/TfTexturePack.h"
#include "packwindow/TileIconCache.h"
#include "preview3d/ItemExtrusion.h"
#include "preview3d/ModelKinds.h"
#include "preview3d/PreviewPanel.h"
#include "support/WidgetBench.h"

#include <GL/gl.h>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QOpenGLWindow>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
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

// The picture size of a catalogued image in a pack with `tileSize`-pixel terrain tiles: grids of up
// to 16 units get tileSize pixels a unit, finer grids (given in pixels of a 16-pixel pack) get
// tileSize / 16, single-unit pictures 4 x tileSize.
QSize PictureSize(const CatalogueImage& image, int tileSize)
{
    if (image.Columns == 1 && image.Rows == 1)
        return QSize(4 * tileSize, 4 * tileSize);
    const int unit = image.Columns <= 16 ? tileSize : std::max(1, tileSize / 16);
    return QSize(image.Columns * unit, image.Rows * unit);
}

class Workspace
{
public:
    explicit Workspace(int tileSize)
    {
        // The program's own catalogue: every image and tile it knows, each image in the pack.
        const QString dir = m_dir.path() + QLatin1Char('/');
        m_catalogue = QStringLiteral(TGX_DATA_DIR);
        const QString content = dir + QStringLiteral("content/");
        for (const CatalogueImage& image : ReadImageList(m_catalogue + QStringLiteral("imagelist.dat"))) {
            const QString path = content + image.RelPath;
            QDir().mkpath(QFileInfo(path).absolutePath());
            const QSize size = PictureSize(image, tileSize);
            Bitmap picture(size.width(), size.height());
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, Rgba(uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255));
            WritePng(path, picture);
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
        window->OpenPack(m_pack);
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

// The search baseline: decoding every existing image of the pack once, in milliseconds; the
// median of at least three runs and of enough runs to fill a fifth of a second, so that one
// disturbed run does not move every ratio.
double DecodeAllImagesMs(const TTexturePack& pack)
{
    const auto decodeAll = [&pack] {
        const auto start = Clock::now();
        for (int i = 0; i < pack.ImageCount(); ++i)
            if (pack.GetImage(i).Exists) {
                Bitmap picture = ReadPng(pack.GetImage(i).FullPath);
                benchmark::DoNotOptimize(picture.bits());
            }
        return Microseconds(Clock::now() - start) / 1000.0;
    };
    std::vector<double> runs{decodeAll()};
    const size_t wanted = std::clamp(size_t(200.0 / std::max(runs.front(), 0.001)), size_t(3), size_t(25));
    while (runs.size() < wanted)
        runs.push_back(decodeAll());
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

void BM_OneLetterSearch(benchmark::State& state)
{
    const int tileSize = int(state.range(0));
    Workspace& ws = WorkspaceFor(tileSize);
    const TTexturePack& pack = *ws.window->pack();

    const double decodeAllMs = DecodeAllImagesMs(pack);

    Clock::duration searches{};
    int n = 0;
    size_t rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const std::vector<SearchRow> found = SearchCatalogue(pack, QStringLiteral("e"));
        TileIconCache<Bitmap> icons; // new each time: every icon is made
        const std::vector<Bitmap> made =
            icons.icons(TileIconRequests(pack, found), [](const Bitmap& picture) { return picture; });
        searches += Clock::now() - t0;
        benchmark::DoNotOptimize(made.data());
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

// The same search as the user starts it in the search window: rows and icons in the list included.
// `first`: each search in a new window, so every icon is made; otherwise one window searches again
// and again, keeping the icons of unchanged images.
void SearchWindowRuns(benchmark::State& state, bool first)
{
    const int tileSize = int(state.range(0));
    Workspace& ws = WorkspaceFor(tileSize);
    const TTexturePack& pack = *ws.window->pack();
    const double decodeAllMs = DecodeAllImagesMs(pack);

    auto search = std::make_unique<TfSearch>();
    search->setPack(ws.window->pack());
    search->searchField()->setText(QStringLiteral("e"));
    if (!first)
        search->RunSearch(); // the search before, whose icons the measured ones may keep
    Clock::duration searches{};
    int n = 0;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            search = std::make_unique<TfSearch>();
            search->setPack(ws.window->pack());
            search->searchField()->setText(QStringLiteral("e"));
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        search->RunSearch();
        searches += Clock::now() - t0;
        ++n;
    }
    const double searchMs = Microseconds(searches) / 1000.0 / std::max(1, n);
    state.counters["rows"] = double(search->resultList()->topLevelItemCount());
    state.counters["search_ms"] = searchMs;
    state.counters["decode_all_ms"] = decodeAllMs;
    state.counters["ratio"] = searchMs / decodeAllMs;
}

void BM_SearchWindow(benchmark::State& state)
{
    SearchWindowRuns(state, false);
}
BENCHMARK(BM_SearchWindow)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_SearchWindowFirst(benchmark::State& state)
{
    SearchWindowRuns(state, true);
}
BENCHMARK(BM_SearchWindowFirst)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- 3D preview (needs OpenGL)

bool RequireOpenGL(benchmark::State& state)
{
    if (PreviewPanel::OpenGLAvailability() == PreviewPanel::Availability::Available)
        return true;
    state.SkipWithError("no OpenGL: run on an X11 display (QT_QPA_PLATFORM=xcb under Xvfb)");
    return false;
}

// A tile click in a shown window whose 3D panel shows the block, beside BM_TileClick.
void BM_TileClickWithPreview(benchmark::State& state)
{
    if (!RequireOpenGL(state))
        return;
    const int tileSize = int(state.range(0));
    Workspace& ws = WorkspaceFor(tileSize);
    ws.window->show();
    QApplication::setActiveWindow(ws.window);
    QApplication::processEvents();
    ImageView* view = ws.window->imageView();
    const double zoom = view->zoom() / 100.0;
    // A cube and a door by turns: the model is rebuilt on every click.
    const QPoint a(int((3.5 * tileSize) * zoom), int((0.5 * tileSize) * zoom));
    const QPoint b(int((1.5 * tileSize) * zoom), int((5.5 * tileSize) * zoom));
    Clock::duration clicks{};
    Clock::duration worst{};
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Click(view, (n % 2) ? b : a);
        QApplication::processEvents(); // the repaints, the 3D frame among them
        const auto spent = Clock::now() - t0;
        clicks += spent;
        worst = std::max(worst, spent);
        ++n;
    }
    ws.window->hide();
    const double clickUs = Microseconds(clicks) / std::max(1, n);
    state.counters["preview_shown"] = ws.window->previewPanel() ? 1 : 0;
    state.counters["click_us"] = clickUs;
    state.counters["worst_click_us"] = Microseconds(worst);
    state.counters["frame_share"] = clickUs / 16000.0;
}
BENCHMARK(BM_TileClickWithPreview)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);

// The baseline of the frame benchmarks: a window of the panel's kind, in the panel's format and hosted
// in a widget as the panel's is, that clears and shows, nothing more.
class ClearOnlySurface : public QOpenGLWindow
{
public:
    ClearOnlySurface() : QOpenGLWindow(NoPartialUpdate) { setFormat(PreviewSurface::PreviewFormat()); }

protected:
    void paintGL() override
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

class ClearOnlyPanel : public QWidget
{
public:
    ClearOnlyPanel() : surface(new ClearOnlySurface)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(QWidget::createWindowContainer(surface, this));
    }

    ClearOnlySurface* surface;
};

// Median time of `runs` frames of `surface`, in microseconds: from asking for a frame until it is
// drawn and swapped onto the display.
double FrameUs(QOpenGLWindow& surface, int runs)
{
    std::vector<double> times;
    QEventLoop shown;
    QObject::connect(&surface, &QOpenGLWindow::frameSwapped, &shown, &QEventLoop::quit);
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        // Asked for at once, as the panel asks for its frames, not at the platform's next update
        // moment.
        surface.update();
        QCoreApplication::postEvent(&surface, new QEvent(QEvent::UpdateRequest));
        shown.exec();
        times.push_back(Microseconds(Clock::now() - t0));
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The scene's panel and the clear-only baseline, both shown at the panel's size in a pack window
// of the default size, the scene with a 256 x 256 texture.
struct FramePanels
{
    FramePanels()
    {
        for (QWidget* panel : {static_cast<QWidget*>(&scene), static_cast<QWidget*>(&clearOnly)}) {
            panel->resize(560, 330);
            panel->show();
        }
        Bitmap terrain(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                terrain.setPixel(x, y, Rgba(uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255));
        scene.SetTexture(terrain);
        QApplication::processEvents();
    }
    PreviewPanel scene;
    ClearOnlyPanel clearOnly;
};

void BM_PreviewFrame(benchmark::State& state)
{
    if (!RequireOpenGL(state))
        return;
    FramePanels panels;
    PreviewPanel& scene = panels.scene;
    ClearOnlyPanel& clearOnly = panels.clearOnly;
    BuildTileModel(scene.scene(), 3, [](int n) {
        const float left = float(n % 16) / 16, top = 1.0f - float(n / 16) / 16;
        return TexRect{left, top - 0.0625f, left + 0.0625f, top};
    });
    // The drawing alone, finished by the renderer, without the display's pacing of frames.
    const auto drawUs = [&](bool withScene) {
        std::vector<double> times;
        scene.makeCurrent();
        for (int i = 0; i < 50; ++i) {
            const auto t0 = Clock::now();
            if (withScene) {
                scene.drawFrame();
            } else {
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            glFinish();
            times.push_back(Microseconds(Clock::now() - t0));
        }
        scene.doneCurrent();
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    double frameUs = 0;
    double clearUs = 0;
    double sceneDrawUs = 0;
    double clearDrawUs = 0;
    for (auto _ : state) {
        // By turns, so that a disturbance falls on both alike.
        frameUs = FrameUs(*scene.surface(), 50);
        clearUs = FrameUs(*clearOnly.surface, 50);
        sceneDrawUs = drawUs(true);
        clearDrawUs = drawUs(false);
    }
    state.counters["frame_us"] = frameUs;
    state.counters["clear_only_us"] = clearUs;
    state.counters["ratio"] = frameUs / clearUs;
    state.counters["draw_us"] = sceneDrawUs;
    state.counters["clear_draw_us"] = clearDrawUs;
    state.counters["draw_ratio"] = sceneDrawUs / clearDrawUs;
}
BENCHMARK(BM_PreviewFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

// The further views against the same clear-only frame: arg 0 an extruded 32 x 32 item (a sprite
// with holes), arg 1 the 3 x 3 wall of the grass block.
void BM_PreviewViewFrame(benchmark::State& state)
{
    if (!RequireOpenGL(state))
        return;
    FramePanels panels;
    PreviewPanel& scene = panels.scene;
    ClearOnlyPanel& clearOnly = panels.clearOnly;
    if (state.range(0) == 0) {
        Bitmap sprite(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                sprite.setPixel(x, y, Rgba(uint8_t(x * 8), uint8_t(y * 8), 90, (x + y) % 5 == 0 ? 0 : 255));
        scene.setContent(PreviewPanel::Content::Item);
        scene.SetItem(ExtrudeSprite(sprite));
    } else {
        BuildTileModel(scene.scene(), 3, [](int n) {
            const float left = float(n % 16) / 16, top = 1.0f - float(n / 16) / 16;
            return TexRect{left, top - 0.0625f, left + 0.0625f, top};
        });
        scene.setWall(true);
    }
    double frameUs = 0;
    double clearUs = 0;
    for (auto _ : state) {
        frameUs = FrameUs(*scene.surface(), 50);
        clearUs = FrameUs(*clearOnly.surface, 50);
    }
    state.counters["frame_us"] = frameUs;
    state.counters["clear_only_us"] = clearUs;
    state.counters["ratio"] = frameUs / clearUs;
}
BENCHMARK(BM_PreviewViewFrame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// Building the extruded geometry of a 128 x 128 item, beside one PNG decode of that tile.
void BM_ExtrudeItem(benchmark::State& state)
{
    Bitmap sprite(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            sprite.setPixel(x, y,
                            Rgba(uint8_t(x * 2), uint8_t(y * 2), uint8_t(x ^ y), (x * y) % 7 == 0 ? 0 : 255));
    const QByteArray png = EncodePng(sprite);
    const auto median = [](std::vector<double> times) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    double buildUs = 0;
    double decodeUs = 0;
    size_t quads = 0;
    for (auto _ : state) {
        std::vector<double> builds, decodes;
        for (int i = 0; i < 21; ++i) {
            auto t0 = Clock::now();
            const ExtrudedItem item = ExtrudeSprite(sprite);
            builds.push_back(Microseconds(Clock::now() - t0));
            quads = item.Quads.size();
            t0 = Clock::now();
            benchmark::DoNotOptimize(DecodePng(png, QStringLiteral("item.png")));
            decodes.push_back(Microseconds(Clock::now() - t0));
        }
        buildUs = median(builds);
        decodeUs = median(decodes);
    }
    state.counters["build_us"] = buildUs;
    state.counters["png_decode_us"] = decodeUs;
    state.counters["quads"] = double(quads);
}
BENCHMARK(BM_ExtrudeItem)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReloadPreviewTexture(benchmark::State& state)
{
    if (!RequireOpenGL(state))
        return;
    Workspace& ws = WorkspaceFor(int(state.range(0)));
    ws.window->show();
    QApplication::processEvents();
    PreviewPanel* panel = ws.window->previewPanel();
    const Bitmap& picture = ws.window->imageView()->bitmap();
    const QString file = ws.window->pack()->TmpDir + QStringLiteral("baseline.png");

    // Baseline: the picture written once as PNG, plus one plain upload of it as a texture.
    const auto baseline = [&] {
        const auto t0 = Clock::now();
        WritePng(file, picture);
        panel->makeCurrent();
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width(), picture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture.bits());
        glFinish();
        glDeleteTextures(1, &texture);
        panel->doneCurrent();
        return Microseconds(Clock::now() - t0);
    };
    const auto reload = [&] {
        const auto t0 = Clock::now();
        ws.window->ReloadPreviewTexture();
        panel->makeCurrent();
        glFinish();
        panel->doneCurrent();
        return Microseconds(Clock::now() - t0);
    };
    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        theirs.push_back(baseline());
        ours.push_back(reload());
    }
    ws.window->hide();
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["reload_ms"] = median(ours) / 1000;
    state.counters["png_and_upload_ms"] = median(theirs) / 1000;
    state.counters["ratio"] = median(ours) / median(theirs);
}
BENCHMARK(BM_ReloadPreviewTexture)->Arg(128)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return tgx::bench::RunWidgetBenchmarks(argc, argv, [] { Workspaces().clear(); });
}

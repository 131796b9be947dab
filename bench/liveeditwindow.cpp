// The live round trip with an external editor, seen on screen: a pack window on a 2048 x 2048
// terrain.png waits for an external edit of one tile, with its 3D panel showing. Each save of the
// tile file is timed from the moment the write is complete (the rename over the old file done) until
//   - the tile view has painted the new tile, and
//   - the 3D panel has received the new texels and a frame with them is on the display,
// against one PNG read of the tile file. Aim: within two frames (33 ms). A burst of 20 saves in one
// second must end with the last save on screen.
// Needs OpenGL on an X11 display: QT_QPA_PLATFORM=xcb under Xvfb (see README.md).
#include "app/Config.h"
#include "editor/ExternalEdit.h"
#include "image/Bitmap.h"
#include "image/ImageOps.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "pack/ZipArchive.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "platform/FileUtil.h"
#include "preview3d/PreviewPanel.h"
#include "support/LiveEditBench.h"
#include "support/WidgetBench.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace tgx {
namespace {

using namespace bench;

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * share))];
}

// Tells when the tile view paints while it shows `colour` in its middle.
class TilePaints : public QObject
{
public:
    TilePaints(ImageView* view, std::function<void()> painted) : m_view(view), m_painted(std::move(painted))
    {
        view->installEventFilter(this);
    }
    void expect(uint32_t colour) { m_colour = colour; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view && event->type() == QEvent::Paint) {
            const Bitmap& shown = m_view->bitmap();
            if (!shown.isNull() && shown.pixel(shown.width() / 2, shown.height() / 2) == m_colour)
                m_painted();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ImageView* m_view;
    std::function<void()> m_painted;
    uint32_t m_colour = 0;
};

struct Sample
{
    double shownMs = 0;   // the later of the two below
    double tileMs = 0;    // the tile view painted the new tile
    double textureMs = 0; // the new texels uploaded
    double frameMs = 0;   // a frame with them swapped onto the display
};

int Run()
{
    SetUpScratchConfig();
    const auto config = qScopeGuard([] { DestroyConfig(); });

    if (PreviewPanel::OpenGLAvailability() != PreviewPanel::Availability::Available) {
        std::printf("no OpenGL: run on an X11 display (QT_QPA_PLATFORM=xcb under Xvfb)\n");
        return 1;
    }

    const QString staging = ScratchPath(QStringLiteral("staging/"));
    QDir().mkpath(staging);
    WritePng(staging + QStringLiteral("terrain.png"), FlatPicture(2048, Rgba(90, 140, 60)));
    const QString packPath = ScratchPath(QStringLiteral("live.zip"));
    ZipArchive(packPath).Add(staging, {QStringLiteral("*.*")}, ZipArchive::AddOptions());

    TfTexturePack window;
    window.setCatalogueDir(QStringLiteral(TGX_DATA_DIR));
    window.setPackPath(packPath);
    window.resize(1180, 760);
    window.OpenPack(packPath);
    window.show();
    QApplication::setActiveWindow(&window);
    window.document()->PickTile(37, false);
    PreviewPanel* panel = window.previewPanel();
    if (!panel || !RunEventsUntil([&] { return panel->PreviewReady() && panel->isVisible(); })) {
        std::printf("the 3D panel did not show\n");
        return 1;
    }

    // What the display shows of each save.
    QElapsedTimer sinceWrite;
    bool uploaded = false;
    bool swapped = false;
    Sample sample;
    QObject::connect(panel, &PreviewPanel::textureUploaded, [&] {
        if (!uploaded && sinceWrite.isValid()) {
            uploaded = true;
            sample.textureMs = double(sinceWrite.nsecsElapsed()) / 1e6;
        }
    });
    QObject::connect(panel, &PreviewPanel::frameSwapped, [&] {
        if (uploaded && !swapped) {
            swapped = true;
            sample.frameMs = double(sinceWrite.nsecsElapsed()) / 1e6;
        }
    });
    bool tilePainted = false;
    TilePaints tilePaints(window.tilePreview(), [&] {
        if (!tilePainted && sinceWrite.isValid()) {
            tilePainted = true;
            sample.tileMs = double(sinceWrite.nsecsElapsed()) / 1e6;
        }
    });

    // A stand-in editor that starts and ends at once: the saves below are "its" saves.
    QAction editor;
    editor.setToolTip(QStandardPaths::findExecutable(QStringLiteral("true")));
    const TImageItem* image = window.shownImage();
    const QString file = TileTempFile(window.pack()->TmpDir, image->RelPath, image->CurrentTile);

    std::vector<Sample> samples;
    std::vector<double> reads;
    bool lastShown = false;
    int failures = 0;
    QTimer::singleShot(0, [&] {
        if (!window.EditWaiting) {
            ++failures;
            return;
        }
        for (int i = 0; i < 40; ++i) {
            const uint32_t colour = Rgba(10 + i * 5, 200 - i * 4, 40 + i * 3);
            const QByteArray save = EncodePng(FlatPicture(128, colour));
            uploaded = swapped = tilePainted = false;
            sample = Sample();
            tilePaints.expect(colour);
            WriteFileAtomic(file, save);
            sinceWrite.start();
            if (!RunEventsUntil([&] { return swapped && tilePainted; })) {
                ++failures;
                break;
            }
            sample.shownMs = std::max(sample.tileMs, sample.frameMs);
            samples.push_back(sample);
            QElapsedTimer read;
            read.start();
            const Bitmap picture = ReadPng(file);
            reads.push_back(double(read.nsecsElapsed()) / 1e6);
            (void)picture;
            // A pause between saves, as an artist's.
            QElapsedTimer pause;
            pause.start();
            while (pause.elapsed() < 60)
                QApplication::processEvents(QEventLoop::AllEvents, 5);
        }

        // A burst of 20 saves in one second.
        uint32_t last = 0;
        QElapsedTimer burst;
        burst.start();
        for (int i = 0; i < 20; ++i) {
            last = Rgba(250 - i * 10, 20 + i * 9, 100);
            WriteFileAtomic(file, EncodePng(FlatPicture(128, last)));
            while (burst.elapsed() < 50 * (i + 1))
                QApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        lastShown = RunEventsUntil([&] {
            const Bitmap& tile = window.tilePreview()->bitmap();
            return tile.pixel(tile.width() / 2, tile.height() / 2) == last;
        });
        window.btnUpdCancelClick();
    });
    window.EditTileExternally(&editor);

    if (failures > 0 || samples.empty()) {
        std::printf("a save was never shown\n");
        return 1;
    }
    std::vector<double> shown, tiles, textures, frames;
    for (const Sample& s : samples) {
        shown.push_back(s.shownMs);
        tiles.push_back(s.tileMs);
        textures.push_back(s.textureMs);
        frames.push_back(s.frameMs);
    }
    std::printf("pack window, 2048 x 2048 terrain.png, 3D panel showing, %zu saves of one tile:\n",
                samples.size());
    std::printf(
        "  write complete -> tile view painted and 3D frame with the new texels on the display:\n"
        "    median %.2f ms, 90th percentile %.2f ms, worst %.2f ms (aim: within two frames, 33 ms)\n",
        Median(shown), Percentile(shown, 0.9), *std::max_element(shown.begin(), shown.end()));
    std::printf("  of which (medians): tile view painted after %.2f ms, new texels uploaded after %.2f ms, "
                "their frame swapped after %.2f ms\n",
                Median(tiles), Median(textures), Median(frames));
    std::printf("  one PNG read of the 128 x 128 tile file: %.3f ms (ratio %.0f); the watch waits a quiet "
                "20 ms before it reads a save, so that no half-written file is shown\n",
                Median(reads), Median(shown) / std::max(Median(reads), 0.001));
    std::printf("burst of 20 saves in one second: last save shown: %s\n", lastShown ? "yes" : "NO");
    return lastShown ? 0 : 1;
}

} // namespace
} // namespace tgx

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tgx::bench::QuietMessages quiet;
    tgx::setMessages(&quiet);
    const int result = tgx::Run();
    tgx::setMessages(nullptr);
    return result;
}

// The live round trip with an external editor, on a 2048 x 2048 terrain.png:
//   latency: from the moment the editor's write of the tile file is complete to the tile taken
//            into the picture and the 3D texture told to follow (PackDocument::textureChanged),
//            against one PNG read of that tile file;
//   burst:   20 saves within one second end with the last save shown, taken one at a time.
// The watch waits for a short quiet moment (20 ms) before it reads a file, so that no
// half-written file is ever shown; that moment is part of the latency measured.
#include "app/Config.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "pack/ZipArchive.h"
#include "packwindow/ExternalEditWait.h"
#include "packwindow/PackDocument.h"
#include "platform/FileUtil.h"
#include "support/LiveEditBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace tgx {
namespace {

using namespace bench;

int Run()
{
    SetUpScratchConfig();
    const QString staging = ScratchPath(QStringLiteral("staging/"));
    QDir().mkpath(staging);
    WritePng(staging + QStringLiteral("terrain.png"), FlatPicture(2048, Rgba(90, 140, 60)));
    const QString pack = ScratchPath(QStringLiteral("live.zip"));
    ZipArchive(pack).Add(staging, {QStringLiteral("*.*")}, ZipArchive::AddOptions());

    PackDocument document;
    document.CatalogueDir = QStringLiteral(TGX_DATA_DIR);
    document.Open(pack);
    document.ShowFirstImage();
    document.PickTile(37, false);
    int textures = 0;
    QObject::connect(&document, &PackDocument::textureChanged, [&] { ++textures; });

    const QString file = document.pack()->TmpDir + QStringLiteral("terrain_37.png");
    WritePng(file, FlatPicture(128, Rgba(1, 2, 3)));
    ExternalEditWait wait(document);
    wait.Begin(ExternalEditWait::Route::Tile, file);

    // Latency of single saves, each complete when its rename is done.
    std::vector<double> latencies;
    std::vector<double> reads;
    for (int i = 0; i < 30; ++i) {
        const QByteArray save = EncodePng(FlatPicture(128, Rgba(10 + i * 7, 200 - i * 5, 40 + i * 3)));
        const int before = textures;
        WriteFileAtomic(file, save);
        QElapsedTimer clock;
        clock.start();
        if (!RunEventsUntil([&] { return textures > before; })) {
            std::printf("a save was never taken\n");
            return 1;
        }
        latencies.push_back(clock.nsecsElapsed() / 1e6);
        QElapsedTimer read;
        read.start();
        const Bitmap picture = ReadPng(file);
        reads.push_back(read.nsecsElapsed() / 1e6);
        (void)picture;
    }
    std::printf("write complete -> tile taken and 3D texture told, 2048 x 2048 terrain.png (median of %zu): "
                "%.2f ms (aim: within two frames, 33 ms)\n",
                latencies.size(), Median(latencies));
    std::printf("one PNG read of the 128 x 128 tile file: %.3f ms; the rest is the 20 ms quiet moment and "
                "the paste\n",
                Median(reads));

    // A burst of 20 saves in one second.
    const int stepsBefore = wait.steps();
    Bitmap last;
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < 20; ++i) {
        last = FlatPicture(128, Rgba(250 - i * 10, 20 + i * 9, 100));
        WriteFileAtomic(file, EncodePng(last));
        while (burst.elapsed() < 50 * (i + 1))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    // The last save settles.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const Bitmap shown = document.image()->bitmap().copy(document.pack()->CurrentTileRect());
    const bool lastShown = shown == ResampleNearest(last, shown.width(), shown.height());
    std::printf("burst of 20 saves in one second: %d taken, one at a time on the event loop; last save "
                "shown: %s\n",
                wait.steps() - stepsBefore, lastShown ? "yes" : "NO");
    wait.Cancel();
    return 0;
}

} // namespace
} // namespace tgx

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return tgx::Run();
}

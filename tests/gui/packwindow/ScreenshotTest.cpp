// Pictures of the window on a demo pack, for looking at it as a user would. Runs only when
// TGX_SCREENSHOT_DIR names a folder (under Xvfb with a CJK font; with QT_QPA_PLATFORM=xcb the
// pictures show the 3D panel, which the offscreen platform leaves out).
#include "gui/packwindow/PackWindowFixture.h"
#include "image/Bitmap.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/CatalogueFile.h"
#include "pack/TexturePack.h"
#include "pack/ZipArchive.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfSearch.h"
#include "packwindow/TfTexturePack.h"
#include "support/gui/WindowGrab.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <cmath>

namespace tgx::test {

namespace {

// A tile of colour noise with a darker rim, its hue from the tile number: looks like a block sheet.
void PaintDemoTile(Bitmap& picture, QRect area, int number, bool transparentCorners)
{
    // Consecutive tile numbers get hues 47 degrees apart, wrapped at 360, so neighbouring tiles
    // differ clearly; tile 34, picked for the first picture, gets 34 * 47 = 1598 % 360 = 158.
    const int hue = (number * 47) % 360;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int lx = x - area.left();
            const int ly = y - area.top();
            // Unsigned multiplications and xors of x, y and the tile number give noise that is the
            // same on every run and wraps instead of overflowing.
            const unsigned noise =
                (unsigned(x) * 73856093u ^ unsigned(y) * 19349663u ^ unsigned(number) * 83492791u);
            // Inner pixels get a value of 150 to 209; the outermost row and column of the tile
            // lose 60, which gives the darker 90 to 149 rim.
            const int shade =
                150 + int(noise % 60) -
                ((lx == 0 || ly == 0 || lx == area.width() - 1 || ly == area.height() - 1) ? 60 : 0);
            const QColor c = QColor::fromHsv(hue, 140, std::clamp(shade, 0, 255));
            // Pixels with lx + ly below a quarter of the tile width form a triangle at the
            // top-left corner. In a 16-pixel tile that is lx + ly < 4, ten pixels, which get alpha
            // 0.
            const bool corner = transparentCorners && (lx + ly < area.width() / 4);
            picture.setPixel(x, y,
                             Rgba(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), corner ? 0 : 255));
        }
}

// Paints the first tiles cells of a grid x grid sheet, row by row, and leaves later cells as the
// new Bitmap has them. DemoSheet(64, 4, 16) gives 16-pixel cells, with tile 5 at (16, 16).
Bitmap DemoSheet(int side, int grid, int tiles, bool transparentCorners)
{
    Bitmap picture(side, side);
    const int unit = side / grid;
    for (int i = 0; i < tiles; ++i)
        PaintDemoTile(picture, QRect((i % grid) * unit, (i / grid) * unit, unit, unit), i,
                      transparentCorners);
    return picture;
}

// Builds a pack of three demo images and returns its archive path. The folder is joined with no
// separator, so it must end with a slash.
QString WriteScreenshotPack(const QString& folder)
{
    // The loose files live in a temporary folder that goes away when the function returns. They
    // are packed before that, so only the zip remains.
    QTemporaryDir content;
    const QString dir = content.path() + QLatin1Char('/');
    QDir().mkpath(dir + QStringLiteral("gui"));
    QDir().mkpath(dir + QStringLiteral("misc"));
    WritePng(dir + QStringLiteral("terrain.png"), DemoSheet(256, 16, 256, false));
    WritePng(dir + QStringLiteral("gui/items.png"), DemoSheet(256, 16, 8, true));
    WritePng(dir + QStringLiteral("misc/stoneglow.png"), DemoSheet(64, 4, 16, false));
    QDir().mkpath(folder);
    ZipArchive(folder + QStringLiteral("demo.zip"))
        .Add(dir, {QStringLiteral("*.*")}, ZipArchive::AddOptions());
    return folder + QStringLiteral("demo.zip");
}

void Grab(QWidget* window, const QString& name)
{
    // Five rounds of event processing let queued layout and paint events run, so the picture shows
    // the settled window.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString folder = qEnvironmentVariable("TGX_SCREENSHOT_DIR");
    GrabWithPreview(window).save(folder + QLatin1Char('/') + name);
}

} // namespace

TEST_F(PackWindowTest, Screenshots)
{
    if (qEnvironmentVariableIsEmpty("TGX_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set TGX_SCREENSHOT_DIR to take the pictures";
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    openWindow(WriteScreenshotPack(packsDir()));
    window->resize(1180, 760);
    window->show();
    window->document()->PickTile(34, false);
    Grab(window, QStringLiteral("packwindow-terrain.png"));

    // A click on btnImgName gives the view saved as the tree picture. The second click, after the
    // grab, turns it back before the next pictures.
    child<QToolButton>("btnImgName")->click();
    Grab(window, QStringLiteral("packwindow-tree.png"));
    child<QToolButton>("btnImgName")->click();

    window->document()->ShowImage(window->pack()->ImagePath(1), false);
    window->document()->PickTile(2, false);
    window->document()->ShowGroup(0);
    Grab(window, QStringLiteral("packwindow-gui-group.png"));

    TfSearch search;
    search.setPack(window->pack());
    search.searchField()->setText(QStringLiteral("o"));
    search.RunSearch();
    search.show();
    Grab(&search, QStringLiteral("packwindow-search.png"));
}

TEST_F(PackWindowTest, ScreenshotWithTheProgramsCatalogue)
{
    if (qEnvironmentVariableIsEmpty("TGX_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set TGX_SCREENSHOT_DIR to take the pictures";
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    // The configuration is rebuilt on the test data folders. The pack-window host is set again on
    // the new configuration before any pack is opened.
    DestroyConfig();
    CreateConfig({root.filePath(QStringLiteral("data")), root.filePath(QStringLiteral("docs")),
                  QStringLiteral(TGX_TEST_DATA_DIR), root.filePath(QStringLiteral("home"))});
    Config().SetPackWindowHost(packWindows.get());
    messages.errors.clear(); // no game folder here
    // Every catalogued image but the mob skins, so the tree shows present and missing rows.
    QTemporaryDir content;
    int number = 0;
    for (const CatalogueImage& image : ReadImageList(QStringLiteral(TGX_TEST_DATA_DIR "imagelist.dat"))) {
        if (image.Category.startsWith(QLatin1String("mob")))
            continue;
        const QString path = content.path() + QLatin1Char('/') + image.RelPath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // A Columns value up to 16 counts 16-pixel tiles and a larger one counts pixels; 0 is
        // taken as 1. Columns 2 with Rows 1 gives 32 x 16, and Columns 64 with Rows 32 gives 64 x
        // 32. Rows follows the Columns test, not one of its own.
        const int side = image.Columns <= 16 ? std::max(1, image.Columns) * 16 : image.Columns;
        const int rows = image.Columns <= 16 ? std::max(1, image.Rows) * 16 : image.Rows;
        WritePng(path,
                 DemoSheet(std::max(side, rows), 16, 256, (number++ % 2) == 1).copy(QRect(0, 0, side, rows)));
    }
    QDir().mkpath(packsDir());
    ZipArchive(packsDir() + QStringLiteral("catalogue.zip"))
        .Add(content.path(), {QStringLiteral("*.*")}, ZipArchive::AddOptions());
    // This pack's window reads the program's own catalogue.
    packWindows->setWindowFactory([this] {
        auto* made = new TfTexturePack(packWindows.get());
        made->setCatalogueDir(QStringLiteral(TGX_TEST_DATA_DIR));
        return made;
    });
    openWindow(packsDir() + QStringLiteral("catalogue.zip"));
    window->resize(1180, 760);
    child<QToolButton>("btnImgName")->click();
    Grab(window, QStringLiteral("packwindow-catalogue-tree.png"));
    // Errors are checked after the grab, so reading the catalogue and drawing the tree must both
    // pass without a message.
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

} // namespace tgx::test

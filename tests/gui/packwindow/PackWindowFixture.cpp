/*
 * Shared setup for the pack window tests. SetUp builds a configuration over paths inside a
 * temporary root and the demo catalogue, and a window manager whose factory makes TfTexturePack
 * windows. openWindow opens a pack through the configuration and stores the manager's newest
 * window in `window`; click, releaseKey, text and child all act on that window, so one must be
 * opened first. TearDown detaches the host before destroying the manager and the configuration.
 */
#include "gui/packwindow/PackWindowFixture.h"

#include "image/Bitmap.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "packwindow/TfTexturePack.h"
#include "support/TestArchives.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace tgx::test {

Bitmap PositionPicture(int width, int height)
{
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, Rgba(uint8_t(x * 7), uint8_t(y * 5), uint8_t((x + y) * 3), 255));
    return picture;
}

QString WriteDemoPack(const QString& folder, const QString& fileName, int tileSize, bool withTerrain)
{
    ZipEntries entries = {
        {QStringLiteral("gui/items.png"), EncodePng(PositionPicture(256, 256))},
        {QStringLiteral("misc/stoneglow.png"), EncodePng(PositionPicture(64, 64))},
        {QStringLiteral("environment/clouds.png"), EncodePng(PositionPicture(32, 16))},
    };
    if (withTerrain)
        entries.prepend(
            {QStringLiteral("terrain.png"), EncodePng(PositionPicture(16 * tileSize, 16 * tileSize))});
    const QString path = folder + fileName;
    MakeZip(path, entries);
    return path;
}

void PackWindowTest::SetUp()
{
    ASSERT_TRUE(root.isValid());
    CreateConfig({root.filePath(QStringLiteral("data")), root.filePath(QStringLiteral("docs")),
                  QStringLiteral(TGX_TEST_FIXTURES_DIR "packwindow/"),
                  root.filePath(QStringLiteral("home"))});
    messages.errors.clear();
    packWindows = std::make_unique<PackWindowManager>();
    // Each window the manager opens reads the demo catalogue and starts at one known size.
    packWindows->setWindowFactory([this] {
        auto* made = new TfTexturePack(packWindows.get());
        made->setCatalogueDir(QStringLiteral(TGX_TEST_FIXTURES_DIR "packwindow/"));
        made->resize(1100, 760);
        return made;
    });
    // The host is set only once the manager exists, and TearDown clears it before the reset, so
    // the configuration never refers to a destroyed manager.
    Config().SetPackWindowHost(packWindows.get());
}

void PackWindowTest::TearDown()
{
    Config().SetPackWindowHost(nullptr);
    packWindows.reset();
    DestroyConfig();
}

TfTexturePack* PackWindowTest::openWindow(const QString& packPath)
{
    Config().OpenTexturePack(packPath);
    // The cast relies on the factory above making every window, and last() is the one just opened.
    window = static_cast<TfTexturePack*>(packWindows->OpenPacks().last());
    QApplication::processEvents();
    return window;
}

TfTexturePack* PackWindowTest::openDemo(int tileSize)
{
    return openWindow(WriteDemoPack(packsDir(), QStringLiteral("mypack.zip"), tileSize));
}

QString PackWindowTest::text(const char* labelName) const
{
    const QLabel* label = child<QLabel>(labelName);
    // A missing label yields text naming it, so a failed comparison reports the name instead of
    // dereferencing null.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(labelName));
}

void PackWindowTest::click(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    ImageView* view = window->imageView();
    const QPointF global = view->mapToGlobal(QPointF(client));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(client), global, button, button, modifiers);
    QApplication::sendEvent(view, &press);
    // The release passes NoButton as the held buttons, because the button is up after it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(client), global, button, Qt::NoButton, modifiers);
    QApplication::sendEvent(view, &release);
}

void PackWindowTest::releaseKey(int key)
{
    QWidget* target = QApplication::focusWidget();
    // With no focus, or focus in another window, the key goes to the pack window itself.
    if (!target || target->window() != window)
        target = window;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace tgx::test

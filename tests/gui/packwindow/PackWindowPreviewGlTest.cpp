// The pack window's 3D panel on a real display: when it shows, which block it shows, that it turns
// only in the active window, and that its texture follows the picture.
#include "app/Config.h"
#include "gui/packwindow/PackWindowFixture.h"
#include "image/Bitmap.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/ColorSwatch.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "preview3d/PreviewPanel.h"
#include "support/TestArchives.h"
#include "support/gui/ColourSearch.h"
#include "support/gui/ModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

namespace tgx::test {
namespace {

class PackWindowPreviewTest : public PackWindowTest
{
protected:
    void SetUp() override
    {
        PackWindowTest::SetUp();
        if (PreviewPanel::OpenGLAvailability() != PreviewPanel::Availability::Available)
            FAIL() << "no OpenGL on this display: OpenGL tests run on the X11 display of Xvfb";
    }

    // A point inside tile n of the demo terrain.png (16 tiles across) in the image view.
    QPoint tilePoint(int n) const
    {
        const double tile = window->imageView()->zoom() / 100.0 * 16;
        return QPoint(int((n % 16 + 0.5) * tile), int((n / 16 + 0.5) * tile));
    }
    QCheckBox* chk3D() const { return child<QCheckBox>("chk3D"); }
    PreviewPanel* panel() const { return window->previewPanel(); }
    const TBox& box(int i) const { return *panel()->scene().Model->Boxes.at(size_t(i)); }
    QString shownFile() const { return QFileInfo(window->document()->shownPath()).fileName(); }
};

TEST_F(PackWindowPreviewTest, ShowsForTerrainOnlyAndRemembersIt)
{
    openDemo();
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(panel()->surface()->isVisible());
    EXPECT_TRUE(chk3D()->isEnabled());
    // The block draws in a native window of its own; the pack window around it stays raster.
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->surfaceType(), QSurface::RasterSurface);
    EXPECT_EQ(box(0).Name, QStringLiteral("SingleBox")); // the block of tile 0, not the start model

    window->document()->ShowImage(window->pack()->ZipDir + QStringLiteral("misc/stoneglow.png"), false);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(panel()->surface()->isVisible());
    EXPECT_FALSE(chk3D()->isChecked());
    EXPECT_FALSE(chk3D()->isEnabled());
    EXPECT_FALSE(Config().OglPreviewVisible);
    EXPECT_FALSE(window->previewAnimating());

    window->document()->ShowImage(window->pack()->ZipDir + QStringLiteral("terrain.png"), false);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(chk3D()->isChecked());
    EXPECT_TRUE(Config().OglPreviewVisible);

    chk3D()->click();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(panel()->surface()->isVisible()) << "a native window left over the hidden panel";
    EXPECT_FALSE(Config().OglPreviewVisible);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('\n')).toStdString();
}

// The choice is kept in the settings file; when that cannot be written the window still follows
// the choice and tells why, once for each change.
TEST_F(PackWindowPreviewTest, ASettingsFileThatCannotBeWrittenIsToldAndTheChoiceStands)
{
    openDemo();
    // A folder stands where the settings file belongs.
    QFile::remove(Config().ConfigFile);
    ASSERT_TRUE(QDir().mkpath(Config().ConfigFile));

    chk3D()->click();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(Config().OglPreviewVisible);
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].startsWith(QStringLiteral("Error writing to configuration-file:\r\n")));
    EXPECT_TRUE(messages.errors[0].endsWith(QStringLiteral(": Is a directory")))
        << messages.errors[0].toStdString();

    chk3D()->click();
    window->document()->ShowImage(window->pack()->ZipDir + QStringLiteral("misc/stoneglow.png"), false);
    EXPECT_EQ(shownFile(), QStringLiteral("stoneglow.png"));
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(Config().OglPreviewVisible);
    EXPECT_EQ(messages.errors.size(), 3) << messages.errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(PackWindowPreviewTest, APackWithoutTerrainShowsNoBlock)
{
    openWindow(WriteDemoPack(packsDir(), QStringLiteral("noterrain.zip"), 16, false));
    window->document()->ShowImage(window->pack()->ZipDir + QStringLiteral("misc/stoneglow.png"), false);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(chk3D()->isEnabled());
    window->ReloadPreviewTexture(); // nothing to take the texture from: nothing happens
    EXPECT_FALSE(window->previewAnimating());
}

TEST_F(PackWindowPreviewTest, AWindowStoredHiddenStillShowsTheBlockOfTerrain)
{
    Config().OglPreviewVisible = false;
    openDemo();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(chk3D()->isChecked());
}

TEST_F(PackWindowPreviewTest, EveryWayOfPickingATileShowsItsBlock)
{
    openDemo();
    click(tilePoint(81));
    EXPECT_EQ(box(0).Name, QStringLiteral("DoorTop"));
    releaseKey(Qt::Key_Down); // 97: the lower half of the same door, the model is kept
    EXPECT_EQ(window->pack()->GetImage(window->pack()->CurrentImage).CurrentTile, 97);
    EXPECT_EQ(box(0).Name, QStringLiteral("DoorTop"));
    window->document()->SelectImageAndTile(window->pack()->CurrentImage, 134);
    EXPECT_EQ(box(0).Name, QStringLiteral("Bed1"));
    releaseKey(Qt::Key_Left); // 133: a plain cube again
    EXPECT_EQ(box(0).Name, QStringLiteral("SingleBox"));
    window->document()->SelectImageAndTile(window->pack()->CurrentImage, 12);
    EXPECT_EQ(panel()->scene().Model->Flats.size(), 2u);
}

TEST_F(PackWindowPreviewTest, OnlyTheActiveWindowTurns)
{
    TfTexturePack* first = openDemo();
    QApplication::setActiveWindow(first);
    QApplication::processEvents();
    EXPECT_TRUE(first->previewAnimating());
    TfTexturePack* second = openWindow(WriteDemoPack(packsDir(), QStringLiteral("other.zip"), 16));
    QApplication::setActiveWindow(second);
    QApplication::processEvents();
    EXPECT_TRUE(second->previewAnimating());
    EXPECT_FALSE(first->previewAnimating());
    EXPECT_NE(first->PreviewContextIndex, second->PreviewContextIndex);

    // The timer turns the block while 环绕 is checked.
    child<QCheckBox>("chkRotate")->setChecked(true);
    EXPECT_TRUE(Config().OglRotation);
    const float before = second->previewPanel()->scene().CamRotY;
    QEventLoop wait;
    QTimer::singleShot(200, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_LT(second->previewPanel()->scene().CamRotY, before - 2);

    // The closed window may be deleted by now: it is looked at only while it is there.
    const QPointer<TfTexturePack> closed = second;
    second->close();
    QApplication::processEvents();
    EXPECT_TRUE(closed.isNull() || !closed->previewAnimating()) << "a closed window turns no more";
}

TEST_F(PackWindowPreviewTest, TheTextureFollowsEditsAndUndo)
{
    openDemo();
    click(tilePoint(7));
    QApplication::processEvents();
    const QColor red(250, 0, 0);
    EXPECT_FALSE(ShowsColour(panel()->grabFramebuffer(), red));

    Bitmap redTile(16, 16);
    redTile.fill(Rgba(250, 0, 0, 255));
    const QString file = root.filePath(QStringLiteral("red.png"));
    WritePng(file, redTile);
    window->ReplaceTileWithFile(file);
    QApplication::processEvents();
    EXPECT_TRUE(ShowsColour(panel()->grabFramebuffer(), red));

    releaseKey(Qt::Key_Z);
    QApplication::processEvents();
    EXPECT_FALSE(ShowsColour(panel()->grabFramebuffer(), red));

    // Saving terrain.png writes the texture file into the pack's scratch folder.
    window->ReplaceTileWithFile(file);
    window->SaveImage();
    EXPECT_TRUE(QFileInfo::exists(window->pack()->TmpDir + QStringLiteral("opengl.png")));
    EXPECT_TRUE(ShowsColour(panel()->grabFramebuffer(), red));
}

// The block's own window would cover any widget laid over it: the wait of an external edit stays
// clear of it, also where the wait panel reaches over into the right half (a narrow window) and the
// 3D panel was made taller than the tile preview above it.
TEST_F(PackWindowPreviewTest, TheWaitPanelStaysClearOfThe3DPanel)
{
    Config().AddEditor(QStringLiteral("Idle"), QStandardPaths::findExecutable(QStringLiteral("true")), true);
    openDemo();
    for (const QSize size : {QSize(1180, 760), QSize(860, 600)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        QApplication::processEvents();
        auto* views = child<QSplitter>("spltViews");
        const int height = views->height();
        views->setSizes({height / 5, height - height / 5});
        QApplication::processEvents();
        ASSERT_TRUE(panel()->isVisible());
        QRect wait;
        QRect block;
        QTimer::singleShot(0, window, [&] {
            const QWidget* stop = child<QWidget>("pnlEditStop");
            wait = QRect(stop->mapTo(window, QPoint(0, 0)), stop->size());
            block = QRect(panel()->mapTo(window, QPoint(0, 0)), panel()->size());
            window->btnUpdCancelClick();
        });
        window->EditTileExternally(window->tileEditorMenu()->actions().value(0));
        ASSERT_FALSE(wait.isEmpty()) << "the wait began";
        EXPECT_FALSE(wait.intersects(block));
        EXPECT_TRUE(window->rect().contains(wait));
    }
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(PackWindowPreviewTest, BackgroundColourIsChosenInTheColourDialog)
{
    openDemo();
    auto* swatch = child<ColorSwatch>("pnlBkColOpenGl");
    const auto clickSwatch = [&] {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(swatch, &release);
    };
    AnswerModal(clickSwatch, [](QWidget* dialog) {
        auto* colours = qobject_cast<QColorDialog*>(dialog);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0, 0, 128));
        colours->accept();
    });
    EXPECT_EQ(Config().BkColOpenGL, Color(0x800000)); // stored as the settings hold colours
    EXPECT_TRUE(ShowsColour(panel()->grabFramebuffer(), QColor(0, 0, 128), 1));

    AnswerModal(clickSwatch, [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    EXPECT_EQ(swatch->color(), QColor(0, 0, 128));
}

} // namespace
} // namespace tgx::test

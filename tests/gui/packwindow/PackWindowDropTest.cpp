// Picture files dropped onto the image view.
#include "gui/packwindow/PackWindowFixture.h"
#include "image/ImageOps.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace tgx::test {

namespace {

// Drags `file` onto the image view and drops it at picture pixel `pixel`, as the desktop does;
// false when the view refused the drag.
bool DropOnImage(ImageView* view, const QString& file, QPoint pixel)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint client = view->bitmapToClient(pixel) + QPoint(2, 2);
    QDragEnterEvent enter(client, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(client), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    return true;
}

} // namespace

TEST_F(PackWindowTest, APictureDroppedOnTheImageReplacesTheTileUnderThePointer)
{
    openDemo();
    const QString big = root.filePath(QStringLiteral("dropped.png"));
    const Bitmap picture = PositionPicture(64, 64);
    WritePng(big, picture);
    const Bitmap before = window->imageView()->bitmap();

    // Tile 17 lies at (16, 16); tile 0 is picked.
    ASSERT_TRUE(DropOnImage(window->imageView(), big, QPoint(20, 20)));
    EXPECT_EQ(window->pack()->GetCurrentImage().CurrentTile, 17);
    EXPECT_EQ(window->imageView()->bitmap().copy(QRect(16, 16, 16, 16)), ResampleNearest(picture, 16, 16));
    EXPECT_TRUE(window->imageModified());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join('|').toStdString();
    window->UndoImage();
    EXPECT_EQ(window->imageView()->bitmap(), before) << "one undo step";

    // A file that is no PNG is not taken.
    const QString text = root.filePath(QStringLiteral("notes.txt"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    EXPECT_FALSE(DropOnImage(window->imageView(), text, QPoint(40, 40)));
}

} // namespace tgx::test

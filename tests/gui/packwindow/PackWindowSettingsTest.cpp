#include "gui/packwindow/PackWindowFixture.h"
#include "image/ClipboardTransfer.h"
#include "image/ImageView.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace tgx::test {

TEST_F(PackWindowTest, BackgroundAndSelectionOptionsFollowTheSettings)
{
    Config().SelMarkOuter = true;
    Config().SelAnimate = false;
    Config().UseBkColImg = true;
    Config().BkColImg = 0x102030; // red 30, green 20, blue 10
    openDemo();
    ImageView* view = window->imageView();
    EXPECT_TRUE(child<QAction>("menMarkOuter")->isChecked());
    EXPECT_TRUE(view->markOuter());
    EXPECT_FALSE(child<QAction>("menAnimSelection")->isChecked());
    EXPECT_FALSE(view->animatedSelection());
    EXPECT_EQ(view->backgroundStyle(), ImageView::BackgroundStyle::Solid);
    EXPECT_EQ(view->backgroundColor(), QColor(0x30, 0x20, 0x10));

    // The toggles switch the view and the settings together.
    child<QAction>("menMarkOuter")->trigger();
    EXPECT_FALSE(child<QAction>("menMarkOuter")->isChecked());
    EXPECT_FALSE(view->markOuter());
    EXPECT_FALSE(Config().SelMarkOuter);
    child<QAction>("menAnimSelection")->trigger();
    EXPECT_TRUE(view->animatedSelection());
    EXPECT_TRUE(Config().SelAnimate);

    // Unchecking the background box gives the chessboard and stores the choice.
    child<QCheckBox>("chkBkColImg")->click();
    EXPECT_EQ(view->backgroundStyle(), ImageView::BackgroundStyle::Chessboard);
    EXPECT_EQ(view->backgroundColor(), QColor(Qt::white));
    EXPECT_FALSE(Config().UseBkColImg);
    child<QCheckBox>("chkBkColImgP")->click();
    EXPECT_TRUE(Config().UseBkColImgP);
    EXPECT_EQ(window->tilePreview()->backgroundStyle(), ImageView::BackgroundStyle::Solid);
}

TEST_F(PackWindowTest, DialogsOverTheWindowKeepTheirOwnLook)
{
    openDemo();
    // Message boxes and file dialogs are children of the window they are opened over; the window's
    // light-on-dark colours must not reach them (grey text on a grey box could not be read).
    QDialog dialog(window);
    auto* label = new QLabel(QStringLiteral("Nothing to save."), &dialog);
    auto* field = new QLineEdit(&dialog);
    label->ensurePolished();
    field->ensurePolished();
    QLabel plainLabel;
    QLineEdit plainField;
    plainLabel.ensurePolished();
    plainField.ensurePolished();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), plainLabel.palette().color(QPalette::WindowText));
    EXPECT_EQ(field->palette().color(QPalette::Base), plainField.palette().color(QPalette::Base));

    // The window's own labels keep the window's colours.
    auto* value = child<QLabel>("lblID");
    value->ensurePolished();
    EXPECT_NE(value->palette().color(QPalette::WindowText), plainLabel.palette().color(QPalette::WindowText));
}

TEST_F(PackWindowTest, TileLabelsHaveRoomForLargePacks)
{
    openDemo(128);
    window->document()->PickTile(255, false);
    QApplication::processEvents();
    const auto* position = child<QLabel>("lblPos");
    EXPECT_EQ(position->text(), QStringLiteral("1920 X 1920"));
    // The values start right after their captions (not after the wider background check box),
    // so a long value is not cut off at the panel's edge.
    const QLabel* caption = nullptr;
    for (const QLabel* label : position->parentWidget()->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("X x Y :"))
            caption = label;
    ASSERT_TRUE(caption);
    EXPECT_LE(position->x() - (caption->x() + caption->sizeHint().width()), 16);
    EXPECT_LT(position->geometry().right(), position->parentWidget()->width());
}

TEST_F(PackWindowTest, EveryTileSelectionLeavesTheTileOnTheClipboard)
{
    openDemo();
    window->document()->PickTile(20, true);
    const Bitmap tile = PositionPicture(256, 256).copy(QRect(64, 16, 16, 16));
    EXPECT_EQ(ClipboardBitmap(), tile);
    EXPECT_EQ(window->tilePreview()->bitmap(), tile);
}

} // namespace tgx::test

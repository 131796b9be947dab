// A picture of two linked pack windows side by side: the 16-pixel demo pack and its 32-pixel
// remake, one tile picked in the first and followed by the second. Runs only when
// TGX_SCREENSHOT_DIR names a folder and TGX_DEMO_GAME_DIR a demo game folder made by
// tgx-make-demo (under Xvfb with a CJK font).
#include "gui/packwindow/PackWindowFixture.h"
#include "image/ImageView.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "support/gui/WindowGrab.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace tgx::test {

TEST_F(PackWindowTest, ScreenshotOfTwoLinkedWindows)
{
    const QString shots = qEnvironmentVariable("TGX_SCREENSHOT_DIR");
    const QString game = qEnvironmentVariable("TGX_DEMO_GAME_DIR");
    if (shots.isEmpty() || game.isEmpty())
        GTEST_SKIP() << "set TGX_SCREENSHOT_DIR and TGX_DEMO_GAME_DIR to take the picture";
    const QString packs = game + QStringLiteral("/texturepacks/");
    const QString original = packs + QStringLiteral("Demo Blocks.zip");
    const QString remake = packs + QStringLiteral("Demo Stripes HD.zip");
    ASSERT_TRUE(QFileInfo::exists(original) && QFileInfo::exists(remake)) << packs.toStdString();

    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    packWindows->setWindowFactory([this] {
        auto* made = new TfTexturePack(packWindows.get());
        made->setCatalogueDir(QStringLiteral(TGX_TEST_DATA_DIR));
        return made;
    });
    messages.errors.clear(); // no game folder here
    TfTexturePack* left = openWindow(original);
    TfTexturePack* right = openWindow(remake);
    for (TfTexturePack* w : {left, right})
        w->resize(960, 640);
    left->findChild<QCheckBox*>(QStringLiteral("chkLink"))->click();
    left->document()->PickTile(17, true);
    ASSERT_EQ(right->pack()->GetCurrentImage().CurrentTile, 17);
    // The rest of each image darkened, so the picked tile stands out at this size.
    for (TfTexturePack* w : {left, right})
        w->imageView()->setMarkOuter(true);

    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QPixmap a = GrabWithPreview(left);
    const QPixmap b = GrabWithPreview(right);
    const int gap = 8;
    QPixmap both(a.width() + gap + b.width(), std::max(a.height(), b.height()));
    both.fill(QColor(0x20, 0x20, 0x20));
    QPainter painter(&both);
    painter.drawPixmap(0, 0, a);
    painter.drawPixmap(a.width() + gap, 0, b);
    painter.end();
    ASSERT_TRUE(both.save(shots + QStringLiteral("/packwindow-linked.png")));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
}

} // namespace tgx::test

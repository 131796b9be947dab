// Pictures of the windows for the documentation. Runs only when TGX_SCREENSHOT_DIR names the
// folder for the pictures; TGX_SCREENSHOT_GAME may name a game folder (the demo) for the open
// dialog. Run under Xvfb with a CJK font, for example:
//   TGX_SCREENSHOT_DIR=docs TGX_SCREENSHOT_GAME=<demo>/.minecraft QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1280x1024x24" tgx_gui_app_tests --gtest_filter='Screenshot*'
#include "AppFixture.h"
#include "app/TfAbout.h"
#include "app/TfEditorOptions.h"
#include "app/TfMain.h"
#include "app/TfOptions.h"
#include "pack/TfOpen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tgx;
using namespace tgx::test;

namespace {

class ScreenshotTest : public AppFixture
{
protected:
    void SetUp() override
    {
        folder = qEnvironmentVariable("TGX_SCREENSHOT_DIR");
        if (folder.isEmpty())
            GTEST_SKIP() << "TGX_SCREENSHOT_DIR is not set";
        AppFixture::SetUp();
        started = true;
        QDir().mkpath(folder);
        const QString game = qEnvironmentVariable("TGX_SCREENSHOT_GAME");
        if (!game.isEmpty())
            Config().SetMinecraftDir(QDir(game).absolutePath() + "/");
    }

    void TearDown() override
    {
        if (started)
            AppFixture::TearDown();
    }

    static QImage grab(QWidget* window)
    {
        window->show();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        return window->grab().toImage();
    }
    void save(const QImage& image, const QString& name) const
    {
        ASSERT_TRUE(image.save(folder + "/" + name)) << name.toStdString();
    }

    // A window as the desktop would show it: a plain title bar with its caption above the grab.
    static QImage framed(const QImage& content, const QString& caption)
    {
        const int bar = 26;
        QImage image(content.width() + 2, content.height() + bar + 1, QImage::Format_ARGB32);
        image.fill(QColor(0x2b, 0x30, 0x38));
        QPainter painter(&image);
        painter.fillRect(1, 1, content.width(), bar - 1, QColor(0x3d, 0x44, 0x4f));
        painter.setPen(QColor(0xe8, 0xec, 0xf1));
        QFont font = painter.font();
        font.setPixelSize(13);
        painter.setFont(font);
        painter.drawText(QRect(10, 1, content.width() - 20, bar - 1), Qt::AlignVCenter | Qt::AlignLeft,
                         caption);
        painter.drawText(QRect(10, 1, content.width() - 20, bar - 1), Qt::AlignVCenter | Qt::AlignRight, "✕");
        painter.drawImage(1, bar, content);
        return image;
    }

    QString folder;
    bool started = false;
};

TEST_F(ScreenshotTest, Windows)
{
    TfMain main;
    main.FormCreate();
    auto* editorDialog = new TfEditorOptions(&main);
    auto* options = new TfOptions(editorDialog, &main);
    auto* open = new TfOpen(&main);
    auto* about = new TfAbout(&main);
    main.setDialogs(options, open, about);

    const QImage mainImage = grab(&main);
    save(mainImage, "app-main-window.png");

    Config().AddEditor("GIMP", "/usr/bin/gimp", true);
    Config().AddEditor("Krita", "/usr/bin/krita", false);
    Config().AddEditor("Pinta", "/usr/bin/pinta", true);
    options->edtPathMinecraft->setText(Config().MinecraftDir);
    options->chkUpdates->setChecked(Config().CheckForUpdates);
    options->FillEditorGrid();
    const char* tabs[] = {"app-options-misc.png", "app-options-editors.png", "app-options-update.png"};
    for (int i = 0; i < 3; ++i) {
        options->pgmain->setCurrentIndex(i);
        save(grab(options), tabs[i]);
    }
    options->hide();

    open->FillPackList();
    if (open->cxTree->topLevelItemCount() > 0)
        open->cxTree->setCurrentItem(open->cxTree->topLevelItem(0));
    const QImage openImage = grab(open);
    save(openImage, "app-open-dialog.png");
    open->hide();

    save(grab(about), "app-about.png");
    about->hide();

    // The README picture: the main window and, below it, the open dialog on a dark desktop.
    const QImage mainFramed = framed(mainImage, main.windowTitle());
    const QImage openFramed = framed(openImage, open->windowTitle());
    QImage desktop(openFramed.width() + 80, mainFramed.height() + openFramed.height() + 60,
                   QImage::Format_RGB32);
    desktop.fill(QColor(0x1d, 0x26, 0x33));
    QPainter painter(&desktop);
    painter.drawImage(20, 20, mainFramed);
    painter.drawImage(60, 40 + mainFramed.height(), openFramed);
    painter.end();
    save(desktop, "app-main-with-open-dialog.png");
}

} // namespace

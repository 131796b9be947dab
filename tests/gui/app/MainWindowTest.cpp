#include "AppFixture.h"
#include "app/TfAbout.h"
#include "app/TfMain.h"
#include "platform/Error.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

using namespace tgx;
using namespace tgx::test;

namespace {

// The main window with pack windows that only hold their caption and unsaved state.
class TestMain : public TfMain
{
public:
    PackWindowHandle* createPackWindow() override
    {
        auto* window = new FakePackWindow(this);
        windows.append(window);
        return window;
    }
    QList<FakePackWindow*> windows;
};

class MainWindowTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        main = std::make_unique<TestMain>();
        Config().SetPackWindowHost(main.get());
    }
    void TearDown() override
    {
        Config().SetPackWindowHost(nullptr);
        Config().ClearOpenPacks();
        main.reset();
        AppFixture::TearDown();
    }
    QStringList menuCaptions() const
    {
        QStringList captions;
        for (QAction* item : main->windowMenu()->actions())
            captions.append(item->text());
        return captions;
    }

    std::unique_ptr<TestMain> main;
};

TEST_F(MainWindowTest, LooksAsTheLauncherStrip)
{
    main->FormCreate();
    EXPECT_EQ(main->windowTitle(), "TGX - Tegula");
    EXPECT_EQ(main->minimumSize(), QSize(504, 86));
    EXPECT_EQ(main->maximumSize(), QSize(504, 86));
    EXPECT_TRUE(main->versionLabel()->text().startsWith("Version "));
    EXPECT_TRUE(main->updateLabel()->isHidden());
    EXPECT_EQ(main->pos(), QPoint(10, 10));

    QStringList items;
    for (QAction* item : main->fileMenu()->actions())
        items.append(item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(items, QStringList({"打开材质...", "-", "创建新材质...", "-", "关闭程序"}));
}

TEST_F(MainWindowTest, WindowMenuFollowsOpeningAndClosing)
{
    Config().OpenTexturePack("/packs/a.zip");
    Config().OpenTexturePack("/packs/b.zip");
    Config().OpenTexturePack("/packs/c.zip");
    EXPECT_EQ(menuCaptions(), QStringList({"TGX - <a.zip>", "TGX - <b.zip>", "TGX - <c.zip>"}));

    Config().PackWindowClosed(main->windows[1]);
    EXPECT_EQ(menuCaptions(), QStringList({"TGX - <a.zip>", "TGX - <c.zip>"}));
    // Tags follow the current list: the second item now brings up c.
    EXPECT_EQ(main->windowMenu()->actions()[1]->data().toInt(), 1);

    FakePackWindow* c = main->windows[2];
    c->showMinimized();
    QApplication::processEvents();
    main->windowMenu()->actions()[1]->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(c->isMinimized());
    EXPECT_TRUE(c->isVisible());

    Config().OpenTexturePack("/packs/a.zip");
    EXPECT_EQ(messages.errors, QStringList({"This texturepack has already been opened."}));
    EXPECT_EQ(menuCaptions().size(), 2);

    // A right click anywhere on the window opens the same menu.
    main->show();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            main->versionLabel()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(main->versionLabel(), &click);
    EXPECT_TRUE(main->windowMenu()->isVisible());
    main->windowMenu()->hide();
}

TEST_F(MainWindowTest, CloseQueryNamesEveryUnsavedPackAndImage)
{
    Config().OpenTexturePack("/packs/a.zip");
    Config().OpenTexturePack("/packs/b.zip");
    Config().OpenTexturePack("/packs/c.zip");
    main->windows[0]->packDirty = true;
    main->windows[1]->packDirty = true;
    main->windows[2]->imageDirty = true;
    main->show();

    EXPECT_FALSE(main->close());
    EXPECT_EQ(messages.errors,
              QStringList({"Your modifications to texturepack \"TGX - <a.zip>\" have not been saved.\r\n"
                           "Please check for them.",
                           "Your modifications to texturepack \"TGX - <b.zip>\" have not been saved.\r\n"
                           "Please check for them.",
                           "Texturepack \"TGX - <c.zip>\" has an unsaved image.\r\nPlease check for it."}));
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(QFile::exists(appData() + "TGX.cfg")) << "a refused close saves nothing";
}

TEST_F(MainWindowTest, CloseSavesThePositionAndSignalsTheEnd)
{
    Config().OpenTexturePack("/packs/a.zip");
    main->FormCreate();
    main->show();
    main->move(123, 77);
    bool ended = false;
    QObject::connect(main.get(), &TfMain::closed, [&ended] { ended = true; });

    EXPECT_TRUE(main->close());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(messages.errors.isEmpty());
    QSettings cfg(appData() + "TGX.cfg", QSettings::IniFormat);
    EXPECT_EQ(cfg.value("Mainwindow/posx").toInt(), main->x());
    EXPECT_EQ(cfg.value("Mainwindow/posy").toInt(), main->y());
    EXPECT_EQ(Config().MainPosX, main->x());
}

TEST_F(MainWindowTest, CloseGoesThroughEveryPackWindowsOwnCloseQuery)
{
    Config().OpenTexturePack("/packs/a.zip");
    Config().OpenTexturePack("/packs/b.zip");
    main->FormCreate();
    main->show();
    main->windows[1]->refuseClose = true;
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->windows[0]->closed);
    main->windows[1]->refuseClose = false;
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(main->windows[1]->closed);
}

TEST_F(MainWindowTest, UpdateCheckRunsOnlyWithAChecker)
{
    main->CheckForUpdate(true);
    EXPECT_TRUE(main->updateLabel()->isHidden());
    EXPECT_EQ(messages.informations.size(), 1);

    int windowShown = 0;
    QString newer = "0.9.0.0";
    main->setUpdateCheckHooks({[&newer] { return newer; }, [&windowShown] { ++windowShown; }});
    messages.answers.push_back(MessageAnswer::Yes);
    main->CheckForUpdate(true);
    EXPECT_FALSE(main->updateLabel()->isHidden());
    EXPECT_EQ(main->updateLabel()->text(), "Update 0.9.0.0 available!");
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].startsWith("There is a new version available.\r\nYour version : "));
    EXPECT_TRUE(messages.warnings[0].endsWith("\r\nNew version : 0.9.0.0\r\n"
                                              "Do you want to proceed to the update-window now?"));
    EXPECT_EQ(windowShown, 1);

    newer.clear();
    main->CheckForUpdate(true);
    EXPECT_TRUE(main->updateLabel()->isHidden());
    EXPECT_EQ(messages.informations.last(), "No update found.");

    // A failing check at start-up is told once and leaves the link hidden.
    main->setUpdateCheckHooks({[]() -> QString { throw Error("Server not reachable"); }, {}});
    main->FormCreate();
    EXPECT_EQ(messages.errors, QStringList({"Server not reachable"}));
    EXPECT_TRUE(main->updateLabel()->isHidden());
}

TEST_F(MainWindowTest, AboutBoxIsBorderlessAndClosesWithItsButton)
{
    TfAbout about(main.get());
    EXPECT_EQ(about.windowTitle(), "TGX - 关于");
    EXPECT_EQ(about.size(), QSize(382, 157));
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about.okButton()->text(), "好的");
    about.show();
    about.okButton()->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

} // namespace

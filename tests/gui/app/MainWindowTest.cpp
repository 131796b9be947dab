/*
 * Tests the launcher window: its fixed look and File menu, where it places itself, the window menu
 * that follows open texture packs, and how closing asks every pack window before the position is
 * saved. The fixture replaces the pack window factory with one that makes FakePackWindow objects
 * and records each in `windows` in creation order. It also registers this window's pack host with
 * the shared configuration, so Config().OpenTexturePack opens windows there. Errors and questions
 * are read back from `messages`.
 */
#include "AppFixture.h"
#include "app/TfAbout.h"
#include "app/TfMain.h"
#include "support/RaisedText.h"

#include <QAction>
#include <QKeySequence>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

using namespace tgx;
using namespace tgx::test;

namespace {

// The main window with pack windows that only hold their caption and unsaved state.
class MainWindowTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first so that Config() exists before the host is registered with it.
        AppFixture::SetUp();
        main = std::make_unique<TfMain>();
        // Each new window is also kept in `windows`, so windows[i] is the i-th window opened, even
        // after it has been closed.
        main->packWindows().setWindowFactory([this] {
            auto* window = new FakePackWindow;
            windows.append(window);
            return window;
        });
        // Routes Config().OpenTexturePack to this window's pack host for the rest of the test.
        Config().SetPackWindowHost(&main->packWindows());
    }
    void TearDown() override
    {
        // The host is unregistered before main.reset() destroys it, so the shared configuration
        // does not keep pointing at it.
        Config().SetPackWindowHost(nullptr);
        main.reset();
        AppFixture::TearDown();
    }
    QStringList menuCaptions() const
    {
        // Captions come in menu order, which the tests compare with the order in which packs were
        // opened.
        QStringList captions;
        for (QAction* item : main->windowMenu()->actions())
            captions.append(item->text());
        return captions;
    }

    std::unique_ptr<TfMain> main;
    QList<FakePackWindow*> windows;
};

TEST_F(MainWindowTest, LooksAsTheLauncherStrip)
{
    main->FormCreate();
    EXPECT_EQ(main->windowTitle(), "TGX - Tegula");
    // The minimum and maximum sizes are equal, so the strip cannot be resized.
    EXPECT_EQ(main->minimumSize(), QSize(504, 86));
    EXPECT_EQ(main->maximumSize(), QSize(504, 86));
    EXPECT_TRUE(main->versionLabel()->text().startsWith("Version "));
    EXPECT_TRUE(main->updateLabel()->isHidden());
    // FormCreate takes this position from the configuration the fixture starts with.
    EXPECT_EQ(main->pos(), QPoint(10, 10));

    QStringList items;
    for (QAction* item : main->fileMenu()->actions())
        items.append(item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(items, QStringList({"打开材质...", "-", "创建新材质...", "-", "关闭程序"}));
    // The desktop's keys for opening and quitting, shown in the menu and taken by the window.
    EXPECT_EQ(main->fileMenu()->actions().at(0)->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(main->fileMenu()->actions().at(4)->shortcut(), QKeySequence(QKeySequence::Quit));
    // The open action is also added to the window itself, so its shortcut works while the menu is
    // closed.
    EXPECT_TRUE(main->actions().contains(main->fileMenu()->actions().at(0)));
}

TEST_F(MainWindowTest, APositionOffEveryScreenIsMovedOntoOne)
{
    // Remembered on a second screen that is gone.
    Config().MainPosX = 5000;
    // Both coordinates lie far outside the primary screen.
    Config().MainPosY = -3000;
    main->FormCreate();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(main->frameGeometry())) << main->x() << ", " << main->y();
}

TEST_F(MainWindowTest, WindowMenuFollowsOpeningAndClosing)
{
    Config().OpenTexturePack("/packs/a.zip");
    Config().OpenTexturePack("/packs/b.zip");
    Config().OpenTexturePack("/packs/c.zip");
    EXPECT_EQ(menuCaptions(), QStringList({"TGX - <a.zip>", "TGX - <b.zip>", "TGX - <c.zip>"}));

    // QPointer becomes null once the window is deleted, so the test can check the deletion without
    // reading through windows[1] again.
    QPointer<FakePackWindow> b = windows[1];
    EXPECT_TRUE(b->close());
    EXPECT_EQ(menuCaptions(), QStringList({"TGX - <a.zip>", "TGX - <c.zip>"}));
    // Tags follow the current list: the second item now brings up c.
    EXPECT_EQ(main->windowMenu()->actions()[1]->data().toInt(), 1);
    // Runs the pending deferred deletions, which is when a closed pack window is deleted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull()) << "a closed pack window goes";
    EXPECT_EQ(main->packWindows().OpenPacks().size(), 2);

    FakePackWindow* c = windows[2];
    // Minimised first, so the trigger below has a visible effect to check; processEvents lets the
    // state change take hold.
    c->showMinimized();
    QApplication::processEvents();
    main->windowMenu()->actions()[1]->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(c->isMinimized());
    EXPECT_TRUE(c->isVisible());

    // A right click anywhere on the window opens the same menu.
    main->show();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            main->versionLabel()->mapToGlobal(QPoint(5, 5)));
    // Sent to the version label rather than to the main window, so the menu must also come from a
    // click on a child.
    QApplication::sendEvent(main->versionLabel(), &click);
    EXPECT_TRUE(main->windowMenu()->isVisible());
    main->windowMenu()->hide();
}

TEST_F(MainWindowTest, PackWindowsAreToldApartByPathNotByCaption)
{
    // The same archive again brings its window to the front, however its path is written; an
    // archive of the same name in another folder, or in other letter case, is another pack with a
    // window of its own.
    const QString a = root.filePath("packs/a.zip");
    // Each path is created as an empty file, so all three name real files on disk.
    for (const QString& path : {a, root.filePath("other/a.zip"), root.filePath("packs/A.zip")}) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Config().OpenTexturePack(a);
    // The second path names the same file through "..".
    for (const QString& same : {a, root.filePath("packs/../packs/a.zip")})
        EXPECT_EQ(RaisedText([&] { Config().OpenTexturePack(same); }), "");
    ASSERT_EQ(windows.size(), 1);
    Config().OpenTexturePack(root.filePath("other/a.zip"));
    Config().OpenTexturePack(root.filePath("packs/A.zip"));
    ASSERT_EQ(windows.size(), 3);
    // Captions hold only the file name, so two windows read "a.zip" alike; only their paths keep
    // them apart.
    EXPECT_EQ(menuCaptions(), QStringList({"TGX - <a.zip>", "TGX - <a.zip>", "TGX - <A.zip>"}));

    // Each item brings up its own window, although two share a caption.
    windows[0]->showMinimized();
    windows[1]->showMinimized();
    QApplication::processEvents();
    main->windowMenu()->actions()[1]->trigger();
    QApplication::processEvents();
    // Item 1 restored windows[1] and left windows[0] minimised, so an item picks its window by
    // index, not by caption.
    EXPECT_TRUE(windows[0]->isMinimized());
    EXPECT_FALSE(windows[1]->isMinimized());
    EXPECT_TRUE(windows[0]->close());
    // Closing windows[0] moves the remaining windows up in the open list.
    EXPECT_EQ(main->packWindows().OpenPacks(), (QList<PackWindow*>{windows[1], windows[2]}));
    EXPECT_EQ(menuCaptions(), QStringList({"TGX - <a.zip>", "TGX - <A.zip>"}));
    Config().OpenTexturePack(a);
    // Once a's window has closed, opening a makes a new window, the fourth.
    EXPECT_EQ(windows.size(), 4) << "a closed pack opens again";
}

TEST_F(MainWindowTest, CloseQueryNamesEveryUnsavedPackAndImage)
{
    Config().OpenTexturePack("/packs/a.zip");
    Config().OpenTexturePack("/packs/b.zip");
    Config().OpenTexturePack("/packs/c.zip");
    windows[0]->packDirty = true;
    windows[1]->packDirty = true;
    windows[2]->imageDirty = true;
    main->show();

    // close() returns false, so the window stays up while any pack has unsaved work.
    EXPECT_FALSE(main->close());
    // One error per pack, in open order; unsaved pack changes and an unsaved image get different
    // texts, each with CRLF breaks.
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
    // `closed` is the signal the test listens for to see that the application should end.
    QObject::connect(main.get(), &TfMain::closed, [&ended] { ended = true; });

    EXPECT_TRUE(main->close());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(messages.errors.isEmpty());
    // The position goes to TGX.cfg in INI form under Mainwindow and is also kept in Config.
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
    // With refuseClose set, the fake turns down its own close query.
    windows[1]->refuseClose = true;
    EXPECT_FALSE(main->close());
    // Pack windows are asked in order, so window 0 is already closed by the time window 1 refuses.
    EXPECT_TRUE(windows[0]->wasClosed);
    windows[1]->refuseClose = false;
    // Once window 1 stops refusing, a second attempt closes the main window.
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(windows[1]->wasClosed);
}

TEST_F(MainWindowTest, AboutBoxIsBorderlessAndClosesWithItsButton)
{
    TfAbout about(main.get());
    EXPECT_EQ(about.windowTitle(), "TGX - 关于");
    EXPECT_EQ(about.size(), QSize(382, 157));
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about.okButton()->text(), "好的");
    about.show();
    // The OK button accepts the dialog, which also hides it.
    about.okButton()->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

} // namespace

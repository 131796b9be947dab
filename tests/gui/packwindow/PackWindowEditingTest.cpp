// The round trip of a tile or an image through an external editor (a shell script stands in for
// one) or through the built-in pixel editor.
#include "editor/TfEditor.h"
#include "gui/packwindow/PackWindowFixture.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "support/gui/WindowGrab.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace tgx::test {

namespace {

// edited.png is filled with this colour, so any pixel of it in the image came back from the editor
// script.
const uint32_t EditedColour = Rgba(12, 200, 34, 255);

// Fixture that registers a shell script as an active external editor. The script does what a user
// in an editor would do, and the test answers the wait panel for it.
class PackWindowEditingTest : public PackWindowTest
{
protected:
    void SetUp() override
    {
        PackWindowTest::SetUp();
        // The "editor" lives in a folder with blanks; it notes its arguments, then saves the
        // prepared picture over the file it was given (or does nothing with `mode` "idle").
        editorDir = root.filePath(QStringLiteral("my editors")) + QLatin1Char('/');
        QDir().mkpath(editorDir);
        // 8x8 is smaller than a 16-pixel tile, so the tile route must stretch it, while the image
        // route makes the whole image 8x8.
        WritePng(editorDir + QStringLiteral("edited.png"), filled(8, 8, EditedColour));
        script = editorDir + QStringLiteral("paint it.sh");
        writeScript(false);
        // The final true makes the editor active; the menu test shows inactive editors are left
        // out.
        Config().AddEditor(QStringLiteral("Script"), script, true);
    }

    static Bitmap filled(int w, int h, uint32_t colour)
    {
        Bitmap picture(w, h);
        picture.fill(colour);
        return picture;
    }

    // Unless the script is idle, it copies edited.png over its first argument. It then writes the
    // argument count and the first argument to args.tmp and renames that file to args. The poll
    // therefore sees args only once it is complete.
    void writeScript(bool idle)
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString body = QStringLiteral("#!/bin/sh\n");
        if (!idle)
            body += QStringLiteral("cp \"%1edited.png\" \"$1\"\n").arg(editorDir);
        body += QStringLiteral("printf '%s\\n%s\\n' \"$#\" \"$1\" > \"%1args.tmp\"\n"
                               "mv \"%1args.tmp\" \"%1args\"\n")
                    .arg(editorDir);
        file.write(body.toUtf8());
        file.close();
        // Owner execute permission is set, so the window can start the file as a program.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A stale args file from an earlier run would end the next poll before the new run.
        QFile::remove(editorDir + QStringLiteral("args"));
    }

    // While the window waits: once the editor has run, `during` runs and then `button` is clicked.
    void answerWhenEdited(const char* button, std::function<void()> during = {})
    {
        // The timer is a child of the window, so it cannot outlive it. The clock is on the heap
        // because the lambda captures by value and copies would each keep their own start; the
        // lambda deletes it once it has finished.
        auto* poll = new QTimer(window);
        auto* clock = new QElapsedTimer;
        clock->start();
        QObject::connect(poll, &QTimer::timeout, window, [=] {
            const bool ran = QFileInfo::exists(editorDir + QStringLiteral("args"));
            // Until args appears, each tick returns, up to 10 seconds. After that the failure is
            // recorded, but the button is still clicked so the wait ends rather than hangs.
            if (!ran && clock->elapsed() < 10000)
                return;
            poll->stop();
            delete clock;
            EXPECT_TRUE(ran) << "the editor did not run";
            EXPECT_TRUE(window->EditWaiting);
            if (during)
                during();
            child<QToolButton>(button)->click();
        });
        // Ticks every 10 ms. The edit call returns only after the button is clicked, so the poll
        // must be armed before that call.
        poll->start(10);
    }

    // Line one is the argument count and line two is the first argument. The list is empty if the
    // script has not run.
    QStringList editorArguments() const
    {
        QFile file(editorDir + QStringLiteral("args"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QAction* tileItem() const { return window->tileEditorMenu()->actions().value(0); }
    QAction* imageItem() const { return window->imageEditorMenu()->actions().value(0); }

    void selectTile(int tile) { window->document()->PickTile(tile, false); }

    // Runs a local event loop, so timers and queued events keep firing during the pause.
    static void waitMs(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QString editorDir;
    QString script;
};

} // namespace

TEST_F(PackWindowEditingTest, MenusListTheActiveEditorsWithTheirIndexesWhenTheWindowOpens)
{
    // Three editors are added, and the inactive B must not appear.
    Config().ClearEditors();
    Config().AddEditor(QStringLiteral("A"), QStringLiteral("/opt/a"), true);
    Config().AddEditor(QStringLiteral("B"), QStringLiteral("/opt/b"), false);
    Config().AddEditor(QStringLiteral("C"), QStringLiteral("gimp"), true);
    openDemo();
    for (QMenu* menu : {window->tileEditorMenu(), window->imageEditorMenu()}) {
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]->text(), QStringLiteral("A"));
        EXPECT_EQ(items[0]->toolTip(), QStringLiteral("/opt/a"));
        // data() holds the editor's index among all editors, so C is 2 although it is the second
        // item.
        EXPECT_EQ(items[0]->data().toInt(), 0);
        EXPECT_EQ(items[1]->text(), QStringLiteral("C"));
        EXPECT_EQ(items[1]->data().toInt(), 2);
        EXPECT_TRUE(menu->isEnabled());
    }
    // Later changes reach windows opened later.
    Config().SetEditorActive(0, false);
    EXPECT_EQ(window->tileEditorMenu()->actions().size(), 2);
    Config().ClearEditors();
    // A window opened after ClearEditors gets an empty tile menu and a disabled image menu.
    openWindow(WriteDemoPack(packsDir(), QStringLiteral("second.zip"), 16));
    EXPECT_TRUE(window->tileEditorMenu()->actions().isEmpty());
    EXPECT_FALSE(window->imageEditorMenu()->isEnabled());
}

TEST_F(PackWindowEditingTest, AcceptedTileIsStretchedInAndZBringsBackTheOldPicture)
{
    // A pack name with blanks: its scratch folder has blanks too.
    openWindow(WriteDemoPack(packsDir(), QStringLiteral("my pack.zip"), 16));
    ImageView* view = window->imageView();
    // Tile 37 is row 2, column 5 (37 = 2 * 16 + 5), so it covers (80, 32) to (95, 47).
    selectTile(37);
    const Bitmap before = view->bitmap();
    auto* panel = child<QFrame>("pnlEditStop");
    answerWhenEdited("btnUpdImg", [&] {
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(child<QLabel>("lblEditStop")->text(),
                  QStringLiteral("如果你完成编辑\n点击\"更新图片\"保存改动\n或\n点击\"取消更新\"丢弃改动"));
        EXPECT_FALSE(view->isEnabled());
        EXPECT_FALSE(child<QWidget>("pnlTop")->isEnabled());
        // Closing is refused without a question.
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(messages.warnings.isEmpty());
    });
    window->EditTileExternally(tileItem());

    // The tile is handed over as a scratch file named after the image and the tile number.
    const QString tileFile = window->pack()->TmpDir + QStringLiteral("terrain_37.png");
    // "1" is $#: the path with blanks reaches the script as a single argument.
    EXPECT_EQ(editorArguments(), (QStringList{QStringLiteral("1"), tileFile}))
        << "one argument, blanks and all";
    EXPECT_FALSE(window->EditWaiting);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(view->isEnabled());
    // Inside tile 37 every pixel must be the stretched editor colour; outside, every pixel is
    // unchanged.
    const QRect tile(5 * 16, 2 * 16, 16, 16);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(view->bitmap().pixel(x, y), tile.contains(x, y) ? EditedColour : before.pixel(x, y))
                << x << "," << y;
    EXPECT_TRUE(window->imageModified());
    EXPECT_EQ(window->tilePreview()->bitmap(), filled(16, 16, EditedColour)) << "the tile preview follows";
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();

    // The 3D texture is reloaded once, half a second after the panel went.
    EXPECT_TRUE(window->reloadTimer()->isActive());
    EXPECT_EQ(window->reloadTimer()->interval(), 500);
    waitMs(700);
    EXPECT_FALSE(window->reloadTimer()->isActive());

    releaseKey(Qt::Key_Z);
    EXPECT_EQ(view->bitmap(), before);
    // The edit is a single undo step, so a second Z changes nothing.
    releaseKey(Qt::Key_Z);
    EXPECT_EQ(view->bitmap(), before) << "pressed twice, the same";
}

TEST_F(PackWindowEditingTest, CancelChangesNothingAndStillReloadsTheTexture)
{
    openDemo();
    selectTile(3);
    const Bitmap before = window->imageView()->bitmap();
    answerWhenEdited("btnUpdCancel");
    window->EditTileExternally(tileItem());
    EXPECT_FALSE(window->EditAccepted);
    EXPECT_EQ(window->imageView()->bitmap(), before);
    EXPECT_FALSE(window->imageModified());
    // Cancel still reloads the texture once.
    EXPECT_TRUE(window->reloadTimer()->isActive());
    waitMs(700);
    EXPECT_FALSE(window->reloadTimer()->isActive());
}

TEST_F(PackWindowEditingTest, ImageRouteReloadsTheWorkingFileAndCancelPutsItBack)
{
    openDemo();
    ImageView* view = window->imageView();
    const Bitmap before = view->bitmap();
    // The image route hands the editor the working file itself, not a copy.
    const QString working = window->pack()->ImagePath(window->pack()->CurrentImage);
    const QByteArray original = [&] {
        QFile f(working);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // "取消更新" discards what the editor saved: the working file is as it was.
    answerWhenEdited("btnUpdCancel");
    window->EditImageExternally(imageItem());
    EXPECT_EQ(editorArguments().value(1), working);
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Cancel restores the working file byte for byte after the script overwrote it.
    EXPECT_EQ(file.readAll(), original);
    file.close();
    EXPECT_EQ(view->bitmap(), before);
    EXPECT_FALSE(window->imageModified());

    // Cleared so the second poll waits for the second run.
    QFile::remove(editorDir + QStringLiteral("args"));
    answerWhenEdited("btnUpdImg");
    window->EditImageExternally(imageItem());
    // The 8x8 picture replaces the whole image unscaled.
    EXPECT_EQ(view->bitmap(), filled(8, 8, EditedColour));
    EXPECT_TRUE(window->imageModified());
    EXPECT_FALSE(view->selection().isEmpty()) << "the current tile is selected again";
    releaseKey(Qt::Key_Z);
    EXPECT_EQ(view->bitmap(), before);
}

TEST_F(PackWindowEditingTest, BadEditorsAndBadFilesAreToldAndChangeNothing)
{
    // The missing editor comes after Script, so it is item 1 in both menus.
    Config().AddEditor(QStringLiteral("Gone"), QStringLiteral("/no/such/editor"), true);
    openDemo();
    ImageView* view = window->imageView();
    const Bitmap before = view->bitmap();
    QAction* gone = window->tileEditorMenu()->actions().value(1);
    window->EditTileExternally(gone);
    window->EditImageExternally(window->imageEditorMenu()->actions().value(1));
    // The tile and image routes word their errors differently, and neither starts a wait.
    EXPECT_EQ(
        messages.errors,
        (QStringList{
            QStringLiteral("Path to image-editor not found.\r\nPath the program was looking for: "
                           "/no/such/editor\r\nYou can view/change editors under options."),
            QStringLiteral("Path to image-editor not found.\r\nPath the program was looking for "
                           "was: /no/such/editor\r\nYou can view/change these settings under options.")}));
    EXPECT_FALSE(window->EditWaiting);

    // A file that is there but cannot be run: told, and no wait.
    messages.errors.clear();
    // A PNG registered as an editor exists but cannot be run.
    Config().AddEditor(QStringLiteral("Picture"), editorDir + QStringLiteral("edited.png"), true);
    // Menus are built only on demand, so they are rebuilt here to show the new item as index 2.
    window->BuildEditorMenus();
    window->EditTileExternally(window->tileEditorMenu()->actions().value(2));
    EXPECT_EQ(messages.errors, (QStringList{QStringLiteral("The image editor could not be started: ") +
                                            editorDir + QStringLiteral("edited.png")}));
    EXPECT_FALSE(window->EditWaiting);
    EXPECT_TRUE(view->isEnabled());

    // The tile file gone, or no picture any more, when "更新图片" is pressed (the editor saved
    // nothing before: a save would have come in already).
    writeScript(true);
    selectTile(1);
    const QString tileFile = window->pack()->TmpDir + QStringLiteral("terrain_1.png");
    // First pass: the tile file is gone. Second pass: it holds junk. Each pass gives one error
    // naming the file and leaves the image unchanged.
    for (bool replace : {false, true}) {
        messages.errors.clear();
        QFile::remove(editorDir + QStringLiteral("args"));
        answerWhenEdited("btnUpdImg", [&] {
            QFile::remove(tileFile);
            if (replace) {
                QFile junk(tileFile);
                junk.open(QIODevice::WriteOnly);
                junk.write("not a picture");
            }
        });
        tileItem()->trigger();
        EXPECT_EQ(messages.errors.size(), 1) << replace;
        EXPECT_TRUE(messages.errors.value(0).contains(QStringLiteral("terrain_1.png")))
            << messages.errors.value(0).toStdString();
        EXPECT_EQ(view->bitmap(), before);
        EXPECT_FALSE(window->imageModified());
        EXPECT_FALSE(window->EditWaiting);
        EXPECT_TRUE(view->isEnabled());
    }

    // Group mode: nothing is started.
    messages.errors.clear();
    QFile::remove(editorDir + QStringLiteral("args"));
    // In group mode both routes refuse with a notice. After 100 ms, no args file proves the script
    // never ran.
    window->document()->ShowGroup(0);
    ASSERT_TRUE(window->document()->groupMode());
    window->EditTileExternally(tileItem());
    window->EditImageExternally(imageItem());
    EXPECT_EQ(messages.informations, (QStringList{QStringLiteral("Not possible while in group-mode."),
                                                  QStringLiteral("Not possible while in group-mode.")}));
    waitMs(100);
    EXPECT_FALSE(QFileInfo::exists(editorDir + QStringLiteral("args")));
}

TEST_F(PackWindowEditingTest, EditorThatNeverSavesGivesBackTheSameTile)
{
    // The idle editor leaves the tile file as written, so accepting it gives back the same pixels
    // with no error.
    writeScript(true);
    openDemo();
    selectTile(20);
    const Bitmap before = window->imageView()->bitmap();
    answerWhenEdited("btnUpdImg");
    window->EditTileExternally(tileItem());
    EXPECT_EQ(window->imageView()->bitmap(), before);
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(PackWindowEditingTest, EditorFoundOnPathByName)
{
    Config().ClearEditors();
    // A bare name is looked up on PATH; "true" exists everywhere and leaves the file alone.
    Config().AddEditor(QStringLiteral("true"), QStringLiteral("true"), true);
    openDemo();
    selectTile(2);
    const Bitmap before = window->imageView()->bitmap();
    // There is no args file to poll for here, so the button is clicked after a fixed 300 ms.
    QTimer::singleShot(300, window, [&] {
        EXPECT_TRUE(window->EditWaiting) << "started, waiting";
        child<QToolButton>("btnUpdImg")->click();
    });
    window->EditTileExternally(tileItem());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->imageView()->bitmap(), before);
}

TEST_F(PackWindowEditingTest, InternalEditorPaintsTheTileAndZUndoesIt)
{
    // IntEdt shows the internal-editor item and routes it to the modal TfEditor.
    Config().IntEdt = true;
    openDemo();
    EXPECT_TRUE(child<QAction>("menIntEdt")->isVisible());
    ImageView* view = window->imageView();
    selectTile(17);                   // (16, 16) to (31, 31)
    window->document()->ShowGroup(0); // works in group mode as well
    // Tile 17 is picked again after entering group mode, so the edit targets that one tile.
    selectTile(17);
    const Bitmap before = view->bitmap();
    // A zero-delay shot runs inside the editor's modal loop, where the editor is the active modal
    // widget.
    QTimer::singleShot(0, window, [] {
        auto* editor = qobject_cast<TfEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->canvas()->bitmap().size(), QSize(16, 16));
        editor->SelectPenTool();
        // The pen draws at the tile's pixel (0, 0), which is image pixel (16, 16), in red.
        editor->tools().Active.DrawPixel(0, 0);
        editor->close();
    });
    child<QAction>("menIntEdt")->trigger();
    // Only (16, 16) may differ from the picture before the edit.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(view->bitmap().pixel(x, y),
                      x == 16 && y == 16 ? Rgba(255, 0, 0, 255) : before.pixel(x, y));
    EXPECT_TRUE(window->imageModified());
    EXPECT_EQ(window->tilePreview()->bitmap().pixel(0, 0), Rgba(255, 0, 0, 255));
    releaseKey(Qt::Key_Z);
    EXPECT_EQ(view->bitmap(), before);
}

TEST_F(PackWindowEditingTest, InternalEditorClosedWithoutAChangeLeavesTheImageUnmarked)
{
    Config().IntEdt = true;
    openDemo();
    selectTile(17);
    const Bitmap before = window->imageView()->bitmap();
    // The editor is closed with no drawing.
    QTimer::singleShot(0, window, [] {
        QWidget* editor = QApplication::activeModalWidget();
        ASSERT_NE(editor, nullptr);
        editor->close();
    });
    child<QAction>("menIntEdt")->trigger();
    EXPECT_EQ(window->imageView()->bitmap(), before);
    EXPECT_FALSE(window->imageModified());
    // No change was made, so closing asks nothing.
    EXPECT_TRUE(window->close()) << "nothing unsaved to ask about";
    EXPECT_TRUE(messages.warnings.isEmpty());
}

// While the window waits for the editor, nothing picks another image or tile in it, and the
// edit goes back into the image and tile it was started for.
TEST_F(PackWindowEditingTest, WhileWaitingTheEditStaysWithItsImageAndTile)
{
    const QString itemsFile = QStringLiteral("items.png");
    // A second window plus link-all means a tile pick in one is passed on to the other.
    TfTexturePack* other = openWindow(WriteDemoPack(packsDir(), QStringLiteral("other.zip"), 16));
    openDemo();
    TfTexturePack* editing = window;
    packWindows->SetLinkAll(true);
    const int items = editing->pack()->IndexOfFileName(itemsFile);
    ASSERT_GE(items, 0);
    const QString terrainPath = editing->document()->shownPath();
    const QString itemsPath = editing->pack()->ImagePath(items);
    const QByteArray itemsBytes = [&] {
        QFile f(itemsPath);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    auto* tiles = child<QTreeWidget>("cxTiles");
    auto* tree = child<QTreeWidget>("cxList");

    struct Attempt
    {
        const char* what;
        std::function<void()> pick;
    };
    // Each attempt tries a different way to switch the image or the tile during the wait: a linked
    // pick, a tree double click, a tile-list click, an arrow key and Z.
    const Attempt attempts[] = {
        {"pick in the linked window", [&] { packWindows->PassOnTilePick(other, items, 3); }},
        {"double click in the image tree",
         [&] {
             const QList<QTreeWidgetItem*> rows =
                 tree->findItems(itemsFile, Qt::MatchExactly | Qt::MatchRecursive);
             ASSERT_EQ(rows.size(), 1);
             Q_EMIT tree->itemDoubleClicked(rows.first(), 0);
         }},
        {"click in the tile list",
         [&] {
             QTreeWidgetItem* row = tiles->topLevelItem(3);
             Q_EMIT tiles->itemClicked(row, 0);
         }},
        {"arrow key", [&] { releaseKey(Qt::Key_Right); }},
        {"Z key", [&] { releaseKey(Qt::Key_Z); }},
    };
    // Runs inside the wait. Both lists are disabled, and after every attempt the image, tile 37
    // and the bitmap are unchanged.
    const auto tryToPickElsewhere = [&] {
        EXPECT_FALSE(tiles->isEnabled());
        EXPECT_FALSE(tree->isEnabled());
        const Bitmap shown = editing->imageView()->bitmap();
        for (const Attempt& attempt : attempts) {
            SCOPED_TRACE(attempt.what);
            attempt.pick();
            EXPECT_EQ(editing->document()->shownPath(), terrainPath);
            EXPECT_EQ(editing->pack()->GetCurrentImage().CurrentTile, 37);
            EXPECT_EQ(editing->imageView()->bitmap(), shown);
        }
        // A forced double click in the disabled tree is told; the rest pass quietly.
        EXPECT_EQ(messages.errors.size(), 1);
        EXPECT_TRUE(messages.errors.value(0).contains(QStringLiteral("Finish that edit first")))
            << messages.errors.value(0).toStdString();
        messages.errors.clear();
    };

    // The tile route, with the tile changed behind the window's back as well.
    selectTile(37);
    const Bitmap before = editing->imageView()->bitmap();
    answerWhenEdited("btnUpdImg", [&] {
        tryToPickElsewhere();
        // Behind the window's back: the pack's tile and the image's selection.
        editing->pack()->SetTile(5);
        editing->imageView()->select(editing->pack()->CurrentTileRect());
    });
    editing->EditTileExternally(tileItem());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(editing->document()->shownPath(), terrainPath);
    EXPECT_EQ(editing->pack()->GetCurrentImage().CurrentTile, 37);
    // Tile 37 is at column 5, row 2, as before.
    const QRect tile37(5 * 16, 2 * 16, 16, 16);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(editing->imageView()->bitmap().pixel(x, y),
                      tile37.contains(x, y) ? EditedColour : before.pixel(x, y))
                << x << "," << y;
    EXPECT_TRUE(tiles->isEnabled());
    EXPECT_TRUE(tree->isEnabled());

    // The image route: the edited terrain.png comes back into terrain.png.
    QFile::remove(editorDir + QStringLiteral("args"));
    // The same attempts run during the image route.
    answerWhenEdited("btnUpdImg", tryToPickElsewhere);
    editing->EditImageExternally(imageItem());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(editing->document()->shownPath(), terrainPath);
    // The edited picture goes back into terrain.png, which becomes the 8x8 picture.
    EXPECT_EQ(editing->imageView()->bitmap(), filled(8, 8, EditedColour));
    QFile file(itemsPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // items.png keeps its bytes although the attempts pointed at it.
    EXPECT_EQ(file.readAll(), itemsBytes) << "items.png is as it was";
}

} // namespace tgx::test

namespace tgx::test {

TEST_F(PackWindowEditingTest, WindowGoingWhileWaitingEndsTheWaitSafely)
{
    openDemo();
    selectTile(4);
    // QPointer becomes null when the window is deleted during the wait.
    QPointer<TfTexturePack> waiting = window;
    // The window is deleted 200 ms into the wait, and EditTileExternally must still return.
    QTimer::singleShot(200, [&] { delete waiting.data(); });
    window->EditTileExternally(tileItem());
    EXPECT_TRUE(waiting.isNull());
    // Cleared because the window it pointed at no longer exists.
    window = nullptr;
    EXPECT_TRUE(packWindows->OpenPacks().isEmpty());
}

} // namespace tgx::test

namespace tgx::test {

// A picture of the wait panel over a pack window. Runs only when TGX_SCREENSHOT_DIR names a folder.
TEST_F(PackWindowEditingTest, ScreenshotOfTheWaitPanel)
{
    // Skipped unless a screenshot folder is set.
    if (qEnvironmentVariableIsEmpty("TGX_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set TGX_SCREENSHOT_DIR to take the pictures";
    // Set to a CJK font, so the Chinese panel text renders in the picture.
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    openDemo();
    window->resize(1180, 760);
    window->show();
    selectTile(37);
    answerWhenEdited("btnUpdCancel", [&] {
        // Lets pending layout and paint events run before checking and grabbing.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // The panel lies over the image, with its text and both buttons.
        auto* panel = child<QFrame>("pnlEditStop");
        ASSERT_TRUE(panel->isVisible());
        // The panel's centre must fall inside the image view's rectangle, in window coordinates.
        EXPECT_TRUE(QRect(window->imageView()->mapTo(window, QPoint(0, 0)), window->imageView()->size())
                        .contains(panel->geometry().center()));
        EXPECT_TRUE(text("lblEditStop").contains(QStringLiteral("更新图片")));
        EXPECT_TRUE(child<QToolButton>("btnUpdImg")->isVisible());
        EXPECT_TRUE(child<QToolButton>("btnUpdCancel")->isVisible());
        EXPECT_TRUE(GrabWithPreview(window).save(qEnvironmentVariable("TGX_SCREENSHOT_DIR") +
                                                 QStringLiteral("/packwindow-edit-wait.png")));
    });
    window->EditTileExternally(tileItem());
    // The cancel hides the panel again.
    EXPECT_FALSE(child<QFrame>("pnlEditStop")->isVisible());
}

} // namespace tgx::test

namespace tgx::test {

// A save shows while the panel is still up: the image, the tile preview and the modified mark
// follow at once, and "取消更新" takes it all back.
TEST_F(PackWindowEditingTest, EachSaveShowsWhileWaitingAndCancelTakesItBack)
{
    openDemo();
    selectTile(37);
    const Bitmap before = window->imageView()->bitmap();
    bool shownWhileWaiting = false;
    auto* poll = new QTimer(window);
    // The clock is on the stack here: the lambda captures by reference and runs only while
    // EditTileExternally waits inside this test.
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, window, [&] {
        // The preview turns into the editor colour as soon as the script's save lands, before any
        // button is pressed.
        shownWhileWaiting = window->tilePreview()->bitmap() == filled(16, 16, EditedColour);
        if (!shownWhileWaiting && clock.elapsed() < 10000)
            return;
        poll->stop();
        EXPECT_TRUE(window->EditWaiting);
        EXPECT_TRUE(child<QFrame>("pnlEditStop")->isVisible());
        EXPECT_TRUE(window->imageModified());
        child<QToolButton>("btnUpdCancel")->click();
    });
    poll->start(10);
    window->EditTileExternally(tileItem());
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_EQ(window->imageView()->bitmap(), before);
    // After cancel, the preview is tile 37 of the image as it was before the edit.
    EXPECT_EQ(window->tilePreview()->bitmap(), before.copy(QRect(5 * 16, 2 * 16, 16, 16)));
    EXPECT_FALSE(window->imageModified());
}

} // namespace tgx::test

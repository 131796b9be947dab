// The interface in English: every window's visible texts, menus included, without Chinese, and
// the menus' keyboard mnemonics unique within each menu.
#include "AppFixture.h"
#include "app/InterfaceTranslation.h"
#include "app/TfAbout.h"
#include "app/TfEditorOptions.h"
#include "app/TfMain.h"
#include "app/TfOptions.h"
#include "editor/TfEditor.h"
#include "image/Bitmap.h"
#include "image/PngIo.h"
#include "pack/TfOpen.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PackWindowManager.h"
#include "packwindow/TfSearch.h"
#include "packwindow/TfTexturePack.h"
#include "support/TestArchives.h"
#include "support/gui/WindowGrab.h"
#include "update/TUpdate.h"
#include "update/TfUpdate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace tgx;
using namespace tgx::test;

namespace {

bool HasChinese(const QString& text)
{
    // The ranges are CJK punctuation, the unified ideographs and the full-width forms.
    static const QRegularExpression han(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(han);
}

// The texts a user can see in a window: its title, its controls' captions and tooltips, tab and
// column titles, combo box items, and every menu it owns (the menus of its tool buttons too).
QStringList VisibleTexts(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Every widget gives its tooltip and accessible name, whatever its type.
        texts << w->toolTip() << w->accessibleName();
        // In the else-if chain a widget gives at most one caption kind. Check boxes are
        // QAbstractButtons and fall into the button branch, and tree headers count only when shown
        // and only for visible columns.
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            texts << box->title();
        else if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto* tree = qobject_cast<QTreeWidget*>(w); tree && !tree->isHeaderHidden())
            for (int i = 0; i < tree->columnCount(); ++i)
                if (!tree->isColumnHidden(i))
                    texts << tree->headerItem()->text(i);
        // This check stands outside the chain, so a menu's title and its actions' texts and
        // tooltips are always gathered.
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            texts << menu->title();
            for (const QAction* action : menu->actions())
                texts << action->text() << action->toolTip();
        }
    }
    return texts;
}

// Captions of shown labels, buttons and check boxes whose text is wider than the room the
// widget gives it (the check box's indicator and a button's frame taken off).
QStringList ClippedCaptions(QWidget* window)
{
    QStringList clipped;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        int room = w->contentsRect().width();
        // Word-wrapped labels and labels showing a picture are skipped, since their text is not
        // laid out on one line.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && label->pixmap().isNull()) {
            text = label->text();
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            text = box->text();
            room -= w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                    w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            // Four pixels are taken off for the button's frame.
            room -= 4;
        }
        // Every & followed by another character is removed, so "&Open" is measured as "Open" and
        // "a&&b" as "a&b".
        text.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
        // Blank captions are never reported.
        if (!text.trimmed().isEmpty() && w->fontMetrics().horizontalAdvance(text) > room)
            clipped << QStringLiteral("%1 (%2 of %3 pixels)")
                           .arg(text)
                           .arg(room)
                           .arg(w->fontMetrics().horizontalAdvance(text));
    }
    return clipped;
}

// Menus whose items share a keyboard mnemonic ("&Open" and "&Options"), one line each.
QStringList MnemonicCollisions(QWidget* window)
{
    QStringList collisions;
    for (const QMenu* menu : window->findChildren<QMenu*>()) {
        QHash<QChar, QString> used;
        for (const QAction* action : menu->actions()) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("&([^&])")).match(action->text());
            if (!m.hasMatch())
                continue;
            // The key is lowercased so that &O and &o collide.
            const QChar key = m.captured(1).at(0).toLower();
            if (used.contains(key))
                collisions << used[key] + QStringLiteral(" / ") + action->text();
            // Only the last text for each key is kept, so three items sharing a key give two
            // lines.
            used[key] = action->text();
        }
    }
    return collisions;
}

class EnglishInterfaceTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(InstallEnglishInterface()) << "translations/tgx_en.qm beside the test program";
        // TearDown removes the translation only when SetUp got this far, because a failed ASSERT
        // returns from SetUp early.
        installed = true;
    }
    void TearDown() override
    {
        if (installed)
            RemoveEnglishInterface();
        AppFixture::TearDown();
    }

    void expectEnglish(QWidget* window)
    {
        window->show();
        // Showing the window and processing events lets the layouts settle before widths are
        // measured.
        QApplication::processEvents();
        const std::string name = window->metaObject()->className();
        for (const QString& text : VisibleTexts(window))
            EXPECT_FALSE(HasChinese(text)) << name << ": \"" << text.toStdString() << "\"";
        for (const QString& text : ClippedCaptions(window))
            ADD_FAILURE() << name << ": the caption is cut: " << text.toStdString();
        const QStringList collisions = MnemonicCollisions(window);
        EXPECT_TRUE(collisions.isEmpty()) << name << ": " << collisions.join(", ").toStdString();
    }

    bool installed = false;
};

TEST_F(EnglishInterfaceTest, NoWindowShowsChinese)
{
    TfMain main;
    // The dialogs are children of main, so Qt deletes them with it.
    auto* editorDialog = new TfEditorOptions(&main);
    auto* options = new TfOptions(editorDialog, &main);
    auto* open = new TfOpen(&main);
    auto* about = new TfAbout(&main);
    main.setDialogs(options, open, about);
    main.FormCreate();
    EXPECT_EQ(main.windowTitle(), "TGX - Tegula");
    for (QWidget* window : std::initializer_list<QWidget*>{&main, options, open, about, editorDialog})
        expectEnglish(window);
    // The language choice stands in the options in both languages' words.
    EXPECT_EQ(options->cbLanguage->itemText(2), "Chinese");

    TUpdate updater("0.1.0.0");
    TfUpdate update(&updater, nullptr);
    expectEnglish(&update);

    TfEditor editor;
    expectEnglish(&editor);

    TfSearch search;
    expectEnglish(&search);

    PackWindowManager packWindows;
    packWindows.setWindowFactory([&packWindows] {
        auto* made = new TfTexturePack(&packWindows);
        made->setCatalogueDir(QStringLiteral(TGX_TEST_FIXTURES_DIR "packwindow/"));
        return made;
    });
    Config().SetPackWindowHost(&packWindows);
    const QString pack = root.filePath("demo.zip");
    // The pack is a zip holding one blank 256 x 256 terrain.png.
    MakeZip(pack, {{QStringLiteral("terrain.png"), EncodePng(Bitmap(256, 256))}});
    Config().OpenTexturePack(pack);
    ASSERT_EQ(packWindows.OpenPacks().size(), 1);
    auto* window = static_cast<TfTexturePack*>(packWindows.OpenPacks().first());
    EXPECT_EQ(window->findChild<QToolButton*>("btnSavePack")->text(), "Save Pack");
    expectEnglish(window);
    // Opening and showing the pack window must not have raised any error message.
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join("\n").toStdString();
    // The window is closed and its events handled before packWindows and the other locals go out
    // of scope.
    window->close();
    QApplication::processEvents();
}

// The start-up rule installs the translation only for English; the interface's own texts stay
// when it is taken out again.
TEST(InterfaceTranslationTest, EnglishIsInstalledOnlyWhenAskedFor)
{
    const char* context = "tgx::TfTexturePack";
    // Choosing Chinese installs nothing, so the source texts come back unchanged.
    EXPECT_FALSE(InstallInterfaceLanguage(InterfaceLanguage::Chinese));
    EXPECT_EQ(QCoreApplication::translate(context, "保存材质"), "保存材质");
    ASSERT_TRUE(InstallInterfaceLanguage(InterfaceLanguage::English));
    EXPECT_EQ(QCoreApplication::translate(context, "保存材质"), "Save Pack");
    // The English translation also corrects spelling in the source text.
    EXPECT_EQ(QCoreApplication::translate(context, "\r\nPlease be shure that minecraft is NOT running."),
              "\r\nPlease be sure that Minecraft is NOT running.");
    RemoveEnglishInterface();
    // Once the translation is removed, the source text returns.
    EXPECT_EQ(QCoreApplication::translate(context, "保存材质"), "保存材质");
}

// Pictures of the windows in English for looking at clipped or overlapping captions. Runs only
// when TGX_SCREENSHOT_DIR names the folder for them; TGX_SCREENSHOT_GAME may name a game folder
// (the demo) whose first pack the pack window opens with the shipped catalogue. Under Xvfb:
//   TGX_SCREENSHOT_DIR=shots TGX_SCREENSHOT_GAME=<demo>/.minecraft QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1366x768x24" tgx_gui_app_tests --gtest_filter='EnglishInterface*Pictures'
TEST_F(EnglishInterfaceTest, Pictures)
{
    const QString folder = qEnvironmentVariable("TGX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TGX_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    const QString game = qEnvironmentVariable("TGX_SCREENSHOT_GAME");
    if (!game.isEmpty())
        Config().SetMinecraftDir(QDir(game).absolutePath() + "/");
    const auto grab = [&](QWidget* window, const QString& name) {
        window->show();
        // Ten rounds of events let the window lay out and paint before it is grabbed.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(GrabWithPreview(window).save(folder + "/" + name)) << name.toStdString();
    };

    TfMain main;
    auto* editorDialog = new TfEditorOptions(&main);
    auto* options = new TfOptions(editorDialog, &main);
    auto* open = new TfOpen(&main);
    auto* about = new TfAbout(&main);
    main.setDialogs(options, open, about);
    main.FormCreate();
    grab(&main, "en-main.png");
    // An editor is added so the editor grid shows a row in the options pictures.
    Config().AddEditor("GIMP", "/usr/bin/gimp", true);
    options->FillEditorGrid();
    // One picture is taken for each options page.
    for (int i = 0; i < options->pgmain->count(); ++i) {
        options->pgmain->setCurrentIndex(i);
        grab(options, QStringLiteral("en-options-%1.png").arg(i));
    }
    options->hide();
    open->FillPackList();
    grab(open, "en-open.png");
    open->hide();
    grab(about, "en-about.png");
    about->hide();
    editorDialog->setWindowTitle(
        QCoreApplication::translate("tgx::TfEditorOptions", "TGX - Options - Add Editor"));
    grab(editorDialog, "en-editor-options.png");
    editorDialog->hide();

    TUpdate updater("0.1.0.0");
    TfUpdate update(&updater, nullptr);
    grab(&update, "en-update.png");
    TfEditor editor;
    grab(&editor, "en-editor.png");

    PackWindowManager packWindows;
    packWindows.setWindowFactory([&packWindows, game] {
        auto* made = new TfTexturePack(&packWindows);
        // With a game folder, the catalogue comes from the test data instead of the fixtures.
        made->setCatalogueDir(game.isEmpty() ? QStringLiteral(TGX_TEST_FIXTURES_DIR "packwindow/")
                                             : QStringLiteral(TGX_TEST_DATA_DIR));
        return made;
    });
    Config().SetPackWindowHost(&packWindows);
    QString pack = root.filePath("demo.zip");
    // The first zip by name in the texture packs folder is used when a game folder is set;
    // otherwise a demo zip is made.
    const QStringList packs = QDir(Config().TexturePacksDir).entryList({"*.zip"}, QDir::Files, QDir::Name);
    if (!game.isEmpty() && !packs.isEmpty())
        pack = Config().TexturePacksDir + packs.first();
    else
        MakeZip(pack, {{QStringLiteral("terrain.png"), EncodePng(Bitmap(256, 256))}});
    Config().OpenTexturePack(pack);
    ASSERT_EQ(packWindows.OpenPacks().size(), 1);
    auto* window = static_cast<TfTexturePack*>(packWindows.OpenPacks().first());
    window->document()->PickTile(3, false);
    grab(window, "packwindow-english.png");
    // The menu holding menDeleteSelection is popped up at 300, 200 within the window and grabbed
    // on its own.
    for (QMenu* menu : window->findChildren<QMenu*>())
        for (const QAction* action : menu->actions())
            if (action->objectName() == "menDeleteSelection") {
                menu->popup(window->mapToGlobal(QPoint(300, 200)));
                grab(menu, "en-packwindow-menu.png");
                menu->hide();
            }

    TfSearch search;
    search.setPack(window->pack());
    // Searching for "o" fills the search window before its picture is taken.
    search.searchField()->setText(QStringLiteral("o"));
    search.RunSearch();
    grab(&search, "en-search.png");
    window->close();
    QApplication::processEvents();
}

} // namespace

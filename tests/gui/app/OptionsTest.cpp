/*
 * Tests the options dialog: the editor grid built from editor.lst, the add, edit, remove and
 * toggle buttons that write the list back, the game folder field, and which settings survive
 * leaving the dialog by Cancel. The fixture makes one TfEditorOptions dialog and hands it to
 * TfOptions, which opens it modally to add and edit entries. writeEditors is how each test sets up
 * the list: it writes the file, reloads it into Config and refills the grid, and the file is read
 * back afterwards to check every change.
 */
#include "AppFixture.h"
#include "app/TfEditorOptions.h"
#include "app/TfOptions.h"
#include "support/gui/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tgx;
using namespace tgx::test;

namespace {

class OptionsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        editorDialog = std::make_unique<TfEditorOptions>();
        // The options dialog keeps a pointer to the editor dialog, so the editor dialog must be
        // made first.
        options = std::make_unique<TfOptions>(editorDialog.get());
    }
    void TearDown() override
    {
        // Destroyed in reverse order, so options never outlives the dialog it points to.
        options.reset();
        editorDialog.reset();
        AppFixture::TearDown();
    }

    void writeEditors(const QByteArray& lines)
    {
        // Each line reads "edt|name|path|active" and ends in CRLF; writes are checked against the
        // same form.
        WriteFile(appData() + "editor.lst", lines);
        // Reloading into Config must come before FillEditorGrid, which builds the rows from
        // Config.
        Config().LoadEditorList();
        options->FillEditorGrid();
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (int r = 0; r < options->cxEditor->topLevelItemCount(); ++r)
            names.append(options->cxEditor->topLevelItem(r)->text(TfOptions::cxName));
        return names;
    }
    void focusRow(const QString& name)
    {
        // If two rows share a name, the last one found becomes current.
        for (int r = 0; r < options->cxEditor->topLevelItemCount(); ++r)
            if (options->cxEditor->topLevelItem(r)->text(TfOptions::cxName) == name)
                options->cxEditor->setCurrentItem(options->cxEditor->topLevelItem(r));
    }
    QString focusedName() const
    {
        const QTreeWidgetItem* row = options->cxEditor->currentItem();
        // Gives an empty string when no row is current.
        return row ? row->text(TfOptions::cxName) : QString();
    }
    std::unique_ptr<TfEditorOptions> editorDialog;
    std::unique_ptr<TfOptions> options;
};

TEST_F(OptionsTest, GridIsSortedByNameAndEditsTheRightEntry)
{
    // File order is b, a, c; the grid shows them as a, b, c.
    writeEditors("edt|b|/usr/bin/b|true\r\nedt|a|/usr/bin/a|false\r\nedt|c|/usr/bin/c|true\r\n");
    EXPECT_EQ(rowNames(), QStringList({"a", "b", "c"}));
    // The cxIDX column stays hidden from the user.
    EXPECT_TRUE(options->cxEditor->isColumnHidden(TfOptions::cxIDX));
    // Row 0 is a, stored as "false" and shown as "False".
    EXPECT_EQ(options->cxEditor->topLevelItem(0)->text(TfOptions::cxActive), "False");

    focusRow("a");
    AnswerModal([this] { options->btnEditClick(); },
                [this](QWidget* modal) {
                    ASSERT_EQ(modal, editorDialog.get());
                    EXPECT_EQ(modal->windowTitle(), "TGX - Options - Edit Editor a");
                    EXPECT_EQ(editorDialog->edtPath->text(), "/usr/bin/a");
                    editorDialog->edtName->setText("aa");
                    editorDialog->accept();
                });
    // The rename lands on the second line, where a stands in the file, and not on the first line,
    // though a is row 0 in the grid.
    EXPECT_EQ(ReadFile(appData() + "editor.lst"),
              "edt|b|/usr/bin/b|true\r\nedt|aa|/usr/bin/a|false\r\nedt|c|/usr/bin/c|true\r\n");
    // Focus follows the renamed entry to its new name.
    EXPECT_EQ(focusedName(), "aa");
}

TEST_F(OptionsTest, GridSortIgnoresLetterCase)
{
    writeEditors("edt|Zed|/z|true\r\nedt|aseprite|/a|true\r\nedt|GIMP|/g|true\r\nedt|krita|/k|true\r\n");
    EXPECT_EQ(rowNames(), QStringList({"aseprite", "GIMP", "krita", "Zed"}));
}

TEST_F(OptionsTest, RemoveFocusesTheEntryThatFollowedInFileOrder)
{
    writeEditors("edt|b|/b|true\r\nedt|a|/a|true\r\nedt|c|/c|true\r\n");
    focusRow("b"); // index 0; the entry after it in the file is a
    options->btnRemoveClick();
    EXPECT_EQ(rowNames(), QStringList({"a", "c"}));
    // Focus goes to a, which followed b in the file, although a comes before b in the grid.
    EXPECT_EQ(focusedName(), "a");
    EXPECT_EQ(ReadFile(appData() + "editor.lst"), "edt|a|/a|true\r\nedt|c|/c|true\r\n");

    focusRow("c"); // the last in file order: nothing follows it
    options->btnRemoveClick();
    EXPECT_EQ(rowNames(), QStringList({"a"}));
    // Removing the last entry in file order leaves no row current.
    EXPECT_EQ(options->cxEditor->currentItem(), nullptr);

    // Without a focused row, edit, toggle and remove do nothing.
    options->btnRemoveClick();
    // With no current row these calls change nothing, as the unchanged file shows.
    options->btnToggleActiveClick();
    options->btnEditClick();
    EXPECT_EQ(ReadFile(appData() + "editor.lst"), "edt|a|/a|true\r\n");
}

TEST_F(OptionsTest, ToggleTwiceLeavesTheEditorListAsBefore)
{
    const QByteArray before = "edt|gimp|/usr/bin/gimp|true\r\nedt|krita|/usr/bin/krita|false\r\n";
    writeEditors(before);
    focusRow("gimp");
    // Only the gimp line changes; krita keeps its false.
    options->btnToggleActiveClick();
    EXPECT_EQ(options->cxEditor->currentItem()->text(TfOptions::cxActive), "False");
    EXPECT_EQ(ReadFile(appData() + "editor.lst"),
              "edt|gimp|/usr/bin/gimp|false\r\nedt|krita|/usr/bin/krita|false\r\n");
    options->btnToggleActiveClick();
    // A second toggle writes back the same bytes as before.
    EXPECT_EQ(ReadFile(appData() + "editor.lst"), before);
}

TEST_F(OptionsTest, AddTakesNameAndPathAsTyped)
{
    AnswerModal([this] { options->btnAddClick(); },
                [this](QWidget*) {
                    EXPECT_EQ(editorDialog->windowTitle(), "TGX - Options - Add Editor");
                    EXPECT_TRUE(editorDialog->edtName->text().isEmpty());
                    editorDialog->edtName->setText("Pinta");
                    editorDialog->edtPath->setText("/usr/bin/pinta");
                    editorDialog->accept();
                });
    // A new entry is appended and written as active.
    EXPECT_EQ(ReadFile(appData() + "editor.lst"), "edt|Pinta|/usr/bin/pinta|true\r\n");

    // Rejecting the dialog adds nothing, so the count stays at 1.
    AnswerModal([this] { options->btnAddClick(); }, [this](QWidget*) { editorDialog->reject(); });
    EXPECT_EQ(Config().EditorCount(), 1);

    // The dialog opens with the cursor in the name field, also when it was left in the path field.
    editorDialog->edtPath->setFocus();
    AnswerModal([this] { options->btnAddClick(); },
                [this](QWidget*) {
                    EXPECT_EQ(editorDialog->focusWidget(), editorDialog->edtName);
                    editorDialog->reject();
                });
}

TEST_F(OptionsTest, GameFolderIsSavedWithATrailingSlashOnEveryChange)
{
    const QString game = root.filePath("my game");
    // Each text change is saved at once, with no OK needed: a trailing slash is added and the
    // texturepacks folder is derived from it.
    options->edtPathMinecraft->setText(game);
    EXPECT_EQ(Config().MinecraftDir, game + "/");
    EXPECT_EQ(Config().TexturePacksDir, game + "/texturepacks/");
    QSettings cfg(appData() + "TGX.cfg", QSettings::IniFormat);
    // The folder is already written to TGX.cfg by this point.
    EXPECT_EQ(cfg.value("Paths/minecraft").toString(), game + "/");

    // chooseFolder stands in the place of the folder picker: it gets the current folder without
    // its trailing slash and returns the choice.
    options->chooseFolder = [this](const QString& start) {
        EXPECT_EQ(start, root.filePath("my game"));
        return root.filePath("other");
    };
    options->browseGameFolder();
    // The browsed folder goes through the same handling as typing: the field shows it with a
    // slash.
    EXPECT_EQ(options->edtPathMinecraft->text(), root.filePath("other") + "/");
    EXPECT_EQ(Config().TexturePacksDir, root.filePath("other") + "/texturepacks/");
}

TEST_F(OptionsTest, CloseBoxKeepsTheFolderButNotTheUpdateFlag)
{
    ASSERT_TRUE(Config().CheckForUpdates);
    AnswerModal([this] { options->ShowOptions(); },
                [this](QWidget*) {
                    EXPECT_EQ(options->windowTitle(), "TGX - 设置");
                    // The dialog has three tabs.
                    EXPECT_EQ(options->pgmain->count(), 3);
                    // The folder typed below is saved as it is typed, while the update flag waits
                    // for OK, so Cancel keeps only the folder.
                    options->chkUpdates->setChecked(false);
                    options->edtPathMinecraft->setText("/games/mc");
                    options->reject();
                });
    EXPECT_TRUE(Config().CheckForUpdates);
    EXPECT_EQ(Config().MinecraftDir, "/games/mc/");

    AnswerModal([this] { options->ShowOptions(); },
                [this](QWidget*) {
                    options->chkUpdates->setChecked(false);
                    options->btnOk->click();
                });
    EXPECT_FALSE(Config().CheckForUpdates);
    QSettings cfg(appData() + "TGX.cfg", QSettings::IniFormat);
    // The flag is stored as "0".
    EXPECT_EQ(cfg.value("Options/checkforupdates").toString(), "0");
}

// The built-in pixel editor is switched on in the dialog (and written where it was set by hand).
TEST_F(OptionsTest, TheBuiltInEditorIsSwitchedOnInTheDialog)
{
    ASSERT_FALSE(Config().IntEdt);
    AnswerModal([this] { options->ShowOptions(); },
                [this](QWidget*) {
                    EXPECT_FALSE(options->chkIntEdt->isChecked());
                    options->chkIntEdt->setChecked(true);
                    options->btnOk->click();
                });
    EXPECT_TRUE(Config().IntEdt);
    QSettings cfg(appData() + "TGX.cfg", QSettings::IniFormat);
    // The flag is written under Debug as "1".
    EXPECT_EQ(cfg.value("Debug/intedt").toString(), "1");
}

// The language is shown as stored and written as soon as it is picked, whichever way the dialog
// is left.
TEST_F(OptionsTest, TheLanguageChoiceIsShownAndWrittenAtOnce)
{
    Config().Language = InterfaceLanguage::Chinese;
    AnswerModal([this] { options->ShowOptions(); },
                [this](QWidget*) {
                    EXPECT_EQ(options->cbLanguage->currentText(), "中文");
                    // Index 1 is English, as the checks below show.
                    options->cbLanguage->setCurrentIndex(1);
                    options->reject();
                });
    // Cancel keeps the choice, because it was written when picked.
    EXPECT_EQ(Config().Language, InterfaceLanguage::English);
    QSettings cfg(appData() + "TGX.cfg", QSettings::IniFormat);
    EXPECT_EQ(cfg.value("Options/language").toString(), "en");
}

} // namespace

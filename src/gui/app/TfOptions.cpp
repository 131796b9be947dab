/*
 * The options dialog has three tabs and reads the shared settings from Config() each time
 * ShowOptions opens it. Most changes are written and saved at once: the game folder as it is typed
 * or browsed, the language on each index change, and every editor-grid button. The update flag and
 * the internal-editor flag are written only when the dialog is accepted. The editor grid shows the
 * settings' editor list sorted by name, and each row carries its list position in a hidden column,
 * so the button handlers can find the entry they change. After Add, Edit and Remove the settings
 * are saved, loaded again and the grid rebuilt, so the hidden positions match the list again.
 */
#include "app/TfOptions.h"

#include "app/Config.h"
#include "app/TfEditorOptions.h"
#include "app/Utils.h"
#include "platform/CommandGuard.h"
#include "platform/OwnedDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace tgx {

namespace {

// The text written in the Active column; the Edit and Toggle handlers read it back with
// TextToBool, so the two must stay in step.
QString ActiveText(bool active)
{
    return active ? QStringLiteral("True") : QStringLiteral("False");
}

// Every change in the dialog is written at once; a file that cannot be written is told and the
// dialog goes on.
void SaveSettingsOrTell()
{
    RunCommand([] { Config().SaveSettings(); });
}

} // namespace

// The editor dialog may be null here, because setEditorDialog supplies it later; until then Add
// and Edit return without doing anything.
TfOptions::TfOptions(TfEditorOptions* editorDialog, QWidget* parent)
    : QDialog(parent), m_editorDialog(editorDialog)
{
    setObjectName(QStringLiteral("fOptions"));
    setWindowTitle(tr("TGX - 设置"));
    setMinimumSize(529, 340);

    pgmain = new QTabWidget(this);
    pgmain->setObjectName(QStringLiteral("pgmain"));
    pgmain->addTab(buildMiscTab(), tr("杂项"));
    pgmain->addTab(buildEditorTab(), tr("图像编辑"));
    pgmain->addTab(buildUpdateTab(), tr("升级"));

    btnOk = new QPushButton(tr("好的"), this);
    btnOk->setMinimumWidth(90);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgmain, 1);
    layout->addLayout(bottom);

    // The default picker starts at the edit's current text; replacing chooseFolder changes only
    // what browseGameFolder receives.
    chooseFolder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, tr("您的MINECRAFT文件夹:"), start);
    };
}

QWidget* TfOptions::buildMiscTab()
{
    auto* page = new QWidget;
    edtPathMinecraft = new QLineEdit(page);
    edtPathMinecraft->setObjectName(QStringLiteral("edtPathMinecraft"));
    // The trailing action puts a folder icon inside the edit; triggering it runs browseGameFolder.
    QAction* browse = edtPathMinecraft->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                  QLineEdit::TrailingPosition);
    connect(browse, &QAction::triggered, this, &TfOptions::browseGameFolder);
    // Every text change goes through gameFolderChanged and saves the settings, including the
    // setText calls made by ShowOptions and browseGameFolder when they change the text.
    connect(edtPathMinecraft, &QLineEdit::textChanged, this, &TfOptions::gameFolderChanged);

    chkIntEdt = new QCheckBox(tr("内置像素编辑器"), page);
    chkIntEdt->setObjectName(QStringLiteral("chkIntEdt"));
    chkIntEdt->setToolTip(tr("Shows \"Internal Editor\" in the image menu of the pack windows"));

    // The items in the order of InterfaceLanguage.
    cbLanguage = new QComboBox(page);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage->addItems({tr("自动"), tr("English"), tr("中文")});
    // The lambda is connected after the items are added, so filling the combo writes nothing.
    // ShowOptions' setCurrentIndex writes and saves the language only when the stored value
    // differs from the shown one. The index becomes the enum by a plain cast, so the item order
    // must match InterfaceLanguage.
    connect(cbLanguage, &QComboBox::currentIndexChanged, this, [](int index) {
        Config().Language = static_cast<InterfaceLanguage>(index);
        SaveSettingsOrTell();
    });
    auto* languageLabel = new QLabel(tr("界面语言:"), page);
    languageLabel->setBuddy(cbLanguage);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(cbLanguage);
    languageRow->addWidget(new QLabel(tr("(下次启动时生效)"), page));
    languageRow->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("您的MINECRAFT文件夹:"), page));
    layout->addWidget(edtPathMinecraft);
    layout->addWidget(chkIntEdt);
    layout->addLayout(languageRow);
    layout->addStretch();
    return page;
}

QWidget* TfOptions::buildEditorTab()
{
    auto* page = new QWidget;
    cxEditor = new QTreeWidget(page);
    cxEditor->setObjectName(QStringLiteral("cxEditor"));
    cxEditor->setColumnCount(4);
    cxEditor->setHeaderLabels({tr("激活"), tr("名字"), tr("路径"), QStringLiteral("IDX")});
    // The hidden column holds the entry's position in the settings list. The shown order is by
    // name, so every handler reads this column, not the row number.
    cxEditor->setColumnHidden(cxIDX, true);
    cxEditor->setRootIsDecorated(false);
    cxEditor->setAllColumnsShowFocus(true);
    cxEditor->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxEditor->setSelectionMode(QAbstractItemView::SingleSelection);
    // No in-place editing: changes go through the buttons, so that they reach the settings.
    cxEditor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting stays off and the headers are not clickable, so the rows keep the order
    // FillEditorGrid gives them.
    cxEditor->setSortingEnabled(false);
    cxEditor->header()->setSectionsClickable(false);
    cxEditor->setColumnWidth(cxActive, 60);
    cxEditor->setColumnWidth(cxName, 130);

    btnAdd = new QPushButton(tr("增加"), page);
    btnEdit = new QPushButton(tr("编辑"), page);
    btnToggleActive = new QPushButton(tr("切换可用"), page);
    btnRemove = new QPushButton(tr("清除"), page);
    connect(btnAdd, &QPushButton::clicked, this, &TfOptions::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfOptions::btnEditClick);
    connect(btnToggleActive, &QPushButton::clicked, this, &TfOptions::btnToggleActiveClick);
    connect(btnRemove, &QPushButton::clicked, this, &TfOptions::btnRemoveClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnToggleActive);
    buttons->addWidget(btnRemove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("图像编辑器"), page));
    layout->addWidget(cxEditor, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* TfOptions::buildUpdateTab()
{
    auto* page = new QWidget;
    chkUpdates = new QCheckBox(tr("在启动时检查更新"), page);
    btnCheckNow = new QPushButton(tr("立即检查更新"), page);
    // The click is only forwarded as a signal; the check itself runs elsewhere.
    connect(btnCheckNow, &QPushButton::clicked, this, &TfOptions::checkNowRequested);
    auto* row = new QHBoxLayout;
    row->addWidget(btnCheckNow);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkUpdates);
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

void TfOptions::ShowOptions()
{
    // When this text differs from the edit's, it fires gameFolderChanged, which writes the stored
    // folder back with IncludeBackslash applied and saves.
    edtPathMinecraft->setText(Config().MinecraftDir);
    chkUpdates->setChecked(Config().CheckForUpdates);
    chkIntEdt->setChecked(Config().IntEdt);
    cbLanguage->setCurrentIndex(static_cast<int>(Config().Language));
    FillEditorGrid();
    // If the dialog is rejected, the folder and the language stay as already saved, while the
    // update and internal-editor flags keep their stored values, because nothing writes them.
    if (ExecOwned(*this) == QDialog::Accepted) {
        Config().SetMinecraftDir(IncludeBackslash(edtPathMinecraft->text()));
        Config().CheckForUpdates = chkUpdates->isChecked();
        Config().IntEdt = chkIntEdt->isChecked();
        SaveSettingsOrTell();
    }
}

void TfOptions::gameFolderChanged(const QString& text)
{
    // The game folder takes effect while the user types, whichever way the dialog is left.
    Config().SetMinecraftDir(IncludeBackslash(text));
    SaveSettingsOrTell();
}

void TfOptions::browseGameFolder()
{
    // When there is no picker, or the user cancels (an empty result), nothing changes.
    const QString folder = chooseFolder ? chooseFolder(edtPathMinecraft->text()) : QString();
    if (folder.isEmpty())
        return;
    edtPathMinecraft->setText(IncludeBackslash(folder));
    // The explicit write also covers a chosen folder equal to the current text, where setText
    // fires no change signal.
    Config().SetMinecraftDir(edtPathMinecraft->text());
    SaveSettingsOrTell();
}

int TfOptions::focusedIndex() const
{
    const QTreeWidgetItem* row = cxEditor->currentItem();
    // Returns -1 when no row has focus.
    return row ? row->text(cxIDX).toInt() : -1;
}

void TfOptions::FillEditorGrid()
{
    // Defaults to 0, so after the first fill, or when nothing was focused, the row of entry 0 gets
    // the focus.
    int remembered = 0;
    if (cxEditor->topLevelItemCount() > 0 && cxEditor->currentItem())
        remembered = focusedIndex();

    // Repaints are held off while the rows are rebuilt and turned back on once all rows exist.
    cxEditor->setUpdatesEnabled(false);
    cxEditor->clear();
    // Rows by name as a person reads them: "aseprite, GIMP, krita, Zed".
    std::vector<int> order(size_t(Config().EditorCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return QString::compare(Config().GetEditor(a)->Name, Config().GetEditor(b)->Name,
                                Qt::CaseInsensitive) < 0;
    });
    for (const int i : order) {
        const TEditor* editor = Config().GetEditor(i);
        auto* row = new QTreeWidgetItem(cxEditor);
        row->setText(cxActive, ActiveText(editor->Active));
        row->setText(cxName, editor->Name);
        row->setText(cxPath, editor->Path);
        // Each row keeps its list position, whatever place the sort gave it.
        row->setText(cxIDX, QString::number(i));
    }
    cxEditor->setUpdatesEnabled(true);

    // The focus is cleared first, so when no row carries the remembered position no row is
    // focused.
    cxEditor->setCurrentItem(nullptr);
    for (int r = 0; r < cxEditor->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = cxEditor->topLevelItem(r);
        if (row->text(cxIDX).toInt() == remembered) {
            cxEditor->setCurrentItem(row);
            break;
        }
    }
}

void TfOptions::btnAddClick()
{
    QString name;
    QString path;
    // When there is no dialog or the user cancels, nothing is added.
    if (!m_editorDialog || !m_editorDialog->AddEditorDialog(name, path))
        return;
    Config().AddEditor(name, path, true);
    SaveSettingsOrTell();
    // The settings are saved and loaded again before the rebuild, so the grid shows the list as
    // read back from the store.
    Config().LoadSettings();
    FillEditorGrid();
}

void TfOptions::btnEditClick()
{
    QTreeWidgetItem* row = cxEditor->currentItem();
    if (!row || !m_editorDialog)
        return;
    const int index = row->text(cxIDX).toInt();
    // The active state comes from the grid, because the edit dialog returns only a name and a
    // path.
    const bool active = TextToBool(row->text(cxActive));
    QString name;
    QString path;
    if (!m_editorDialog->EditEditorDialog(row->text(cxName), row->text(cxPath), name, path))
        return;
    Config().SetEditor(index, name, active, path);
    SaveSettingsOrTell();
    Config().LoadSettings();
    FillEditorGrid();
}

void TfOptions::btnToggleActiveClick()
{
    QTreeWidgetItem* row = cxEditor->currentItem();
    if (!row)
        return;
    const bool active = !TextToBool(row->text(cxActive));
    // Only the shown text changes; the name order is unaffected, so no rebuild is needed.
    row->setText(cxActive, ActiveText(active));
    Config().SetEditorActive(row->text(cxIDX).toInt(), active);
    SaveSettingsOrTell();
}

void TfOptions::btnRemoveClick()
{
    QTreeWidgetItem* row = cxEditor->currentItem();
    if (!row)
        return;
    // The entry is found by its hidden position and removed without confirmation.
    Config().RemoveEditor(row->text(cxIDX).toInt());
    SaveSettingsOrTell();
    Config().LoadSettings();
    FillEditorGrid();
}

} // namespace tgx

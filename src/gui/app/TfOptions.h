#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tgx {

class TfEditorOptions;

// The options dialog: the game folder, the interface language, the external editor list and the
// start-up update check.
// Made once at start-up and reused; it opens on the tab last used.
class TfOptions : public QDialog
{
    Q_OBJECT
public:
    // Columns of the editor grid; the index column is hidden and ties a row to its entry.
    enum EditorColumn { cxActive = 0, cxName = 1, cxPath = 2, cxIDX = 3 };

    explicit TfOptions(TfEditorOptions* editorDialog, QWidget* parent = nullptr);
    // The editor dialog is made after this one at start-up.
    void setEditorDialog(TfEditorOptions* dialog) { m_editorDialog = dialog; }

    // Fills the dialog from the settings and shows it modally; "好的" takes the game folder and
    // the update flag over and saves the settings.
    void ShowOptions();
    // Rebuilds the grid from the editor list, sorted by name, keeping the focused entry.
    void FillEditorGrid();

    // The buttons' commands; Edit, Toggle and Remove do nothing without a focused row.
    void btnAddClick();
    void btnEditClick();
    void btnToggleActiveClick();
    void btnRemoveClick();
    // Lets the user pick the game folder with the folder dialog.
    void browseGameFolder();
    // What the folder dialog would return; tests replace it.
    std::function<QString(const QString& start)> chooseFolder;

    QTabWidget* pgmain = nullptr;
    QLineEdit* edtPathMinecraft = nullptr;
    QTreeWidget* cxEditor = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnToggleActive = nullptr;
    QPushButton* btnRemove = nullptr;
    QCheckBox* chkUpdates = nullptr;
    QCheckBox* chkIntEdt = nullptr;
    // The interface language: automatic (the desktop's), English, Chinese; read at the next start.
    QComboBox* cbLanguage = nullptr;
    QPushButton* btnCheckNow = nullptr;
    QPushButton* btnOk = nullptr;

Q_SIGNALS:
    // "立即检查更新": the main window runs the update check and reports its outcome.
    void checkNowRequested();

private:
    QWidget* buildMiscTab();
    QWidget* buildEditorTab();
    QWidget* buildUpdateTab();
    void gameFolderChanged(const QString& text);
    int focusedIndex() const;

    TfEditorOptions* m_editorDialog;
};

} // namespace tgx

#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tgx {

// The open-pack dialog: every archive of the game's texture-pack folder, one row each with the
// pack's own icon and its name. Made once at start-up; each Execute lists the folder anew.
class TfOpen : public QDialog
{
    Q_OBJECT
public:
    // Columns of cxTree: the hidden archive file name (the row's key), the shown name, two more
    // columns the rows leave empty.
    enum Column { cxPack = 0, cxText = 1, cxTilesize = 2, cxPacktext = 3 };

    explicit TfOpen(QWidget* parent = nullptr);

    // Lists the packs and shows the dialog modally. True with the chosen archive's full path when
    // the user confirmed a row (OK or a double click), chose an archive anywhere through "浏览..."
    // or dropped one onto the dialog; false on Cancel or OK without a row.
    bool Execute(QString& path);
    // Rebuilds the rows from TexturePacksDir. Archives that cannot be read still get a row (with
    // the default icon); one message names them all afterwards.
    void FillPackList();
    // The path of the focused row, or "" without one.
    QString SelectedPackPath() const;

    QTreeWidget* cxTree = nullptr;
    // Says why the list is empty: no game folder, no texture-pack folder, or no archive in it.
    QLabel* lblHint = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnBrowse = nullptr;
    // Asks for an archive anywhere ("" when cancelled); a file dialog unless a test sets it.
    std::function<QString()> chooseArchive;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void takeArchive(const QString& path);
    QString m_folder;
    QString m_taken; // an archive chosen outside the list, by the browse button or a drop
};

} // namespace tgx

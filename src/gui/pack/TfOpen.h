#pragma once

#include <QDialog>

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
    // the user confirmed a row (OK or a double click); false on Cancel or OK without a row.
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_folder;
};

} // namespace tgx

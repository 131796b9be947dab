#pragma once

#include "packwindow/TileIconCache.h"

#include <QDialog>
#include <QIcon>

class QLineEdit;
class QToolButton;
class QTreeWidget;

namespace tgx {

class TTexturePack;

// The tile search window "TGX - 搜索": finds images and tiles of a pack by a piece of their name.
// One instance is made at start-up and reused; it keeps its text and rows between uses.
class TfSearch : public QDialog
{
    Q_OBJECT
public:
    explicit TfSearch(QWidget* parent = nullptr);
    ~TfSearch() override;

    // Shows the window modally for `pack`. True when it closed with OK on a focused row; that
    // row's image and tile indexes are then in imageIndex and tileIndex.
    bool Execute(TTexturePack* pack, int& imageIndex, int& tileIndex);

    // Fills the result list from the search text; an empty text leaves the rows as they are.
    void RunSearch();

    // For tests and the pack windows.
    QLineEdit* searchField() const { return edtSearch; }
    QTreeWidget* resultList() const { return cxTree; }
    void setPack(TTexturePack* pack) { m_pack = pack; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TTexturePack* m_pack = nullptr;
    // The icons of the rows shown, made again only for tiles new to the list or changed on disk.
    TileIconCache<QIcon> m_icons;
    QLineEdit* edtSearch = nullptr;
    QToolButton* btnSearch = nullptr;
    QTreeWidget* cxTree = nullptr;
    QToolButton* btnOk = nullptr;
    QToolButton* btnCancel = nullptr;
};

// Columns of the result list. cxFoundName holds the name of what a row found: the image's path
// again on an image row, the tile's name on a tile row.
enum SearchColumn { cxType = 0, cxImage = 1, cxFoundName = 2, cxImgIdx = 3, cxTileIdx = 4 };

// The one search window of the program. The application makes it at start-up with
// SetSearchWindow; until then SearchWindow() makes one itself.
TfSearch* SearchWindow();
void SetSearchWindow(TfSearch* window);

} // namespace tgx

/*
 * A modal dialog that searches a texture pack for images and tiles whose names contain the typed
 * text. Return or Enter in the field, or the search button, runs RunSearch. RunSearch asks
 * SearchCatalogue for the hits, gets their icons through the m_icons cache, and adds one row per
 * hit with two hidden index columns. Execute stores the pack, runs the dialog through ExecOwned,
 * and reads those hidden indexes back from the current row. A file-scoped pointer holds the shared
 * window: SearchWindow makes it on first need, SetSearchWindow replaces it, and the destructor
 * clears it.
 */
#include "packwindow/TfSearch.h"

#include "platform/OwnedDialog.h"
#include "image/ClipboardTransfer.h"
#include "packwindow/CatalogueSearch.h"
#include "packwindow/PackWindowLook.h"
#include "platform/CommandGuard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tgx {

namespace {

// The shared window. The destructor of the window it points to resets it to null, so a later
// SearchWindow() call makes a new window rather than returning a destroyed one.
TfSearch* g_searchWindow = nullptr;

// A tool button with the plain pack-window look, at least 70 pixels wide so short captions still
// give buttons of one size.
QToolButton* Button(const QString& caption, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setStyleSheet(PlainButtonStyleSheet());
    button->setMinimumWidth(70);
    return button;
}

} // namespace

TfSearch::TfSearch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSearch"));
    setWindowTitle(tr("TGX - 搜索"));
    resize(601, 332);
    setStyleSheet(QStringLiteral(
        "QDialog#fSearch, QWidget#searchBar { background: #2B2E31; }"
        "QLineEdit { background: #1F2123; color: #E0E0E0; border: 1px solid #101010; padding: 2px; }"
        "QTreeWidget { background: #25282B; alternate-background-color: #2F3337; color: #E0E0E0;"
        " border: 1px solid #101010; selection-background-color: #55606E; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout;
    edtSearch = new QLineEdit(this);
    // The dialog filters this field's key presses, so Return and Enter typed here start a search
    // in eventFilter instead of going on to the dialog.
    edtSearch->installEventFilter(this);
    top->addWidget(edtSearch, 1);
    btnSearch = Button(tr("好的"), this);
    connect(btnSearch, &QToolButton::clicked, this, [this] { RunCommand([this] { RunSearch(); }); });
    top->addWidget(btnSearch);
    layout->addLayout(top);

    cxTree = new QTreeWidget(this);
    cxTree->setColumnCount(5);
    cxTree->setHeaderHidden(true);
    cxTree->setRootIsDecorated(false);
    cxTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxTree->setAlternatingRowColors(true);
    cxTree->setUniformRowHeights(true);
    cxTree->setIconSize(QSize(SearchIconSide, SearchIconSide));
    cxTree->setColumnWidth(cxType, 90);
    cxTree->setColumnWidth(cxImage, 125);
    cxTree->setColumnWidth(cxFoundName, 215);
    // The hidden columns carry the image and tile indexes as text. RunSearch writes them with
    // QString::number, and Execute reads them back with toInt.
    cxTree->setColumnHidden(cxImgIdx, true);
    cxTree->setColumnHidden(cxTileIdx, true);
    // Accepting only when a current item exists lets Execute find a row to read its indexes from.
    connect(cxTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && cxTree->currentItem())
            accept();
    });
    layout->addWidget(cxTree, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnOk = Button(tr("好的"), this);
    connect(btnOk, &QToolButton::clicked, this, &QDialog::accept);
    bottom->addWidget(btnOk);
    btnCancel = Button(tr("取消"), this);
    connect(btnCancel, &QToolButton::clicked, this, &QDialog::reject);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
}

TfSearch::~TfSearch()
{
    // Only the shared window clears the pointer. Destroying any other TfSearch leaves the shared
    // one in place.
    if (g_searchWindow == this)
        g_searchWindow = nullptr;
}

bool TfSearch::Execute(TTexturePack* pack, int& imageIndex, int& tileIndex)
{
    // The pack is stored before the modal run, so searches made while the window is open look in
    // this pack.
    m_pack = pack;
    const bool ok = ExecOwned(*this) == QDialog::Accepted;
    const QTreeWidgetItem* row = cxTree->currentItem();
    // On Cancel, or on OK with no current row, the answer is false and imageIndex and tileIndex
    // are left as they were.
    if (!ok || !row)
        return false;
    imageIndex = row->text(cxImgIdx).toInt();
    tileIndex = row->text(cxTileIdx).toInt();
    return true;
}

namespace {

// Turns a tile bitmap into an icon. It is handed to the cache to make icons the cache does not
// already hold.
QIcon TileIcon(const Bitmap& picture)
{
    return QIcon(QPixmap::fromImage(ToQImage(picture)));
}

} // namespace

void TfSearch::RunSearch()
{
    const QString text = edtSearch->text();
    // This check comes before clear(), so an empty text or a missing pack keeps the rows already
    // shown.
    if (text.isEmpty() || !m_pack)
        return;
    cxTree->clear();
    const std::vector<SearchRow> found = SearchCatalogue(*m_pack, text);
    // The loop indexes icons by a hit's position, so this list is taken to be parallel to found,
    // one icon per hit.
    const std::vector<QIcon> icons = m_icons.icons(TileIconRequests(*m_pack, found), TileIcon);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(found.size()));
    for (size_t i = 0; i < found.size(); ++i) {
        const SearchRow& r = found[i];
        auto* row = new QTreeWidgetItem(
            {r.kind == SearchRow::Tile ? QStringLiteral("TILE") : QStringLiteral("IMAGE"), r.image, r.name,
             QString::number(r.imageIndex), QString::number(r.tileIndex)});
        // A null icon leaves the row without one, and the text columns still show.
        if (!icons[i].isNull())
            row->setIcon(cxFoundName, icons[i]);
        rows.append(row);
    }
    cxTree->addTopLevelItems(rows);
}

bool TfSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The search goes through RunCommand, like the button's search.
            RunCommand([this] { RunSearch(); });
            return true; // consumed: the window stays open
        }
    }
    return QDialog::eventFilter(watched, event);
}

TfSearch* SearchWindow()
{
    // With nothing set yet, the first call makes a parentless window and keeps it for later calls.
    if (!g_searchWindow)
        g_searchWindow = new TfSearch;
    return g_searchWindow;
}

void SetSearchWindow(TfSearch* window)
{
    // Replaces the pointer without deleting the window it pointed to before.
    g_searchWindow = window;
}

} // namespace tgx

// The floating image tree: the catalogue by category, missing images marked.
#include "app/Config.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PackWindowLook.h"
#include "packwindow/TfTexturePack.h"

#include <QFileInfo>
#include <QFrame>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace tgx {

namespace {

// Column indices of the tree. cxType holds "a" for a category row or "i" for an image row, and
// cxExists holds a bool that imageTreeDoubleClicked reads back.
enum TreeColumn { cxName = 0, cxURL = 1, cxID = 2, cxType = 3, cxExists = 4 };

// Stores the flag under DisplayRole in cxExists and tints the name cell with MissingRowColor when
// false; the default QBrush removes that tint.
void MarkExists(QTreeWidgetItem* row, bool exists)
{
    row->setData(cxExists, Qt::DisplayRole, exists);
    row->setBackground(cxName, exists ? QBrush() : QBrush(MissingRowColor()));
}

} // namespace

// Rebuilds the tree from Config's default-texture list. An entry starting with '-' opens a
// category named by the rest; "-root" opens none, so the images after it go to the top level. Any
// other entry names an image: images the pack lacks are skipped, and the others go under the
// current category, or at the top level when none is open.
void TfTexturePack::BuildImageTree()
{
    // Cleared before the pack check, so with no pack the tree is left empty.
    cxList->clear();
    if (!pack())
        return;
    QTreeWidgetItem* category = nullptr;
    for (const QString& entry : Config().GetDefaultTextures()) {
        if (entry.startsWith(QLatin1Char('-'))) {
            category = nullptr;
            const QString name = entry.mid(1);
            if (name == QLatin1String("root"))
                continue;
            category = new QTreeWidgetItem(cxList);
            category->setText(cxName, name);
            category->setText(cxType, QStringLiteral("a"));
            category->setIcon(cxName, ImageTreeIcon(ImageTreeIconKind::Category));
            // A category starts as missing and is marked present by its first image that exists on
            // disk. An empty category, or one whose images are all missing, stays tinted.
            MarkExists(category, false);
            continue;
        }
        // The entry "grass" becomes "grass.png"; a negative index means the pack has no file of
        // that name.
        const QString fileName = entry + QStringLiteral(".png");
        const int index = pack()->IndexOfFileName(fileName);
        if (index < 0)
            continue;
        auto* row = category ? new QTreeWidgetItem(category) : new QTreeWidgetItem(cxList);
        const QString url = pack()->ImagePath(index);
        // Checked on disk once per row; the flag is not updated until the next rebuild.
        const bool exists = QFileInfo::exists(url);
        row->setText(cxName, fileName);
        row->setText(cxURL, url);
        row->setText(cxID, QString::number(index));
        row->setText(cxType, QStringLiteral("i"));
        row->setIcon(cxName, ImageTreeIcon(exists ? ImageTreeIconKind::PresentImage
                                                  : ImageTreeIconKind::MissingImage));
        MarkExists(row, exists);
        if (exists && category)
            MarkExists(category, true);
    }
    // Every category is shown open.
    cxList->expandAll();
}

// Hides the panel when shown; otherwise sizes, raises and shows it. btnImgName's checked state
// follows the panel either way.
void TfTexturePack::toggleImageTree()
{
    if (pnlList->isVisible()) {
        hideImageTree();
        return;
    }
    // 540 pixels high where the window has room; in a window shrunk to a small screen it ends
    // above the window's bottom edge.
    pnlList->resize(230, std::max(120, std::min(540, pnlBody->height() - pnlList->y() - 4)));
    // Raised above its siblings so it floats over the rest of pnlBody.
    pnlList->raise();
    pnlList->show();
    btnImgName->setChecked(true);
    cxList->setFocus();
}

void TfTexturePack::hideImageTree()
{
    pnlList->hide();
    btnImgName->setChecked(false);
}

void TfTexturePack::imageTreeDoubleClicked(QTreeWidgetItem* item)
{
    // Only image rows whose file existed at the last rebuild open. Category rows, missing images
    // and a null item do nothing.
    if (!item || item->text(cxType) != QLatin1String("i") || !item->data(cxExists, Qt::DisplayRole).toBool())
        return;
    // The tree is hidden before the image is shown.
    hideImageTree();
    m_doc->ShowImage(item->text(cxURL), true);
}

} // namespace tgx

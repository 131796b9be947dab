// Opening the pack, showing an image and a tile, and moving between tiles.
#include "app/Config.h"
#include "app/Messages.h"
#include "app/Utils.h"
#include "image/ClipboardTransfer.h"
#include "image/ImageView.h"
#include "image/PictureFile.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PreviewViews.h"
#include "packwindow/SearchMatch.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
#include "platform/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

namespace tgx {

namespace {

// The question about work left in the working folder, naming at most a screenful of its files.
QString UnsavedWorkQuestion(const QStringList& files)
{
    constexpr int MaxNamed = 20;
    QStringList named = files.mid(0, MaxNamed);
    if (files.size() > MaxNamed)
        named << QCoreApplication::translate("tgx::TfTexturePack", "... and %1 more")
                     .arg(files.size() - MaxNamed);
    return QCoreApplication::translate(
               "tgx::TfTexturePack",
               "The last time this texturepack was open, these files were saved but never packed into "
               "the archive (the program did not end normally):\r\n%1\r\n\r\nKeep them?\r\n"
               "Yes = Keep them as unsaved changes of the texturepack\r\nNo = Throw them away")
        .arg(named.join(QStringLiteral("\r\n")));
}

// How many rows below the first visible one the list may keep its focus before it scrolls.
constexpr int VisibleTileRows = 31;

} // namespace

void TfTexturePack::OpenPack(const QString& path)
{
    SyncingTileList = false;
    BuildEditorMenus();
    setPackPath(path);
    m_doc->Name = caption();
    // Work that an earlier session saved into the working folder but never packed (it crashed) is
    // offered back; only "No" throws it away.
    m_doc->KeepUnsavedWork = [](const QStringList& files) {
        return messages().warning(UnsavedWorkQuestion(files), MessageButtons::YesNoKeep) != MessageAnswer::No;
    };
    // A failed opening is told, and the window then shows what it has (it is never saved over
    // its archive). An archive that another window holds is told too, and gets no window at all.
    RunCommand([&] { m_doc->Open(path); });
    if (!pack()) {
        close();
        deleteLater();
        return;
    }
    m_doc->ShowFirstImage();
    BuildImageTree();
    watchPackFiles();
    show();
    // Keys go to the image first (arrows move between tiles), not into the tile filter.
    img->setFocus();
}

void TfTexturePack::connectToDocument()
{
    m_doc->ReadPicture = [](const QString& path) { return ReadPictureFile(path); };
    m_doc->AskToLeaveModifiedImage = [] {
        const MessageAnswer answer =
            messages().warning(tr("Image has been modified.\r\nOk = Save image and go on.\r\n"
                                  "Ignore = Go on without saving\r\nAbort = Stop loading image"),
                               MessageButtons::OkAbortIgnore);
        if (answer == MessageAnswer::Abort)
            return LeaveImage::Stay;
        return answer == MessageAnswer::Ok ? LeaveImage::Save : LeaveImage::Discard;
    };
    connect(m_doc, &PackDocument::imageShown, this, &TfTexturePack::followImageShown);
    // The window manager passes the user's picks on to linked windows.
    connect(m_doc, &PackDocument::tilePicked, this, &TfTexturePack::showTileInfo);
    connect(m_doc, &PackDocument::groupShown, this, [this] { img->setMarkOuter(true); });
    connect(m_doc, &PackDocument::modifiedChanged, this, &TfTexturePack::followModified);
    connect(m_doc, &PackDocument::textureChanged, this, &TfTexturePack::followTextureChange);
    connect(m_doc, &PackDocument::catalogueChanged, this, &TfTexturePack::BuildImageTree);
    connect(m_doc, &PackDocument::error, this, [](const QString& text) { messages().error(text); });
}

void TfTexturePack::followImageShown()
{
    const QFileInfo file(m_doc->shownPath());
    btnImgName->setText(RemoveExtension(file.fileName()));
    lblImageName->setText(file.fileName());
    lblTileSize->setText(QString::number(pack() ? pack()->TileSize : 0));
    lblImageSize->setText(QString::number(img->bitmap().width()) + QStringLiteral(" x ") +
                          QString::number(img->bitmap().height()));
    img->setAutoFit(true);
    if (!m_doc->showsCatalogued())
        return;
    lblRoot->setText(shownImage()->Category);
    BuildResolutionMenu();
    BuildGroupMenu();
    FillTileList();
    chk3D->setEnabled(PreviewForImage());
}

void TfTexturePack::showTileInfo()
{
    if (!menMarkOuter->isChecked())
        img->setMarkOuter(false);

    // The tile goes into the preview in memory, and onto the clipboard for the user's other
    // programs; what the clipboard holds is never read back.
    const Bitmap picked = img->document()->selectedPicture();
    CopyBitmapToClipboard(picked);
    imgp->setBitmap(picked);
    imgp->deselect();
    m_views->Refresh();

    const TImageItem* image = m_doc->showsCatalogued() ? shownImage() : nullptr;
    if (!image || image->TileCount() == 0 || image->CurrentTile < 0 ||
        image->CurrentTile >= image->TileCount()) {
        lblDesc->clear();
        lblID->clear();
        lblWidth->clear();
        lblPos->clear();
        return;
    }
    const TTile* tile = &image->GetTile(image->CurrentTile);
    lblDesc->setText(tile->Name);
    lblID->setText(QString::number(image->CurrentTile));
    lblWidth->setText(QString::number(tile->Width) + QStringLiteral(" X ") + QString::number(tile->Height));
    lblPos->setText(QString::number(tile->X) + QStringLiteral(" X ") + QString::number(tile->Y));
    if (pnlPreviewOpenGL->isVisible())
        ChooseModelForTile();
    syncTileList();
}

void TfTexturePack::syncTileList()
{
    const TImageItem* image = shownImage();
    if (!image)
        return;
    const int tile = image->CurrentTile;
    const int row = tile >= 0 && tile < int(m_tileRows.size()) ? m_tileRows[size_t(tile)] : -1;
    if (row < 0)
        return;
    SyncingTileList = true;
    QTreeWidgetItem* item = cxTiles->topLevelItem(row);
    cxTiles->setCurrentItem(item);
    const QTreeWidgetItem* top = cxTiles->itemAt(0, 0);
    const int firstVisible = top ? cxTiles->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(top)) : 0;
    if (row < firstVisible || row > firstVisible + VisibleTileRows)
        cxTiles->scrollToItem(item, QAbstractItemView::PositionAtTop);
    SyncingTileList = false;
}

void TfTexturePack::FillTileList()
{
    cxTiles->setUpdatesEnabled(false);
    cxTiles->clear();
    m_tileRows.clear();
    const TImageItem* image = shownImage();
    if (image) {
        // Letter case folded as the search window folds it.
        const QString filter = AsciiLower(edtSearch->text());
        m_tileRows.assign(size_t(image->TileCount()), -1);
        QList<QTreeWidgetItem*> rows;
        for (int i = 0; i < image->TileCount(); ++i) {
            const QString& name = image->GetTile(i).Name;
            if (!filter.isEmpty() && !LoweredSearchTextMatches(filter, name))
                continue;
            auto* row = new QTreeWidgetItem({name, QString::number(i)});
            row->setData(1, Qt::UserRole, i);
            // Long names are cut off in the narrow list; the tooltip shows them whole.
            row->setToolTip(0, name);
            m_tileRows[size_t(i)] = int(rows.size());
            rows.append(row);
        }
        cxTiles->addTopLevelItems(rows);
    }
    cxTiles->setUpdatesEnabled(true);
    if (image)
        syncTileList();
}

void TfTexturePack::tileListClicked(QTreeWidgetItem* item)
{
    if (SyncingTileList || !item || !shownImage() || EditWaiting)
        return;
    m_doc->PickTile(item->data(1, Qt::UserRole).toInt(), true);
}

void TfTexturePack::imgMousePressed(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button != Qt::LeftButton)
        return;
    // Shift alone, and Shift with Ctrl, select nothing.
    if (modifiers.testFlag(Qt::ShiftModifier))
        return;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (m_doc->PickAt(pixel, ctrl) && !ctrl)
        updatePreviewTimer();
}

void TfTexturePack::handleKeyRelease(int key)
{
    // Keys change neither the tile nor the image while an external editor has it.
    if (!shownImage() || EditWaiting)
        return;
    if (key == Qt::Key_Z)
        UndoImage();
    else
        m_doc->PickByKey(key);
}

} // namespace tgx

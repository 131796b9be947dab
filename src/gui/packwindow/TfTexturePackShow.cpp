// Opening the pack, showing an image and a tile, and moving between tiles.
#include "app/Config.h"
#include "app/Messages.h"
#include "app/Utils.h"
#include "image/ClipboardTransfer.h"
#include "image/ImageOps.h"
#include "image/ImageView.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/PackWindowManager.h"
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

const QString TerrainName = QStringLiteral("terrain.png");

// The question about work left in the working folder, naming at most a screenful of its files.
QString UnsavedWorkQuestion(const QStringList& files)
{
    constexpr int MaxNamed = 20;
    QStringList named = files.mid(0, MaxNamed);
    if (files.size() > MaxNamed)
        named << QStringLiteral("... and %1 more").arg(files.size() - MaxNamed);
    return QStringLiteral("The last time this texturepack was open, these files were saved but never packed into "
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
    Pack = std::make_unique<TTexturePack>();
    if (!m_catalogueDir.isEmpty())
        Pack->CatalogueDir = m_catalogueDir;
    // Work that an earlier session saved into the working folder but never packed (it crashed) is
    // offered back; only "No" throws it away.
    Pack->KeepUnsavedWork = [](const QStringList& files) {
        return messages().warning(UnsavedWorkQuestion(files), MessageButtons::YesNoKeep) != MessageAnswer::No;
    };
    // A failed opening is told, and the window then shows what it has (it is never saved over
    // its archive). An archive that another window holds is told too, and gets no window at all.
    RunCommand([&] { Pack->Open(path); });
    if (Pack->WorkspaceBusy) {
        Pack.reset();
        close();
        deleteLater();
        return;
    }
    if (Pack->Modified)
        SetPackModified();
    ShowFirstImage();
    BuildImageTree();
    LoadPreviewTextureFile();
    show();
    // Keys go to the image first (arrows move between tiles), not into the tile filter.
    img->setFocus();
}

void TfTexturePack::ShowFirstImage()
{
    // terrain.png, else the first catalogued image that exists and can be read. What cannot be
    // read is named in one message; a pack with no image to show leaves the edit commands
    // refusing.
    std::vector<int> order;
    const int terrain = Pack->IndexOfFileName(TerrainName);
    if (terrain >= 0)
        order.push_back(terrain);
    for (int i = 0; i < Pack->ImageCount(); ++i) {
        if (i != terrain)
            order.push_back(i);
    }
    // Entries of the archive that could not be unpacked are named in the same message.
    QStringList unreadable;
    if (!Pack->Unreadable.empty()) {
        unreadable << QStringLiteral("These entries of the archive could not be read; saving keeps them in the "
                                     "archive as they are:");
        for (const ZipArchive::UnreadableEntry& entry : Pack->Unreadable)
            unreadable << entry.reason;
    }
    for (const int index : order) {
        const TImageItem& image = Pack->GetImage(index);
        if (!QFileInfo::exists(image.FullPath))
            continue;
        try {
            ShowImage(image.FullPath, false);
        } catch (const Error& e) {
            unreadable << e.message();
            continue;
        }
        if (shownImage())
            break;
    }
    if (!unreadable.isEmpty())
        messages().error(unreadable.join(QStringLiteral("\r\n")));
}

bool TfTexturePack::askToLeaveModifiedImage()
{
    TImageItem* shown = shownImage();
    if (!shown || !shown->Modified)
        return true;
    const MessageAnswer answer =
        messages().warning(QStringLiteral("Image has been modified.\r\nOk = Save image and go on.\r\n"
                                          "Ignore = Go on without saving\r\nAbort = Stop loading image"),
                           MessageButtons::OkAbortIgnore);
    if (answer == MessageAnswer::Abort)
        return false;
    if (answer == MessageAnswer::Ok) {
        img->document()->save(shownPath());
        ClearImageModified();
        SetPackModified();
    }
    return true;
}

void TfTexturePack::ShowImage(const QString& path, bool sync)
{
    refuseWhileEditWaiting();
    if (!askToLeaveModifiedImage())
        return;

    // A picture that is missing or cannot be loaded leaves the shown image as it was, and its
    // names with it: edits and saves must go to the picture the names say.
    const QFileInfo file(path);
    if (!file.exists())
        return;
    const auto showNames = [&] {
        btnImgName->setText(RemoveExtension(file.fileName()));
        lblImageName->setText(file.fileName());
        lblTileSize->setText(QString::number(Pack ? Pack->TileSize : 0));
    };

    if (Pack && Pack->HasImagePath(path)) {
        const int previous = Pack->CurrentImage;
        Pack->SelectImageByPath(path);
        try {
            img->loadFromFile(path);
        } catch (...) {
            Pack->SetCurrentImage(previous);
            throw;
        }
        showNames();
        img->clearUndo();
        img->setAutoFit(true);
        img->document()->setFilePath(path);
        m_showingCatalogued = true;
        Pack->FirstTile();
        lblRoot->setText(shownImage()->Category);
        BuildResolutionMenu();
        BuildGroupMenu();
        FillTileList();
        SelectTileOnImage(sync);
        ShowTileInfo();
        ClearImageModified();
        chk3D->setEnabled(PreviewForImage(path));
    } else if (Config().ShowAllImages) {
        img->loadFromFile(path);
        imgp->blank();
        showNames();
        img->clearUndo();
        img->setAutoFit(true);
        img->document()->setFilePath(path);
        m_showingCatalogued = false;
        img->selectAll();
        ShowTileInfo();
        ClearImageModified();
    }
    lblImageSize->setText(QString::number(img->bitmap().width()) + QStringLiteral(" x ") +
                          QString::number(img->bitmap().height()));
}

void TfTexturePack::SelectTileOnImage(bool sync)
{
    // A picture outside the catalogue (shown with ShowAllImages) has no tiles: it stays wholly selected.
    if (!shownImage() || !m_showingCatalogued)
        return;
    // An image the catalogue lists without tiles is selected as a whole.
    if (shownImage()->TileCount() == 0)
        img->selectAll();
    else
        img->select(Pack->CurrentTileRect());
    if (sync && LinkActive && m_windows)
        m_windows->PassOnTilePick(this, Pack->CurrentImage, shownImage()->CurrentTile);
}

void TfTexturePack::SelectImageAndTile(int imageIndex, int tileIndex)
{
    refuseWhileEditWaiting();
    if (!Pack || imageIndex < 0 || imageIndex >= Pack->ImageCount())
        return;
    // A picture outside the catalogue keeps the number of the image shown before it.
    if (Pack->CurrentImage != imageIndex || !m_showingCatalogued)
        ShowImage(Pack->ImagePath(imageIndex), false);
    TImageItem* image = shownImage();
    if (!image || Pack->CurrentImage != imageIndex || !m_showingCatalogued || tileIndex < 0 ||
        tileIndex >= image->TileCount())
        return;
    image->SetCurrentTile(tileIndex);
    img->select(Pack->CurrentTileRect());
    ShowTileInfo();
    RenderPreview();
}

void TfTexturePack::ShowTileInfo()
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

    const TImageItem* image = m_showingCatalogued ? shownImage() : nullptr;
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
    shownImage()->SetCurrentTile(item->data(1, Qt::UserRole).toInt());
    SelectTileOnImage(true);
    ShowTileInfo();
}

void TfTexturePack::imgMousePressed(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button != Qt::LeftButton)
        return;
    TImageItem* image = shownImage();
    if (!image || !m_showingCatalogued)
        return;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (shift)
        return; // Shift alone, and Shift with Ctrl, select nothing
    if (!image->HitTile(pixel.x(), pixel.y()))
        return;
    SelectTileOnImage(true);
    ShowTileInfo();
    if (!ctrl)
        updatePreviewTimer();
    if (ctrl) {
        const int group = image->GroupOfCurrentTile();
        if (group >= 0)
            ShowGroup(group);
    }
}

void TfTexturePack::handleKeyRelease(int key)
{
    TImageItem* image = shownImage();
    // Keys change neither the tile nor the image while an external editor has it.
    if (!image || EditWaiting)
        return;
    if (key == Qt::Key_Z) {
        UndoImage();
        return;
    }
    if (!m_showingCatalogued)
        return;
    const bool terrain = image->RelPath == TerrainName;
    switch (key) {
    case Qt::Key_Right:
        Pack->NextTile();
        break;
    case Qt::Key_Left:
        Pack->PrevTile();
        break;
    case Qt::Key_Up:
        if (terrain)
            Pack->SetTile(image->CurrentTile - 16);
        else
            Pack->PrevTile();
        break;
    case Qt::Key_Down:
        if (terrain)
            Pack->SetTile(image->CurrentTile + 16);
        else
            Pack->NextTile();
        break;
    default:
        return;
    }
    SelectTileOnImage(true);
    ShowTileInfo();
}

} // namespace tgx

// Linked packs: tile picks that follow across the open pack windows, and copying a tile, a group
// or a whole image from this pack into another.
#include "app/Messages.h"
#include "image/ClipboardTransfer.h"
#include "image/ImageOps.h"
#include "image/ImageView.h"
#include "pack/TexturePack.h"
#include "packwindow/PackCopy.h"
#include "packwindow/PackWindowManager.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
#include "platform/Error.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>

namespace tgx {

namespace {

const QString TerrainName = QStringLiteral("terrain.png");

} // namespace

void TfTexturePack::connectToOtherWindows()
{
    if (!m_windows)
        return;
    connect(m_windows, &PackWindowManager::windowsChanged, this, &TfTexturePack::BuildCopyToMenus);
    // A pick passed on from a linked window selects without passing it on again, so it travels one
    // step only. A window that has closed (and waits for its deletion) follows no more, nor does
    // one that waits for an external editor: the edit goes back into the tile it was started for.
    connect(m_windows, &PackWindowManager::tilePicked, this, [this](PackWindow* source, int image, int tile) {
        if (source != this && !EditWaiting && m_windows->OpenPacks().contains(this))
            RunCommand([&] { SelectImageAndTile(image, tile); });
    });
}

// ---------------------------------------------------------------- the copy-to menus

void TfTexturePack::BuildCopyToMenus()
{
    menCopyTo->clear();
    menImgCopyTo->clear();
    const QList<PackWindow*> open = m_windows ? m_windows->OpenPacks() : QList<PackWindow*>();
    menCopyTo->setEnabled(open.size() > 1);
    menImgCopyTo->setEnabled(open.size() > 1);
    QStringList paths;
    for (const PackWindow* window : open)
        paths << window->packPath();
    for (const int i : CopyTargets(paths, packPath())) {
        // The entry keeps its window too: should the list change while the menu is up, the copy
        // still goes to the window named, or is refused when that window has gone.
        const QPointer<PackWindow> target = open.at(i);
        const QString caption = target->caption();
        QAction* tile = menCopyTo->addAction(caption);
        tile->setData(i);
        connect(tile, &QAction::triggered, this, [this, target, caption, i] {
            runCopyCommand(target, caption, i, &TfTexturePack::CopySelectionTo);
        });
        QAction* image = menImgCopyTo->addAction(caption);
        image->setData(i);
        connect(image, &QAction::triggered, this, [this, target, caption, i] {
            runCopyCommand(target, caption, i, &TfTexturePack::CopyImageTo);
        });
    }
}

void TfTexturePack::runCopyCommand(PackWindow* target, const QString& caption, int tag,
                                   void (TfTexturePack::*command)(int))
{
    const QPointer<PackWindow> alive = target;
    RunCommand(QStringLiteral("Could not copy into ") + caption + QStringLiteral(".\r\nError: "), [&] {
        const QList<PackWindow*> open = m_windows ? m_windows->OpenPacks() : QList<PackWindow*>();
        const int index = alive && open.value(tag) == alive.data() ? tag : open.indexOf(alive.data());
        if (!alive || index < 0)
            throw Error(QStringLiteral("The texturepack is not open any more."));
        (this->*command)(index);
    });
}

TfTexturePack* TfTexturePack::copyTarget(int index) const
{
    const QList<PackWindow*> open = m_windows ? m_windows->OpenPacks() : QList<PackWindow*>();
    auto* target = qobject_cast<TfTexturePack*>(open.value(index));
    if (!target || target == this || !target->Pack)
        throw Error(QStringLiteral("There is no other texturepack open at place ") + QString::number(index) +
                    QStringLiteral("."));
    // A window waiting for an external editor takes the editor's picture back when it is done;
    // anything put into it meanwhile would be overwritten or mixed with it.
    if (target->EditWaiting)
        throw Error(QStringLiteral("Texturepack ") + target->caption() +
                    QStringLiteral(" is waiting for an external editor. Finish that edit first."));
    return target;
}

// ---------------------------------------------------------------- linking

void TfTexturePack::LinkClicked()
{
    if (!chkLink->isChecked()) {
        SetLinkAll(false);
        return;
    }
    if (m_windows && m_windows->OpenPacks().size() > 1) {
        SetLinkAll(true);
        return;
    }
    messages().error(QStringLiteral("There is no other texturepack open to link with."));
    // Runs this handler again with the box unchecked.
    chkLink->setChecked(false);
}

void TfTexturePack::SetLinkAll(bool on)
{
    SetLinkState(on);
    if (!m_windows)
        return;
    // Every other window by identity: two archives of one file name share a caption.
    for (PackWindow* window : m_windows->OpenPacks()) {
        auto* other = qobject_cast<TfTexturePack*>(window);
        if (other && other != this)
            other->SetLinkState(on);
    }
}

void TfTexturePack::SetLinkState(bool on)
{
    LinkActive = on;
    const QSignalBlocker quiet(chkLink);
    chkLink->setChecked(on);
}

// ---------------------------------------------------------------- copying a selection

bool TfTexturePack::selectionIsGroup(int groupIndex) const
{
    const TImageItem* image = shownImage();
    if (!image || !image->IsValidGroup(groupIndex))
        return false;
    Selection group(img->bitmap().size());
    const TGroup& entries = image->GetGroup(groupIndex);
    for (int j = 0; j < entries.TileCount(); ++j)
        group.addRect(image->TileRect(entries.TileIndex(j)));
    return !group.isEmpty() && group == img->selection();
}

TfTexturePack* TfTexturePack::copySourceAndTarget(int index)
{
    TfTexturePack* target = copyTarget(index);
    if (!RequireShownImage())
        return nullptr;
    if (!m_showingCatalogued)
        throw Error(QStringLiteral("The picture shown is not an image of the catalogue, so it has no place "
                                   "in another texturepack."));
    return target;
}

void TfTexturePack::CopySelectionTo(int index)
{
    TfTexturePack* target = copySourceAndTarget(index);
    if (!target)
        return;
    // The picture goes to the other window in memory; the clipboard gets it for other programs.
    const Bitmap picture = img->document()->selectedPicture();
    CopyBitmapToClipboard(picture);
    // A group is pasted as a group while it is what the image shows selected; once a single tile
    // has been picked again, the tile is what is copied.
    if (GroupMode && selectionIsGroup(CurrentGroup))
        target->PasteGroupFrom(Pack->CurrentImage, CurrentGroup, picture);
    else
        target->PasteTileFrom(Pack->CurrentImage, shownImage()->CurrentTile, picture);
}

bool TfTexturePack::showImageForPaste(int imageIndex)
{
    if (!Pack || imageIndex < 0 || imageIndex >= Pack->ImageCount())
        throw Error(QStringLiteral("Texturepack ") + caption() + QStringLiteral(" has no image number ") +
                    QString::number(imageIndex) + QStringLiteral("."));
    if (Pack->CurrentImage == imageIndex && m_showingCatalogued && shownImage())
        return true;
    const TImageItem& image = Pack->GetImage(imageIndex);
    if (!QFileInfo(image.FullPath).isFile())
        throw Error(QStringLiteral("Texturepack ") + caption() + QStringLiteral(" has no image ") +
                    image.RelPath + QStringLiteral(" to paste into. Copy the whole image first."));
    // The user may keep this window's own unsaved image (Abort): then nothing is pasted.
    ShowImage(image.FullPath, false);
    return Pack->CurrentImage == imageIndex && m_showingCatalogued && shownImage();
}

void TfTexturePack::PasteTileFrom(int imageIndex, int tileIndex, const Bitmap& picture)
{
    if (picture.isNull() || !showImageForPaste(imageIndex))
        return;
    TImageItem* image = shownImage();
    // An image the catalogue lists without tiles is one tile as a whole.
    const bool whole = image->TileCount() == 0;
    if (!whole && (tileIndex < 0 || tileIndex >= image->TileCount() || image->TileRect(tileIndex).isEmpty()))
        throw Error(QStringLiteral("The image ") + image->RelPath + QStringLiteral(" of texturepack ") +
                    caption() + QStringLiteral(" has no tile ") + QString::number(tileIndex) +
                    QStringLiteral(" to paste into."));
    if (!whole)
        Pack->SetTile(tileIndex);
    SelectTileOnImage(false);
    // The tile is cleared first, so the pasted picture's transparent pixels stay transparent.
    const QRect area = img->selection().boundingRect();
    ClearAlphaInMask(img->editBitmap(), img->selection());
    img->notifyChanged(area);
    SelectTileOnImage(false);
    img->saveUndo(area);
    img->document()->paste(picture, true);
    SelectTileOnImage(false);
    ShowTileInfo();
    SetImageModified();
    if (image->RelPath == TerrainName)
        ReloadPreviewTexture();
}

void TfTexturePack::PasteGroupFrom(int imageIndex, int groupIndex, const Bitmap& picture)
{
    if (picture.isNull() || !showImageForPaste(imageIndex))
        return;
    TImageItem* image = shownImage();
    if (!image->IsValidGroup(groupIndex))
        throw Error(QStringLiteral("The image ") + image->RelPath + QStringLiteral(" of texturepack ") +
                    caption() + QStringLiteral(" has no group ") + QString::number(groupIndex) +
                    QStringLiteral(" to paste into."));
    const TGroup& group = image->GetGroup(groupIndex);
    Selection tiles(img->bitmap().size());
    for (int j = 0; j < group.TileCount(); ++j)
        tiles.addRect(image->TileRect(group.TileIndex(j)));
    if (tiles.isEmpty())
        throw Error(QStringLiteral("The group ") + group.Name + QStringLiteral(" of texturepack ") +
                    caption() + QStringLiteral(" has no pixels to paste into."));
    img->document()->setSelection(tiles);
    img->saveUndo(tiles.boundingRect());
    img->document()->paste(picture, true);
    SetImageModified();
}

// ---------------------------------------------------------------- copying an image file

void TfTexturePack::reloadCatalogueAfterCopy(int copiedImage)
{
    // The copied picture may have another size than the one there before (or there was none), so
    // the catalogue is read again for its tiles. The image shown keeps its tile and its mark of
    // unsaved changes; when it is the copied one, the copy is shown.
    const int shown = Pack->CurrentImage;
    const bool showsCopied = shown == copiedImage && m_showingCatalogued;
    const TImageItem* before = shownImage();
    const int tile = before ? before->CurrentTile : 0;
    const bool modified = before && before->Modified;
    Pack->ReadTileSize();
    Pack->LoadImageList();
    Pack->SetCurrentImage(shown);
    if (showsCopied) {
        ShowImage(Pack->ImagePath(copiedImage), false);
        return;
    }
    if (TImageItem* image = shownImage()) {
        image->SetCurrentTile(tile);
        image->Modified = modified;
    }
}

void TfTexturePack::CopyImageTo(int index)
{
    TfTexturePack* target = copySourceAndTarget(index);
    if (!target)
        return;
    const int imageIndex = Pack->CurrentImage;
    const TImageItem& image = *shownImage();
    // Unsaved changes the other window shows in this very image are not dropped unasked.
    if (target->Pack->CurrentImage == imageIndex && target->m_showingCatalogued &&
        !target->askToLeaveModifiedImage())
        return;
    CopyImageFile(image.FullPath, target->Pack->ZipDir, image.RelPath);
    target->SetPackModified();
    target->reloadCatalogueAfterCopy(imageIndex);
    target->BuildImageTree();
}

} // namespace tgx

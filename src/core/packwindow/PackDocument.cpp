/*
 * Holds one open texture pack together with the single ImageDocument that shows its current
 * picture, and turns the window's commands into changes of both. Showing goes through ShowImage,
 * which asks about unsaved changes and reads the picture. It then points the pack's current image
 * and tile at that picture, and picking, editing, pasting and copying all work on it. Views follow
 * the signals imageShown, tilePicked, groupShown, textureChanged and catalogueChanged. Two
 * modified marks are kept, the image's inside m_image and the pack's inside TTexturePack, and
 * saving the image moves the mark to the pack. A non-empty m_pickRefusal blocks ShowImage and the
 * pick methods.
 */
#include "packwindow/PackDocument.h"

#include "app/Config.h"
#include "image/ImageOps.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/PackCopy.h"
#include "platform/Error.h"

#include <QFileInfo>
#include <vector>

namespace tgx {

namespace {

// Compared with RelPath as an exact string, so only the catalogue entry with exactly this relative
// path counts as terrain.
const QString TerrainName = QStringLiteral("terrain.png");
// Tiles in a row of terrain.png, so Up and Down in PickByKey move the tile index by this much.
constexpr int TerrainColumns = 16;

} // namespace

PackDocument::PackDocument(QObject* parent) : QObject(parent)
{
    m_image.setUndoLimit(10);
    // The image's mark changes also by itself (an undo that changes pixels marks it).
    connect(&m_image, &ImageDocument::modifiedChanged, this, [this] { Q_EMIT modifiedChanged(); });
    // Pixel changes reach the 3D texture only while the catalogued terrain.png is shown.
    connect(&m_image, &ImageDocument::changed, this, [this](const QRect& area) {
        if (showsTerrain())
            Q_EMIT textureChanged(area);
    });
}

PackDocument::~PackDocument() = default;

// ---------------------------------------------------------------- state

TImageItem* PackDocument::shownImage() const
{
    // CurrentImage can lie outside the image list, for example -1 when none is current; that gives
    // null instead of a bad GetImage index.
    if (!m_pack || m_pack->CurrentImage < 0 || m_pack->CurrentImage >= m_pack->ImageCount())
        return nullptr;
    return &m_pack->GetImage(m_pack->CurrentImage);
}

bool PackDocument::IsTerrain(const TImageItem& image)
{
    return image.RelPath == TerrainName;
}

bool PackDocument::showsTerrain() const
{
    const TImageItem* image = shownImage();
    // A picture outside the catalogue can be on screen while CurrentImage still names terrain.png,
    // so m_showsCatalogued is checked as well.
    return m_showsCatalogued && image && IsTerrain(*image);
}

int PackDocument::currentImage() const
{
    return m_pack ? m_pack->CurrentImage : -1;
}

int PackDocument::currentTile() const
{
    // showsCatalogued already requires shownImage() to be non-null, so the dereference is guarded.
    return showsCatalogued() ? shownImage()->CurrentTile : -1;
}

bool PackDocument::selectionIsGroup(int group) const
{
    const TImageItem* image = shownImage();
    if (!image || !image->IsValidGroup(group))
        return false;
    // Builds the group's tiles as a selection of the picture's size and compares it with the live
    // selection. An empty group never matches, not even an empty selection.
    Selection tiles(m_image.bitmap().size());
    const TGroup& entries = image->GetGroup(group);
    for (int j = 0; j < entries.TileCount(); ++j)
        tiles.addRect(image->TileRect(entries.TileIndex(j)));
    return !tiles.isEmpty() && tiles == m_image.selection();
}

// ---------------------------------------------------------------- unsaved work

bool PackDocument::packModified() const
{
    return m_pack && m_pack->Modified;
}

void PackDocument::SetImageModified()
{
    m_image.setModified(true);
}

void PackDocument::ClearImageModified()
{
    m_image.setModified(false);
}

void PackDocument::SetPackModified()
{
    if (m_pack)
        m_pack->MarkModified();
    Q_EMIT modifiedChanged();
}

void PackDocument::ClearPackModified()
{
    if (m_pack)
        m_pack->Modified = false;
    Q_EMIT modifiedChanged();
}

// ---------------------------------------------------------------- opening and showing

void PackDocument::Open(const QString& path)
{
    // A fresh pack each time: the previous one, with all its state, is dropped before the new
    // archive opens.
    m_pack = std::make_unique<TTexturePack>();
    if (!CatalogueDir.isEmpty())
        m_pack->CatalogueDir = CatalogueDir;
    m_pack->KeepUnsavedWork = KeepUnsavedWork;
    // Work kept from an earlier session makes the pack modified, also when the opening fails
    // later on.
    try {
        m_pack->Open(path);
    } catch (...) {
        // An archive that another window holds gets no pack here at all.
        if (m_pack->WorkspaceBusy)
            m_pack.reset();
        else if (m_pack->Modified)
            SetPackModified();
        // The error is passed on only after the modified mark has been signalled, so the window
        // still learns of kept work.
        throw;
    }
    if (m_pack->Modified)
        SetPackModified();
}

void PackDocument::ShowFirstImage()
{
    if (!m_pack)
        return;
    std::vector<int> order;
    // terrain.png goes first, then the other images in catalogue order. With terrain.png at index
    // 3 of 5, the order is 3, 0, 1, 2, 4.
    const int terrain = m_pack->IndexOfFileName(TerrainName);
    if (terrain >= 0)
        order.push_back(terrain);
    for (int i = 0; i < m_pack->ImageCount(); ++i) {
        if (i != terrain)
            order.push_back(i);
    }
    // Unpackable archive entries and images that fail to read are gathered into one report,
    // emitted once at the end.
    QStringList unreadable;
    if (!m_pack->Unreadable.empty()) {
        unreadable << QStringLiteral(
            "These entries of the archive could not be read; saving keeps them in the "
            "archive as they are:");
        for (const ZipArchive::UnreadableEntry& entry : m_pack->Unreadable)
            unreadable << entry.reason;
    }
    for (const int index : order) {
        const TImageItem& image = m_pack->GetImage(index);
        // An image without a working file is skipped without a report.
        if (!QFileInfo::exists(image.FullPath))
            continue;
        try {
            ShowImage(image.FullPath, false);
        } catch (const Error& e) {
            unreadable << e.message();
            continue;
        }
        // The loop stops at the first image that is actually current afterwards; if ShowImage
        // showed nothing, the next one is tried.
        if (shownImage())
            break;
    }
    if (!unreadable.isEmpty())
        Q_EMIT error(unreadable.join(QStringLiteral("\r\n")));
}

void PackDocument::refuseWhilePicksRefused() const
{
    if (!m_pickRefusal.isEmpty())
        throw Error(m_pickRefusal);
}

bool PackDocument::leaveModifiedImage()
{
    if (!shownImage() || !imageModified())
        return true;
    // Without a question callback the answer is Discard, so unsaved changes are dropped without
    // asking.
    const LeaveImage answer = AskToLeaveModifiedImage ? AskToLeaveModifiedImage() : LeaveImage::Discard;
    if (answer == LeaveImage::Stay)
        return false;
    if (answer == LeaveImage::Save) {
        // Saving writes the working file and moves the unsaved mark from the image to the pack,
        // since the archive does not hold the new file yet.
        m_image.save(shownPath());
        ClearImageModified();
        SetPackModified();
    }
    return true;
}

Bitmap PackDocument::readPicture(const QString& path) const
{
    // The window's reader comes first; otherwise ImageDocument::load reads the file and its bitmap
    // is returned.
    if (ReadPicture)
        return ReadPicture(path);
    ImageDocument file;
    file.load(path);
    return file.bitmap();
}

void PackDocument::showPicture(const QString& path, Bitmap picture, bool catalogued)
{
    m_showsCatalogued = catalogued;
    m_image.setBitmap(std::move(picture));
    // The undo history belongs to the previous picture, so it is cleared when the new bitmap
    // arrives.
    m_image.clearUndo();
    m_image.setFilePath(path);
}

void PackDocument::ShowImage(const QString& path, bool passOn)
{
    refuseWhilePicksRefused();
    if (!leaveModifiedImage())
        return;
    // A picture that is missing or cannot be read leaves the shown image as it was: edits and
    // saves must go to the picture the names say.
    if (!QFileInfo::exists(path))
        return;
    // The pack's current image is switched before reading and set back to previous if reading
    // throws, so the document stays on the image it showed.
    if (m_pack && m_pack->HasImagePath(path)) {
        const int previous = m_pack->CurrentImage;
        m_pack->SelectImageByPath(path);
        Bitmap picture;
        try {
            picture = readPicture(path);
        } catch (...) {
            m_pack->SetCurrentImage(previous);
            throw;
        }
        showPicture(path, std::move(picture), true);
        // The first tile is made current and selected. ClearImageModified comes after this, so the
        // freshly read picture starts unmarked.
        m_pack->FirstTile();
        selectCurrentTile();
        Q_EMIT imageShown();
        Q_EMIT tilePicked(passOn);
        ClearImageModified();
        // The whole rectangle is passed on, because a newly shown terrain.png replaces every
        // texture pixel.
        if (showsTerrain())
            Q_EMIT textureChanged(m_image.bitmap().rect());
    } else if (HasConfig() && Config().ShowAllImages) {
        // The number of the image shown before stays current.
        showPicture(path, readPicture(path), false);
        // Outside the catalogue there are no tiles, so the whole picture is selected and the pick
        // is never passed on.
        m_image.selectAll();
        Q_EMIT imageShown();
        Q_EMIT tilePicked(false);
        ClearImageModified();
    }
}

void PackDocument::selectCurrentTile()
{
    // A picture outside the catalogue has no tiles: it stays wholly selected.
    const TImageItem* image = shownImage();
    if (!image || !m_showsCatalogued)
        return;
    // An image the catalogue lists without tiles is selected as a whole.
    if (image->TileCount() == 0)
        m_image.selectAll();
    else
        m_image.select(image->CurrentTileRect());
}

void PackDocument::SelectImageAndTile(int imageIndex, int tileIndex)
{
    refuseWhilePicksRefused();
    if (!m_pack || imageIndex < 0 || imageIndex >= m_pack->ImageCount())
        return;
    // The image is shown again also when its index is current but a picture outside the catalogue
    // is on screen.
    if (m_pack->CurrentImage != imageIndex || !m_showsCatalogued)
        ShowImage(m_pack->ImagePath(imageIndex), false);
    TImageItem* image = shownImage();
    // ShowImage may have kept the old image (the user stayed, or the file was missing), so the
    // index is checked again. An out-of-range tile leaves the current tile as it is.
    if (!image || m_pack->CurrentImage != imageIndex || !m_showsCatalogued || tileIndex < 0 ||
        tileIndex >= image->TileCount())
        return;
    image->SetCurrentTile(tileIndex);
    selectCurrentTile();
    Q_EMIT tilePicked(false);
}

void PackDocument::PickTile(int tile, bool passOn)
{
    refuseWhilePicksRefused();
    if (!showsCatalogued())
        return;
    // What an out-of-range tile does is up to SetTile; the selection then follows whichever tile
    // is current.
    m_pack->SetTile(tile);
    selectCurrentTile();
    Q_EMIT tilePicked(passOn);
}

bool PackDocument::PickAt(QPoint pixel, bool withGroup)
{
    refuseWhilePicksRefused();
    TImageItem* image = shownImage();
    // HitTile is the only step here that can change the current tile; selectCurrentTile and
    // GroupOfCurrentTile work from the tile it left current.
    if (!showsCatalogued() || !image->HitTile(pixel.x(), pixel.y()))
        return false;
    selectCurrentTile();
    Q_EMIT tilePicked(true);
    if (withGroup) {
        const int group = image->GroupOfCurrentTile();
        // A tile that belongs to no group gives a negative group and leaves group mode as it was.
        if (group >= 0)
            ShowGroup(group);
    }
    return true;
}

bool PackDocument::PickByKey(int key)
{
    refuseWhilePicksRefused();
    if (!showsCatalogued())
        return false;
    const TImageItem& image = *shownImage();
    const bool terrain = IsTerrain(image);
    switch (key) {
    case Qt::Key_Right:
        m_pack->NextTile();
        break;
    case Qt::Key_Left:
        m_pack->PrevTile();
        break;
    case Qt::Key_Up:
        // On terrain.png, Up moves one row: from tile 20 to 20 - 16 = 4. What a result below zero
        // does is up to SetTile.
        if (terrain)
            m_pack->SetTile(image.CurrentTile - TerrainColumns);
        else
            m_pack->PrevTile();
        break;
    case Qt::Key_Down:
        if (terrain)
            m_pack->SetTile(image.CurrentTile + TerrainColumns);
        else
            m_pack->NextTile();
        break;
    default:
        return false;
    }
    selectCurrentTile();
    Q_EMIT tilePicked(true);
    return true;
}

void PackDocument::ShowGroup(int index)
{
    const TImageItem* image = shownImage();
    if (!image || !image->IsValidGroup(index))
        return;
    // Group mode stays on after later single-tile picks, which is why CopySelectionTo also checks
    // selectionIsGroup.
    m_groupMode = true;
    m_currentGroup = index;
    Selection tiles(m_image.bitmap().size());
    const TGroup& group = image->GetGroup(index);
    for (int j = 0; j < group.TileCount(); ++j)
        tiles.addRect(image->TileRect(group.TileIndex(j)));
    m_image.setSelection(tiles);
    Q_EMIT groupShown(index);
}

// ---------------------------------------------------------------- editing

void PackDocument::RequireShownImage() const
{
    // Without a shown image (a pack that could not be opened, or one without any readable image)
    // there is nothing to change or save.
    if (!shownImage())
        throw Error(tr("No image is shown, so there is nothing to change."));
}

void PackDocument::ReplaceTile(const Bitmap& picture)
{
    RequireShownImage();
    // With nothing selected, the paste covers the whole picture; undo saves only the bounding
    // rectangle of that area.
    if (m_image.selection().isEmpty())
        m_image.selectAll();
    m_image.saveUndo(m_image.selection().boundingRect());
    m_image.paste(picture, true);
    selectCurrentTile();
    Q_EMIT tilePicked(false);
    SetImageModified();
}

void PackDocument::ReplaceImage(const Bitmap& picture)
{
    RequireShownImage();
    // Undo saves the whole picture before selectAll, since every pixel is replaced.
    m_image.saveUndo();
    m_image.selectAll();
    m_image.paste(picture, true);
    selectCurrentTile();
    Q_EMIT tilePicked(false);
    SetImageModified();
}

void PackDocument::DeleteSelection()
{
    RequireShownImage();
    if (m_image.selection().isEmpty())
        return;
    m_image.saveUndo(m_image.selection().boundingRect());
    // The bitmap is changed in place through editBitmap, and notifyChanged then tells the views.
    ClearAlphaInMask(m_image.editBitmap(), m_image.selection());
    m_image.notifyChanged();
    // The tile preview shows the tile as it is now.
    Q_EMIT tilePicked(false);
    SetImageModified();
}

void PackDocument::Undo()
{
    // An undo that changes pixels marks the image modified.
    if (m_image.undo())
        Q_EMIT tilePicked(false);
}

void PackDocument::TakeTileSave(int tile, const QRect& area, const Bitmap& picture)
{
    RequireShownImage();
    // Outside the catalogue, or with a negative tile, the current tile stays.
    if (showsCatalogued() && tile >= 0)
        m_pack->SetTile(tile);
    // An empty area deselects and saves the whole picture for undo. Otherwise the area is cleared
    // to transparent first, so the saved picture's transparent pixels stay transparent.
    if (area.isEmpty()) {
        m_image.deselect();
        m_image.saveUndo();
    } else {
        m_image.select(area);
        m_image.saveUndo(area);
        ClearAlphaInMask(m_image.editBitmap(), m_image.selection());
    }
    m_image.paste(picture, true);
    Q_EMIT tilePicked(false);
    SetImageModified();
}

void PackDocument::TakeImageSave(const Bitmap& picture)
{
    RequireShownImage();
    m_image.saveUndo();
    // setBitmap takes the picture at its own size, unlike paste, which stretches into the
    // selection.
    m_image.setBitmap(picture);
    selectCurrentTile();
    Q_EMIT tilePicked(true);
    SetImageModified();
}

bool PackDocument::ResolutionChangeDropsWork() const
{
    const TImageItem* image = shownImage();
    // DiffersFromArchive catches edits already saved to the working file but not yet packed.
    return image && (imageModified() || m_pack->DiffersFromArchive(image->RelPath));
}

QSize PackDocument::ChangeResolution(int k)
{
    RequireShownImage();
    if (!m_showsCatalogued || k < 1 || k > ResolutionSteps)
        return QSize();
    // k = 1 gives factor 1 and k = 5 gives 16, so an image of 16 by 16 tiles becomes 256 by 256
    // pixels at k = 5.
    const int factor = 1 << (k - 1);
    // The working file is taken from the archive again and the catalogue reread, so resampling
    // starts from the archived picture, not from unsaved edits.
    m_pack->ExtractCurrentImage();
    m_pack->ReadTileSize();
    m_pack->LoadImageList();
    const TImageItem* image = shownImage();
    if (!image)
        return QSize();
    const QString path = image->FullPath;
    const QSize size(image->Columns * factor, image->Rows * factor);
    Bitmap picture = ReadPng(path);
    // Resampling happens only when the size differs; a picture already at that size is written
    // back as it is.
    if (picture.size() != size)
        picture = ResampleNearest(picture, size.width(), size.height());
    WritePng(path, picture);
    // Tile sizes and the image list are read a second time, because the rewritten file now has its
    // new size.
    m_pack->ReadTileSize();
    m_pack->LoadImageList();
    // The changes were given up before the change began.
    ClearImageModified();
    ShowImage(path, false);
    SetPackModified();
    return size;
}

// ---------------------------------------------------------------- saving

bool PackDocument::SaveImage()
{
    if (!shownImage() || !imageModified())
        return false;
    m_image.save(shownPath());
    ClearImageModified();
    SetPackModified();
    return true;
}

bool PackDocument::SavePack(const ZipArchive::WriteProgress& progress)
{
    if (!packModified())
        return false;
    // The pack's mark is cleared only when m_pack->SavePack returns true; true is returned
    // whenever a save was attempted.
    if (m_pack->SavePack(progress))
        ClearPackModified();
    return true;
}

// ---------------------------------------------------------------- between packs

bool PackDocument::showImageForPaste(int imageIndex)
{
    if (!m_pack || imageIndex < 0 || imageIndex >= m_pack->ImageCount())
        throw Error(tr("Texturepack %1 has no image number %2.").arg(Name).arg(imageIndex));
    // That catalogued image is already shown, so there is nothing to switch.
    if (m_pack->CurrentImage == imageIndex && showsCatalogued())
        return true;
    const TImageItem& image = m_pack->GetImage(imageIndex);
    if (!QFileInfo(image.FullPath).isFile())
        throw Error(tr("Texturepack %1 has no image %2 to paste into. Copy the whole image first.")
                        .arg(Name, image.RelPath));
    // The user may keep this pack's own unsaved image: then nothing is pasted.
    ShowImage(image.FullPath, false);
    // False when the user stayed with this pack's modified image or it could not be shown;
    // PasteTile and PasteGroup then paste nothing.
    return m_pack->CurrentImage == imageIndex && showsCatalogued();
}

void PackDocument::PasteTile(int imageIndex, int tileIndex, const Bitmap& picture)
{
    if (picture.isNull() || !showImageForPaste(imageIndex))
        return;
    TImageItem* image = shownImage();
    // An image the catalogue lists without tiles is one tile as a whole.
    const bool whole = image->TileCount() == 0;
    if (!whole && (tileIndex < 0 || tileIndex >= image->TileCount() || image->TileRect(tileIndex).isEmpty()))
        throw Error(tr("The image %1 of texturepack %2 has no tile %3 to paste into.")
                        .arg(image->RelPath, Name)
                        .arg(tileIndex));
    if (!whole)
        m_pack->SetTile(tileIndex);
    selectCurrentTile();
    // The tile is cleared first, so the pasted picture's transparent pixels stay transparent.
    const QRect area = m_image.selection().boundingRect();
    ClearAlphaInMask(m_image.editBitmap(), m_image.selection());
    m_image.notifyChanged(area);
    m_image.saveUndo(area);
    m_image.paste(picture, true);
    selectCurrentTile();
    Q_EMIT tilePicked(false);
    SetImageModified();
}

void PackDocument::PasteGroup(int imageIndex, int groupIndex, const Bitmap& picture)
{
    if (picture.isNull() || !showImageForPaste(imageIndex))
        return;
    const TImageItem* image = shownImage();
    if (!image->IsValidGroup(groupIndex))
        throw Error(tr("The image %1 of texturepack %2 has no group %3 to paste into.")
                        .arg(image->RelPath, Name)
                        .arg(groupIndex));
    const TGroup& group = image->GetGroup(groupIndex);
    Selection tiles(m_image.bitmap().size());
    for (int j = 0; j < group.TileCount(); ++j)
        tiles.addRect(image->TileRect(group.TileIndex(j)));
    // A group whose tile rectangles are all empty is refused rather than pasted nowhere.
    if (tiles.isEmpty())
        throw Error(tr("The group %1 of texturepack %2 has no pixels to paste into.").arg(group.Name, Name));
    m_image.setSelection(tiles);
    m_image.saveUndo(tiles.boundingRect());
    m_image.paste(picture, true);
    SetImageModified();
}

void PackDocument::reloadCatalogueAfterCopy(int copiedImage)
{
    // The copied picture may have another size than the one there before (or there was none), so
    // the catalogue is read again for its tiles. The image shown keeps its tile and its mark of
    // unsaved changes; when it is the copied one, the copy is shown.
    const int shown = m_pack->CurrentImage;
    // Whether the copy replaced the very picture on screen is decided before the reload. The tile
    // number is remembered so it can be set back afterwards (0 when no image is shown).
    const bool showsCopied = shown == copiedImage && m_showsCatalogued;
    const TImageItem* before = shownImage();
    const int tile = before ? before->CurrentTile : 0;
    m_pack->ReadTileSize();
    m_pack->LoadImageList();
    // The shown index is set back after LoadImageList.
    m_pack->SetCurrentImage(shown);
    if (showsCopied) {
        // The mark is cleared so ShowImage does not ask again; CopyImageTo already ran
        // leaveModifiedImage under this same condition.
        ClearImageModified();
        ShowImage(m_pack->ImagePath(copiedImage), false);
        return;
    }
    // Another image is shown: only its tile is set back, and its pixels and modified mark stay
    // untouched.
    if (TImageItem* image = shownImage())
        image->SetCurrentTile(tile);
}

void PackDocument::requireCopySource() const
{
    RequireShownImage();
    if (!m_showsCatalogued)
        throw Error(tr("The picture shown is not an image of the catalogue, so it has no place "
                       "in another texturepack."));
}

void PackDocument::CopyImageTo(PackDocument& target) const
{
    requireCopySource();
    const int imageIndex = m_pack->CurrentImage;
    const TImageItem& image = *shownImage();
    // Unsaved changes the target shows in this very image are not dropped unasked.
    if (target.m_pack->CurrentImage == imageIndex && target.m_showsCatalogued && !target.leaveModifiedImage())
        return;
    // An image already in the target under the same RelPath is replaced.
    CopyImageFile(image.FullPath, target.m_pack->ZipDir, image.RelPath);
    target.SetPackModified();
    target.reloadCatalogueAfterCopy(imageIndex);
    // Emitted on the target, so it is the target's image tree that refreshes.
    Q_EMIT target.catalogueChanged();
}

Bitmap PackDocument::CopySelectionTo(PackDocument& target) const
{
    requireCopySource();
    // The picture is taken before any paste and is also what is returned.
    const Bitmap picture = m_image.selectedPicture();
    // A group is pasted as a group while it is what the image shows selected; once a single tile
    // has been picked again, the tile is what is copied.
    if (m_groupMode && selectionIsGroup(m_currentGroup))
        target.PasteGroup(m_pack->CurrentImage, m_currentGroup, picture);
    else
        target.PasteTile(m_pack->CurrentImage, shownImage()->CurrentTile, picture);
    return picture;
}

} // namespace tgx

#pragma once

#include "image/Bitmap.h"
#include "image/ImageDocument.h"
#include "pack/ZipArchive.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tgx {

class TImageItem;
class TTexturePack;

// What becomes of the shown image's unsaved changes when another image is to be shown.
enum class LeaveImage { Save, Discard, Stay };

// One open pack as its views see it: the pack, the picture shown (one ImageDocument, which the
// image view shows), the shown image and tile, the group selected, and the two marks of unsaved
// work (the image's and the pack's), which live nowhere else. Commands change the document; the
// window and the other views follow its signals. Errors are raised (tgx::Error); reports that
// are no command's failure go out through `error`.
class PackDocument : public QObject
{
    Q_OBJECT
public:
    explicit PackDocument(QObject* parent = nullptr);
    ~PackDocument() override;
    PackDocument(const PackDocument&) = delete;
    PackDocument& operator=(const PackDocument&) = delete;

    // --- Set by the window (tests set their own)
    // How errors name the pack (its window's caption).
    QString Name;
    // Where the pack reads its catalogue files; the program's folder unless set.
    QString CatalogueDir;
    // Asked when the pack's working folder holds work an earlier session never packed (see
    // TTexturePack::KeepUnsavedWork).
    std::function<bool(const QStringList& files)> KeepUnsavedWork;
    // Asked before another image replaces a modified one; unset, the changes are dropped.
    std::function<LeaveImage()> AskToLeaveModifiedImage;
    // Reads a picture file; unset, PNG and ICO only.
    std::function<Bitmap(const QString& path)> ReadPicture;

    // --- State
    // Null until Open, and after an opening refused because another window holds the archive.
    TTexturePack* pack() const { return m_pack.get(); }
    ImageDocument* image() { return &m_image; }
    const ImageDocument* image() const { return &m_image; }
    // The catalogued image that is current (also while a picture outside the catalogue shows).
    TImageItem* shownImage() const;
    // Whether the picture shown is that catalogued image (not a picture outside the catalogue).
    bool showsCatalogued() const { return m_showsCatalogued && shownImage(); }
    // The one answer to "is this terrain.png": the catalogued terrain.png is shown.
    bool showsTerrain() const;
    static bool IsTerrain(const TImageItem& image);
    int currentImage() const;
    // The shown image's current tile, -1 when no catalogued image shows.
    int currentTile() const;
    // The picture file shown.
    QString shownPath() const { return m_image.filePath(); }
    bool groupMode() const { return m_groupMode; }
    int currentGroup() const { return m_currentGroup; }
    // True when the selection is exactly the tiles of that group of the shown image.
    bool selectionIsGroup(int group) const;

    // --- Unsaved work
    bool imageModified() const { return m_image.isModified(); }
    bool packModified() const;
    void SetImageModified();
    void ClearImageModified();
    void SetPackModified();
    void ClearPackModified();

    // --- While set, showing another image or picking a tile raises Error with this text.
    void refusePicks(const QString& reason) { m_pickRefusal = reason; }
    bool picksRefused() const { return !m_pickRefusal.isEmpty(); }

    // --- Opening and showing
    // Makes the pack and opens it (TTexturePack::Open); raises its error. The pack stays, with
    // what it could open.
    void Open(const QString& path);
    // terrain.png, else the first catalogued image that exists and can be read. Entries that could
    // not be unpacked, and images that could not be read, are told in one `error`.
    void ShowFirstImage();
    // Shows a picture: a catalogued image at its first tile, or (with ShowAllImages) any other
    // picture, wholly selected. A modified image is left as AskToLeaveModifiedImage says; a missing
    // file shows nothing; a picture that cannot be read raises and leaves everything as it was.
    // `passOn`: the pick is the user's, for linked packs.
    void ShowImage(const QString& path, bool passOn);
    // Shows that image (when another shows) and picks that tile, never passed on.
    void SelectImageAndTile(int imageIndex, int tileIndex);
    // Picks a tile of the shown image (out of range: the tile stays).
    void PickTile(int tile, bool passOn);
    // Picks the tile under an image pixel, and with `withGroup` the group that holds it; false
    // when no tile is there.
    bool PickAt(QPoint pixel, bool withGroup);
    // The arrow keys: left and right step, up and down step a row of terrain.png (one tile in the
    // other images). False for any other key or when no catalogued image shows.
    bool PickByKey(int key);
    // Selects the tiles of a group of the shown image; group mode lasts from then on.
    void ShowGroup(int index);

    // --- Editing
    // Raises Error when no image shows, so there is nothing to change.
    void RequireShownImage() const;
    // The picture into the selection (the whole image when none), stretched.
    void ReplaceTile(const Bitmap& picture);
    void ReplaceImage(const Bitmap& picture);
    // Makes the selected pixels transparent, colours kept.
    void DeleteSelection();
    void Undo();
    // A save of another program taken in as one undo step, also while picks are refused: a tile
    // (stretched into `area` of the shown image, with `tile` picked again) or the whole picture
    // at its own size (the current tile selected again, linked windows following). The image is
    // marked modified.
    void TakeTileSave(int tile, const QRect& area, const Bitmap& picture);
    void TakeImageSave(const Bitmap& picture);
    // Whether a resolution change would drop work: the image is modified, or its working file
    // differs from the archive.
    bool ResolutionChangeDropsWork() const;
    // The image from the archive again, resampled to 2^(k-1) pixels a tile (k = 1..5), written
    // and shown; the pack becomes modified. The new size.
    QSize ChangeResolution(int k);
    static constexpr int ResolutionSteps = 5;

    // --- Saving
    // The picture into its working file; false (nothing done) when the image is not modified.
    bool SaveImage();
    // The pack into its archive; false when the pack is not modified. Raises the save's error.
    bool SavePack(const ZipArchive::WriteProgress& progress = ZipArchive::WriteProgress());

    // --- Between packs
    // Pastes into a tile, or the tiles of a group, of the image `imageIndex` (shown first when
    // another is), stretched to fit: packs of other tile sizes take it too.
    void PasteTile(int imageIndex, int tileIndex, const Bitmap& picture);
    void PasteGroup(int imageIndex, int groupIndex, const Bitmap& picture);
    // Copies the shown image's working file into `target`'s working folder; the target's pack
    // becomes modified and reads its catalogue again. Raises Error when no catalogued image shows.
    void CopyImageTo(PackDocument& target) const;
    // Copies the selected tile (or group) into the same place of `target`; the picture copied.
    Bitmap CopySelectionTo(PackDocument& target) const;

Q_SIGNALS:
    // A picture was shown: names, menus, tile list and 3D panel follow.
    void imageShown();
    // The current tile was picked (or its pixels changed): the tile preview, labels, tile list
    // and 3D block follow. `passOn`: the user's pick, for linked packs.
    void tilePicked(bool passOn);
    // The tiles of a group were selected.
    void groupShown(int group);
    void modifiedChanged();
    // The shown terrain.png's pixels changed in `area` (the whole picture when terrain.png was
    // shown): the 3D texture follows.
    void textureChanged(const QRect& area);
    // Image files appeared or went (a copy from another pack): the image tree follows.
    void catalogueChanged();
    // A report that is no command's failure (what could not be read at opening).
    void error(const QString& text);

private:
    void refuseWhilePicksRefused() const;
    bool leaveModifiedImage();
    Bitmap readPicture(const QString& path) const;
    void showPicture(const QString& path, Bitmap picture, bool catalogued);
    void selectCurrentTile();
    bool showImageForPaste(int imageIndex);
    void requireCopySource() const;
    void reloadCatalogueAfterCopy(int copiedImage);

    std::unique_ptr<TTexturePack> m_pack;
    ImageDocument m_image;
    bool m_showsCatalogued = false;
    bool m_groupMode = false;
    int m_currentGroup = 0;
    QString m_pickRefusal;
};

} // namespace tgx

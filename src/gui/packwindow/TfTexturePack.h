#pragma once

#include "packwindow/ExternalEditWait.h"
#include "packwindow/PackWindow.h"

#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QEventLoop;
class QFrame;
class QLabel;
class QLineEdit;
class QDropEvent;
class QMenu;
class QProgressBar;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tgx {

class Bitmap;
class ImageView;
class PackDocument;
class PackFileWatch;
class PackWindowManager;
class TTexturePack;
class TImageItem;
class ColorSwatch;
class PreviewPanel;
class PreviewViews;

// The window of one open texture pack: the shown image with its tiles, the tile preview with its
// labels, the tile list and the floating image tree, with the editing, saving, search and
// game-start commands. A top-level window with its own taskbar entry.
class TfTexturePack : public PackWindow
{
    Q_OBJECT
public:
    // `windows` (the window manager that made the window, if any) tells the window about the other
    // pack windows: their list for the copy-to menus and the tiles they pick while linked.
    explicit TfTexturePack(PackWindowManager* windows = nullptr);
    ~TfTexturePack() override;

    // --- PackWindow
    bool packModified() const override;
    bool imageModified() const override;
    // Rebuilds the menus that list the other open packs.
    void BuildCopyToMenus();

    // --- Showing and navigating
    void OpenPack(const QString& path) override;
    void FillTileList();
    void BuildImageTree();

    // --- Editing in the built-in editor or an external one
    // Fills both editor submenus with the active editors (tag = index in the editor list).
    void BuildEditorMenus();
    // The tile, or the whole image, through the external editor an item of those menus names
    // (each tells its own errors).
    void EditTileExternally(QAction* item);
    void EditImageExternally(QAction* item);
    // Shows the wait panel and waits, handling events, until it is answered. The program ending
    // meanwhile counts as "取消更新". False when the window went meanwhile. While it waits, the
    // window shows no other image or tile.
    bool WaitForExternalEdit();
    void btnUpdImgClick();
    void btnUpdCancelClick();
    void EndExternalEdit();
    void tmrReloadTimer();
    // The selection of `view` through the built-in pixel editor and back.
    void EditInInternalEditor(ImageView* view);
    // Back to the picture before the last change (again and again the same), texture reloaded.
    void UndoImage();
    QMenu* tileEditorMenu() const { return pmenTileEditor; }
    QMenu* imageEditorMenu() const { return pmenImgEditor; }
    QTimer* reloadTimer() const { return tmrReload; }

    // --- Editing commands (each tells its own errors)
    void ReplaceTileWithFile();
    void ReplaceImageWithFile();
    // The same with the picture file already chosen (the commands ask for it first).
    void ReplaceTileWithFile(const QString& file);
    void ReplaceImageWithFile(const QString& file);
    void DeleteSelection();
    void ToggleMarkOuter();
    void ToggleAnimSelection();
    void BuildResolutionMenu();
    void ChangeResolution(int k);
    void SaveImage();
    void SavePackCommand();
    // Closes the window and opens its archive again as it is on disk now.
    void ReopenPack();
    PackFileWatch* packFiles() const { return m_files; }

    // --- Groups
    void BuildGroupMenu();

    // --- 3D preview
    // Shows the 3D view for terrain.png and hides it for every other image; true for terrain.png.
    bool PreviewForImage();
    // Builds the block of the shown terrain.png tile.
    void ChooseModelForTile();
    // The texture follows the picture in img (unsaved edits included).
    void ReloadPreviewTexture();
    // Draws one frame now.
    void RenderPreview();
    // The 3D panel, when this display gives OpenGL (tests read its scene).
    PreviewPanel* previewPanel() const { return m_preview; }
    // The item, animation, wall and biome-colour views of the picked tile.
    PreviewViews* previewViews() const { return m_views; }
    // The frame timer runs (only while the panel shows in the active window).
    bool previewAnimating() const;

    bool PreviewContextCreated = false;
    int PreviewContextIndex = 0;

    // --- Linked packs
    // Handler of chkLink.
    void LinkClicked();
    // Whether this window's picks are passed on to the other pack windows.
    bool linkActive() const;
    // Copies the selected tile, or the selected group, into the same place of the pack window at
    // `index` in the list of open packs.
    void CopySelectionTo(int index);
    // Copies the shown image's file into the working folder of the pack window at `index`.
    void CopyImageTo(int index);

    // --- Search and game
    void SearchCommand();
    void StartGameCommand();
    void StartGame();

    // --- State, for the other windows and for tests
    // The pack shown, with its image, tile and marks of unsaved work.
    PackDocument* document() const override { return m_doc; }
    TTexturePack* pack() const;
    ImageView* imageView() const { return img; }
    ImageView* tilePreview() const { return imgp; }
    TImageItem* shownImage() const;
    // Where the pack reads its catalogue files; the program's folder unless set (tests set it).
    void setCatalogueDir(const QString& folder);

    bool EditWaiting = false;
    bool EditAccepted = false;
    bool SyncingTileList = false;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void installShortcuts();
    // Files changed by other programs while the pack is open.
    QWidget* createArchiveChangedBar();
    void watchPackFiles();
    // Drag and drop of a picture file onto the image (enter, move and drop); true when handled.
    bool handleImageDrop(QDropEvent* event);
    void createSaveFeedback(QWidget* bar);
    void showSaveStatus(const QString& text);
    void hideSaveStatus();
    void nameControls();
    QWidget* createTopBar();
    QWidget* createImageHalf();
    QWidget* createPreviewHalf();
    QWidget* createTileListPanel();
    QWidget* createBottomBar();
    void createImageTreePanel();
    void createImageMenu();
    QWidget* createPreviewPane();
    void createEditStopPanel();
    void editTileExternally(QAction* item);
    void editImageExternally(QAction* item);
    // Starts the external editor on `file`; raises Error when it cannot be started.
    void startExternalEditor(const QString& program, const QString& file);
    // Watches `file`, starts the editor on it, waits, and keeps or undoes what came in.
    void runExternalEdit(const QString& program, const QString& file, ExternalEditWait::Route route);
    // The program of an editor entry; "" after telling that group mode allows no external edit.
    // Raises Error when no image is shown or the program is found nowhere (the two texts go
    // around the entry's path).
    QString externalEditorProgram(QAction* item, const QString& notFoundBefore, const QString& notFoundAfter);
    // Notes the image, tile and selection an external edit starts on: the edit goes back there.
    void bindEditTarget();
    bool editTargetShown() const;
    // Raises Error (naming the file that holds the edit) when the edit's image is not shown.
    void requireEditTargetShown(const QString& editedFile) const;
    // The controls that pick another image or tile, off while an external edit is waited for.
    void enableWhileNotWaiting(bool enabled);
    void applyCreationSettings();

    // 3D preview
    void ApplyPreviewVisible(bool visible);
    bool CreatePreviewContext();
    void ReleasePreviewContext();
    void updatePreviewTimer();
    void tmrOpenGLTimer();
    void chk3DClick();
    void chkRotateClick();
    void pnlBkColOpenGlClick();
    void previewUnavailable(const QString& reason);
    // Uploads what changed of terrain.png to the 3D texture.
    void followTextureChange(const QRect& area);
    bool writePreviewTextureFile();

    // Following the pack document
    void connectToDocument();
    void followImageShown();
    void followModified();
    // The tile preview, the labels, the tile list and the 3D block show the current tile.
    void showTileInfo();

    // Mouse and keys
    void imgMousePressed(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void handleKeyRelease(int key);
    void tileListClicked(QTreeWidgetItem* item);
    void syncTileList();

    // Image tree
    void toggleImageTree();
    void hideImageTree();
    void imageTreeDoubleClicked(QTreeWidgetItem* item);

    // Background colours
    void applyImageBackground();
    void applyPreviewBackground();
    void chooseImageBackground();
    void choosePreviewBackground();

    // Linked packs
    void connectToOtherWindows();
    void runCopyCommand(PackWindow* target, const QString& caption, int tag,
                        void (TfTexturePack::*command)(int));

    bool CloseQuery();
    void clearTmpDir();
    void layoutMainImagePanel();
    void applySaveButtonStyle(QToolButton* button, bool modified);

    PackWindowManager* m_windows = nullptr;
    PackDocument* m_doc = nullptr;
    PackFileWatch* m_files = nullptr;
    QFrame* pnlArchiveChanged = nullptr;

    // Controls
    QWidget* pnlBody = nullptr;
    QWidget* pnlTop = nullptr;
    QToolButton* btnImgName = nullptr;
    QToolButton* btnSelectGroup = nullptr;
    QMenu* pmenSelectGroup = nullptr;
    QToolButton* btnSearch = nullptr;
    QCheckBox* chkLink = nullptr;
    QToolButton* btnStartMinecraft = nullptr;
    QToolButton* btnSaveImage = nullptr;
    QToolButton* btnSavePack = nullptr;

    QSplitter* spltMain = nullptr;
    QSplitter* spltViews = nullptr;
    QWidget* pnlSplitMainLeft = nullptr;
    QLabel* lblRoot = nullptr;
    QLabel* lblImageName = nullptr;
    QWidget* pnlMainImg = nullptr;
    ImageView* img = nullptr;
    QWidget* pnlImgTools = nullptr;
    QToolButton* btnResolution = nullptr;
    QMenu* pmenRes = nullptr;
    QCheckBox* chkBkColImg = nullptr;
    ColorSwatch* pnlBkColImg = nullptr;

    QLabel* lblDesc = nullptr;
    QWidget* pnlPreview = nullptr;
    ImageView* imgp = nullptr;
    QLabel* lblID = nullptr;
    QLabel* lblWidth = nullptr;
    QLabel* lblPos = nullptr;
    QCheckBox* chkBkColImgP = nullptr;
    ColorSwatch* pnlBkColImgP = nullptr;
    // The 3D panel: a PreviewPanel, or an empty stand-in where the display has no OpenGL.
    QWidget* pnlPreviewOpenGL = nullptr;
    PreviewPanel* m_preview = nullptr;
    QWidget* pnlPreviewTools = nullptr;
    QCheckBox* chk3D = nullptr;
    QCheckBox* chkRotate = nullptr;
    ColorSwatch* pnlBkColOpenGl = nullptr;
    QTimer* tmrOpenGL = nullptr;
    QTimer* m_textureFollow = nullptr; // the 3D texture's whole upload, due
    PreviewViews* m_views = nullptr;

    QWidget* pnlTileList = nullptr;
    QLineEdit* edtSearch = nullptr;
    QTreeWidget* cxTiles = nullptr;
    // Row of each tile in cxTiles (-1 when filtered out), so the list follows the tile at once.
    std::vector<int> m_tileRows;

    QLabel* lblImageSize = nullptr;
    QLabel* lblTileSize = nullptr;
    // Saving: progress while a save takes long, then a short confirmation.
    QProgressBar* pbSave = nullptr;
    QLabel* lblSaveStatus = nullptr;
    QTimer* m_saveStatusTimer = nullptr;

    QFrame* pnlList = nullptr;
    QTreeWidget* cxList = nullptr;

    QMenu* pmenImg = nullptr;
    QMenu* menCopyTo = nullptr;
    QMenu* pmenTileEditor = nullptr;
    QAction* menReplaceTileWithFile = nullptr;
    QAction* menDeleteSelection = nullptr;
    QMenu* menImgCopyTo = nullptr;
    QMenu* pmenImgEditor = nullptr;
    QAction* menReplaceImageWithFile = nullptr;
    QAction* menMarkOuter = nullptr;
    QAction* menAnimSelection = nullptr;
    QAction* menIntEdt = nullptr;

    // The wait for an external editor
    QFrame* pnlEditStop = nullptr;
    QLabel* lblEditStop = nullptr;
    QToolButton* btnUpdImg = nullptr;
    QToolButton* btnUpdCancel = nullptr;
    QTimer* tmrReload = nullptr;
    QEventLoop* m_editWait = nullptr;
    ExternalEditWait* m_liveEdit = nullptr;
    bool m_editingTile = false;
    QString m_editPath; // the picture file the edit started on
    int m_editTile = -1;
    QRect m_editArea;
};

} // namespace tgx

#pragma once

#include "app/PackWindowHost.h"
#include "image/Bitmap.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace tgx {

class PackDocument;
class PackWindow;

// The one owner of the texture-pack windows: it creates each window, keeps the open ones in
// opening order (OpenPacks), drops a window when it closes or is destroyed, deletes the windows it
// made when it goes itself, and tells the windows about each other through its signals. Between
// windows it passes linked picks and copies, from one window's pack document to another's: no
// window reaches into another. The main window owns it; the configuration store opens packs
// through it (PackWindowHost).
class PackWindowManager : public QObject, public PackWindowHost
{
    Q_OBJECT
public:
    // Makes a new, hidden pack window; the manager captions it and opens the pack in it.
    using WindowFactory = std::function<PackWindow*()>;

    explicit PackWindowManager(QObject* parent = nullptr);
    ~PackWindowManager() override;
    PackWindowManager(const PackWindowManager&) = delete;
    PackWindowManager& operator=(const PackWindowManager&) = delete;

    // Windows of another kind than TfTexturePack (tests).
    void setWindowFactory(WindowFactory factory) { m_factory = std::move(factory); }

    // Opens the pack in a new window: an archive already open in a window (the same file, however
    // its path is written) raises Error "This texturepack has already been opened."; otherwise the
    // window is made, captioned "TGX - <" + file name + ">", added to OpenPacks and asked to open
    // the pack, and the window lists are refreshed.
    void OpenTexturePack(const QString& path) override;
    // The open pack windows in opening order; a window leaves the list when it closes.
    const QList<PackWindow*>& OpenPacks() const { return m_openPacks; }
    // Closes every open window through its own close query, in order. False when one refuses: it
    // and the windows after it stay open.
    bool CloseAll();
    // Tells everyone that the set of open windows changed (windowsChanged).
    void RefreshWindowLists();

    // --- Linked packs
    // Whether the user's picks in `window` are passed on to the other windows.
    bool isLinked(const PackWindow* window) const { return m_linked.contains(window); }
    // Links, or unlinks, every open window (linkChanged). A window opened later starts unlinked.
    // Linking raises Error when no other window is open to link with.
    void SetLinkAll(bool on);
    // Passes a tile pick of `source` on (tilePicked): every other open window picks the same image
    // and tile without passing it on again, so a pick travels one step only. A window that refuses
    // picks meanwhile (it waits for an external editor) keeps its own.
    void PassOnTilePick(PackWindow* source, int image, int tile);

    // --- Copying between packs (`index` in OpenPacks); errors are raised.
    // Pastes the selection of `source` into the same place of that window's pack; the picture.
    Bitmap CopySelection(PackWindow* source, int index);
    // Copies the image `source` shows into that window's pack.
    void CopyImage(PackWindow* source, int index);

Q_SIGNALS:
    // A window opened or closed: the window menu and the copy-to menus are rebuilt.
    void windowsChanged();
    // A linked window picked a tile; every other window picks the same image and tile.
    void tilePicked(tgx::PackWindow* source, int image, int tile);
    // Windows were linked or unlinked: their link boxes follow.
    void linkChanged();

private:
    void forget(PackWindow* window);
    PackDocument& copyTarget(const PackWindow* source, int index) const;
    static PackDocument& documentOf(const PackWindow* window);

    WindowFactory m_factory;
    QList<PackWindow*> m_openPacks;
    // Every window made here and not yet destroyed; a closed window waits for its deletion.
    QList<QPointer<PackWindow>> m_windows;
    QList<const PackWindow*> m_linked;
};

} // namespace tgx

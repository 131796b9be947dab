#pragma once

#include <QString>

namespace tgx {

// What the configuration store needs of a texture-pack window. The real window lives in the
// GUI; tests use a double.
class PackWindowHandle {
public:
    virtual ~PackWindowHandle() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual QString packPath() const = 0;
    virtual void setPackPath(const QString& path) = 0;
    // Unpacks the pack and brings the window up.
    virtual void openPack(const QString& path) = 0;
    // Rebuilds the window's menus that list the other open packs.
    virtual void rebuildPackMenus() = 0;
    // Whether the pack or the image shown has unsaved changes (for the main window's close query).
    virtual bool packModified() const { return false; }
    virtual bool imageModified() const { return false; }
};

// Creates pack windows and holds the main window's window menu; the application installs one.
class PackWindowHost {
public:
    virtual ~PackWindowHost() = default;
    // A new pack window, owned by the host (the main window). Its close handler must call
    // Config.PackWindowClosed(window).
    virtual PackWindowHandle* createPackWindow() = 0;
    // Rebuilds the main window's window menu from Config.OpenPacks.
    virtual void refreshWindowMenu() = 0;
};

} // namespace tgx

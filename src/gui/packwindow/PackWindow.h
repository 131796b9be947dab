#pragma once

#include <QString>
#include <QWidget>

namespace tgx {

class PackDocument;

// A texture-pack window as the window manager and the main window see it: a top-level window with
// its own taskbar entry that shows one pack. TfTexturePack is the real one; tests use doubles.
class PackWindow : public QWidget
{
    Q_OBJECT
public:
    PackWindow();

    // "TGX - <" + archive file name + ">", also the window's entry in the window menus.
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    // The full path of the archive shown. Pack windows are told apart by identity and by this
    // path, never by caption: two archives of one name in different folders share a caption.
    QString packPath() const { return m_packPath; }
    void setPackPath(const QString& path) { m_packPath = path; }

    // Opens the pack from `path` and brings the window up. A failed opening is told and the window
    // shows what it has; an archive that another window holds is told and closes the window.
    virtual void OpenPack(const QString& path) = 0;
    // Whether the pack, or the image shown, has unsaved changes.
    virtual bool packModified() const = 0;
    virtual bool imageModified() const = 0;
    // The pack shown, for the window manager to pass picks and copies between packs; none in
    // windows that show no pack document.
    virtual PackDocument* document() const { return nullptr; }

Q_SIGNALS:
    // The window's close query let it close (also a window that could not take its pack).
    void closed();

protected:
    bool event(QEvent* event) override;

private:
    QString m_packPath;
};

} // namespace tgx

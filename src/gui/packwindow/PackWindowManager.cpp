#include "packwindow/PackWindowManager.h"

#include "app/Utils.h"
#include "packwindow/PackConvertCommands.h"
#include "packwindow/PackWindow.h"
#include "packwindow/TfTexturePack.h"
#include "platform/Error.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace tgx {

namespace {

// One archive however its path is written (relative, with "..", through a link). Another letter
// case is another file.
bool SameArchive(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

PackWindowManager::PackWindowManager(QObject* parent) : QObject(parent)
{
}

PackWindowManager::~PackWindowManager()
{
    // The windows go without a word: those who listen may be going too.
    const QSignalBlocker quiet(this);
    const QList<QPointer<PackWindow>> windows = m_windows;
    for (const QPointer<PackWindow>& window : windows)
        delete window.data();
}

void PackWindowManager::OpenTexturePack(const QString& requested)
{
    QString path;
    if (!OfferResourcePackImport(QApplication::activeWindow(), requested, &path))
        return;
    // A pack this program has open already comes to the front (another program's window on it
    // is met at the pack's lock, with its message).
    for (PackWindow* window : std::as_const(m_openPacks)) {
        if (SameArchive(window->packPath(), path)) {
            if (window->isMinimized())
                window->showNormal();
            window->raise();
            window->activateWindow();
            return;
        }
    }
    PackWindow* window = m_factory ? m_factory() : new TfTexturePack(this);
    m_windows.removeIf([](const QPointer<PackWindow>& gone) { return gone.isNull(); });
    m_windows.append(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setCaption(QStringLiteral("TGX - <") + ExtractFileName(path) + QStringLiteral(">"));
    window->setPackPath(path);
    connect(window, &PackWindow::closed, this, [this, window] { forget(window); });
    connect(window, &QObject::destroyed, this, [this, window] { forget(window); });
    m_openPacks.append(window);
    // The lists follow also when the opening ends early.
    const auto refresh = qScopeGuard([this] { RefreshWindowLists(); });
    window->OpenPack(path);
}

bool PackWindowManager::CloseAll()
{
    const QList<PackWindow*> windows = m_openPacks;
    for (PackWindow* window : windows) {
        if (m_openPacks.contains(window) && !window->close())
            return false;
    }
    return true;
}

void PackWindowManager::RefreshWindowLists()
{
    Q_EMIT windowsChanged();
}

void PackWindowManager::PassOnTilePick(PackWindow* source, int image, int tile)
{
    Q_EMIT tilePicked(source, image, tile);
}

void PackWindowManager::forget(PackWindow* window)
{
    // By identity: a window refused for an archive that another window holds has the same path.
    if (m_openPacks.removeOne(window))
        RefreshWindowLists();
}

} // namespace tgx

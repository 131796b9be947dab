#include "packwindow/PackWindowManager.h"

#include "app/Utils.h"
#include "packwindow/PackConvertCommands.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PackWindow.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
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
    // The user's picks in a linked window are passed on to the others.
    if (PackDocument* document = window->document()) {
        connect(document, &PackDocument::tilePicked, this, [this, window, document](bool passOn) {
            if (passOn && isLinked(window))
                PassOnTilePick(window, document->currentImage(), document->currentTile());
        });
    }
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

void PackWindowManager::SetLinkAll(bool on)
{
    m_linked.clear();
    if (on) {
        if (m_openPacks.size() < 2)
            throw Error(tr("There is no other texturepack open to link with."));
        for (const PackWindow* window : std::as_const(m_openPacks))
            m_linked.append(window);
    }
    Q_EMIT linkChanged();
}

void PackWindowManager::PassOnTilePick(PackWindow* source, int image, int tile)
{
    Q_EMIT tilePicked(source, image, tile);
    // The source has its pick already; a window that has closed (and waits for its deletion)
    // follows no more.
    const QList<PackWindow*> windows = m_openPacks;
    for (PackWindow* window : windows) {
        PackDocument* document = window->document();
        if (window == source || !document || document->picksRefused() || !m_openPacks.contains(window))
            continue;
        RunCommand([&] { document->SelectImageAndTile(image, tile); });
    }
}

PackDocument& PackWindowManager::documentOf(const PackWindow* window)
{
    if (!window || !window->document())
        throw Error(tr("This window shows no texturepack to copy from."));
    return *window->document();
}

PackDocument& PackWindowManager::copyTarget(const PackWindow* source, int index) const
{
    const PackWindow* target = m_openPacks.value(index);
    if (!target || target == source || !target->document() || !target->document()->pack())
        throw Error(tr("There is no other texturepack open at place %1.").arg(index));
    // A window waiting for an external editor takes the editor's picture back when it is done;
    // anything put into it meanwhile would be overwritten or mixed with it.
    if (target->document()->picksRefused())
        throw Error(tr("Texturepack %1 is waiting for an external editor. Finish that edit first.")
                        .arg(target->caption()));
    return *target->document();
}

Bitmap PackWindowManager::CopySelection(PackWindow* source, int index)
{
    PackDocument& target = copyTarget(source, index);
    return documentOf(source).CopySelectionTo(target);
}

void PackWindowManager::CopyImage(PackWindow* source, int index)
{
    PackDocument& target = copyTarget(source, index);
    documentOf(source).CopyImageTo(target);
}

void PackWindowManager::forget(PackWindow* window)
{
    // By identity: a window refused for an archive that another window holds has the same path.
    m_linked.removeOne(window);
    if (m_openPacks.removeOne(window))
        RefreshWindowLists();
}

} // namespace tgx

// Linked packs: tile picks that follow across the open pack windows, and copying a tile, a group
// or a whole image from this pack into another.
#include "image/ClipboardTransfer.h"
#include "packwindow/PackCopy.h"
#include "packwindow/PackWindowManager.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
#include "platform/Error.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>

namespace tgx {

void TfTexturePack::connectToOtherWindows()
{
    if (!m_windows)
        return;
    connect(m_windows, &PackWindowManager::windowsChanged, this, &TfTexturePack::BuildCopyToMenus);
    connect(m_windows, &PackWindowManager::linkChanged, this, [this] {
        const QSignalBlocker quiet(chkLink);
        chkLink->setChecked(linkActive());
    });
}

bool TfTexturePack::linkActive() const
{
    return m_windows && m_windows->isLinked(this);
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
    RunCommand(tr("Could not copy into %1.\r\nError: ").arg(caption), [&] {
        const QList<PackWindow*> open = m_windows ? m_windows->OpenPacks() : QList<PackWindow*>();
        const int index = alive && open.value(tag) == alive.data() ? tag : open.indexOf(alive.data());
        if (!alive || index < 0)
            throw Error(tr("The texturepack is not open any more."));
        (this->*command)(index);
    });
}

// ---------------------------------------------------------------- linking

void TfTexturePack::LinkClicked()
{
    // Checking links every open pack window, or says that there is none to link with and unchecks
    // the box again; unchecking unlinks them all.
    const bool on = chkLink->isChecked();
    const bool done = RunCommand([&] {
        if (!m_windows)
            throw Error(tr("There is no other texturepack open to link with."));
        m_windows->SetLinkAll(on);
    });
    if (!done) {
        const QSignalBlocker quiet(chkLink);
        chkLink->setChecked(linkActive());
    }
}

// ---------------------------------------------------------------- copying

void TfTexturePack::CopySelectionTo(int index)
{
    if (!m_windows)
        throw Error(tr("There is no other texturepack open at place %1.").arg(index));
    // The picture goes to the other pack in memory; the clipboard gets it for other programs.
    CopyBitmapToClipboard(m_windows->CopySelection(this, index));
}

void TfTexturePack::CopyImageTo(int index)
{
    if (!m_windows)
        throw Error(tr("There is no other texturepack open at place %1.").arg(index));
    m_windows->CopyImage(this, index);
}

} // namespace tgx

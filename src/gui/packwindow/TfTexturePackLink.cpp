// Linked packs: tile picks that follow across the open pack windows, and copying a tile, a group
// or a whole image from this pack into another.
#include "app/Messages.h"
#include "image/ClipboardTransfer.h"
#include "pack/TexturePack.h"
#include "packwindow/PackCopy.h"
#include "packwindow/PackDocument.h"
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
    // A pick passed on from a linked window selects without passing it on again, so it travels one
    // step only. A window that has closed (and waits for its deletion) follows no more, nor does
    // one that waits for an external editor: the edit goes back into the tile it was started for.
    connect(m_windows, &PackWindowManager::tilePicked, this, [this](PackWindow* source, int image, int tile) {
        if (source != this && !EditWaiting && m_windows->OpenPacks().contains(this))
            RunCommand([&] { m_doc->SelectImageAndTile(image, tile); });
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
    if (!target || target == this || !target->pack())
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

// ---------------------------------------------------------------- copying

void TfTexturePack::CopySelectionTo(int index)
{
    TfTexturePack* target = copyTarget(index);
    // The picture goes to the other pack in memory; the clipboard gets it for other programs.
    CopyBitmapToClipboard(m_doc->CopySelectionTo(*target->document()));
}

void TfTexturePack::CopyImageTo(int index)
{
    m_doc->CopyImageTo(*copyTarget(index)->document());
}

} // namespace tgx

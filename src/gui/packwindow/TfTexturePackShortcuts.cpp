// The desktop's keys for the commands people reach for most, and tooltips on the controls whose
// captions do not explain themselves.
#include "packwindow/ColorSwatch.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QToolButton>

namespace tgx {

namespace {

// A key that stands for a command, on the window: never while the user types into a text field
// (the tile filter), where the key belongs to the text.
QAction* WindowKey(QWidget* window, const QKeySequence& keys, const std::function<void()>& command)
{
    auto* action = new QAction(window);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [command] {
        const QWidget* focus = QApplication::focusWidget();
        if (focus && (focus->inherits("QLineEdit") || focus->inherits("QTextEdit") ||
                      focus->inherits("QPlainTextEdit") || focus->inherits("QAbstractSpinBox")))
            return;
        RunCommand(command);
    });
    window->addAction(action);
    return action;
}

// The keys as the desktop writes them ("Ctrl+S"), for tooltips.
QString KeysText(const QAction* action)
{
    return action->shortcut().toString(QKeySequence::NativeText);
}

} // namespace

void TfTexturePack::installShortcuts()
{
    const QAction* saveImage = WindowKey(this, QKeySequence::Save, [this] { SaveImage(); });
    const QAction* savePack = WindowKey(this, QKeySequence::SaveAs, [this] { SavePackCommand(); });
    const QAction* search = WindowKey(this, QKeySequence::Find, [this] { SearchCommand(); });
    const QAction* undo = WindowKey(this, QKeySequence::Undo, [this] { UndoImage(); });
    // Opening a pack is the main window's command; its action is reached by name.
    const QAction* open = WindowKey(this, QKeySequence::Open, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* action = top->findChild<QAction*>(QStringLiteral("actOpenPack"))) {
                action->trigger();
                return;
            }
        }
    });

    btnSaveImage->setToolTip(tr("Save the image into the pack's working folder (%1)").arg(KeysText(saveImage)));
    btnSavePack->setToolTip(
        tr("Save the pack into its archive, keeping a backup (%1)").arg(KeysText(savePack)));
    btnSearch->setToolTip(tr("Find a tile by name in every image (%1)").arg(KeysText(search)));
    btnImgName->setToolTip(tr("Choose the image to show (%1 opens another pack; %2 undoes a change)")
                               .arg(KeysText(open), KeysText(undo)));
    btnSelectGroup->setToolTip(tr("Select a group of tiles that belong together"));
    chkLink->setToolTip(tr("Link the open packs: a tile picked here is picked in the others"));
    btnStartMinecraft->setToolTip(tr("Start the game with this pack chosen"));
    btnResolution->setToolTip(tr("Change the tile size of the shown image"));
    chkBkColImg->setToolTip(tr("Show the image on a background colour"));
    pnlBkColImg->setToolTip(tr("Background colour of the image (click to choose)"));
    chkBkColImgP->setToolTip(tr("Show the tile on a background colour"));
    pnlBkColImgP->setToolTip(tr("Background colour of the tile (click to choose)"));
    chk3D->setToolTip(tr("Show the picked tile as a block in 3D"));
    chkRotate->setToolTip(tr("Turn the block (or drag it with the mouse)"));
    pnlBkColOpenGl->setToolTip(tr("Background colour of the 3D view (click to choose)"));
    edtSearch->setPlaceholderText(tr("筛选"));
    edtSearch->setToolTip(tr("Show only the tiles whose names hold this text"));
}

} // namespace tgx

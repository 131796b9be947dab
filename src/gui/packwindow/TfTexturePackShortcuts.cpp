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

    btnSaveImage->setToolTip(QStringLiteral("Save the image into the pack's working folder (%1)").arg(KeysText(saveImage)));
    btnSavePack->setToolTip(
        QStringLiteral("Save the pack into its archive, keeping a backup (%1)").arg(KeysText(savePack)));
    btnSearch->setToolTip(QStringLiteral("Find a tile by name in every image (%1)").arg(KeysText(search)));
    btnImgName->setToolTip(QStringLiteral("Choose the image to show (%1 opens another pack; %2 undoes a change)")
                               .arg(KeysText(open), KeysText(undo)));
    btnSelectGroup->setToolTip(QStringLiteral("Select a group of tiles that belong together"));
    chkLink->setToolTip(QStringLiteral("Link the open packs: a tile picked here is picked in the others"));
    btnStartMinecraft->setToolTip(QStringLiteral("Start the game with this pack chosen"));
    btnResolution->setToolTip(QStringLiteral("Change the tile size of the shown image"));
    chkBkColImg->setToolTip(QStringLiteral("Show the image on a background colour"));
    pnlBkColImg->setToolTip(QStringLiteral("Background colour of the image (click to choose)"));
    chkBkColImgP->setToolTip(QStringLiteral("Show the tile on a background colour"));
    pnlBkColImgP->setToolTip(QStringLiteral("Background colour of the tile (click to choose)"));
    chk3D->setToolTip(QStringLiteral("Show the picked tile as a block in 3D"));
    chkRotate->setToolTip(QStringLiteral("Turn the block (or drag it with the mouse)"));
    pnlBkColOpenGl->setToolTip(QStringLiteral("Background colour of the 3D view (click to choose)"));
    edtSearch->setPlaceholderText(QStringLiteral("筛选"));
    edtSearch->setToolTip(QStringLiteral("Show only the tiles whose names hold this text"));
}

} // namespace tgx

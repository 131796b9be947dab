// Editing the shown tile or image in another editor and taking the result back: the external
// editors of the editor list with the wait panel, the built-in pixel editor, the texture reload
// afterwards and the undo of the last change.
#include "app/Config.h"
#include "app/Messages.h"
#include "editor/ExternalEdit.h"
#include "editor/TfEditor.h"
#include "image/ClipboardTransfer.h"
#include "image/ImageOps.h"
#include "image/ImageView.h"
#include "image/PictureFile.h"
#include "pack/TexturePack.h"
#include "packwindow/ExternalEditWait.h"
#include "packwindow/PackDocument.h"
#include "packwindow/PackFileWatch.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
#include "platform/Error.h"
#include "platform/FileUtil.h"
#include "preview3d/PreviewPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tgx {

namespace {

const char* const GroupModeMessage =
    QT_TRANSLATE_NOOP("tgx::TfTexturePack", "Not possible while in group-mode.");
constexpr int ReloadDelay = 500; // ms from the end of a wait to the texture reload

} // namespace

void TfTexturePack::createEditStopPanel()
{
    pnlEditStop = new QFrame(this);
    pnlEditStop->setObjectName(QStringLiteral("pnlEditStop"));
    pnlEditStop->setFixedSize(503, 129);
    pnlEditStop->setStyleSheet(QStringLiteral(
        "#pnlEditStop { background: rgb(50, 82, 118); border: 1px solid rgb(24, 44, 68); border-radius: 4px; "
        "}"
        "#pnlEditStop QLabel { color: yellow; font-weight: bold; font-size: 15px; background: transparent; }"
        "#pnlEditStop QToolButton { color: white; background: rgb(78, 116, 160); border: 1px solid "
        "rgb(24, 44, 68); border-radius: 3px; padding: 3px 14px; font-weight: bold; }"
        "#pnlEditStop QToolButton:hover { background: rgb(98, 140, 190); }"));
    auto* layout = new QVBoxLayout(pnlEditStop);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    lblEditStop = new QLabel(pnlEditStop);
    lblEditStop->setObjectName(QStringLiteral("lblEditStop"));
    lblEditStop->setAlignment(Qt::AlignCenter);
    lblEditStop->setText(tr("如果你完成编辑\n点击\"更新图片\"保存改动\n或\n点击\"取消更新\"丢弃改动"));
    layout->addWidget(lblEditStop, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnUpdImg = new QToolButton(pnlEditStop);
    btnUpdImg->setObjectName(QStringLiteral("btnUpdImg"));
    btnUpdImg->setText(tr("更新图片"));
    btnUpdImg->setFocusPolicy(Qt::NoFocus);
    connect(btnUpdImg, &QToolButton::clicked, this, [this] { RunCommand([this] { btnUpdImgClick(); }); });
    buttons->addWidget(btnUpdImg);
    buttons->addSpacing(24);
    btnUpdCancel = new QToolButton(pnlEditStop);
    btnUpdCancel->setObjectName(QStringLiteral("btnUpdCancel"));
    btnUpdCancel->setText(tr("取消更新"));
    btnUpdCancel->setFocusPolicy(Qt::NoFocus);
    connect(btnUpdCancel, &QToolButton::clicked, this,
            [this] { RunCommand([this] { btnUpdCancelClick(); }); });
    buttons->addWidget(btnUpdCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    pnlEditStop->hide();

    tmrReload = new QTimer(this);
    tmrReload->setObjectName(QStringLiteral("tmrReload"));
    tmrReload->setInterval(ReloadDelay);
    connect(tmrReload, &QTimer::timeout, this, [this] { RunCommand([this] { tmrReloadTimer(); }); });

    // Each save of the editor shows at once; a file that is no picture is told and the wait goes on.
    m_liveEdit = new ExternalEditWait(*m_doc, this);
    connect(m_liveEdit, &ExternalEditWait::unreadable, this,
            [](const QString& text) { messages().error(text); });
}

// ---------------------------------------------------------------- menus

void TfTexturePack::BuildEditorMenus()
{
    pmenTileEditor->clear();
    pmenImgEditor->clear();
    if (HasConfig()) {
        const TConfig& config = Config();
        for (int i = 0; i < config.EditorCount(); ++i) {
            const TEditor* editor = config.GetEditor(i);
            if (!editor->Active)
                continue;
            for (QMenu* menu : {pmenTileEditor, pmenImgEditor}) {
                QAction* item = menu->addAction(editor->Name);
                item->setToolTip(editor->Path);
                item->setData(i);
                const bool tile = menu == pmenTileEditor;
                connect(item, &QAction::triggered, this,
                        [this, item, tile] { tile ? EditTileExternally(item) : EditImageExternally(item); });
            }
        }
    }
    for (QMenu* menu : {pmenTileEditor, pmenImgEditor}) {
        menu->setToolTipsVisible(true);
        menu->setEnabled(!menu->isEmpty());
    }
}

// ---------------------------------------------------------------- external editors

void TfTexturePack::startExternalEditor(const QString& program, const QString& file)
{
    // No shell: the file reaches the editor as one argument, blanks and quotes included.
    if (!QProcess::startDetached(program, {file}))
        throw Error(tr("The image editor could not be started: ") + program);
}

QString TfTexturePack::externalEditorProgram(QAction* item, const QString& notFoundBefore,
                                             const QString& notFoundAfter)
{
    m_doc->RequireShownImage();
    if (m_doc->groupMode()) {
        messages().information(tr(GroupModeMessage));
        return QString();
    }
    const QString path = item->toolTip();
    const QString program = FindEditorProgram(path);
    if (program.isEmpty())
        throw Error(notFoundBefore + path + notFoundAfter);
    return program;
}

void TfTexturePack::EditTileExternally(QAction* item)
{
    RunCommand([&] { editTileExternally(item); });
}

void TfTexturePack::EditImageExternally(QAction* item)
{
    RunCommand([&] { editImageExternally(item); });
}

void TfTexturePack::editTileExternally(QAction* item)
{
    const QString program = externalEditorProgram(
        item, tr("Path to image-editor not found.\r\nPath the program was looking for: "),
        tr("\r\nYou can view/change editors under options."));
    if (program.isEmpty())
        return;
    const TImageItem* image = shownImage();
    const QString file = TileTempFile(pack()->TmpDir, image->RelPath, image->CurrentTile);
    QDir().mkpath(pack()->TmpDir);
    WritePictureFile(file, imgp->bitmap());
    m_editingTile = true;
    // Each save, at whatever size, is stretched into the tile the edit was started for.
    runExternalEdit(program, file, ExternalEditWait::Route::Tile);
}

void TfTexturePack::editImageExternally(QAction* item)
{
    const QString program = externalEditorProgram(
        item, tr("Path to image-editor not found.\r\nPath the program was looking for was: "),
        tr("\r\nYou can view/change these settings under options."));
    if (program.isEmpty())
        return;
    // The editor works on the image's working file itself; what it held before is kept, so
    // that "取消更新" leaves the file as it was.
    const QString file = m_doc->shownPath().isEmpty() ? shownImage()->FullPath : m_doc->shownPath();
    m_editingTile = false;
    runExternalEdit(program, file, ExternalEditWait::Route::Image);
}

void TfTexturePack::runExternalEdit(const QString& program, const QString& file,
                                    ExternalEditWait::Route route)
{
    bindEditTarget();
    // The wait watches the file itself; the watch of files changed by others rests meanwhile.
    // (The window may go during the wait: the watch is reached through a guarded pointer.)
    const QPointer<PackFileWatch> files = m_files;
    if (files)
        files->pause();
    const auto resume = qScopeGuard([files] {
        if (files)
            files->resume();
    });
    // Watched before the editor starts, so that no early save is missed.
    m_liveEdit->Begin(route, file);
    try {
        startExternalEditor(program, file);
    } catch (const Error&) {
        m_liveEdit->Cancel();
        throw;
    }
    if (!WaitForExternalEdit())
        return;
    if (!EditAccepted) {
        // Every save taken during the wait is undone; the working file is put back as it was.
        const auto refresh = qScopeGuard([this] { showTileInfo(); });
        m_liveEdit->Cancel();
        return;
    }
    // A save made after the last one taken is taken now; a file that is gone or no picture any
    // more is told and keeps what came in before.
    const auto refresh = qScopeGuard([this] { showTileInfo(); });
    m_liveEdit->Accept();
    requireEditTargetShown(file);
}

void TfTexturePack::bindEditTarget()
{
    m_editPath = m_doc->shownPath();
    const TImageItem* image = shownImage();
    m_editTile = image ? image->CurrentTile : -1;
    m_editArea = img->selection().boundingRect();
}

bool TfTexturePack::editTargetShown() const
{
    return m_doc->shownPath() == m_editPath && shownImage();
}

void TfTexturePack::requireEditTargetShown(const QString& editedFile) const
{
    if (!editTargetShown())
        throw Error(tr("The image %1 is not shown any more, so the edit was not taken back. The edited "
                       "picture is in %2")
                        .arg(m_editPath, editedFile));
}

void TfTexturePack::enableWhileNotWaiting(bool enabled)
{
    // Nothing that changes the image or its tile while the editor has it: the top bar, the image,
    // its resolution, the tile list and the image tree.
    pnlTop->setEnabled(enabled);
    img->setEnabled(enabled);
    btnResolution->setEnabled(enabled);
    pnlTileList->setEnabled(enabled);
    pnlList->setEnabled(enabled);
    if (!enabled)
        hideImageTree();
}

bool TfTexturePack::WaitForExternalEdit()
{
    // The panel lies over the middle of the image.
    const QRect area(img->mapTo(this, QPoint(0, 0)), img->size());
    const QPoint corner = area.center() - QPoint(pnlEditStop->width() / 2, pnlEditStop->height() / 2);
    QPoint at(std::max(0, std::min(corner.x(), width() - pnlEditStop->width())),
              std::max(0, std::min(corner.y(), height() - pnlEditStop->height())));
    // The 3D panel is a window of its own that would cover the wait panel: in a narrow window,
    // where the wait panel reaches over into the right half, it goes up above the 3D panel.
    if (m_preview && m_preview->isVisible()) {
        const QRect preview(m_preview->mapTo(this, QPoint(0, 0)), m_preview->size());
        if (QRect(at, pnlEditStop->size()).intersects(preview))
            at.setY(std::max(0, preview.top() - pnlEditStop->height() - 4));
    }
    pnlEditStop->move(at);
    pnlEditStop->show();
    pnlEditStop->raise();
    enableWhileNotWaiting(false);
    EditAccepted = false;
    EditWaiting = true;
    // The pack shows no other image or tile meanwhile, whoever asks.
    m_doc->refusePicks(tr("The image is being edited in an external editor. Finish that edit "
                          "first (\"更新图片\" or \"取消更新\")."));

    QPointer<TfTexturePack> alive(this);
    QEventLoop wait;
    m_editWait = &wait;
    wait.exec();
    if (!alive)
        return false;
    m_editWait = nullptr;
    // The loop ended without an answer: the program is ending, which drops the edit.
    if (EditWaiting)
        btnUpdCancelClick();
    return true;
}

void TfTexturePack::btnUpdImgClick()
{
    // Each save came in as its own undo step; the edit goes back into the tile it was started for,
    // whatever else is selected now.
    EditAccepted = true;
    EndExternalEdit();
}

void TfTexturePack::btnUpdCancelClick()
{
    EditAccepted = false;
    EndExternalEdit();
}

void TfTexturePack::EndExternalEdit()
{
    EditWaiting = false;
    m_doc->refusePicks(QString());
    pnlEditStop->hide();
    enableWhileNotWaiting(true);
    // The keys go to the image again (Z undoes), not to the control that took the focus when
    // the image was disabled.
    img->setFocus();
    tmrReload->start();
    if (m_editWait)
        m_editWait->quit();
}

void TfTexturePack::tmrReloadTimer()
{
    tmrReload->stop();
    ReloadPreviewTexture();
}

// ---------------------------------------------------------------- built-in editor and undo

void TfTexturePack::EditInInternalEditor(ImageView* view)
{
    m_doc->RequireShownImage();
    // The selection (the whole picture when nothing is selected) goes to the editor in memory,
    // and onto the clipboard for the user's other programs.
    const Bitmap sent = view->document()->selectedPicture();
    CopyBitmapToClipboard(sent);
    Bitmap picture = sent;
    EditorWindow()->Execute(picture);
    // Closed without a change: the image is as it was and stays unmarked.
    if (picture == sent)
        return;
    const QRect area = view->selection().boundingRect();
    if (area.isEmpty())
        view->saveUndo();
    else
        view->saveUndo(area);
    view->document()->paste(picture, false);
    ReloadPreviewTexture();
    m_doc->SetImageModified();
    showTileInfo();
}

void TfTexturePack::UndoImage()
{
    // An undo that changes pixels marks the document modified, and the image with it.
    m_doc->Undo();
    ReloadPreviewTexture();
}

} // namespace tgx

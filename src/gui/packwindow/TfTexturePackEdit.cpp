// The image pop-up menu and the commands that change pixels: replace with a file, delete, and
// the two selection display options.
#include "app/Config.h"
#include "app/Messages.h"
#include "image/ClipboardTransfer.h"
#include "image/ImageView.h"
#include "image/PictureFile.h"
#include "pack/TexturePack.h"
#include "packwindow/PackConvertCommands.h"
#include "packwindow/PackDocument.h"
#include "packwindow/TfTexturePack.h"
#include "platform/CommandGuard.h"
#include "platform/Error.h"
#include "platform/FileDialogs.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace tgx {

namespace {

// A caption in the menu that cannot be chosen.
void AddMenuHeader(QMenu* menu, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setEnabled(false);
}

} // namespace

void TfTexturePack::createImageMenu()
{
    pmenImg = new QMenu(this);
    AddMenuHeader(pmenImg, tr("-----选择-----"));
    menCopyTo = pmenImg->addMenu(tr("将选中内容复制到"));
    // Disabled at first; BuildCopyToMenus fills and enables the menus that list the other packs.
    menCopyTo->setEnabled(false);
    // The second argument of tr tells apart the selection and image entries that share a caption,
    // so each can be translated on its own.
    pmenTileEditor = pmenImg->addMenu(tr("在编辑器中打开", "selection"));
    menReplaceTileWithFile = pmenImg->addAction(tr("更换图像文件...", "selection"));
    connect(menReplaceTileWithFile, &QAction::triggered, this, [this] { ReplaceTileWithFile(); });
    menDeleteSelection = pmenImg->addAction(tr("删除"));
    connect(menDeleteSelection, &QAction::triggered, this, [this] { DeleteSelection(); });
    pmenImg->addSeparator();
    AddMenuHeader(pmenImg, tr("-----图像-----"));
    menImgCopyTo = pmenImg->addMenu(tr("复制图像到"));
    menImgCopyTo->setEnabled(false);
    pmenImgEditor = pmenImg->addMenu(tr("在编辑器中打开", "image"));
    menReplaceImageWithFile = pmenImg->addAction(tr("更换图像文件...", "image"));
    connect(menReplaceImageWithFile, &QAction::triggered, this, [this] { ReplaceImageWithFile(); });
    AddPackExportMenu(pmenImg, this);
    pmenImg->addSeparator();
    QMenu* options = pmenImg->addMenu(tr("设置"));
    options->setObjectName(QStringLiteral("OPTIONS2"));
    menMarkOuter = options->addAction(tr("标记以外区域"));
    menMarkOuter->setCheckable(true);
    // The toggle decides the new check mark itself, from the mark it finds.
    connect(menMarkOuter, &QAction::triggered, this, [this](bool checked) {
        // Qt has already flipped the check mark when triggered fires, so it is put back first: an
        // unchecked item clicked arrives with checked true, is reset to false, and ToggleMarkOuter
        // then turns it on.
        menMarkOuter->setChecked(!checked);
        ToggleMarkOuter();
    });
    menAnimSelection = options->addAction(tr("动画选择屏蔽"));
    menAnimSelection->setCheckable(true);
    connect(menAnimSelection, &QAction::triggered, this, [this](bool checked) {
        menAnimSelection->setChecked(!checked);
        ToggleAnimSelection();
    });
    menIntEdt = pmenImg->addAction(tr("Internal Editor"));
    // The setting may be changed in the options dialog while the window is open.
    connect(pmenImg, &QMenu::aboutToShow, this, [this] { menIntEdt->setVisible(Config().IntEdt); });
    connect(menIntEdt, &QAction::triggered, this,
            [this] { RunCommand([this] { EditInInternalEditor(img); }); });
}

void TfTexturePack::ReplaceTileWithFile()
{
    const QString file = ChooseFileToOpen(this, tr("更换图像文件...", "file dialog"), FileKind::Picture);
    // An empty name leaves the tile as it is.
    if (!file.isEmpty())
        ReplaceTileWithFile(file);
}

void TfTexturePack::ReplaceImageWithFile()
{
    const QString file = ChooseFileToOpen(this, tr("更换图像文件...", "file dialog"), FileKind::Picture);
    if (!file.isEmpty())
        ReplaceImageWithFile(file);
}

namespace {

// Only marked for translation here; tr() at each use translates it in the window's context.
const char* const OpenFileError =
    QT_TRANSLATE_NOOP("tgx::TfTexturePack", "Error opening the file.\r\nMessage: ");

// The picture of a file, also put on the clipboard for the user's other programs.
Bitmap ReadReplacement(const QString& file)
{
    // A file that cannot be read raises an error before anything reaches the clipboard.
    Bitmap picture = ReadPictureFile(file);
    CopyBitmapToClipboard(picture);
    return picture;
}

} // namespace

void TfTexturePack::ReplaceTileWithFile(const QString& file)
{
    // The lambda captures by reference, which holds because RunCommand runs it before this method
    // returns.
    RunCommand([&] {
        m_doc->RequireShownImage();
        // The shown image is checked before the file is read, so without one the clipboard stays
        // unchanged; a read error comes back with the open-file prefix in front of its message.
        m_doc->ReplaceTile(RaiseWithPrefix(tr(OpenFileError), [&] { return ReadReplacement(file); }));
    });
}

void TfTexturePack::ReplaceImageWithFile(const QString& file)
{
    RunCommand([&] {
        m_doc->RequireShownImage();
        m_doc->ReplaceImage(RaiseWithPrefix(tr(OpenFileError), [&] { return ReadReplacement(file); }));
    });
}

void TfTexturePack::DeleteSelection()
{
    RunCommand([this] { m_doc->DeleteSelection(); });
}

void TfTexturePack::ToggleMarkOuter()
{
    // The new state is the opposite of the current check mark, whether the call comes from the
    // menu or from elsewhere.
    const bool on = !menMarkOuter->isChecked();
    img->setMarkOuter(on);
    menMarkOuter->setChecked(on);
    img->update();
    // Without a configuration the change holds for this view only and is not kept.
    if (HasConfig())
        Config().SelMarkOuter = on;
}

void TfTexturePack::ToggleAnimSelection()
{
    // Same flip as ToggleMarkOuter, for the animated selection outline.
    const bool on = !menAnimSelection->isChecked();
    img->setAnimatedSelection(on);
    menAnimSelection->setChecked(on);
    img->update();
    if (HasConfig())
        Config().SelAnimate = on;
}

} // namespace tgx

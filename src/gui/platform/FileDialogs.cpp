/*
 * Works out where open dialogs start, runs a single-file open dialog, and stores the chosen file's
 * folder in Config's LastFileFolder for the next dialog. Config is touched only when HasConfig is
 * true. Without it, dialogs start in the pictures or home folder and nothing is remembered.
 */
#include "platform/FileDialogs.h"

#include "app/Config.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace tgx {

QString FileDialogStartFolder(FileKind kind)
{
    // A remembered folder that no longer exists is passed over rather than opened.
    if (HasConfig() && !Config().LastFileFolder.isEmpty() && QFileInfo(Config().LastFileFolder).isDir())
        return Config().LastFileFolder;
    if (kind == FileKind::Picture) {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
            return pictures;
    }
    return QDir::homePath();
}

void RememberFileFolder(const QString& chosenFile)
{
    if (HasConfig() && !chosenFile.isEmpty())
        Config().LastFileFolder = QFileInfo(chosenFile).absolutePath();
}

QString ChooseFileToOpen(QWidget* parent, const QString& caption, FileKind kind)
{
    QFileDialog dialog(parent, caption, FileDialogStartFolder(kind));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The first filter is the one the dialog starts with; "* (*)" is the all-files choice.
    dialog.setNameFilters(kind == FileKind::Picture
                              ? QStringList{QStringLiteral("PNG (*.png *.PNG)"), QStringLiteral("* (*)")}
                              : QStringList{QStringLiteral("Texture packs (*.zip *.ZIP)"), QStringLiteral("* (*)")});
    // Wide enough for the name, size, type and date columns.
    dialog.resize(900, 540);
    // Cancelling, or accepting with nothing selected, returns "" and leaves the remembered folder
    // as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().constFirst();
    RememberFileFolder(file);
    return file;
}

} // namespace tgx

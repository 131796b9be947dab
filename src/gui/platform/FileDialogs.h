#pragma once

#include <QString>

class QWidget;

namespace tgx {

// What a file dialog looks for.
enum class FileKind {
    Picture, // PNG pictures (other pictures one choice away)
    Archive, // texture-pack archives
};

// The folder a file dialog starts in: the last folder a file was chosen from, else the pictures
// folder for pictures, else the home folder.
QString FileDialogStartFolder(FileKind kind);
// Remembers the folder of a chosen file for the next dialog (kept in the settings).
void RememberFileFolder(const QString& chosenFile);

// Asks for a file to open, of `kind` (all files one choice away), in a dialog wide enough for its
// columns, starting as FileDialogStartFolder says. "" when cancelled; the folder is remembered.
QString ChooseFileToOpen(QWidget* parent, const QString& caption, FileKind kind);

} // namespace tgx

#pragma once

class QApplication;
class QPalette;

namespace tgx {

// The one look of the whole program: the dark grey of the main and pack windows (background
// #2B2E31, text #D0D0D0) on every window, dialog and message box, over the Fusion style, so no
// window looks like another program's.
QPalette ProgramPalette();
void ApplyProgramLook(QApplication& app);

} // namespace tgx

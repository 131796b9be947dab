#pragma once

#include "app/InterfaceLanguage.h"

#include <QStringList>

namespace tgx {

// The desktop's UI languages, first the preferred one; the C/POSIX locale reads as "C".
QStringList DesktopLanguages();

// Installs the English translation (translations/tgx_en.qm beside the program) into the
// application; false when the file cannot be loaded, and the interface keeps its own texts.
bool InstallEnglishInterface();
// Takes the English translation out again; the interface shows its own texts.
void RemoveEnglishInterface();

// At start-up: English when the choice or, for Automatic, the desktop asks for it. Returns whether
// the interface is in English.
bool InstallInterfaceLanguage(InterfaceLanguage choice);

} // namespace tgx

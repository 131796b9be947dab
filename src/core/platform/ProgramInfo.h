#pragma once

#include <QString>

namespace tgx {

// The folder of the running program file, with a trailing "/". Fixed once at start-up by
// InitProgramDir(argv0-or-empty); the catalogue files lie there.
const QString& ProgramDir();
void InitProgramDir(const QString& programFile = QString());
// The full path of the running program file.
QString ProgramFile();

// The version stored in a program file, as four numbers joined by "." ("0.1.0.0");
// "" when the file carries no version.
QString GetFileVersionText(const QString& file);
// The version this program was built with (the same four numbers).
QString ProgramVersionText();

// Shell special folders by their number: 26 = the user's application data ($XDG_DATA_HOME,
// default ~/.local/share), 5 = the user's documents. Without a trailing "/"; "" for others.
enum SpecialFolder { CSIDL_APPDATA = 26, CSIDL_PERSONAL = 5 };
QString GetSpecialFolder(int folder);

} // namespace tgx

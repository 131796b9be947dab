#pragma once

#include <QByteArray>
#include <QString>

namespace tgx {

// The game's settings file options.txt: one "key:value" setting per line; the line beginning
// with "skin:" names the texture pack the game uses.

// Every line that begins with "skin:" (at its first character) becomes "skin:" + packFileName;
// the other lines stay as they are, in their order. No line is added when none begins so.
// Lines may end in CR LF, LF or CR; the result ends every line with CR LF.
QByteArray RewriteSkinLines(const QByteArray& content, const QString& packFileName);

// Reads `optionsFile`, rewrites its skin lines and writes it back atomically. A game that has never
// run has no options.txt yet: a missing file is created holding the skin line alone (the game fills
// in the rest when it starts). Raises Error, with nothing written, when the file is unreadable or
// read-only, or its folder is missing.
void SelectPackInGameOptions(const QString& optionsFile, const QString& packFileName);

} // namespace tgx

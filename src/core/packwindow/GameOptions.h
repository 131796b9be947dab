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

// Reads `optionsFile`, rewrites its skin lines and writes it back atomically. Raises Error,
// with nothing written, when the file is missing, unreadable or read-only.
void SelectPackInGameOptions(const QString& optionsFile, const QString& packFileName);

} // namespace tgx

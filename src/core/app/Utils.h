#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <cstdint>

namespace tgx {

// A colour: red in the lowest byte, green in the next, blue in the third, top byte 0.
using Color = std::uint32_t;

// Empties `fields`, then appends every field of `text` split at `separator`, each trimmed of
// blanks and control characters. n separators give n + 1 fields; an empty text gives none.
void SplitString(const QString& text, QChar separator, QStringList& fields);
QStringList SplitString(const QString& text, QChar separator);
// The same fields as views into `text`, nothing copied: for readers of long files.
using FieldViews = QVarLengthArray<QStringView, 8>;
FieldViews SplitStringViews(QStringView text, QChar separator);

// Prefixes `fill` until `text` is at least `length` long; a longer text is cut to `length`.
QString PadLeft(const QString& text, int length, QChar fill);

// Adds the folder separator "/" unless the path already ends in one; "" stays "".
QString IncludeBackslash(const QString& path);

QString BoolToText(bool value);
// True exactly when the text in upper case is "TRUE".
bool TextToBool(const QString& text);

// Six upper-case hex digits, red pair first. Raises Error for a colour with the top bit set.
QString ColorToHex(Color color);
// Red from characters 1-2, green 3-4, blue 5-6, either letter case. Raises Error on a pair
// that is not hexadecimal; a text shorter than six characters is an error too.
Color HexToColor(const QString& text);
Color MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// The file name without its final extension; folders in the path are left alone
// ("/a.b/pack" stays as it is).
QString RemoveExtension(const QString& fileName);

// The file-name part of a path ("a/b/c.zip" gives "c.zip").
QString ExtractFileName(const QString& path);

} // namespace tgx

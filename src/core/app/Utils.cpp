/*
 * Text helpers for the data files and settings: splitting a line into trimmed fields, padding,
 * path pieces with "/" as the separator, boolean text, and conversion between Color values and
 * six-digit hex text. The view splitter does the splitting; the list versions only copy its
 * fields.
 */
#include "app/Utils.h"

#include "platform/Error.h"

namespace tgx {

namespace {

bool IsBlankOrControl(QChar c)
{
    // Everything up to the space (0x20), and DEL, counts as blank, so tabs and carriage returns
    // are trimmed along with spaces.
    return c.unicode() <= 0x20 || c.unicode() == 0x7F;
}

// Trims blanks and control characters at both ends, as the data files are read.
QStringView TrimField(QStringView field)
{
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && IsBlankOrControl(field[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(field[end - 1]))
        --end;
    return field.mid(begin, end - begin);
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Two hexadecimal digits; a sign, a blank or anything else is not a colour.
int HexPair(const QString& text, int first)
{
    // One bounds check covers both digits: with fewer than two characters left, high is -1 and the
    // pair is rejected; a bad high digit skips reading the low one.
    const int high = first + 1 < text.size() ? HexDigit(text[first]) : -1;
    const int low = high >= 0 ? HexDigit(text[first + 1]) : -1;
    if (low < 0)
        throw Error(QStringLiteral("'%1' is not a valid colour value").arg(text));
    return high * 16 + low;
}

} // namespace

FieldViews SplitStringViews(QStringView text, QChar separator)
{
    FieldViews fields;
    // Without this early return an empty text would give one empty field; a lone "," still gives
    // two empty fields.
    if (text.isEmpty())
        return fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            fields.append(TrimField(text.mid(start, i - start)));
            start = i + 1;
        }
    }
    // The last field runs from the last separator to the end, so "a;b;" gives "a", "b" and "".
    fields.append(TrimField(text.mid(start)));
    return fields;
}

void SplitString(const QString& text, QChar separator, QStringList& fields)
{
    fields.clear();
    for (const QStringView field : SplitStringViews(text, separator))
        fields.append(field.toString());
}

QStringList SplitString(const QString& text, QChar separator)
{
    QStringList fields;
    SplitString(text, separator, fields);
    return fields;
}

QString PadLeft(const QString& text, int length, QChar fill)
{
    if (text.size() >= length)
        return text.left(length);
    return QString(length - text.size(), fill) + text;
}

QString IncludeBackslash(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString BoolToText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool TextToBool(const QString& text)
{
    return text.toUpper() == QLatin1String("TRUE");
}

QString ColorToHex(Color color)
{
    // Only bit 31 is refused; other bits of the top byte are dropped by the masks below.
    if (color & 0x80000000u)
        throw Error(QStringLiteral("Colour value %1 is out of range").arg(color));
    // Bytes go out red first, so MakeColor(0x12, 0x34, 0x56) gives "123456".
    return QStringLiteral("%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

Color HexToColor(const QString& text)
{
    const int blue = HexPair(text, 4);
    const int green = HexPair(text, 2);
    const int red = HexPair(text, 0);
    return MakeColor(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue));
}

Color MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return Color(red) | (Color(green) << 8) | (Color(blue) << 16);
}

QString RemoveExtension(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at or before the last slash belongs to a folder; with neither present both are -1, so
    // "pack" stays "pack".
    if (dot <= slash)
        return fileName;
    return fileName.left(dot);
}

QString ExtractFileName(const QString& path)
{
    // With no slash, lastIndexOf gives -1 and the whole path comes back.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace tgx

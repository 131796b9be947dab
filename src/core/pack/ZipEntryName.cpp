/*
 * Turns archive entry names, which come from outside, into relative names that stay inside the
 * target folder, and decides which entries a list of names or masks selects. EntryMatches picks
 * either the whole name or its file-name part and hands it to a wildcard matcher with one
 * backtrack point.
 */
#include "pack/ZipEntryName.h"

namespace tgx {

namespace {

bool IsDriveLetter(const QString& segment)
{
    // A segment such as "C:" or "c:x" counts as a drive letter whatever follows the colon; a
    // single character, or a colon first, does not.
    return segment.size() >= 2 && segment.at(1) == QLatin1Char(':') && segment.at(0).isLetter();
}

bool WildcardMatch(QStringView text, QStringView mask)
{
    // Iterative matcher with one backtrack point for the last "*".
    qsizetype t = 0, m = 0, starMask = -1, starText = 0;
    while (t < text.size()) {
        if (m < mask.size() && (mask[m] == QLatin1Char('?') || mask[m] == text[t])) {
            ++t;
            ++m;
        } else if (m < mask.size() && mask[m] == QLatin1Char('*')) {
            starMask = m++;
            starText = t;
        } else if (starMask >= 0) {
            // On a mismatch after a "*", that star takes one more text character and matching
            // resumes after it; text "ab", mask "*b": "a" fails against "b", t moves to 1, "b"
            // matches.
            m = starMask + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "tile*" matches "tile".
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

} // namespace

QString SafeEntryName(const QString& rawName, bool* safe)
{
    QString name = rawName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    *safe = false;
    if (name.startsWith(QLatin1Char('/')))
        return QString();
    const QStringList segments = name.split(QLatin1Char('/'));
    QStringList kept;
    for (const QString& segment : segments) {
        // Doubled or trailing "/" and "." segments vanish: "a//./b/" becomes "a/b".
        if (segment.isEmpty() || segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..") || IsDriveLetter(segment))
            return QString();
        kept.append(segment);
    }
    *safe = true;
    return kept.join(QLatin1Char('/'));
}

bool EntryMatches(const QString& entryName, const QStringList& namesOrMasks)
{
    if (namesOrMasks.isEmpty())
        return true;
    // lastIndexOf gives -1 without a "/", so the file-name part is then the whole name.
    const QStringView fileName = QStringView(entryName).mid(entryName.lastIndexOf(QLatin1Char('/')) + 1);
    for (QString mask : namesOrMasks) {
        mask.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
            return true;
        // A plain name names exactly one entry; only a mask with wildcards and no folder is
        // compared with the file-name part, so "terrain.png" never reaches "old/terrain.png".
        const bool wildcards = mask.contains(QLatin1Char('*')) || mask.contains(QLatin1Char('?'));
        const bool wholeName = !wildcards || mask.contains(QLatin1Char('/'));
        if (WildcardMatch(wholeName ? QStringView(entryName) : fileName, mask))
            return true;
    }
    return false;
}

} // namespace tgx

/*
 * Finds a search text inside names as one piece, folding only the letters A to Z to lower case so
 * that every other character compares exactly. SearchTextMatches lowers the search text once and
 * passes it to LoweredSearchTextMatches, which folds each name character as it compares.
 */
#include "packwindow/SearchMatch.h"

namespace tgx {

namespace {

char16_t LowerAsciiLetter(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

QString AsciiLower(const QString& text)
{
    QString lowered = text;
    for (QChar& c : lowered)
        c = QChar(LowerAsciiLetter(c.unicode()));
    return lowered;
}

// Compared in place, without a lowered copy of every name: the search runs over thousands.
bool LoweredSearchTextMatches(const QString& loweredSearchText, const QString& name)
{
    // An empty search text matches any non-empty name, because at start 0 the loop ends with i ==
    // 0 == length.
    if (name.isEmpty() || loweredSearchText.size() > name.size())
        return false;
    const QChar* needle = loweredSearchText.constData();
    const QChar* text = name.constData();
    const qsizetype length = loweredSearchText.size();
    for (qsizetype start = 0; start + length <= name.size(); ++start) {
        qsizetype i = 0;
        while (i < length && LowerAsciiLetter(text[start + i].unicode()) == needle[i].unicode())
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

bool SearchTextMatches(const QString& searchText, const QString& name)
{
    return LoweredSearchTextMatches(AsciiLower(searchText), name);
}

} // namespace tgx

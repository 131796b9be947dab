#include "packwindow/SearchMatch.h"

namespace tgx {

QString AsciiLower(const QString& text)
{
    QString lowered = text;
    for (QChar& c : lowered) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + (u'a' - u'A')));
    }
    return lowered;
}

bool LoweredSearchTextMatches(const QString& loweredSearchText, const QString& name)
{
    if (name.isEmpty())
        return false;
    return AsciiLower(name).contains(loweredSearchText, Qt::CaseSensitive);
}

bool SearchTextMatches(const QString& searchText, const QString& name)
{
    return LoweredSearchTextMatches(AsciiLower(searchText), name);
}

} // namespace tgx

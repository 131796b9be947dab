/*
 * Checks SearchTextMatches against a table. The search text must appear as a plain substring of
 * the name after folding only ASCII letters, with no trimming, no wildcards and no match on an
 * empty name.
 */
#include "packwindow/SearchMatch.h"

#include <gtest/gtest.h>

namespace tgx {

TEST(SearchMatch, FoldsOnlyAsciiLettersAndMatchesSubstrings)
{
    struct Case
    {
        const char* text;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"Stone", "stone", true},       {"Stone", "mossy cobblestone", true},
        {"Stone ", "stone", false},                       // no trimming
        {"ST", "Glowstone dust", true}, {"s", "", false}, // an empty name never matches
        {"*", "stone", false},                            // no wildcards
        {"ne b", "stone brick", true},  {"stonebrick", "stone brick", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchTextMatches(QString::fromUtf8(c.text), QString::fromUtf8(c.name)), c.match)
            << c.text << " in " << c.name;
}

TEST(SearchMatch, LeavesNonAsciiLettersAlone)
{
    // Only A to Z are lowered, so "Ä" does not match "ä", while non-Latin text still matches as a
    // substring.
    EXPECT_EQ(AsciiLower(QStringLiteral("ÄBC Ö")), QStringLiteral("Äbc Ö"));
    EXPECT_FALSE(SearchTextMatches(QStringLiteral("Ä"), QStringLiteral("ä")));
    EXPECT_TRUE(SearchTextMatches(QStringLiteral("方块"), QStringLiteral("石头方块")));
}

} // namespace tgx

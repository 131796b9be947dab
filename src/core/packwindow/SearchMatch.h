#pragma once

#include <QString>

namespace tgx {

// The text with only the letters A to Z made small; every other character stays as it is.
QString AsciiLower(const QString& text);

// True when `searchText` occurs anywhere in `name` as one piece, letter case of A to Z ignored.
// No wildcards, no trimming: "Stone " does not match "stone". An empty name never matches.
bool SearchTextMatches(const QString& searchText, const QString& name);
// The same with the search text already lowered by AsciiLower (for a loop over many names).
bool LoweredSearchTextMatches(const QString& loweredSearchText, const QString& name);

} // namespace tgx

#include "packwindow/CatalogueSearch.h"

#include "core/packwindow/PackDocumentFixture.h"

namespace tgx::test {

namespace {

QStringList Names(const std::vector<SearchRow>& rows)
{
    QStringList names;
    for (const SearchRow& row : rows)
        names << QString::number(row.imageIndex) + QLatin1Char('/') + row.name;
    return names;
}

} // namespace

// The catalogue writes some names with capitals ("Stone slab side"): A to Z match in either case,
// whichever way the search text writes them, and in image paths as in tile names.
TEST_F(PackDocumentTest, SearchCatalogueIgnoresTheLetterCaseOfAToZ)
{
    const PackDocument& doc = openDemo();
    const QStringList lower = Names(SearchCatalogue(*doc.pack(), QStringLiteral("stone slab")));
    EXPECT_EQ(lower, (QStringList{QStringLiteral("0/Stone slab side"), QStringLiteral("0/stone slab top")}));
    for (const char* text : {"STONE SLAB", "sToNe SlAb"})
        EXPECT_EQ(Names(SearchCatalogue(*doc.pack(), QLatin1String(text))), lower) << text;
    EXPECT_EQ(Names(SearchCatalogue(*doc.pack(), QStringLiteral("MISC/STONEGLOW"))),
              QStringList{QStringLiteral("3/misc/stoneglow.png")});
}

} // namespace tgx::test

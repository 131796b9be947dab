#include "gui/packwindow/PackWindowFixture.h"
#include "image/IcoIo.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/CatalogueSearch.h"
#include "packwindow/TfSearch.h"
#include "packwindow/TfTexturePack.h"
#include "support/gui/ModalDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

namespace tgx::test {

namespace {

QStringList Rows(const QTreeWidget* tree)
{
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = tree->topLevelItem(i);
        rows.append(row->text(cxType) + QLatin1Char('|') + row->text(cxImage) + QLatin1Char('|') +
                    row->text(cxName) + QLatin1Char('|') + row->text(cxImgIdx) + QLatin1Char('|') +
                    row->text(cxTileIdx));
    }
    return rows;
}

} // namespace

TEST_F(PackWindowTest, SearchFindsImagesAndTilesInCatalogueOrder)
{
    openDemo();
    TfSearch search;
    search.setPack(window->pack());
    search.searchField()->setText(QStringLiteral("Stone"));
    search.RunSearch();
    const QStringList rows = Rows(search.resultList());
    EXPECT_EQ(rows.value(0), QStringLiteral("TILE|terrain.png|stone|0|1"));
    EXPECT_TRUE(rows.contains(QStringLiteral("TILE|terrain.png|mossy cobblestone|0|36")));
    EXPECT_EQ(rows.mid(rows.size() - 1),
              QStringList(QStringLiteral("IMAGE|misc/stoneglow.png|misc/stoneglow.png|3|0")));
    // Tile rows carry the tile's picture.
    EXPECT_FALSE(search.resultList()->topLevelItem(0)->icon(cxName).isNull());

    // A trailing blank counts: "stone" alone is no longer found.
    search.searchField()->setText(QStringLiteral("Stone "));
    search.RunSearch();
    for (const QString& row : Rows(search.resultList()))
        EXPECT_FALSE(row.endsWith(QStringLiteral("|stone|0|1"))) << row.toStdString();

    // An empty text leaves the rows in place.
    const QStringList before = Rows(search.resultList());
    search.searchField()->clear();
    search.RunSearch();
    EXPECT_EQ(Rows(search.resultList()), before);

    // The missing image (mob/pig.png) gives no rows even though its names match.
    search.searchField()->setText(QStringLiteral("pig"));
    search.RunSearch();
    EXPECT_EQ(search.resultList()->topLevelItemCount(), 0);
}

TEST_F(PackWindowTest, SearchWindowEnterSearchesAndOkReturnsTheRow)
{
    openDemo();
    TfSearch* search = SearchWindow();
    int image = -1;
    int tile = -1;
    bool found = false;
    // Enter runs the search and keeps the window open; OK then returns the focused row.
    AnswerModal([&] { found = search->Execute(window->pack(), image, tile); },
                [&](QWidget*) {
                    search->searchField()->setText(QStringLiteral("helmet"));
                    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(search->searchField(), &enter);
                    EXPECT_TRUE(search->isVisible());
                    ASSERT_EQ(search->resultList()->topLevelItemCount(), 4);
                    search->resultList()->setCurrentItem(search->resultList()->topLevelItem(2));
                    search->accept();
                });
    ASSERT_TRUE(found);
    EXPECT_EQ(image, 1);
    EXPECT_EQ(tile, 3);
    window->SelectImageAndTile(image, tile);
    EXPECT_EQ(text("lblImageName"), QStringLiteral("items.png"));
    EXPECT_EQ(text("lblDesc"), QStringLiteral("diamond helmet"));

    // OK without a focused row gives no result; the rows of the last search stay.
    AnswerModal([&] { found = search->Execute(window->pack(), image, tile); },
                [&](QWidget*) {
                    EXPECT_EQ(search->resultList()->topLevelItemCount(), 4);
                    search->resultList()->setCurrentItem(nullptr);
                    search->accept();
                });
    EXPECT_FALSE(found);
    delete search;
}

TEST_F(PackWindowTest, SearchIconsAreTheTilesExportedAsIconFiles)
{
    openDemo();
    const TTexturePack& pack = *window->pack();
    const std::vector<SearchRow> rows = SearchCatalogue(pack, QStringLiteral("stone"), true);
    ASSERT_FALSE(rows.empty());
    const SearchRow& stone = rows.front();
    ASSERT_EQ(stone.kind, SearchRow::Tile);
    EXPECT_EQ(stone.iconPath, pack.TmpDir + QStringLiteral("terrain1.ico"));
    // The icon holds exactly the tile's pixels.
    const Bitmap picture = ReadPng(pack.GetImage(stone.imageIndex).FullPath);
    EXPECT_EQ(ReadIco(stone.iconPath), picture.copy(pack.ImageTileRect(stone.imageIndex, stone.tileIndex)));
}

} // namespace tgx::test

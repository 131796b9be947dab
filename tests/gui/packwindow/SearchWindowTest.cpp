#include "gui/packwindow/PackWindowFixture.h"
#include "image/ClipboardTransfer.h"
#include "image/PngIo.h"
#include "pack/TexturePack.h"
#include "packwindow/PackDocument.h"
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
                    row->text(cxFoundName) + QLatin1Char('|') + row->text(cxImgIdx) + QLatin1Char('|') +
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
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.value(0), QStringLiteral("TILE|terrain.png|stone|0|1"));
    EXPECT_TRUE(rows.contains(QStringLiteral("TILE|terrain.png|mossy cobblestone|0|36")));
    EXPECT_EQ(rows.mid(rows.size() - 1),
              QStringList(QStringLiteral("IMAGE|misc/stoneglow.png|misc/stoneglow.png|3|0")));
    // Tile rows carry the tile's picture.
    EXPECT_FALSE(search.resultList()->topLevelItem(0)->icon(cxFoundName).isNull());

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
    window->document()->SelectImageAndTile(image, tile);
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

// The catalogue writes some names with capitals ("Stone slab side"): the tile filter of the pack
// window folds their case as the search does, so both find the same tiles of the shown image.
TEST_F(PackWindowTest, TileFilterFoldsLetterCaseAsTheSearchDoes)
{
    openDemo();
    child<QLineEdit>("edtSearch")->setText(QStringLiteral("sT"));
    const auto* list = child<QTreeWidget>("cxTiles");
    QStringList filtered;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        filtered.append(list->topLevelItem(i)->text(0));
    EXPECT_TRUE(filtered.contains(QStringLiteral("Stone slab side")));

    TfSearch search;
    search.setPack(window->pack());
    search.searchField()->setText(QStringLiteral("sT"));
    search.RunSearch();
    QStringList found;
    for (int i = 0; i < search.resultList()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = search.resultList()->topLevelItem(i);
        if (row->text(cxType) == QLatin1String("TILE") && row->text(cxImgIdx) == QLatin1String("0"))
            found.append(row->text(cxFoundName));
    }
    EXPECT_EQ(filtered, found);
}

TEST_F(PackWindowTest, SearchIconsShowTheTilesAsSaved)
{
    openDemo();
    TfSearch search;
    search.setPack(window->pack());
    search.searchField()->setText(QStringLiteral("stone"));
    const TImageItem& terrain = window->pack()->GetImage(0);
    const QRect stone = terrain.TileRect(1);
    const auto iconOfStone = [&] {
        const QTreeWidgetItem* row = search.resultList()->topLevelItem(0);
        if (!row)
            return Bitmap(); // no rows: the comparison below fails without a crash
        EXPECT_EQ(row->text(cxFoundName), QStringLiteral("stone"));
        return FromQImage(row->icon(cxFoundName).pixmap(stone.size()).toImage());
    };

    // The icon holds exactly the tile's pixels.
    search.RunSearch();
    const Bitmap picture = ReadPng(terrain.FullPath);
    EXPECT_EQ(iconOfStone(), picture.copy(stone));

    // After the image is changed and saved, the next search shows the new pixels.
    Bitmap changed = picture;
    for (int y = stone.top(); y <= stone.bottom(); ++y)
        for (int x = stone.left(); x <= stone.right(); ++x)
            changed.setPixel(x, y, Rgba(uint8_t(x * 3), 200, uint8_t(y * 5), 255));
    WritePng(terrain.FullPath, changed);
    search.RunSearch();
    EXPECT_EQ(iconOfStone(), changed.copy(stone));
}

} // namespace tgx::test

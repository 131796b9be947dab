/*
 * Tests the TfOpen dialog, which lists the texture pack archives in the game's texturepacks/
 * folder. Each .zip file, whatever the case of its extension, gets one row, named by its file name
 * without the extension. Each row's icon comes from that archive's pack.png, stretched to 64 by 64
 * with nearest pixels, and problems with all archives are merged into one error message. Execute
 * runs the dialog modally and returns the chosen archive, whether picked by double-click, OK, the
 * browse button or a drop. AnswerModal runs Execute and acts on the open dialog from inside its
 * modal loop.
 */
#include "PackFixture.h"
#include "image/Bitmap.h"
#include "pack/TfOpen.h"
#include "support/gui/ModalDialogs.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace tgx;
using namespace tgx::test;

namespace {

// Colours as the raw 32-bit words that pixel() reads from RGBA8888 scanlines.
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

// Gives each test a fresh dialog over the fixture's configuration and folders.
class OpenDialogTest : public PackFixture
{
protected:
    void SetUp() override
    {
        PackFixture::SetUp();
        // Made only after the base set-up has created the configuration and the game folder.
        dialog = std::make_unique<TfOpen>();
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base tear-down destroys the configuration.
        dialog.reset();
        PackFixture::TearDown();
    }

    // The text of one column for every top-level row, in row order.
    QStringList rowTexts(int column) const
    {
        QStringList texts;
        for (int r = 0; r < dialog->cxTree->topLevelItemCount(); ++r)
            texts.append(dialog->cxTree->topLevelItem(r)->text(column));
        return texts;
    }
    QImage rowIcon(int row) const
    {
        // The row's icon is drawn at 64 by 64 and converted to RGBA8888, so that pixel() can read
        // four bytes per pixel.
        return dialog->cxTree->topLevelItem(row)
            ->icon(TfOpen::cxText)
            .pixmap(64, 64)
            .toImage()
            .convertToFormat(QImage::Format_RGBA8888);
    }
    static uint32_t pixel(const QImage& image, int x, int y)
    {
        // Reads one pixel as a 32-bit word straight from the scanline; x and y must lie inside the
        // image.
        return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x];
    }

    std::unique_ptr<TfOpen> dialog;
};

TEST_F(OpenDialogTest, ListsEveryArchiveWithItsOwnIconAndLeavesNoScratchCopies)
{
    // a: 32 x 16, red left half, blue right half; b: 16 x 16 all green; d.ZIP in capitals.
    MakeZip(packs() + "b.zip", {{"pack.png", MakeTwoColourPng(16, 16, kGreen, kGreen)}, {"pack.txt", "b"}});
    // The archives are written out of name order; the listing is still expected sorted.
    MakeZip(packs() + "a.zip", {{"pack.png", MakeTwoColourPng(32, 16, kRed, kBlue)}, {"terrain.png", "x"}});
    MakeZip(packs() + "d.ZIP", {{"pack.png", MakeTwoColourPng(8, 8, kBlue, kBlue)}});
    // Its scratch copy has the very name the icon is extracted under.
    MakeZip(packs() + "pack.zip", {{"pack.png", MakeTwoColourPng(8, 8, kGreen, kRed)}});
    // A file that is no .zip must not get a row.
    WriteFile(packs() + "notes.txt", "not a pack");

    dialog->FillPackList();
    // The hidden cxPack column holds the full file name, including the capital extension of d.ZIP,
    // while cxText drops the extension.
    EXPECT_EQ(rowTexts(TfOpen::cxPack), QStringList({"a.zip", "b.zip", "d.ZIP", "pack.zip"}));
    EXPECT_EQ(rowTexts(TfOpen::cxText), QStringList({"a", "b", "d", "pack"}));
    // Every row's tile-size column stays empty.
    EXPECT_EQ(rowTexts(TfOpen::cxTilesize), QStringList({"", "", "", ""}));
    EXPECT_TRUE(dialog->cxTree->isColumnHidden(TfOpen::cxPack));

    // a.zip's 32 by 16 picture fills the whole 64 by 64 icon: each icon column takes source column
    // x / 2 and each row takes source row y / 4.
    const QImage a = rowIcon(0);
    ASSERT_EQ(a.size(), QSize(64, 64));
    EXPECT_EQ(pixel(a, 0, 0), kRed);
    // Icon column 31 comes from source column 15, the last red one, and column 32 from column 16,
    // the first blue one.
    EXPECT_EQ(pixel(a, 31, 63), kRed) << "nearest pixel, no blending at the edge";
    EXPECT_EQ(pixel(a, 32, 0), kBlue);
    EXPECT_EQ(pixel(rowIcon(1), 40, 40), kGreen);
    EXPECT_EQ(pixel(rowIcon(2), 10, 10), kBlue);
    // pack.zip's 8 by 8 icon is green in its left half and red in its right, so the icon's columns
    // 0 and 63 show the two colours.
    EXPECT_EQ(pixel(rowIcon(3), 0, 0), kGreen);
    EXPECT_EQ(pixel(rowIcon(3), 63, 0), kRed);

    // The scratch folder for extracted icons must be empty after the list is filled.
    EXPECT_TRUE(FilesBelow(temp() + "logos").isEmpty())
        << FilesBelow(temp() + "logos").join(",").toStdString();
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(OpenDialogTest, BadArchivesGetARowTheDefaultIconAndOneMessage)
{
    MakeZip(packs() + "good.zip", {{"pack.png", MakeTwoColourPng(4, 4, kRed, kRed)}});
    // The file starts like a ZIP local header, but the rest is no archive.
    WriteFile(packs() + "broken.zip", "PK\x03\x04 this is no archive");
    // A pack.png whose bytes are no PNG.
    MakeZip(packs() + "fake.zip", {{"pack.png", "GIF89a, not a PNG"}});
    MakeZip(packs() + "plain.zip", {{"terrain.png", MakeTwoColourPng(4, 4, kRed, kRed)}});
    // A 5000 by 1 pack.png, which the message must report as too large.
    MakeZip(packs() + "wide.zip", {{"pack.png", MakeTwoColourPng(5000, 1, kRed, kRed)}});

    dialog->FillPackList();
    EXPECT_EQ(rowTexts(TfOpen::cxText), QStringList({"broken", "fake", "good", "plain", "wide"}));
    // The broken archive, the fake picture and the oversized picture all end up in one message.
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains("broken.zip"));
    EXPECT_TRUE(messages.errors[0].contains("fake"));
    EXPECT_TRUE(messages.errors[0].contains("too large"));
    EXPECT_FALSE(messages.errors[0].contains("plain"));

    // The default icon is the same for every pack without a usable pack.png, and not the red of the
    // pack listed before.
    const QImage broken = rowIcon(0);
    // broken, fake, plain and wide (rows 0, 1, 3 and 4) all show the same default icon.
    EXPECT_EQ(broken, rowIcon(1));
    EXPECT_EQ(broken, rowIcon(3));
    EXPECT_EQ(broken, rowIcon(4));
    EXPECT_NE(pixel(broken, 32, 32), kRed);
    EXPECT_TRUE(FilesBelow(temp() + "logos").isEmpty());
}

TEST_F(OpenDialogTest, ExecuteReturnsTheChosenArchive)
{
    MakeZip(packs() + "a.zip", {{"pack.png", MakeTwoColourPng(4, 4, kRed, kRed)}});
    MakeZip(packs() + "b.zip", {{"pack.png", MakeTwoColourPng(4, 4, kRed, kRed)}});
    QString path;

    bool chosen = false;
    // The first callback runs the modal Execute; the second gets the widget that went modal, here
    // checked to be the dialog itself.
    AnswerModal([&] { chosen = dialog->Execute(path); },
                [this](QWidget* modal) {
                    ASSERT_EQ(modal, dialog.get());
                    QTreeWidgetItem* b = dialog->cxTree->topLevelItem(1);
                    dialog->cxTree->setCurrentItem(b);
                    // A double-click on b.zip's row closes the dialog with that archive chosen.
                    Q_EMIT dialog->cxTree->itemDoubleClicked(b, TfOpen::cxText);
                });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(path, packs() + "b.zip");

    path.clear();
    // Cancel gives false and leaves the path empty, even with a row current.
    AnswerModal([&] { chosen = dialog->Execute(path); },
                [this](QWidget*) {
                    dialog->cxTree->setCurrentItem(dialog->cxTree->topLevelItem(0));
                    dialog->btnCancel->click();
                });
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(path.isEmpty());

    // OK with no current row gives false.
    AnswerModal([&] { chosen = dialog->Execute(path); },
                [this](QWidget*) {
                    dialog->cxTree->setCurrentItem(nullptr);
                    dialog->btnOk->click();
                });
    EXPECT_FALSE(chosen) << "OK without a row opens nothing";
}

// An archive outside the game's folder comes through "浏览..." or by a drop onto the dialog; a
// dropped file that is no archive is not taken.
TEST_F(OpenDialogTest, AnArchiveAnywhereIsTakenFromTheBrowseButtonOrADrop)
{
    MakeZip(packs() + "a.zip", {{"pack.png", MakeTwoColourPng(4, 4, kRed, kRed)}});
    // An archive outside the packs folder, so it can only come by browsing or a drop.
    const QString downloaded = root.filePath("Downloads/new pack.zip");
    MakeZip(downloaded, {{"pack.txt", "hi"}});
    const QString notAnArchive = root.filePath("Downloads/notes.zip");
    // A file with a .zip name whose contents are no ZIP.
    QFile notes(notAnArchive);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a zip");
    notes.close();

    QString path;
    bool chosen = false;
    // The browse button asks this callback for a file; here it returns the downloaded archive
    // without showing a file dialog.
    dialog->chooseArchive = [&] { return downloaded; };
    AnswerModal([&] { chosen = dialog->Execute(path); }, [this](QWidget*) { dialog->btnBrowse->click(); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(path, downloaded);

    // As a drag does: the drop comes only where the entering drag was accepted.
    const auto drop = [&](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &enter);
        // Qt sends a drop only where the drag-enter was accepted, so a refused file gets no drop
        // event here.
        if (!enter.isAccepted())
            return;
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &event);
    };
    path.clear();
    AnswerModal([&] { chosen = dialog->Execute(path); },
                [&](QWidget*) {
                    drop(notAnArchive);
                    // The refused file leaves the dialog open; only the second drop closes it.
                    EXPECT_TRUE(dialog->isVisible()) << "no archive, nothing taken";
                    drop(downloaded);
                });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(path, downloaded);

    // The next opening lists the folder again, with no archive taken yet.
    AnswerModal([&] { chosen = dialog->Execute(path); }, [this](QWidget*) { dialog->btnCancel->click(); });
    EXPECT_FALSE(chosen);
}

TEST_F(OpenDialogTest, MissingOrEmptyFolderGivesNoRowsAndOkGivesNoPack)
{
    QString path;
    bool chosen = true;
    // chosen starts as true, so the check shows that Execute itself set it to false. The packs
    // folder does not exist yet at this point.
    AnswerModal([&] { chosen = dialog->Execute(path); }, [this](QWidget*) { dialog->btnOk->click(); });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(dialog->cxTree->topLevelItemCount(), 0);
    // When the folder is missing, the hint names the packs path.
    EXPECT_TRUE(dialog->lblHint->text().contains(packs()));

    ASSERT_TRUE(QDir().mkpath(packs()));
    dialog->FillPackList();
    EXPECT_EQ(dialog->cxTree->topLevelItemCount(), 0);
    // When the folder exists but is empty, the hint names the *.zip pattern.
    EXPECT_TRUE(dialog->lblHint->text().contains("*.zip"));
    EXPECT_TRUE(messages.errors.isEmpty());

    // Without a game folder nothing is listed, not even a texturepacks/ below the working folder.
    MakeZip(packs() + "a.zip", {{"pack.png", MakeTwoColourPng(4, 4, kRed, kRed)}});
    const QString previous = QDir::currentPath();
    // The working folder becomes the game folder, so a relative texturepacks/ would resolve to the
    // folder that now holds a.zip. The old folder is restored before the checks.
    QDir::setCurrent(game());
    Config().SetMinecraftDir("");
    dialog->FillPackList();
    QDir::setCurrent(previous);
    EXPECT_EQ(dialog->cxTree->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog->lblHint->isHidden());
    // With no rows there is no selected path.
    EXPECT_TRUE(dialog->SelectedPackPath().isEmpty());
}

} // namespace

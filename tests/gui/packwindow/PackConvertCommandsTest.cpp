/*
 * Tests the commands that move a pack between the old layout, with terrain.png, and the newer
 * resource-pack layout. Opening a resource pack queues a question; on Yes, a converted copy named
 * "<name> (old).zip" is written next to it and opened. The image menu's export writes the 1.6
 * resource layout. Both paths show a TfConvertReport window, whose text lists each file's source
 * and target. ReportWindows finds that window after each command.
 */
#include "packwindow/PackConvertCommands.h"

#include "PackWindowFixture.h"
#include "image/PngIo.h"
#include "packwindow/TfConvertReport.h"
#include "packwindow/TfTexturePack.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>

namespace tgx::test {

namespace {

using PackConvertCommandsTest = PackWindowTest;

// The report windows shown, newest last.
QList<TfConvertReport*> ReportWindows()
{
    QList<TfConvertReport*> found;
    // Hidden reports are skipped, so only the window the last command showed is checked.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* report = qobject_cast<TfConvertReport*>(widget); report && report->isVisible())
            found.append(report);
    return found;
}

// Writes a zip in the newer layout, with a pack.mcmeta and one grey 16x16 stone texture, and
// returns the path it was given.
QString WriteResourcePack(const QString& path)
{
    Bitmap stone(16, 16);
    stone.fill(Rgba(90, 90, 90));
    MakeZip(path, {{"pack.mcmeta", R"({"pack":{"pack_format":1,"description":"Newer"}})"},
                   {"assets/minecraft/textures/blocks/stone.png", EncodePng(stone)}});
    return path;
}

} // namespace

// Opening a resource pack offers to bring it back to the old layout beside it; declined, nothing
// is opened or written.
TEST_F(PackConvertCommandsTest, ResourcePackIsImportedBesideItAndOpened)
{
    // Counted first, so the checks hold even if the fixture already has packs open.
    const int before = int(packWindows->OpenPacks().size());
    const QString resource = WriteResourcePack(packsDir() + "Newer.zip");
    messages.answers = {MessageAnswer::No};
    Config().OpenTexturePack(resource);
    EXPECT_EQ(int(packWindows->OpenPacks().size()), before);
    EXPECT_FALSE(QFileInfo::exists(packsDir() + "Newer (old).zip"));

    messages.answers = {MessageAnswer::Yes};
    Config().OpenTexturePack(resource);
    // Lets queued events run before the open windows are counted.
    QApplication::processEvents();
    ASSERT_EQ(int(packWindows->OpenPacks().size()), before + 1);
    EXPECT_EQ(QFileInfo(packWindows->OpenPacks().last()->packPath()).fileName(), "Newer (old).zip");
    EXPECT_TRUE(messages.warnings.last().contains("\"Newer.zip\" is a resource pack"))
        << messages.warnings.last().toStdString();
    EXPECT_TRUE(ReadZip(packsDir() + "Newer (old).zip").contains("terrain.png"));
    ASSERT_FALSE(ReportWindows().isEmpty());
    // The report maps the single stone texture into terrain.png at tile position 1,0.
    EXPECT_TRUE(ReportWindows().last()->text().contains("stone.png -> terrain.png 1,0"));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join('\n').toStdString();
}

// The window's image menu exports the pack; the report can be saved as text.
TEST_F(PackConvertCommandsTest, PackExportsWithItsReport)
{
    openDemo();
    QMenu* exportMenu = nullptr;
    // The export submenu is found by its shown caption, because it has no object name to search
    // for.
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("导出材质为"))
            exportMenu = menu;
    ASSERT_NE(exportMenu, nullptr);
    ASSERT_EQ(exportMenu->actions().size(), 2);
    EXPECT_EQ(exportMenu->actions()[1]->text(), QStringLiteral("1.6 资源包..."));

    const QString output = packsDir() + "mypack (1.6).zip";
    // Exports straight to `output` in the Resource16 layout.
    ExportPackTo(window, output, PackLayout::Resource16);
    EXPECT_TRUE(ReadZip(output).contains("assets/minecraft/textures/blocks/stone.png"));
    ASSERT_FALSE(ReportWindows().isEmpty());
    TfConvertReport* report = ReportWindows().last();
    report->SaveTo(packsDir() + "report.txt");
    // The saved file, read as UTF-8, equals the text the window shows.
    EXPECT_EQ(QString::fromUtf8(ReadFile(packsDir() + "report.txt")), report->text());
    EXPECT_TRUE(report->text().contains("-> assets/minecraft/textures/blocks/stone.png"));
}

} // namespace tgx::test

/*
 * Reads the shipped data files for the tests with the program's own readers. Each file is held in
 * a function-local static, so it is read on the first call and every later call gets the same
 * const reference. ShippedImage and TileNumber are linear searches over that cached catalogue.
 */
#include "ShippedData.h"

#include "app/Config.h"
#include "support/RecordingMessages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tgx::test {

QString ShippedDataDir()
{
    return QStringLiteral(TGX_TEST_DATA_DIR);
}

const QList<CatalogueImage>& ShippedCatalogue()
{
    static const QList<CatalogueImage> images = ReadImageList(ShippedDataDir() + "imagelist.dat");
    return images;
}

const GroupsFile& ShippedGroups()
{
    static const GroupsFile groups = ReadGroups(ShippedDataDir() + "groups.dat");
    return groups;
}

const QStringList& ShippedTreeList()
{
    // The configuration store is given a fresh temporary folder for every path except the program
    // folder, which points at the shipped data.
    static const QStringList entries = [] {
        // A configuration store of its own, in an empty home, reading the program folder's list.
        RecordingMessages quiet;
        QTemporaryDir home;
        TConfig config(
            {home.filePath("data"), home.filePath("docs"), ShippedDataDir(), home.filePath("home")});
        return config.GetDefaultTextures();
    }();
    return entries;
}

const CatalogueImage& ShippedImage(const QString& relPath)
{
    for (const CatalogueImage& image : ShippedCatalogue())
        if (image.RelPath == relPath)
            return image;
    // A missing path records a failure without ending the test. The function then returns a static
    // empty image so the caller still gets a valid reference.
    ADD_FAILURE() << "no catalogue image " << relPath.toStdString();
    static const CatalogueImage none;
    return none;
}

int TileNumber(const CatalogueImage& image, const QString& name)
{
    for (int i = 0; i < image.Tiles.size(); ++i)
        if (image.Tiles.at(i).Name == name)
            return i;
    return -1;
}

} // namespace tgx::test

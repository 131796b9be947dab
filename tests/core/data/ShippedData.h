#pragma once

#include "pack/CatalogueFile.h"
#include "pack/GroupsFile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tgx::test {

// The catalogue files as the program ships them (the repository's data/ folder), each read once
// per test run with the program's own readers.

// The folder of the shipped files, ending in "/".
QString ShippedDataDir();
// imagelist.dat through the catalogue reader.
const QList<CatalogueImage>& ShippedCatalogue();
// groups.dat through the groups reader.
const GroupsFile& ShippedGroups();
// deftexturelist.dat as the configuration store reads it: "-<category>" and image entries.
const QStringList& ShippedTreeList();

// The catalogue image with that path; fails the test (and returns a dummy) when there is none.
const CatalogueImage& ShippedImage(const QString& relPath);
// The number of the tile with that name in the image; -1 when the image has no such tile.
int TileNumber(const CatalogueImage& image, const QString& name);

} // namespace tgx::test

#pragma once

#include "pack/CatalogueFile.h"
#include "packwindow/GameStart.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tgx::demo {

// The marker that tells a demo game folder made by this tool from a real one (the pack window's
// game start knows it too).
using tgx::DemoMarkerName;

// True when `folder` may receive the demo: it does not exist, is empty, or carries the marker.
bool MayWriteDemoInto(const QString& folder);

// The pixel size of a catalogue image in a pack of normal resolution. Grids of 32 units and more
// count pixels, smaller grids count 16-pixel tiles, and whole images take a size of their kind.
QSize DemoImageSize(const CatalogueImage& image);

// The catalogue of the program, or a small built-in one when the file cannot be read.
QList<CatalogueImage> DemoCatalogue(const QString& imageListFile);

// Makes the demo game folder: bin/minecraft.jar with every catalogued image (plus a class file
// that the new-pack command leaves out) and three texture packs in texturepacks/, all drawn here.
// Files already there are kept, so packs the user edited survive. Returns the files written.
// Raises Error when a file cannot be written or the folder is not a demo folder.
QStringList MakeDemoGame(const QString& folder, const QList<CatalogueImage>& catalogue);

} // namespace tgx::demo

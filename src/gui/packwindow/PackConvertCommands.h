#pragma once

#include "convert/PackConvert.h"

#include <QString>

class QMenu;
class QWidget;

namespace tgx {

class PackWindow;

// The name tables of the conversions, read from the program's folder on first use; raises Error.
const ConvertTables& ShippedConvertTables();

// Converts with a progress window over `parent`; the conversion runs beside the event loop.
// Raises what ConvertPack raises.
ConvertReport ConvertWithProgress(QWidget* parent, const QString& input, const QString& output,
                                  PackLayout target);

// Exports the archive of `window` to `output` in the layout `target` and shows the report.
// Raises Error.
void ExportPackTo(PackWindow* window, const QString& output, PackLayout target);

// Adds to a pack window's image menu the section that exports its pack to the newer layouts,
// each asking for the target file.
void AddPackExportMenu(QMenu* menu, PackWindow* window);

// Before the archive `path` is opened: a resource pack of the newer game is offered to be brought
// back to the old layout in a new archive beside it ("NAME (old).zip"), which is then the one to
// open (`*open`), with the report shown. False when nothing is to be opened (the offer declined).
// Any other archive is opened as it is. Raises Error when the import fails.
bool OfferResourcePackImport(QWidget* parent, const QString& path, QString* open);

} // namespace tgx

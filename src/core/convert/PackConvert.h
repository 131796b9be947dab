#pragma once

#include "convert/ConvertReport.h"
#include "convert/ConvertTables.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tgx {

// The layouts a pack can be brought to.
enum class PackLayout {
    Old,       // terrain.png and gui/items.png (up to 1.4)
    Split15,   // one file per block and item below textures/ (1.5)
    Resource16 // a resource pack: pack.mcmeta and assets/minecraft/ (1.6 to 1.8)
};

// Called with the share done (0 to 1).
using ConvertProgress = std::function<void(double done)>;

// Converts the pack archive `input` into a new archive `output` of the layout `target`: an old
// pack to the 1.5 layout or to a resource pack, a resource pack (1.6 to 1.12, or 1.13 and later)
// back to the old layout. The input is only read; the output is written as a whole beside its
// place and renamed over it when complete. Returns what was done file by file; a file that could
// not be carried is in the report, not an error. Raises Error (naming the file and the system's
// reason) when the input cannot be read as a pack of the other kind or the output cannot be
// written, and when `output` is `input` itself; nothing is written then.
ConvertReport ConvertPack(const QString& input, const QString& output, PackLayout target,
                          const ConvertTables& tables, const ConvertProgress& progress = ConvertProgress());

// Whether an archive holding these entries is a resource pack (pack.mcmeta or assets/).
bool IsResourcePack(const QStringList& entryNames);

// Where the old-layout copy of the resource pack `input` goes: "NAME (old).zip" beside it.
QString ImportedPackPath(const QString& input);

} // namespace tgx

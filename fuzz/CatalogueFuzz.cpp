// The catalogue files imagelist.dat and groups.dat: any bytes are read into records or raise
// Error, and so is every group's tile list.
#include "FuzzSupport.h"
#include "app/DataLines.h"
#include "pack/CatalogueFile.h"
#include "pack/Group.h"
#include "pack/GroupsFile.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tgx;
    // The same split lines feed both parsers, so the range check below compares each image
    // record's line against exactly the lines the parser saw.
    const QStringList lines = SplitDataLines(fuzz::Bytes(data, size));
    try {
        for (const CatalogueImage& image : ParseImageList(lines)) {
            // Line numbers are taken as counting from 1: with three lines only 1 to 3 pass, and 0
            // or 4 ends the run as a finding.
            if (image.Line < 1 || image.Line > lines.size())
                fuzz::Fail("an image record names a line outside the file");
        }
    } catch (const Error&) {
    }
    // ParseGroups is called without a try, so this target expects it to return for any input
    // rather than raise.
    const GroupsFile groups = ParseGroups(lines);
    for (const GroupSection& section : groups.Sections) {
        try {
            for (const GroupRecord& record : groups.GroupsOf(section.RelPath)) {
                TGroup group;
                // Init takes the tiles as one '|'-joined text, so the parsed list is joined back
                // before use.
                group.Init(record.Name, record.Tiles.join(QLatin1Char('|')));
                for (int i = 0; i < group.TileCount(); ++i) {
                    try {
                        // Each tile index is tried on its own, so one refused tile does not stop
                        // the rest of the group from being checked.
                        group.TileIndex(i);
                    } catch (const Error&) {
                    }
                }
            }
        } catch (const Error&) {
        }
    }
    return 0;
}

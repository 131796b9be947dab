/*
 * Parses groups.dat into sections, one per "img" opening line, each holding the group lines up to
 * "imgstop". ParseLines walks the lines with one index shared by the outer scan and the inner
 * section loop, so after a section the outer loop resumes on its "imgstop" line and skips it. A
 * bad group line is kept as the section's Fault rather than raised. GroupsOf raises that fault
 * only when the section's path is asked for; otherwise it gathers groups from every matching
 * section.
 */
#include "pack/GroupsFile.h"

#include "app/DataLines.h"
#include "app/Utils.h"
#include "platform/Error.h"

#include <QCoreApplication>

namespace tgx {

namespace {

const QLatin1String kImgStop("imgstop");

template <typename Lines> GroupsFile ParseLines(const Lines& lines)
{
    GroupsFile file;
    int i = 0;
    while (i < int(lines.size())) {
        const QStringView line = lines.at(i);
        // From here i points past the opening line, so section.Line = i is that line's 1-based
        // number, and lines inside the section use i + 1.
        ++i;
        if (line.isEmpty() || line == kImgStop)
            continue;
        const FieldViews opening = SplitStringViews(line, QLatin1Char(','));
        if (opening.size() < 2 || opening.at(0) != QLatin1String("img"))
            continue;
        GroupSection section;
        section.RelPath = opening.at(1).toString().replace(QLatin1Char('\\'), QLatin1Char('/'));
        section.Line = i;
        for (; i < int(lines.size()) && lines.at(i) != kImgStop; ++i) {
            // After a fault, the rest of the section up to "imgstop" is passed over, so Groups
            // keeps only the lines read before the fault.
            if (!section.Fault.isEmpty())
                continue;
            const FieldViews fields = SplitStringViews(lines.at(i), QLatin1Char(','));
            if (fields.size() < 2) {
                section.Fault = QCoreApplication::translate(
                                    "GroupsFile", "groups.dat, line %1: a group line needs a name, \",\" "
                                                  "and the tile numbers: \"%2\"")
                                    .arg(i + 1)
                                    .arg(lines.at(i));
                continue;
            }
            GroupRecord group;
            group.Name = fields.at(0).toString();
            // Tile numbers stay text here; TGroup::TileIndex checks them when they are used.
            // Fields after the second are ignored.
            for (const QStringView tile : SplitStringViews(fields.at(1), QLatin1Char('|')))
                group.Tiles.append(tile.toString());
            group.Line = i + 1;
            section.Groups.append(std::move(group));
        }
        file.Sections.append(std::move(section));
    }
    return file;
}

} // namespace

GroupsFile ParseGroups(const QStringList& lines)
{
    return ParseLines(lines);
}

GroupsFile ReadGroups(const QString& file)
{
    const QString text = ReadDataText(file);
    return ParseLines(DataLineViews(text));
}

QList<GroupRecord> GroupsFile::GroupsOf(const QString& relPath) const
{
    QList<GroupRecord> groups;
    for (const GroupSection& section : Sections) {
        if (section.RelPath != relPath)
            continue;
        if (!section.Fault.isEmpty())
            throw Error(section.Fault);
        groups.append(section.Groups);
    }
    return groups;
}

} // namespace tgx

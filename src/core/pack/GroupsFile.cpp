#include "pack/GroupsFile.h"

#include "app/DataLines.h"
#include "app/Utils.h"
#include "platform/Error.h"

namespace tgx {

namespace {

const QLatin1String kImgStop("imgstop");

} // namespace

GroupsFile ParseGroups(const QStringList& lines)
{
    GroupsFile file;
    int i = 0;
    while (i < lines.size()) {
        const QString& line = lines.at(i);
        ++i;
        if (line.isEmpty() || line == kImgStop)
            continue;
        const QStringList opening = SplitString(line, QLatin1Char(','));
        if (opening.size() < 2 || opening.at(0) != QLatin1String("img"))
            continue;
        GroupSection section;
        section.RelPath = QString(opening.at(1)).replace(QLatin1Char('\\'), QLatin1Char('/'));
        section.Line = i;
        for (; i < lines.size() && lines.at(i) != kImgStop; ++i) {
            if (!section.Fault.isEmpty())
                continue;
            const QStringList fields = SplitString(lines.at(i), QLatin1Char(','));
            if (fields.size() < 2) {
                section.Fault = QStringLiteral("groups.dat, line %1: a group line needs a name, \",\" "
                                               "and the tile numbers: \"%2\"")
                                    .arg(i + 1)
                                    .arg(lines.at(i));
                continue;
            }
            GroupRecord group;
            group.Name = fields.at(0);
            group.Tiles = SplitString(fields.at(1), QLatin1Char('|'));
            group.Line = i + 1;
            section.Groups.append(std::move(group));
        }
        file.Sections.append(std::move(section));
    }
    return file;
}

GroupsFile ReadGroups(const QString& file)
{
    return ParseGroups(ReadDataLines(file));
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

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tgx {

// The tile-group file groups.dat, read without a pack.
//
// A section per image: an opening line "img,<RelPath>" (a "\" in the path is read as "/"; fields
// after the second are ignored), then group lines "<name>,<n>|<n>|..." up to a line that is exactly
// "imgstop" (or the end of the file). Between sections, empty lines, "imgstop" lines and lines whose
// first field is not "img" are passed over, so comments may stand there. A second section for the
// same image adds further groups.

// One group line: the name and the tile numbers as written (trimmed, not yet checked).
struct GroupRecord
{
    QString Name;
    QStringList Tiles;
    int Line = 0; // 1-based
};

// One section. A section with a bad group line (no "," in it, an empty line included) keeps the
// groups read before it and names the fault; the fault is raised only when an image asks for
// the section's groups, so a broken section of an image the catalogue does not list does no harm.
struct GroupSection
{
    QString RelPath;
    QList<GroupRecord> Groups;
    QString Fault;
    int Line = 0; // 1-based line of the opening "img" line
};

struct GroupsFile
{
    QList<GroupSection> Sections;

    // Every group of the image with that path (exact, letter case counts), section after section
    // in file order. Raises Error with the fault of a matching section.
    QList<GroupRecord> GroupsOf(const QString& relPath) const;
};

GroupsFile ParseGroups(const QStringList& lines);
// Raises Error when the file cannot be read.
GroupsFile ReadGroups(const QString& file);

} // namespace tgx

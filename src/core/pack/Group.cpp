/*
 * TGroup keeps a group's name and its tile entries as raw text. Init fills both by splitting at
 * "|". TileIndex turns one entry into an integer only when asked, raising Error for a bad position
 * or a non-numeric entry, so a malformed entry fails only when it is used.
 */
#include "pack/Group.h"

#include "app/Utils.h"
#include "platform/Error.h"

#include <QCoreApplication>

namespace tgx {

void TGroup::Init(const QString& name, const QString& tileText)
{
    Name = name;
    SplitString(tileText, QLatin1Char('|'), Tiles);
}

int TGroup::TileIndex(int position) const
{
    if (position < 0 || position >= Tiles.size())
        throw Error(QCoreApplication::translate("Group", "Group \"%1\": entry index out of bounds (%2)")
                        .arg(Name)
                        .arg(position));
    bool ok = false;
    const int value = Tiles.at(position).toInt(&ok, 10);
    if (!ok)
        throw Error(QCoreApplication::translate("Group", "'%1' is not a valid integer value")
                        .arg(Tiles.at(position)));
    return value;
}

} // namespace tgx

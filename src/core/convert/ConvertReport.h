#pragma once

#include <QString>
#include <QStringList>

namespace tgx {

// What one conversion of a pack did, file by file, for the user to read.
struct ConvertReport
{
    QString input;
    QString output;
    QStringList carried;    // files kept at their paths
    QStringList renamed;    // "old -> new"
    QStringList tiles;      // atlas cells cut into files, or files placed into atlas cells
    QStringList built;      // files made anew: "path: how"
    QStringList notCarried; // "path: reason"

    // The report as plain text, one section for each kind with its count.
    QString Text() const;
};

} // namespace tgx

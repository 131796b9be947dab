#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tgx {

// The lines of one of the program's text data files (UTF-8 with or without a byte-order mark,
// CR LF or LF line ends). A line end at the very end of the file does not start another line.
// Raises Error naming the file when it cannot be read.
QStringList ReadDataLines(const QString& file);

// The same split for text already in memory.
QStringList SplitDataLines(const QByteArray& data);

// For readers of long files, without a string for every line: the file's text (the byte-order
// mark dropped), and its lines as views into that text, split as above.
QString ReadDataText(const QString& file);
QList<QStringView> DataLineViews(QStringView text);

} // namespace tgx

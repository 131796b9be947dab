#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>

namespace tgx::test {

// One entry of an archive written byte by byte, so that its records can state what a real
// archive never would.
struct HandMadeEntry
{
    QByteArray name;
    QByteArray content;      // what the entry unpacks to (stored deflated)
    int64_t statedSize = -1; // the unpacked size both records state; -1: the content's size
    int sharesRecordOf = -1; // this central record points at an earlier entry's local record
    bool wrongCrc = false;   // the records state a CRC-32 that the content does not have
    int method = 8;          // the packing method the records state; other than 8 the content is stored as it is
};

// A ZIP archive of these entries: local records with their data, the central directory, its end.
QByteArray HandMadeZip(const QList<HandMadeEntry>& entries);

// Raw deflate data of `content`, as a ZIP entry holds it.
QByteArray RawDeflate(const QByteArray& content);

} // namespace tgx::test

/*
 * Builds ZIP archives byte by byte, so their records can state CRCs, sizes, methods or offsets
 * that disagree with the data. HandMadeZip first writes a local record and the data for each
 * entry, keeping one Record per entry. It then writes a central record per entry from those
 * Records, and finally the end record. RawDeflate supplies the packed bytes of deflated entries,
 * and Put16 and Put32 write every number low byte first.
 */
#include "core/pack/HandMadeZip.h"

#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace tgx::test {

namespace {

// Keeps only the low 16 bits, so a value of 65536 is written as two zero bytes.
void Put16(QByteArray& out, uint32_t value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// What the local record of an entry says; a sharing central record repeats it under another name.
struct Record
{
    uint32_t offset = 0;
    uint32_t crc = 0;
    uint32_t packedSize = 0;
    uint32_t statedSize = 0;
    uint16_t method = 8;
};

// The fields local and central records have in common, from "version needed" to the name length.
void PutCommonFields(QByteArray& out, const Record& record, const QByteArray& name)
{
    Put16(out, 20);   // version needed
    Put16(out, 0);    // flags
    Put16(out, record.method);
    Put16(out, 0);    // time
    Put16(out, 0x21); // date: 1 January 1980
    Put32(out, record.crc);
    Put32(out, record.packedSize);
    Put32(out, record.statedSize);
    Put16(out, uint32_t(name.size()));
    Put16(out, 0); // extra field length
}

} // namespace

QByteArray RawDeflate(const QByteArray& content)
{
    z_stream stream{};
    // Window bits of -15 make zlib write raw deflate with no zlib header or Adler-32 trailer,
    // which is the form a ZIP entry holds.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound sizes the buffer so that one Z_FINISH call can finish the stream; the unused
    // tail is cut off below.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(content.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // The stream is ended before the result is checked, so zlib's state is freed even when the
    // next line throws.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    out.resize(qsizetype(stream.total_out));
    return out;
}

QByteArray HandMadeZip(const QList<HandMadeEntry>& entries)
{
    QByteArray archive;
    std::vector<Record> records;
    QByteArray lastContent;
    QByteArray packed;
    for (const HandMadeEntry& entry : entries) {
        // A sharing entry writes no local record and copies an earlier Record, so its central
        // record points at that entry's data. sharesRecordOf must name an earlier entry, or at()
        // throws std::out_of_range.
        if (entry.sharesRecordOf >= 0) {
            records.push_back(records.at(size_t(entry.sharesRecordOf)));
            continue;
        }
        if (entry.method != 8) {
            packed = entry.content;
            lastContent = QByteArray();
        } else if (packed.isNull() || entry.content != lastContent) { // many entries often hold the same
            lastContent = entry.content;
            packed = RawDeflate(entry.content);
        }
        Record record;
        record.offset = uint32_t(archive.size());
        record.crc = uint32_t(
            crc32(0L, reinterpret_cast<const Bytef*>(entry.content.constData()), uInt(entry.content.size())));
        // A nonzero mask always changes the value, so the stated CRC never matches the content.
        if (entry.wrongCrc)
            record.crc ^= 0x5A5A5A5A;
        record.method = uint16_t(entry.method);
        record.packedSize = uint32_t(packed.size());
        // -1 states the real size (5 bytes of content give 5); any other value is stated as given.
        record.statedSize = uint32_t(entry.statedSize >= 0 ? entry.statedSize : entry.content.size());
        Put32(archive, 0x04034b50);
        PutCommonFields(archive, record, entry.name);
        archive.append(entry.name);
        archive.append(packed);
        records.push_back(record);
        if (entry.method != 8)
            packed = QByteArray();
    }
    const uint32_t directoryStart = uint32_t(archive.size());
    // records[i] belongs to entries[i] because each pass of the first loop pushed exactly one
    // Record, shared entries included.
    for (int i = 0; i < entries.size(); ++i) {
        Put32(archive, 0x02014b50);
        Put16(archive, 20); // version made by
        PutCommonFields(archive, records[size_t(i)], entries[i].name);
        Put16(archive, 0); // comment length
        Put16(archive, 0); // disk
        Put16(archive, 0); // internal attributes
        Put32(archive, 0); // external attributes
        Put32(archive, records[size_t(i)].offset);
        archive.append(entries[i].name);
    }
    const uint32_t directorySize = uint32_t(archive.size()) - directoryStart;
    Put32(archive, 0x06054b50);
    Put16(archive, 0);
    Put16(archive, 0);
    // Both counts go through Put16, so more than 65535 entries wrap.
    Put16(archive, uint32_t(entries.size()));
    Put16(archive, uint32_t(entries.size()));
    Put32(archive, directorySize);
    Put32(archive, directoryStart);
    Put16(archive, 0); // comment length
    return archive;
}

} // namespace tgx::test

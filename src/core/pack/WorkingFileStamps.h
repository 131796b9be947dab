#pragma once

#include "platform/FileRecord.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QtGlobal>

namespace tgx {

// The CRC-32 of working files whose bytes the program knows (it unpacked them, read them or
// packed them), each with the file's record at that moment. While a file's record stays the same,
// its bytes are the same, and a save need not read it to see that it still holds its entry.
//
// A record can stay the same across a change only when the change falls into the same tick of
// the file clock as the record's times (a write, or a write followed by setting the modification
// time back). So a record is kept only when both its times lie more than a tick (TickNs, with
// room for a coarse clock) before the moment `since`, taken before the record was read: any
// change after that moment gives the file a newer change time. A file changed just before it
// was read is therefore read again at the next save.
class WorkingFileStamps
{
public:
    static constexpr qint64 TickNs = 50 * 1000 * 1000;

    // Remembers that the working file `name` (relative, "/" separators), with the record
    // `record` read after the moment `sinceNs` (FileClockNowNs), holds bytes of CRC-32 `crc`;
    // forgets what was known of it when the record is too recent to be trusted.
    void Remember(const QString& name, const FileRecord& record, qint64 sinceNs, quint32 crc);
    // The CRC-32 of `name` when its record now, `record`, is the one remembered with it.
    bool KnownCrc(const QString& name, const FileRecord& record, quint32* crc) const;
    // Forgets every file not named in `names`.
    void KeepOnly(const QSet<QString>& names);
    void Clear() { m_known.clear(); }
    int Count() const { return m_known.size(); }

private:
    struct Known
    {
        FileRecord record;
        quint32 crc = 0;
    };
    QHash<QString, Known> m_known;
};

} // namespace tgx

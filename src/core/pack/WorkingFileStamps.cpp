/*
 * Stores a CRC-32 per working file with the record it was learnt under, and drops records too
 * recent to trust. A lookup succeeds only while the file's current record equals the stored one.
 */
#include "pack/WorkingFileStamps.h"

#include <algorithm>

namespace tgx {

void WorkingFileStamps::Remember(const QString& name, const FileRecord& record, qint64 sinceNs, quint32 crc)
{
    // Worked example: with sinceNs at 1000 ms and TickNs at 50 ms, a change time of 960 ms is at
    // least 950 ms, so the entry is forgotten.
    if (!record.exists || std::max(record.modifiedNs, record.changedNs) >= sinceNs - TickNs) {
        m_known.remove(name);
        return;
    }
    m_known.insert(name, Known{record, crc});
}

bool WorkingFileStamps::KnownCrc(const QString& name, const FileRecord& record, quint32* crc) const
{
    const auto known = m_known.constFind(name);
    if (known == m_known.constEnd() || !record.exists || known->record != record)
        return false;
    *crc = known->crc;
    return true;
}

void WorkingFileStamps::KeepOnly(const QSet<QString>& names)
{
    // erase returns the next position, so the iterator is advanced only when the name is kept.
    for (auto it = m_known.begin(); it != m_known.end();) {
        if (names.contains(it.key()))
            ++it;
        else
            it = m_known.erase(it);
    }
}

} // namespace tgx

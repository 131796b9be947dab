#include "pack/WorkingFileStamps.h"

#include <functional>
#include <gtest/gtest.h>

namespace tgx {
namespace {

constexpr qint64 Tick = WorkingFileStamps::TickNs;
constexpr qint64 Written = 1700000000LL * 1000000000LL; // when the file was last written

FileRecord Record(qint64 modifiedNs, qint64 changedNs)
{
    FileRecord record;
    record.exists = true;
    record.device = 8;
    record.inode = 1234;
    record.size = 100;
    record.modifiedNs = modifiedNs;
    record.changedNs = changedNs;
    return record;
}

// A record is trusted only when both its times lie more than a tick before the moment it was
// read: a change in the tick of the last write could leave it as it is.
TEST(WorkingFileStamps, ARecordIsKeptOnlyWhenItsTimesLieATickBeforeItWasRead)
{
    const struct
    {
        const char* what;
        qint64 modifiedNs;
        qint64 changedNs;
        qint64 sinceNs;
        bool kept;
    } cases[] = {
        {"written long before", Written, Written, Written + 10 * Tick, true},
        {"just over a tick before", Written, Written, Written + Tick + 1, true},
        {"within the tick", Written, Written, Written + Tick, false},
        {"its time set back, but changed just now", Written - 3600 * 1000000000LL, Written,
         Written + Tick / 2, false},
        {"its time set ahead", Written + 20 * Tick, Written, Written + 10 * Tick, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingFileStamps stamps;
        const FileRecord record = Record(c.modifiedNs, c.changedNs);
        stamps.Remember("a.png", record, c.sinceNs, 77);
        quint32 crc = 0;
        EXPECT_EQ(stamps.KnownCrc("a.png", record, &crc), c.kept);
        if (c.kept) {
            EXPECT_EQ(crc, 77u);
        }
    }
}

TEST(WorkingFileStamps, AnyChangeOfTheRecordOrARecentRecordForgetsTheBytes)
{
    const FileRecord known = Record(Written, Written);
    const std::function<void(FileRecord&)> changes[] = {
        [](FileRecord& r) { r.size += 1; },      [](FileRecord& r) { r.modifiedNs += 1; },
        [](FileRecord& r) { r.changedNs += 1; }, [](FileRecord& r) { r.inode += 1; },
        [](FileRecord& r) { r.device += 1; },    [](FileRecord& r) { r.exists = false; },
    };
    WorkingFileStamps stamps;
    stamps.Remember("a.png", known, Written + 10 * Tick, 77);
    quint32 crc = 0;
    for (const auto& change : changes) {
        FileRecord now = known;
        change(now);
        EXPECT_FALSE(stamps.KnownCrc("a.png", now, &crc));
    }
    EXPECT_FALSE(stamps.KnownCrc("b.png", known, &crc));
    EXPECT_TRUE(stamps.KnownCrc("a.png", known, &crc));

    // Read again in the tick of a new write: what was known goes.
    stamps.Remember("a.png", Record(Written + 20 * Tick, Written + 20 * Tick), Written + 20 * Tick, 78);
    EXPECT_FALSE(stamps.KnownCrc("a.png", known, &crc));
    EXPECT_EQ(stamps.Count(), 0);
}

} // namespace
} // namespace tgx

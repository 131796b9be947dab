#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace tgx::test {

// What `work` did when run in a child process of its own.
struct ChildOutcome
{
    bool ran = false;       // false when no child could be started or it died
    int64_t peakGrowth = 0; // bytes the child's resident memory rose above its start, at the peak
    QString result;         // what `work` returned
};

// Runs `work` in a forked child and measures how far its resident memory rose. Only pages that
// are written count, so a large allocation that is never touched costs nothing here, while one
// that is cleared costs its whole size. The test process itself is left as it was.
ChildOutcome RunMeasuringMemory(const std::function<QString()>& work);

} // namespace tgx::test

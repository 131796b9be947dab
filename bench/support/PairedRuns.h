#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <zip.h>

namespace tgx::bench {

// A path in a scratch folder of the benchmark's own, removed when it ends.
inline QString ScratchPath(const QString& name)
{
    static QTemporaryDir dir;
    return dir.path() + QLatin1Char('/') + name;
}

// Wall time of one run of `work`, in seconds.
inline double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration runs the baseline and ours, so both see the same state of the machine (it is
// shared); the time reported is ours, the baseline's is a counter beside it. They take turns at
// going first: each deletes and writes the same files, and the file system's cost of creating
// files right after many were deleted falls on whichever runs second.
inline void Paired(benchmark::State& state, const std::function<void()>& baseline,
                   const std::function<void()>& ours)
{
    double baselineTotal = 0;
    double oursTotal = 0;
    bool baselineFirst = true;
    for (auto _ : state) {
        if (baselineFirst)
            baselineTotal += Seconds(baseline);
        const double seconds = Seconds(ours);
        if (!baselineFirst)
            baselineTotal += Seconds(baseline);
        baselineFirst = !baselineFirst;
        oursTotal += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = double(state.iterations());
    state.counters["baseline_ms"] = 1e3 * baselineTotal / n;
    state.counters["ours_ms"] = 1e3 * oursTotal / n;
    state.counters["ratio"] = baselineTotal > 0 ? oursTotal / baselineTotal : 0;
}

// The plain libzip baseline of packing a folder: every file added, deflated, written in place.
inline void BaselineAdd(const QString& folder, const QString& archive)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        zip_source_t* source = zip_source_file(zip, QFile::encodeName(file).constData(), 0, 0);
        zip_file_add(zip, file.mid(folder.size()).toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(zip);
}

} // namespace tgx::bench

#pragma once

#include <QString>
#include <cstdint>

namespace tgx {

// A program version: four whole numbers, major.minor.release.build.
struct VersionNumbers
{
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Release = 0;
    std::int32_t Build = 0;

    // The four numbers joined by "." ("0.4.1.2").
    QString Text() const;
    // One number for comparing versions: major x 1,000,000 + minor x 10,000 + release x 100 +
    // build ("0.4.1.2" gives 40102). A part of 100 or more spills into the next higher part
    // (0.4.100.0 equals 0.5.0.0). Reckoned in 64 bits, so a large major number cannot wrap round
    // into a small one.
    std::int64_t Composed() const;
};

// Reads "a.b.c.d" (four whole decimal numbers, each fitting 32 bits); raises Error naming the text
// for anything else ("1.2", "a.b.c.d", five numbers, signs, blanks inside).
VersionNumbers ParseVersionNumbers(const QString& text);

// True when `remote` is a higher version than `local` by the composed numbers.
bool IsNewerVersion(const VersionNumbers& remote, const VersionNumbers& local);

} // namespace tgx

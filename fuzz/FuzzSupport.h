#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tgx::fuzz {

// The input as bytes, without a copy.
inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A broken promise of the code under test: reported like a crash, so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "Finding: %s\n", what);
    std::abort();
}

// A folder of this process's own for the files a target writes, ending in "/"; removed when the
// process ends normally (scripts/fuzz.sh also runs the targets inside a scratch folder it removes).
inline const QString& ScratchFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tgx-fuzz-XXXXXX"));
    if (!dir.isValid())
        Fail("no scratch folder");
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

// Writes `data` to `path`, replacing what was there.
inline void WriteScratchFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        Fail("cannot write a scratch file");
}

} // namespace tgx::fuzz

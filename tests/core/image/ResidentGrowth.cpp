/*
 * Runs a callback in a forked child and reports how far the child's resident memory rose. The
 * child reads its resident size from /proc, runs the work, and takes its peak from getrusage.
 * Through a pipe it sends the growth as a native int64 and then the result as UTF-8. The parent
 * reads until end of file, waits for the child, and sets ran only after a clean exit with at least
 * 8 bytes received.
 */
#include "ResidentGrowth.h"

#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tgx::test {

namespace {

// The second field of /proc/self/statm is the number of resident pages, multiplied here by the
// page size to give bytes. It returns -1 when the file cannot be opened or read.
int64_t ResidentBytesNow()
{
    long pages = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? int64_t(resident) * sysconf(_SC_PAGESIZE) : -1;
}

// write may write fewer bytes than asked, so it loops. An error or a zero-byte write stops it with
// false.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t done = write(fd, data, size);
        if (done <= 0)
            return false;
        data += done;
        size -= size_t(done);
    }
    return true;
}

} // namespace

ChildOutcome RunMeasuringMemory(const std::function<QString()>& work)
{
    ChildOutcome outcome;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return outcome;
    // Flushing first keeps stdio buffers from being copied into the child and written a second
    // time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return outcome;
    }
    if (child == 0) {
        // The high-water mark of a new process starts at its resident size when it was forked.
        close(pipeEnds[0]);
        const int64_t before = ResidentBytesNow();
        const QByteArray result = work().toUtf8();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // On Linux ru_maxrss is in kilobytes. A peak of 300000 KiB with 100 MiB resident at the
        // start gives about 188 MiB of growth.
        const int64_t growth = int64_t(usage.ru_maxrss) * 1024 - before;
        // A failed statm read sends nothing, and the child exits with 1.
        const bool sent = before >= 0 &&
                          WriteAll(pipeEnds[1], reinterpret_cast<const char*>(&growth), sizeof(growth)) &&
                          WriteAll(pipeEnds[1], result.constData(), size_t(result.size()));
        // _exit skips atexit handlers and stdio flushing, so the child never runs the test
        // framework's shutdown.
        _exit(sent ? 0 : 1);
    }
    // The parent closes its own write end, so read returns 0 once the child's end closes.
    close(pipeEnds[1]);
    QByteArray received;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof(buffer));
        if (got <= 0)
            break;
        received.append(buffer, qsizetype(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A crash, a non-zero exit or fewer than 8 bytes leaves outcome.ran false.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.size() < qsizetype(sizeof(int64_t)))
        return outcome;
    std::memcpy(&outcome.peakGrowth, received.constData(), sizeof(int64_t));
    outcome.result = QString::fromUtf8(received.mid(sizeof(int64_t)));
    outcome.ran = true;
    return outcome;
}

} // namespace tgx::test

/*
 * Runs a step in a forked child process whose file size limit is set to maxFileBytes. It reports
 * whether the child exited with code 0, together with any error text the child sent back through a
 * pipe. The parent reads the pipe to its end before waiting for the child.
 */
#include "support/FileSizeLimit.h"

#include "platform/Error.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tgx::test {

ChildOutcome RunWithFileSizeLimit(long long maxFileBytes, const std::function<void()>& step)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {false, QStringLiteral("no pipe")};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, so the step can raise an error whose text is reported.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(maxFileBytes), rlim_t(maxFileBytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QByteArray text;
        int code = 0;
        try {
            step();
        } catch (const std::exception& error) {
            text = ErrorText(error).toUtf8();
            code = 1;
        }
        for (qsizetype sent = 0; sent < text.size();) {
            // The loop keeps writing after partial writes and stops at the first failure.
            const ssize_t done = ::write(channel[1], text.constData() + sent, size_t(text.size() - sent));
            if (done <= 0)
                break;
            sent += done;
        }
        ::_exit(code);
    }
    ::close(channel[1]);
    QByteArray text;
    char buffer[4096];
    // The read ends at end of file, which comes when the child exits, because the parent has
    // already closed its own write end.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Success needs a normal exit with code 0; a child that ended on a signal counts as failed.
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, QString::fromUtf8(text)};
}

} // namespace tgx::test

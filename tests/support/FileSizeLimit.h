#pragma once

#include <QString>
#include <functional>

namespace tgx::test {

// What a step run in a child process came to: whether it finished, and the text of the error it
// raised otherwise.
struct ChildOutcome
{
    bool finished = false;
    QString error;
};

// Runs `step` in a forked child whose files cannot grow beyond `maxFileBytes` (RLIMIT_FSIZE, with
// SIGXFSZ ignored, so writes past the limit fail with EFBIG as on a full disk). The parent waits.
ChildOutcome RunWithFileSizeLimit(long long maxFileBytes, const std::function<void()>& step);

} // namespace tgx::test

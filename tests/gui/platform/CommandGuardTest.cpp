/*
 * RunCommand runs a callable and returns true when it finishes. When the callable throws the
 * program's Error or a standard exception, RunCommand reports the message once as an error and
 * returns false. An optional prefix goes before that message and an optional suffix after it.
 */
#include "platform/CommandGuard.h"

#include "support/RecordingMessages.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>

namespace tgx {
namespace {

TEST(RunCommand, AnErrorIsToldOnceWithTheCommandsWordsAndTheWindowGoesOn)
{
    test::RecordingMessages messages;
    // For std::bad_alloc the expected text is taken from its own what(), because that text differs
    // between standard libraries.
    const struct
    {
        const char* what;
        std::function<bool()> run;
        QString told;
    } cases[] = {
        {"the program's error", [] { return RunCommand([] { throw Error(QStringLiteral("Kaputt: ä")); }); },
         QStringLiteral("Kaputt: ä")},
        {"with a prefix",
         [] {
             // The prefix is joined to the thrown text with nothing in between, so the prefix's
             // own line break and trailing blank make the layout.
             return RunCommand(QStringLiteral("Error opening the file.\r\nMessage: "),
                               [] { throw Error(QStringLiteral("no PNG")); });
         },
         QStringLiteral("Error opening the file.\r\nMessage: no PNG")},
        {"with a prefix and a suffix",
         [] {
             return RunCommand(QStringLiteral("Could not save the pack.\r\nError: "),
                               QStringLiteral("\r\nPlease be shure that minecraft is NOT running."),
                               [] { throw Error(QStringLiteral("disk full")); });
         },
         QStringLiteral("Could not save the pack.\r\nError: disk full\r\n"
                        "Please be shure that minecraft is NOT running.")},
        {"a standard exception", [] { return RunCommand([] { throw std::bad_alloc(); }); },
         QString::fromLocal8Bit(std::bad_alloc().what())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.errors.clear();
        EXPECT_FALSE(c.run());
        EXPECT_EQ(messages.errors, QStringList{c.told});
    }

    messages.errors.clear();
    int ran = 0;
    // When nothing is thrown, the callable runs once, true comes back and the prefix is never
    // shown.
    EXPECT_TRUE(RunCommand(QStringLiteral("unused "), [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(messages.errors.isEmpty());
}

} // namespace
} // namespace tgx

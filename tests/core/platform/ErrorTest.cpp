/*
 * Checks that RaiseWithPrefix passes a callable's result through, and that an Error or a standard
 * exception raised inside it comes out as the prefix followed by that exception's message.
 */
#include "platform/Error.h"

#include "support/RaisedText.h"

#include <gtest/gtest.h>
#include <new>

namespace tgx {
namespace {

using test::RaisedText;

TEST(RaiseWithPrefix, AFailureReadsAsTheOperationsAndAResultPassesThrough)
{
    const QString prefix = QStringLiteral("Error opening the texturepack.\r\nMessage: ");
    EXPECT_EQ(RaiseWithPrefix(prefix, [] { return 42; }), 42);
    EXPECT_EQ(
        RaisedText([&] { RaiseWithPrefix(prefix, [] { throw Error(QStringLiteral("Bild kaputt: ü")); }); }),
        prefix + QStringLiteral("Bild kaputt: ü"));
    // The message of std::bad_alloc is its what() text read as local 8-bit.
    EXPECT_EQ(RaisedText([&] { RaiseWithPrefix(prefix, [] { throw std::bad_alloc(); }); }),
              prefix + QString::fromLocal8Bit(std::bad_alloc().what()));
}

} // namespace
} // namespace tgx

/*
 * Checks that SplitDataLines accepts CRLF and LF line ends and keeps an inner blank line. A final
 * line end adds no empty line, and empty text gives no lines at all. A leading UTF-8 byte order
 * mark is dropped, and ReadDataLines throws Error for a missing file.
 */
#include "app/DataLines.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

using namespace tgx;

TEST(DataLines, LineEndsAndByteOrderMark)
{
    EXPECT_EQ(SplitDataLines("a\r\nb\nc"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(SplitDataLines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(SplitDataLines(""), QStringList());
    EXPECT_EQ(SplitDataLines("\xEF\xBB\xBF"
                             "img,root,terrain.png,16\r\ntile,1,1,0,0,Stone\r\n"),
              (QStringList{"img,root,terrain.png,16", "tile,1,1,0,0,Stone"}))
        << "the mark is not part of the first line";
    EXPECT_THROW(ReadDataLines(QStringLiteral("/nonexistent/imagelist.dat")), Error);
}

#include "PngTestFiles.h"
#include "ResidentGrowth.h"
#include "image/PngIo.h"
#include "platform/Error.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace tgx {
namespace {

using test::PngChunk;
using test::PngChunkClaiming;
using test::PngHeaderChunk;
using test::PngSignature;

#if defined(__SANITIZE_ADDRESS__)
#define TGX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TGX_ADDRESS_SANITIZER 1
#endif
#endif

// Far below the gigabytes the files claim, far above what decoding a tiny file needs.
constexpr int64_t BaseAllowance = 64 << 20;
#ifdef TGX_ADDRESS_SANITIZER
// AddressSanitizer writes the shadow of every block it hands out, an eighth of the block: the
// untouched picture of the largest size costs that much of its own (and a cleared one still more).
constexpr int64_t MemoryAllowance = BaseAllowance + int64_t(MaxImageSide) * MaxImageSide * 4 / 8;
#else
constexpr int64_t MemoryAllowance = BaseAllowance;
#endif

struct HostileFile
{
    const char* name;
    QByteArray bytes;
};

// A 16 x 16 picture whose next chunk states 2 GiB - 1 bytes and then the file ends: 46 bytes.
HostileFile ClaimingChunk(const char* type)
{
    return {type, PngSignature() + PngHeaderChunk(16, 16) + PngChunkClaiming(type, 0x7fffffff, "abcde")};
}

std::vector<HostileFile> HostileFiles()
{
    std::vector<HostileFile> files;
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL"})
        files.push_back(ClaimingChunk(type));
    // The largest picture allowed, with an empty image stream: 57 bytes.
    files.push_back({"hollow_16384", PngSignature() + PngHeaderChunk(16384, 16384) + PngChunk("IDAT", {}) +
                                         PngChunk("IEND", {})});
    // The same with as much image data as 1 GiB of pixels could be packed into, all of it damaged.
    files.push_back({"damaged_16384", PngSignature() + PngHeaderChunk(16384, 16384) +
                                          PngChunk("IDAT", QByteArray(1100000, '\xff')) +
                                          PngChunk("IEND", {})});
    return files;
}

void PrintTo(const HostileFile& file, std::ostream* out)
{
    *out << file.name << " (" << file.bytes.size() << " bytes)";
}

class PngHostile : public ::testing::TestWithParam<HostileFile>
{
};

// A small file fails with an error naming it, and costs no memory it does not hold.
TEST_P(PngHostile, FailsWithoutTouchingTheMemoryItClaims)
{
    const QByteArray bytes = GetParam().bytes;
    const test::ChildOutcome outcome = test::RunMeasuringMemory([&bytes] {
        try {
            DecodePng(bytes, QStringLiteral("hostile.png"));
            return QStringLiteral("decoded");
        } catch (const Error& e) {
            return e.message();
        }
    });
    ASSERT_TRUE(outcome.ran);
    EXPECT_TRUE(outcome.result.startsWith(QStringLiteral("Could not read the PNG image \"hostile.png\"")))
        << outcome.result.toStdString();
    EXPECT_LT(outcome.peakGrowth, MemoryAllowance);
}

INSTANTIATE_TEST_SUITE_P(SmallFiles, PngHostile, ::testing::ValuesIn(HostileFiles()),
                         [](const ::testing::TestParamInfo<HostileFile>& info) { return info.param.name; });

// The measurement itself sees memory that is written.
TEST(PngHostile, TheMeasurementSeesClearedMemory)
{
    const test::ChildOutcome outcome = test::RunMeasuringMemory([] {
        return QString::number(Bitmap(8192, 8192).pixel(8191, 8191)); // 256 MiB, cleared
    });
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.result, QStringLiteral("0"));
    EXPECT_GT(outcome.peakGrowth, MemoryAllowance);
}

QByteArray Deflated(const QByteArray& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
             uLong(raw.size()));
    out.resize(qsizetype(size));
    return out;
}

// Pixels are not cleared before decoding, so a stream that ends before the last row must fail.
TEST(PngHostile, ImageStreamEndingEarlyIsAnError)
{
    QByteArray twoRows;
    for (int y = 0; y < 2; ++y)
        twoRows.append('\0' + QByteArray(4 * 4, char(0x40 + y))); // filter byte, four RGBA pixels
    const QByteArray file =
        PngSignature() + PngHeaderChunk(4, 4) + PngChunk("IDAT", Deflated(twoRows)) + PngChunk("IEND", {});
    EXPECT_THROW(DecodePng(file, QStringLiteral("short.png")), Error);

    QByteArray fourRows = twoRows + twoRows;
    const QByteArray whole =
        PngSignature() + PngHeaderChunk(4, 4) + PngChunk("IDAT", Deflated(fourRows)) + PngChunk("IEND", {});
    EXPECT_EQ(DecodePng(whole, QStringLiteral("whole.png")).pixel(3, 3), 0x41414141u);
}

// Image data too short for its pixels is refused before decoding; the bound is deflate's best, which
// zlib comes within a few per mille of on a picture of one colour.
TEST(PngHostile, TheMostCompressiblePictureStillDecodes)
{
    const int side = 2048;
    const QByteArray rows(qsizetype(side) * (1 + side * 4), '\0'); // filter byte and transparent black
    const QByteArray stream = Deflated(rows);
    EXPECT_GT(rows.size(), stream.size() * 1000); // over 1000 : 1
    const QByteArray file =
        PngSignature() + PngHeaderChunk(side, side) + PngChunk("IDAT", stream) + PngChunk("IEND", {});
    EXPECT_EQ(DecodePng(file, QStringLiteral("clear.png")), Bitmap(side, side));
}

// The skipped chunks are passed over in a well-formed file; the picture is unchanged.
TEST(PngHostile, SkippedChunksLeaveThePictureAlone)
{
    Bitmap picture(3, 2);
    picture.setPixel(2, 1, Rgba(1, 2, 3, 4));
    const QByteArray plain = EncodePng(picture);
    const int afterHeader = 8 + 25;
    QByteArray annotated = plain.left(afterHeader);
    annotated += PngChunk("tEXt", QByteArray("Comment\0made by hand", 20));
    annotated += PngChunk("zTXt", QByteArray("Comment\0\0", 9) + Deflated("packed words"));
    annotated += PngChunk("eXIf", QByteArray("MM\0*\0\0\0\x08\0\0", 10));
    annotated += plain.mid(afterHeader);
    EXPECT_EQ(DecodePng(annotated, QStringLiteral("annotated.png")), picture);
}

} // namespace
} // namespace tgx

// PNG decoding: any bytes give a picture or raise Error. A picture agrees in size with the header
// reader, and survives writing and reading back unchanged.
#include "FuzzSupport.h"
#include "image/PngIo.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tgx;
    const QByteArray bytes = fuzz::Bytes(data, size);
    Bitmap picture;
    try {
        picture = DecodePng(bytes, QStringLiteral("fuzz.png"));
    } catch (const Error&) {
        try {
            DecodePngSize(bytes, QStringLiteral("fuzz.png"));
        } catch (const Error&) {
        }
        return 0;
    }
    try {
        if (DecodePngSize(bytes, QStringLiteral("fuzz.png")) != picture.size())
            fuzz::Fail("the header reader and the decoder disagree on the size");
    } catch (const Error&) {
        fuzz::Fail("the header reader refuses a picture the decoder reads");
    }
    if (DecodePng(EncodePng(picture), QStringLiteral("again.png")) != picture)
        fuzz::Fail("a decoded picture changes when written and read back");
    return 0;
}

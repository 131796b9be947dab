// Icon decoding: any bytes give a picture or raise Error, and a picture survives writing as an
// icon and reading back unchanged.
#include "FuzzSupport.h"
#include "image/IcoIo.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tgx;
    Bitmap picture;
    try {
        picture = DecodeIco(fuzz::Bytes(data, size), QStringLiteral("fuzz.ico"));
    } catch (const Error&) {
        return 0;
    }
    if (DecodeIco(EncodeIco(picture), QStringLiteral("again.ico")) != picture)
        fuzz::Fail("a decoded icon changes when written and read back");
    return 0;
}

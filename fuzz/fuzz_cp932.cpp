// The text codec on any bytes: reading never fails, and text that was read from a
// CP932 file is written back to the same bytes.
#include "FuzzSupport.h"

#include "platform/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    const QByteArray input = fuzz::bytes(data, size);
    const QString text = textcodec::decodeFile(input);
    const QByteArray encoded = textcodec::encodeFile(text);
    fuzz::require(textcodec::decodeFile(encoded) == text, "encoded text reads back as itself");
    splitLines(text);
    for (int width : {1, 2, 15, 100})
        fuzz::require(textcodec::toFixedField(text, width).size() == width, "fixed field has its width");
    return 0;
}

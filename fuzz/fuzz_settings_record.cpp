// The settings record codec on any bytes of any length: a record is always decoded,
// encodes to exactly its length, and a full record encodes back to its own bytes.
#include "FuzzSupport.h"

#include "core/SettingsRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    const QByteArray input = fuzz::bytes(data, size);
    const SettingsRecord record = decodeSettingsRecord(input);
    const QByteArray encoded = encodeSettingsRecord(record);
    fuzz::require(encoded.size() == kSettingsRecordLength, "record has its length");
    if (input.size() == kSettingsRecordLength)
        fuzz::require(encoded == input, "a full record keeps its bytes");
    fuzz::require(encodeSettingsRecord(decodeSettingsRecord(encoded)) == encoded, "encoding is stable");
    needsFirstRunSetup(record);
    return 0;
}

// ReadExtType's rules on any file: the table keeps its 17 rows and the read ends.
#include "FuzzSupport.h"

#include "core/ExtTypeTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    fuzz::startInput();
    ExtTypeTable table{};
    const ExtTypeReadResult result = readExtTypeLines(fuzz::lines(fuzz::bytes(data, size)), table);
    fuzz::require(result.rowsFilled >= 0 && result.rowsFilled <= kExtTypeRows, "rows within the table");
    for (const ExtTypeRow& row : table)
        isTextByExtType(row[0], table);
    return 0;
}

// SetCommandWords on any CommandList.txt: every slot holds a word afterwards.
#include "FuzzSupport.h"

#include "core/CommandVocabulary.h"
#include "core/Shared.h"

// Every input starts from fresh program state, so words that an earlier input set cannot fill a
// slot that this input leaves empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    fuzz::startInput();
    fuzz::writeFile(shared().DataDir + QStringLiteral("\\CommandList.txt"), fuzz::bytes(data, size));
    SetCommandWords(QStringLiteral("JP"));
    // Slots are checked from 1 to kCommandWordCount inclusive; slot 0 is never looked at.
    for (int slot = 1; slot <= kCommandWordCount; ++slot)
        fuzz::require(!CommandWord()[static_cast<std::size_t>(slot)].isEmpty(), "every slot holds a word");
    return 0;
}

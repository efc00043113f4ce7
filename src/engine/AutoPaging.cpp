#include "engine/AutoPaging.h"

namespace vt {

void stopAutomaticPaging()
{
    // Automatic paging comes with the presentation engine.
}

} // namespace vt

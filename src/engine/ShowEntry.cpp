#include "engine/ShowEntry.h"

namespace vt {

void TakeMainAction()
{
    // Showing an entry comes with the presentation engine.
}

} // namespace vt

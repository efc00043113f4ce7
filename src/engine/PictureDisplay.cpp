#include "engine/PictureDisplay.h"

namespace vt {

void PrepareShow()
{
    // Filled in with the picture display.
}

} // namespace vt

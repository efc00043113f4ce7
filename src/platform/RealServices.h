#pragma once

#include "platform/Services.h"

namespace vt {

// The real services with the message boxes, the dialogs and the beep of the
// widgets; the program installs them at start-up (setServices), before its first
// window.
Services realServices();

} // namespace vt

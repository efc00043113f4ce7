#pragma once

#include "platform/FormRegistry.h"

namespace vt {

// A window reached through an interface (a "port") instead of its own header: the
// interface names the window it stands for in `kFormName`, and the program's start
// registers a factory for that window (registerWindowFactories). Each window
// folder holds only the ports of the windows above it, so the folders need not
// include each other's headers.

// The window behind the port, created (hidden) and loaded on first use.
template <typename Port>
Port& port()
{
    return dynamic_cast<Port&>(forms().load(QString::fromLatin1(Port::kFormName)));
}

// The window behind the port if it is loaded, otherwise null.
template <typename Port>
Port* portIfLoaded()
{
    return dynamic_cast<Port*>(forms().find(QString::fromLatin1(Port::kFormName)));
}

} // namespace vt

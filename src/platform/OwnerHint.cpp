/*
 * Rewrites a window's WM_TRANSIENT_FOR property straight through the X11 connection, naming the
 * native window of its transient parent, so the window manager links the two windows again.
 */
#include "platform/OwnerHint.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>

namespace vt {

void restateOwnerHint(QWindow& owned)
{
    // Off X11 the native interface is null and the function returns without doing anything.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const QWindow* owner = owned.transientParent();
    if (!x11 || !owner || !owned.handle() || !owner->handle())
        return;
    // Written as Qt writes it when the window is mapped.
    const xcb_window_t ownerId = static_cast<xcb_window_t>(owner->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(owned.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    // Sends the property change at once instead of leaving it in the connection's buffer.
    xcb_flush(x11->connection());
}

} // namespace vt

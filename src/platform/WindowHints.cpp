/*
 * Writes window-manager properties straight through Qt's xcb connection, and does so only on the
 * xcb platform once the native windows exist. It also shortens title-bar text and sets fixed tool
 * or dialog flags. The anonymous helper supplies the connection or null, and every X11 writer
 * returns quietly on null.
 */
#include "platform/WindowHints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace vt {
namespace {

// The X11 connection of the xcb platform; none elsewhere (the offscreen platform
// answers the X11 interface without a connection).
xcb_connection_t* x11Connection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void restateOwnerHint(QWindow& owned)
{
    xcb_connection_t* connection = x11Connection();
    const QWindow* owner = owned.transientParent();
    // The handle checks come first, so the winId() calls below only read windows that already
    // exist.
    if (!connection || !owner || !owned.handle() || !owner->handle())
        return;
    // Written as Qt writes it when the window is mapped.
    const xcb_window_t ownerId = static_cast<xcb_window_t>(owner->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(owned.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(connection);
}

void writeTitleAsIs(QWindow& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.handle())
        return;
    const QByteArray title = window.title().toUtf8();
    // Interns an atom by name with a blocking round trip, giving XCB_ATOM_NONE when no reply comes
    // back. The reply is malloc'd by xcb, hence free.
    const auto atom = [connection](const char* name) {
        const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t found = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        free(reply);
        return found;
    };
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Both the UTF-8 name and the plain WM_NAME get the same UTF-8 bytes. An empty title writes a
    // zero-length property.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                        static_cast<uint32_t>(title.size()), title.constData());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.constData());
    xcb_flush(connection);
}

QString titleBarText(const QString& text)
{
    if (text.size() <= kTitleBarLength)
        return text;
    // A 300-character text keeps 259 characters plus the ellipsis, which makes 260. If character
    // 258 is a high surrogate, only 258 are kept.
    qsizetype cut = kTitleBarLength - 1;
    // A character outside the basic plane is not split.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

void setFixedWindowFlags(QWidget& window, Qt::WindowType type, Qt::WindowFlags extra)
{
    // With CustomizeWindowHint, only the hints listed here shape the title bar.
    window.setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint | extra);
}

} // namespace vt

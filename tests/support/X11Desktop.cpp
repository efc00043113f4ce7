/*
 * Reads and asks the window manager's state through Qt's own X connection: properties on the root
 * window and on a widget's native window, geometry and coordinates as the server has them, and a
 * close request sent to the root. Each call is a synchronous round trip that waits for the
 * server's reply. A missing reply gives an empty result rather than an error.
 */
#include "support/X11Desktop.h"

#include <cstdlib>
#include <memory>

#include <QGuiApplication>
#include <QWidget>

namespace vt::test {
namespace {

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, decltype(&free)>;

// length counts 32-bit units, not bytes. A request that fails gives a null reply.
PropertyReply property(xcb_window_t window, const char* name, xcb_atom_t type, uint32_t length)
{
    const auto cookie = xcb_get_property(x11(), 0, window, atom(name), type, 0, length);
    return PropertyReply(xcb_get_property_reply(x11(), cookie, nullptr), &free);
}

} // namespace

xcb_connection_t* x11()
{
    // Qt's own connection, so this needs a QGuiApplication running on the xcb platform.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(x11())).data->root;
}

xcb_atom_t atom(const char* name)
{
    const auto cookie = xcb_intern_atom(x11(), 0, static_cast<uint16_t>(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(x11(), cookie, nullptr),
                                                                   &free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool windowManagerRunning()
{
    return !rootWindows("_NET_SUPPORTING_WM_CHECK").empty();
}

std::vector<xcb_window_t> rootWindows(const char* name)
{
    // Up to 4096 window ids. A missing property gives a value of length 0, and so an empty list,
    // as does a null reply.
    const PropertyReply reply = property(rootWindow(), name, XCB_ATOM_WINDOW, 4096);
    if (!reply)
        return {};
    const auto* first = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, four to each window id.
    return std::vector<xcb_window_t>(first, first + xcb_get_property_value_length(reply.get()) / 4);
}

int stackPosition(const QWidget& window)
{
    const std::vector<xcb_window_t> order = rootWindows("_NET_CLIENT_LIST_STACKING");
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == window.winId())
            return static_cast<int>(i);
    }
    // Also -1 while the window manager has not yet listed the window.
    return -1;
}

QByteArray shownTitle(const QWidget& window)
{
    const PropertyReply reply =
        property(static_cast<xcb_window_t>(window.winId()), "_NET_WM_NAME", atom("UTF8_STRING"), 1024);
    // A property that is absent gives an empty title, not "(none)", which means only that no reply
    // came.
    if (!reply)
        return "(none)";
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QMargins frameExtents(const QWidget& window)
{
    const PropertyReply reply =
        property(static_cast<xcb_window_t>(window.winId()), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4);
    // 16 bytes are the four cardinals. Anything shorter means the window has no frame yet.
    if (!reply || xcb_get_property_value_length(reply.get()) < 16)
        return {};
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
}

bool placeSettled(const QWidget& window)
{
    const xcb_translate_coordinates_cookie_t cookie =
        xcb_translate_coordinates(x11(), static_cast<xcb_window_t>(window.winId()), rootWindow(), 0, 0);
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(x11(), cookie, nullptr);
    if (!reply)
        return false;
    const QPoint onServer(reply->dst_x, reply->dst_y);
    free(reply);
    // Compares the origin of the window's inside as Qt maps it with where the server puts that
    // same corner on the root.
    return window.mapToGlobal(QPoint(0, 0)) == onServer;
}

bool sizeSettled(const QWidget& window)
{
    const xcb_get_geometry_cookie_t cookie = xcb_get_geometry(x11(), static_cast<xcb_window_t>(window.winId()));
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> reply(xcb_get_geometry_reply(x11(), cookie, nullptr),
                                                                    &free);
    return reply && window.size() == QSize(reply->width, reply->height);
}

void closeThroughWindowManager(const QWidget& window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = atom("_NET_CLOSE_WINDOW");
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2; // asked by the user's own tool, as a pager or a task bar asks
    // Sent to the root with the substructure masks, which reaches the window manager because it
    // selects substructure redirection on the root.
    xcb_send_event(x11(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(x11());
}

} // namespace vt::test

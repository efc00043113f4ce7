#pragma once

#include <vector>

#include <QByteArray>
#include <QMargins>

#include <xcb/xcb.h>

class QWidget;

namespace vt::test {

// The X11 desktop of the tests that run on a private X server with a window manager
// (tests/x11main/under-xvfb): what the window manager shows and does, read and asked
// through the X server as a desktop's own tools do.

xcb_connection_t* x11();
xcb_window_t rootWindow();
xcb_atom_t atom(const char* name);

// True once a window manager runs on the display.
bool windowManagerRunning();

// The windows of the root's window list, as the window manager keeps it
// ("_NET_CLIENT_LIST", "_NET_CLIENT_LIST_STACKING").
std::vector<xcb_window_t> rootWindows(const char* property);

// Position of a window in the window manager's order, bottom first; -1 unknown.
int stackPosition(const QWidget& window);

// The title the window manager shows for a window.
QByteArray shownTitle(const QWidget& window);

// The frame the window manager put round a window (its title bar is the top);
// nothing while it has none.
QMargins frameExtents(const QWidget& window);

// True when the place Qt believes a window's inside stands on the screen is where
// the X server has it. A window that moved itself learns its final place only when
// the window manager's answer arrives; a click synthesised before that is mapped to
// the screen with the old place.
bool placeSettled(const QWidget& window);

// True when the size Qt believes a window has is the size the X server has for it:
// the window manager grants a managed window's resize, and the server has the new
// size only once it has.
bool sizeSettled(const QWidget& window);

// Asks the window manager to close the window, as its close box does: the window
// manager then sends the window WM_DELETE_WINDOW.
void closeThroughWindowManager(const QWidget& window);

} // namespace vt::test

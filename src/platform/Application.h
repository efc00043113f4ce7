#pragma once

#include <future>

#include <QStringList>

namespace vt {

// Settings every process of the program needs before its QApplication exists:
// the allocator's keeping of large buffers, the media back end, the web view's
// sandbox when running as root.
void prepareProcessEnvironment();

// The font configuration is read on a thread of its own while the QApplication
// connects to the display, which needs no font: fontconfig's first use parses its
// configuration and maps its caches, some 25 ms here, which the first window that
// measures a text would otherwise wait for. fontconfig takes calls from any thread;
// Qt's own first call finds the configuration loaded. Wait for the returned reading
// before the first window is made, so that Qt does not read the configuration a
// second time beside it.
std::future<void> startReadingFontConfiguration();

// Settings that need the QApplication: the font substitution for the stored font
// names, Qt's own texts in Japanese, no quitting when the last window hides.
void prepareApplication();

// An icon of one PNG picture per size, set as every window's icon at the event
// loop's first turn: the pictures are read on a thread of their own meanwhile,
// instead of keeping the first window waiting. At the start the first turn comes
// before any window is on the screen, in the main window's first wait; a window
// shown before it gets the icon then, as every window does when the program's icon
// is set. The pictures are read as PNG by name: a reader left to find their format
// asks every picture format plugin, which loads them all (with the libraries they
// use) at the program's start.
void setWindowIconOfPngFilesSoon(const QStringList& paths);

// The web view draws with OpenGL in contexts shared with one context of the whole
// process, which has to exist before the first window draws with OpenGL. Making it
// loads the OpenGL driver (on a machine without a graphics card a software one,
// which took about a third of a second to load here), so it is made just before
// the first page is shown rather than at start. Does nothing once it exists.
void shareOpenGLContexts();

} // namespace vt

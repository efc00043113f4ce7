#pragma once

#include <QString>
#include <Qt>

class QWidget;
class QWindow;

namespace vt {

// Writes the owner hint of a window once more (WM_TRANSIENT_FOR on X11, naming
// its transient parent), so that the window manager links the two windows again.
// Does nothing on other platforms or without a transient parent.
void restateOwnerHint(QWindow& owned);

// Writes a window's title to the window manager as it is. Qt shows the program's
// name in place of an empty title on X11; a window whose title is empty shows an
// empty title bar here. Does nothing on other platforms or before the window exists.
void writeTitleAsIs(QWindow& window);

// A text as a title bar can show it: a text longer than kTitleBarLength characters
// keeps its first ones and ends in "…". A title goes to the window manager whole,
// and a caption that names a path from a list can be megabytes long.
constexpr qsizetype kTitleBarLength = 260;
QString titleBarText(const QString& text);

// A fixed tool window or dialog (`type` Qt::Tool or Qt::Dialog): a title bar with
// only a close box, no minimise or maximise box; `extra` adds hints such as
// staying on top. The caller fixes the window's size.
void setFixedWindowFlags(QWidget& window, Qt::WindowType type, Qt::WindowFlags extra = {});

} // namespace vt

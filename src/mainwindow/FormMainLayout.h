#pragma once

#include <functional>

#include <QRect>

class QWidget;

namespace vt {

class FormMain;

// A control's rectangle inside its container, in twips.
QRect twipsRectOf(const QWidget* control);
// Moves and sizes a control to a rectangle in twips.
void placeTwipsRect(QWidget* control, const QRect& twips);

// What both layouts call at their end to fit the shown medium to the new picture
// area: the media display's ReShowAfterResize (tests count the calls instead).
std::function<void(FormMain&)>& reShowAfterResizeHook();
void callReShowAfterResize(FormMain& main);

} // namespace vt

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vt {

// The arithmetic of switching the main window between its normal and its full
// display. All values are twips; rectangles are outer rectangles of windows on the
// screen, `border` is the outer size less the client size.

// Where the main window goes in the full display: the stored rectangle, pulled back
// onto the screen. A left or top beyond the screen (or negative) becomes 0; an
// empty client area makes the window as large as the screen; a client area under
// 500 twips or wider (higher) than the screen takes the screen's width (height).
QRect fullDisplayRect(const QRect& stored, const QSize& border, const QSize& screen);

// Where the main window goes back to in the normal display: the stored rectangle
// with its left and top pulled onto the screen as above, at least 12000 x 8500,
// and no client area wider (higher) than the screen.
QRect normalDisplayRect(const QRect& stored, const QSize& border, const QSize& screen);

// The navigation bar's place when the full display starts: against the bottom of
// the main window's client area, 300 twips in from its right end; a place that
// would be negative or leave the bar partly off the screen goes to the screen's
// right (bottom) edge instead.
QPoint navigationBarPlace(const QRect& mainOuter, const QSize& mainClient, const QSize& barOuter,
                          const QSize& screen);

} // namespace vt

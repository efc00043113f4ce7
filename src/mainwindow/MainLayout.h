#pragma once

#include <optional>

#include <QRect>
#include <QSize>

namespace vt {

// The arithmetic of the main window's two layouts, free of widgets. Every length is
// in twips; rectangles are relative to the window's client area. Rounded values are
// to the nearest whole number, halves to the even neighbour.

// The normal layout keeps the window at least this large (outer size).
constexpr int kMainMinWidth = 12000;
constexpr int kMainMinHeight = 8500;
constexpr int kFrame1Height = 8175;
constexpr int kStripWidth = 10365;

// The outer size the normal layout asks for: the size itself, or springing back to
// the smallest size on each axis that is below it. Nothing when it fits.
std::optional<QSize> springBackSize(QSize outerSize);

// What the normal layout starts from: the client size, and the controls as they
// stand now (their sizes are kept; the layout moves them).
struct NormalLayoutInput {
    QSize client;
    QRect frame1;
    QRect frame2;
    QRect frame3;
    QRect hScroll;
    QRect vScroll;
    bool needHScroll = false;
    bool needVScroll = false;
};

struct NormalLayout {
    QRect frame1;
    QRect frame2;
    QRect frame3;
    // The horizontal bar keeps its place and visibility unless it is needed.
    QRect hScroll;
    bool showHScroll = false; // the bar is placed and shown
    QRect vScroll;
    bool showVScroll = false; // false: the vertical bar is hidden
    QRect picture1;
    QRect picture2;
};

NormalLayout layOutNormal(const NormalLayoutInput& in);

// The fill layout: the three picture boxes cover the client area.
QRect layOutFill(QSize client);

} // namespace vt

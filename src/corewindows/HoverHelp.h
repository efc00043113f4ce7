#pragma once

#include <cstdint>

#include <QString>

class QWidget;

namespace vt {

// Hover help: shows the text in the balloon window at left and top (twips, screen
// coordinates) for one second, on every second request, and never while automatic
// paging runs. Returns at once; a timer hides the balloon, and a newer balloon
// replaces the one still shown and starts its second afresh.
void ShowMouseMessage(std::int16_t left, std::int16_t top, const QString& text);

// One more balloon request: on every second one (the first included) shows the
// text for one second as ShowMouseMessage does, whatever paging does, and returns
// true. The hover help and the list editor's highlights share the turns. The count
// only ever holds 0 or 1, so no number of requests can run it over.
bool showTimedBalloon(int left, int top, const QString& text);
// The count of balloon requests (0 or 1): 1 after a request that showed the balloon.
std::int16_t balloonCount();
// Sets the count: tests put the turn their case begins with.
void setBalloonCount(std::int16_t count);

// Shows the text in the balloon window at left and top (twips, screen coordinates)
// until something hides it: a balloon that stays.
void showStayingBalloon(int left, int top, const QString& text, QWidget* owner);

// A balloon position in twips as ShowMouseMessage takes it. A window far out on a
// wide desktop can lie beyond 16 bits: the balloon then stands at the nearest place
// that fits instead of wrapping round to the other side of the screen.
std::int16_t hintPosition(int twips);

} // namespace vt

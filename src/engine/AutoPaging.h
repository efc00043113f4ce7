#pragma once

#include <cstdint>
#include <functional>

#include <QString>

namespace vt {

// Stops automatic paging when it runs (the paging window's stop button). Does not
// load the paging window when it was never opened.
void stopAutomaticPaging();

// The rules of automatic paging that need no window.

// How long one entry stays on screen, from its delay text and the window's
// interval (seconds). "9999" (no delay of its own), a fraction below 1 and a
// negative delay wait the interval; a delay of 1 or more waits that many seconds;
// exactly 0 does not wait but lets the event pump run once.
struct EntryDelay {
    double waitMs = 0;          // ignored when pumpOnly
    bool pumpOnly = false;      // delay 0: one pass of the event pump
    bool ownDelay = false;      // the entry's own delay decides the wait
    bool showsDelayText = false;// the interval box shows the delay text while waiting
    double progressSpan = 0;    // seconds the progress bar spans (the interval or the own delay)
};
EntryDelay entryDelay(const QString& delayText, double intervalSeconds);

// The width the progress bar grows per one-second tick so that it is full after
// span - 1 ticks (after one tick for a span of exactly 1). Negative for spans
// below 1: the bar then stays empty and the watchdog cannot fire.
double progressStepFor(double spanSeconds, int barWidth);

// The watchdog: a wait has lasted five times its expected span.
bool watchdogFires(double exactStep, int ticks, int barWidth);

// The open counters of both media players, taken before an entry is shown, so that
// the wait after it knows which medium the showing opened.
struct MediaSerials {
    std::uint64_t one = 0;
    std::uint64_t two = 0;
};
MediaSerials mediaSerialsNow();

// How the wait for the end of a medium ended.
enum class MediaWaitEnd {
    NotNeeded,  // no visible player opened a new medium for this showing
    Ended,      // the medium reached its end
    Failed,     // the player could not play it
    Stopped,    // paging was stopped
    Hidden,     // the player was cleared away meanwhile
    TimedOut,   // its known length and the margin have passed
};

// Time beyond a medium's known length before the wait gives up on its end (a
// paused medium, a player that never reports the end).
constexpr std::int64_t kMediaEndMarginMs = 5000;

// Waits, in steps of 100 ms with the event pump running, for the end of a medium
// that this showing opened in a visible player. A player that stayed visible from
// an earlier entry is not waited for.
MediaWaitEnd waitForOpenedMedia(const MediaSerials& before, const std::function<bool()>& stopRequested);

} // namespace vt

/*
 * Paces two things over a long run of steps, both timed by the shared clock's tick count: progress
 * texts and event pumping. PacedProgress keeps at most one unshown text, and flush() shows it.
 * PacedPump counts the steps between pumps.
 */
#include "core/Pacing.h"

#include "platform/Services.h"

namespace vt {

void PacedProgress::offer(const QString& text)
{
    const std::int64_t now = clock().tickCount();
    if (shown_ && now - lastShown_ < kProgressIntervalMs) {
        held_ = text;
        holding_ = true;
        return;
    }
    shown_ = true;
    lastShown_ = now;
    holding_ = false;
    held_.clear();
    if (show_)
        show_(text);
}

void PacedProgress::flush()
{
    if (!holding_)
        return;
    holding_ = false;
    // The held text's showing restarts the interval, so an offer just after a flush is held again.
    lastShown_ = clock().tickCount();
    if (show_)
        show_(held_);
    held_.clear();
}

bool PacedPump::step()
{
    Clock& c = clock();
    // Every step pumps until the first pump. After that only steps 16, 32, … read the clock, and
    // step 4096 pumps whatever the clock says.
    if (pumped_ && ++steps_ < kPumpStride && (steps_ % kClockStride != 0 || c.tickCount() - lastPump_ < kPumpIntervalMs))
        return false;
    c.pumpEventsNow();
    pumped_ = true;
    steps_ = 0;
    lastPump_ = c.tickCount();
    return true;
}

} // namespace vt

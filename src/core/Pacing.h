#pragma once

#include <cstdint>
#include <functional>

#include <QString>

namespace vt {

// How a long run over many small steps (files of a folder walk, lines of a list)
// keeps the window answering without paying for it on every step.
//
// A new progress text costs a layout and a repaint of its box, which for thousands
// of quick steps costs many times the work itself, and a text shown for less than a
// frame is never read: texts are shown at most every kProgressIntervalMs, and the
// last one of a step is shown when the step ends, so the box ends each step as it
// would had every text been shown. The event pump is cheap but not free: it runs
// once kPumpIntervalMs have passed since the last pump, and at least every
// kPumpStride steps, so that a run on a clock that stands still (a test's) still
// sees clicks. The stride is long enough never to come first on a clock that moves:
// a pump every few hundred quick steps cost a long list more than a tenth of its
// open.
inline constexpr std::int64_t kProgressIntervalMs = 40;
inline constexpr std::int64_t kPumpIntervalMs = 15;
inline constexpr int kPumpStride = 4096;
// The clock is read only every kClockStride steps: reading it costs more than a
// quick step, and a few steps take far less than kPumpIntervalMs.
inline constexpr int kClockStride = 16;

// Shows the texts offered to it at most every kProgressIntervalMs; the first one
// at once.
class PacedProgress {
public:
    explicit PacedProgress(std::function<void(const QString&)> show) : show_(std::move(show)) {}

    // Shows the text when its time has come; else keeps it for flush().
    void offer(const QString& text);
    // Shows the last text offered, when it has not been shown: the end of a step.
    void flush();

private:
    std::function<void(const QString&)> show_;
    QString held_;
    bool holding_ = false;
    bool shown_ = false;
    std::int64_t lastShown_ = 0;
};

// Runs the event pump for a run of steps: at the first step, then when
// kPumpIntervalMs have passed since the last pump (looked at every kClockStride
// steps) or kPumpStride steps since it.
class PacedPump {
public:
    // True when it ran the pump at this step.
    bool step();

private:
    bool pumped_ = false;
    int steps_ = 0;
    std::int64_t lastPump_ = 0;
};

} // namespace vt

#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "platform/Application.h"
#include "platform/Drives.h"
#include "platform/Services.h"

namespace vt::bench {

// The process is prepared as the program's own start prepares it; the widgets run
// off screen unless the caller chose a platform.
inline void prepareProcess()
{
    prepareProcessEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Drive C: in a temporary folder with the program's data folders, Z: the root; the
// folder goes when the benchmark ends.
class TemporaryDrive {
public:
    TemporaryDrive() : root_(dir_.path() + QStringLiteral("/c"))
    {
        QDir().mkpath(root_ + QStringLiteral("/Vellumtroves/ForProgramRun_ZQX"));
        setDrives(DriveTable({{u'C', root_}, {u'Z', QStringLiteral("/")}}));
    }
    // The host folder of C:.
    const QString& root() const { return root_; }

private:
    QTemporaryDir dir_;
    QString root_;
};

// The real event pump, and waits that take no time: a figure then measures work,
// not the program's fixed pauses.
class SkippingClock : public Clock {
public:
    SkippingClock() { timer_.start(); }
    std::int64_t tickCount() override { return timer_.elapsed() + skipped_; }
    // The program's own pump, paced as in the program.
    void pumpEvents() override { pump_->pumpEvents(); }
    void pumpEventsNow() override { pump_->pumpEventsNow(); }
    bool idle(std::int64_t deadline) override
    {
        const std::int64_t now = tickCount();
        if (deadline > now)
            skipped_ += deadline - now;
        return false;
    }

private:
    QElapsedTimer timer_;
    std::int64_t skipped_ = 0;
    Clock* pump_ = platformServices().clock;
};

// Processor time of this thread: other programs that share the machine do not
// count, and neither do waits for the disk.
inline double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Time on the wall: for work that other threads of the program share, whose
// processor time this thread's clock does not see.
inline double wallMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

using Clock = double (*)();

inline double msOf(const std::function<void()>& work, Clock clock = threadMs)
{
    const double start = clock();
    work();
    return clock() - start;
}

// The best time of each over several rounds that alternate them, after one round
// that warms the caches and the allocator, so that both meet the same machine.
inline std::pair<double, double> bestOfRounds(int rounds, const std::function<void()>& first,
                                              const std::function<void()>& second, Clock clock = threadMs)
{
    first();
    second();
    double bestFirst = 1e300;
    double bestSecond = 1e300;
    for (int i = 0; i < rounds; ++i) {
        bestFirst = std::min(bestFirst, msOf(first, clock));
        bestSecond = std::min(bestSecond, msOf(second, clock));
    }
    return {bestFirst, bestSecond};
}

// As bestOfRounds, for work that times itself: each call returns its own
// milliseconds, so that a round's preparation (emptying a folder) is not counted.
inline std::pair<double, double> bestOfTimedRounds(int rounds, const std::function<double()>& first,
                                                   const std::function<double()>& second)
{
    first();
    second();
    double bestFirst = 1e300;
    double bestSecond = 1e300;
    for (int i = 0; i < rounds; ++i) {
        bestFirst = std::min(bestFirst, first());
        bestSecond = std::min(bestSecond, second());
    }
    return {bestFirst, bestSecond};
}

// Magenta with noise, so that it compresses and decodes as a photograph does.
inline QImage noisyPhoto(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>((seed >> 24) & 31);
            line[x] = qRgb(255 - noise, noise, 255 - noise);
        }
    }
    return image;
}

// Every figure ends its line with its ratio and its aim, so that a run reads at a
// glance; a missed aim says so after them.
inline void printFigure(const char* what, double ms, double baselineMs, double aim)
{
    const double ratio = ms / baselineMs;
    std::printf("%s: %.1f ms against %.1f ms, ratio %.2f, aim %.2f%s\n", what, ms, baselineMs, ratio, aim,
                ratio <= aim ? "" : "  MISSED");
}

} // namespace vt::bench

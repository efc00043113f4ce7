#include "engine/AutoPaging.h"

#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/FormOption.h"
#include "engine/MediaPlayers.h"
#include "engine/PlayState.h"
#include "platform/FormRegistry.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {

void stopAutomaticPaging()
{
    // Looked up by name and checked for its class: a window registered under the
    // paging window's name need not be the paging window (tests stand one in).
    if (auto* option = qobject_cast<FormOption*>(forms().find(QString::fromLatin1(FormOption::kFormName))))
        option->CommandStop_Click();
    else
        setAutoPagingRunning(false);
}

EntryDelay entryDelay(const QString& delayText, double intervalSeconds)
{
    const double d = Val(delayText);
    EntryDelay plan;
    if (d == 9999 || (d < 1 && d != 0)) {
        plan.waitMs = intervalSeconds * 1000;
        plan.progressSpan = intervalSeconds;
        return plan;
    }
    plan.ownDelay = true;
    if (d == 0) {
        plan.pumpOnly = true;
        plan.progressSpan = 1;
    } else if (d == 1) {
        plan.waitMs = 1000;
        plan.progressSpan = 1;
    } else {
        plan.waitMs = d * 1000;
        plan.showsDelayText = true;
        plan.progressSpan = d;
    }
    return plan;
}

double progressStepFor(double spanSeconds, int barWidth)
{
    if (spanSeconds == 1)
        return barWidth;
    return barWidth / (spanSeconds - 1);
}

bool watchdogFires(double exactStep, int ticks, int barWidth)
{
    if (exactStep <= 0)
        return false;
    // Compared on the exact step: the bar's 16-bit width loses the fraction, and
    // with it the watchdog would fire one tick late for an interval of 3.
    const double limit = 5.0 * barWidth;
    return exactStep * ticks >= limit - 1e-6 * limit;
}

MediaSerials mediaSerialsNow()
{
    return {mediaPlayer1().openSerial(), mediaPlayer2().openSerial()};
}

MediaWaitEnd waitForOpenedMedia(const MediaSerials& before, const std::function<bool()>& stopRequested)
{
    MediaPlayerControl* opened[2] = {nullptr, nullptr};
    int count = 0;
    if (mediaPlayer1().isVisible() && mediaPlayer1().openSerial() != before.one)
        opened[count++] = &mediaPlayer1();
    if (mediaPlayer2().isVisible() && mediaPlayer2().openSerial() != before.two)
        opened[count++] = &mediaPlayer2();
    if (count == 0)
        return MediaWaitEnd::NotNeeded;

    Clock& c = clock();
    std::int64_t start = c.tickCount();
    std::uint64_t reopenings[2] = {};
    for (int k = 0; k < count; ++k)
        reopenings[k] = opened[k]->reopenings();
    for (;;) {
        if (playState().MediaEnded == True)
            return MediaWaitEnd::Ended;
        if (stopRequested && stopRequested())
            return MediaWaitEnd::Stopped;
        for (int k = 0; k < count; ++k) {
            MediaPlayerControl& player = *opened[k];
            if (player.ended())
                return MediaWaitEnd::Ended;
            if (player.failed())
                return MediaWaitEnd::Failed;
            if (!player.isVisible())
                return MediaWaitEnd::Hidden;
            // A source opened once more plays from its start again.
            if (player.reopenings() != reopenings[k]) {
                reopenings[k] = player.reopenings();
                start = c.tickCount();
            }
            // The length is known only once the medium is open, so it is asked anew.
            const std::int64_t length = player.durationMs();
            if (length > 0 && c.tickCount() - start >= length + kMediaEndMarginMs)
                return MediaWaitEnd::TimedOut;
        }
        WaitTime(100);
    }
}

} // namespace vt

#include "corewindows/HoverHelp.h"

#include <algorithm>
#include <limits>

#include "corewindows/FormMessage.h"
#include "engine/PlayState.h"
#include "platform/ProgramStates.h"
#include "platform/Values.h"

namespace vt {
namespace {

struct BalloonCountKey {};

std::int16_t& turns()
{
    return programStates().get<BalloonCountKey, std::int16_t>();
}

} // namespace

std::int16_t balloonCount()
{
    return turns();
}

void setBalloonCount(std::int16_t count)
{
    turns() = count;
}

// A burst of mouse moves calls this many times a second. The balloon therefore
// never waits inside the call: it is shown and left to its window's one timer, so
// requests do not pile up on the stack while a wait runs the event pump.
void ShowMouseMessage(std::int16_t left, std::int16_t top, const QString& text)
{
    if (playState().AutoPagingRunning == True)
        return;
    showTimedBalloon(left, top, text);
}

bool showTimedBalloon(int left, int top, const QString& text)
{
    // Every second request shows the balloon; the list editor's highlight
    // animations take the same turns.
    std::int16_t& count = turns();
    count = static_cast<std::int16_t>((count + 1) % 2);
    if (count != 1)
        return false;
    FormMessage& balloon = forms().get<FormMessage>();
    balloon.placeText(left, top, text);
    balloon.show();
    balloon.raise();
    balloon.hideTimer->start(1000);
    return true;
}

void showStayingBalloon(int left, int top, const QString& text, QWidget* owner)
{
    FormMessage& balloon = forms().get<FormMessage>();
    balloon.hideTimer->stop();
    balloon.showOwned(owner);
    balloon.placeText(left, top, text);
    balloon.raise();
}

std::int16_t hintPosition(int twips)
{
    return static_cast<std::int16_t>(
        std::clamp<int>(twips, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace vt

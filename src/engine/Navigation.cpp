#include "engine/Navigation.h"

#include <cstdint>
#include <limits>


#include "core/ListModel.h"
#include "core/Shared.h"
#include "engine/EntryNavigator.h"
#include "engine/MainView.h"
#include "engine/MediaDisplay.h"
#include "engine/PlayState.h"
#include "engine/ShowEntry.h"
#include "platform/Controls.h"
#include "platform/Values.h"

namespace vt {
namespace {

// The entry number keeps to the 16-bit range of the list positions: a step that
// would leave it changes nothing, and the bound test below still runs.
std::int32_t movedIndex(std::int32_t index, int delta)
{
    const std::int64_t next = static_cast<std::int64_t>(index) + delta;
    if (next >= std::numeric_limits<std::int16_t>::min() && next <= std::numeric_limits<std::int16_t>::max())
        return static_cast<std::int32_t>(next);
    return index;
}

// Stamping the comment into each new picture stays on once its button has turned
// green, for as long as the comment window is visible.
void restampComment(MainView& main)
{
    if (main.commentStampingOn() && main.commentWindowVisible())
        CommandWriteCommentOnPic_Click();
}

enum class Direction { Previous, Next };

void step(Direction direction)
{
    const MainViewWatch main;
    if (!main)
        return;
    const bool forward = direction == Direction::Next;

    hideItemEditorPanels();
    if (!main)
        return;
    main->skipNextSliderChange();
    ListModel& list = listModel();
    const std::int32_t next = movedIndex(list.currentIndex(), forward ? 1 : -1);
    main->setLampColour(!forward, kGrey);

    // A step past either end stays on the end and lights the lamp of that side.
    const bool inside = forward ? next <= list.itemCount() : next >= 1;
    if (!inside) {
        stepCurrentEntry(forward ? list.itemCount() : 1);
        main->setLampColour(forward, kRed);
        return;
    }
    main->setLampColour(forward, kGrey);
    TakeMainAction(next);
    if (main)
        restampComment(*main);
}

void browse(void (*move)())
{
    const MainView* main = mainView();
    if (!main || !main->entryShown())
        return;
    if (playState().WebShown == True)
        move();
}

} // namespace

void CommandRight_Click()
{
    step(Direction::Next);
}

void CommandLeft_Click()
{
    step(Direction::Previous);
}

void CommandIELeft_Click()
{
    browse(webBrowserBack);
}

void CommandIERight_Click()
{
    browse(webBrowserForward);
}

} // namespace vt

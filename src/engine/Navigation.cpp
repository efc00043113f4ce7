#include "engine/Navigation.h"

#include <cstdint>
#include <limits>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/ListModel.h"
#include "core/Shared.h"
#include "engine/MediaDisplay.h"
#include "engine/ShowEntry.h"
#include "mainwindow/FormComment.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/FormRegistry.h"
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
void restampComment(FormMain& main)
{
    const FormComment* comment = forms().ifLoaded<FormComment>();
    if (backColor(main.CommandWriteCommentOnPic) == kGreen && comment && comment->isVisible())
        CommandWriteCommentOnPic_Click();
}

enum class Direction { Previous, Next };

void step(Direction direction)
{
    FormMain* loaded = forms().ifLoaded<FormMain>();
    if (!loaded)
        return;
    QPointer<FormMain> main(loaded);
    const bool forward = direction == Direction::Next;
    QLabel* ownLamp = forward ? main->LabelMax : main->LabelSmall;
    QLabel* oppositeLamp = forward ? main->LabelSmall : main->LabelMax;

    hideItemEditorPanels();
    if (!main)
        return;
    main->SkipSliderChange = True;
    ListModel& list = listModel();
    const std::int32_t next = movedIndex(list.currentIndex(), forward ? 1 : -1);
    setBackColor(oppositeLamp, kGrey);

    // A step past either end stays on the end and lights the lamp of that side.
    const bool inside = forward ? next <= list.itemCount() : next >= 1;
    list.setCurrentIndex(inside ? next : (forward ? list.itemCount() : 1));
    if (!inside) {
        setBackColor(ownLamp, kRed);
        return;
    }
    setBackColor(ownLamp, kGrey);
    TakeMainAction();
    if (main)
        restampComment(*main);
}

void browse(void (*move)())
{
    const FormMain* main = forms().ifLoaded<FormMain>();
    if (!main || !main->entryShown())
        return;
    if (shared().WebShown == True)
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

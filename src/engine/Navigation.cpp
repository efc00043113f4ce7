#include "engine/Navigation.h"

#include <cstdint>
#include <limits>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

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
void moveIndexBy(int delta)
{
    SharedState& s = shared();
    const std::int64_t next = static_cast<std::int64_t>(s.CurrentIndex) + delta;
    if (next >= std::numeric_limits<std::int16_t>::min() && next <= std::numeric_limits<std::int16_t>::max())
        s.CurrentIndex = static_cast<std::int32_t>(next);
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
    SharedState& s = shared();
    const bool forward = direction == Direction::Next;
    QLabel* ownLamp = forward ? main->LabelMax : main->LabelSmall;
    QLabel* oppositeLamp = forward ? main->LabelSmall : main->LabelMax;

    hideItemEditorPanels();
    if (!main)
        return;
    main->SkipSliderChange = True;
    moveIndexBy(forward ? 1 : -1);
    setBackColor(oppositeLamp, kGrey);

    const bool inside = forward ? s.CurrentIndex <= main->ItemCount : s.CurrentIndex >= 1;
    if (!inside) {
        s.CurrentIndex = forward ? main->ItemCount : 1;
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

#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace vt {

class MainView;

// Steps the display routines and the re-layout share. Internal to the media
// display; other modules call the routines of MediaDisplay.h.
namespace media {

// The second media player's size while it shows music, in twips.
constexpr int kMusicPlayerWidthTwips = 4300;
constexpr int kMusicPlayerHeightTwips = 3800;

// Tells displayCallObserver() of a call unless it is made from inside another
// routine of the media display (or is empty); calls made while it lives are the
// routine's own steps and are not told.
class LoggedCall {
public:
    explicit LoggedCall(const QString& call);
    ~LoggedCall();
    LoggedCall(const LoggedCall&) = delete;
    LoggedCall& operator=(const LoggedCall&) = delete;
};

// One column of the current row of the list table; empty when there is none.
QString column(int index);

// Places a viewer at a rectangle given inside the frame `frame`, whatever widget
// the viewer itself lives in; and reads a viewer's rectangle the same way.
void placeInFrame(QWidget* viewer, const QWidget* frame, const QRect& rectInFrame);
QRect rectInFrame(const QWidget* viewer, const QWidget* frame);

// The companion plays (WAV) or opens in the hidden second player (music).
// `heldBackOnFirstShowing`: the first showing after a list was opened or the
// full display was switched on plays it only for the first entry.
void companionStep(bool heldBackOnFirstShowing);
// The comment window, when the entry has a comment that is not hidden.
void commentStep(MainView& main);
// The 3D box turns yellow while it is not ticked.
void threeDHint(MainView& main);
// True when the option word in force for this showing is the full-screen word
// of the animation player.
bool optionWordKeepsFullScreen();
// Starts a program entry or a viewer; see startEntryProgram.
bool startProgram(const QString& program, const QStringList& arguments);
// Forgets the programs started so far, so that paging may start each again.
void forgetStartedPrograms();

} // namespace media
} // namespace vt

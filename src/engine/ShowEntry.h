#pragma once

#include <cstdint>

namespace vt {

class MainView;

// Makes the row the current entry (engine/EntryNavigator.h) and shows it with the
// viewer of its kind; a showing of the entry already current passes its row.
//
// A showing resolves a placeholder drive of the entry, ends with a caption when the
// file is missing, updates the counters, executes the entry's option word, fills
// or closes the comment window, classifies the main file and hands the entry to
// the display routine of its kind. The companion file (the WITH block) only ever
// plays as sound or music beside the entry: its kind never decides which viewer
// shows the entry, and a program starts only for an entry that is itself one.
//
// FullModePending and ListOpenPending are one-shot: the first showing that gets
// past the missing-file test uses and clears them. The entry's own option word is
// then replaced by the full-display or normal-display word for that showing only;
// the list table is never written.
//
// The showing runs the event pump (reading a comment file, the waits of some
// viewers). When a newer showing starts meanwhile (a click, a list opened), or the
// main window goes, this one ends at its next step and leaves the screen to the
// newer one. Nothing happens while the main window is not loaded.
void TakeMainAction(std::int32_t row);

// TextHidden, CommentHidden and WaveHidden from the main window's three hide boxes.
// A showing takes them at its start; the main window takes them again whenever a
// box changes, so that a later re-display of the same entry honours them too.
void takeHideFlagsFromCheckBoxes(MainView& main);

} // namespace vt

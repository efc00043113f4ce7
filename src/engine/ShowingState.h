#pragma once

#include <cstdint>

#include "engine/MediaKinds.h"
#include "platform/Values.h"

namespace vt {

// What the showing of an entry keeps between its steps and between one showing and
// the next: the one-shot requests of the display changes, the hide flags taken from
// the main window's boxes, the kinds of the file being shown, and the overflow of a
// natural-size picture that the scroll bars and the layout read. It belongs to the
// showing, not to any window; a new main window starts it afresh.
struct ShowingState {
    // One-shot: the first showing after the full display was switched on (or a list
    // was opened) takes that change's word in place of the entry's own.
    std::int16_t FullModePending = False;
    std::int16_t ListOpenPending = False;
    // A text entry is being read into the text view.
    std::int16_t TextLoading = False;
    std::int16_t CommentHidden = False; // the comment of this showing is not shown
    std::int16_t WaveHidden = False;    // the companion sound of this showing does not play
    std::int16_t TextHidden = False;    // a text entry of this showing is not shown
    std::int16_t LargePicture = False;  // the shown picture passed the large-picture threshold
    std::int16_t RiffVideo = False;     // the main file is a RIFF video (AVI) rather than a sound
    std::int32_t OverWidth = 0;         // twips by which the natural-size picture overflows the frame
    std::int32_t OverHeight = 0;
    std::int16_t HScrollNeeded = False; // the natural-size picture needs its horizontal scroll bar
    std::int16_t VScrollNeeded = False;
    // The kinds of the shown entry's main file, while it is being shown.
    KindFlags Kinds;
};

// The one showing state of the program.
ShowingState& showingState();

} // namespace vt

#pragma once

namespace vt {

// Stepping through the loaded list with the main window's arrow buttons. The full
// display's navigation bar and automatic paging call the same handlers, so a step
// does the same everywhere: it closes the item editor's panels, moves CurrentIndex
// by one within 1 .. ItemCount, shows the new entry and stamps its comment into the
// picture again while stamping is on. A step that would pass an end of the list
// shows nothing and lights that end's lamp (LabelSmall the first entry, LabelMax
// the last) red; the lamp goes grey at the next step that does not pass that end.
// Every step sets SkipSliderChange, so that the entry slider, which follows the
// counter, does not show the entry a second time. Nothing happens while the main
// window is not loaded.

// The next entry.
void CommandRight_Click();
// The previous entry.
void CommandLeft_Click();

// One page back or forward in the web browser, while an entry is shown and a web
// entry has been shown since the last list was opened with the open-list button.
// Neither changes the entry, the lamps or any flag.
void CommandIELeft_Click();
void CommandIERight_Click();

} // namespace vt

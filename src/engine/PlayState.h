#pragma once

#include <cstdint>

#include "platform/Values.h"

namespace vt {

// What the showing of entries, automatic paging and the media players keep for the
// run, and the windows read. Only the procedures below change it.
struct PlayState {
    // True once a list has been read and its preview ended.
    std::int16_t ListLoaded = False;
    // True while automatic paging walks the list.
    std::int16_t AutoPagingRunning = False;
    // Set by the end of the current source of either media player; paging clears it.
    std::int16_t MediaEnded = False;
    // True once the web display has shown an entry; false again only when a list is
    // opened through the open-list button. The browser's back and forward buttons
    // act only while it is true.
    std::int16_t WebShown = False;
};
const PlayState& playState();

void setListLoaded(bool loaded);
void setAutoPagingRunning(bool running);
void setMediaEnded(bool ended);
void setWebShown(bool shown);

} // namespace vt

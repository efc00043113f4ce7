#pragma once

namespace vt {

// A request to stop a long operation: reading a list or a long text file, walking
// folders, building the list text, deleting the files of a selection. The stop
// controls raise it; the operation it is handed to clears it when it starts (a
// request left over from an earlier operation must not end this one) and polls it
// after each pump of events. A stop that ended an operation stays raised, so that
// the caller sees why it ended.
class StopToken {
public:
    void request() { requested_ = true; }
    void clear() { requested_ = false; }
    bool requested() const { return requested_; }

private:
    bool requested_ = false;
};

// The token that the user's stop controls raise (the progress window's stop label,
// the selection window's stop button); the windows hand it to the operations they
// start.
StopToken& userStop();

} // namespace vt

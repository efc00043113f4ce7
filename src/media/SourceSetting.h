#pragma once

namespace vt {

// The time the program's thread spends inside a player's setSource, kept free of
// the new source's streaming threads.
//
// The media framework's back end starts the new source opening on a streaming
// thread of its own, then ends setSource with a seek of the whole pipeline from the
// program's thread. When the streaming thread joins the player's audio output to
// the pipeline while the program's thread is still setting the pipeline's state,
// that state change starts the output, and the seek then runs through it: it holds
// the output's state lock and waits for the decoder's stream lock, while the
// streaming thread holds the stream lock and waits for the output's state lock to
// start the output itself. Neither ever goes on.
//
// While a SourceSetting lives, every streaming thread of an element made during it
// waits before it links a pad, so that no output joins the pipeline before
// setSource has returned; the seek then finds no output and returns at once. The
// program's thread never waits on those threads meanwhile: the previous source's
// threads were stopped before the new source's elements were made, and nothing
// else is asked of a player while it opens (GuardedPlayer, in the engine).
//
// Made on the program's thread only, one at a time. A streaming thread waits at
// most kLongestHoldMs, so that a setSource that never returns cannot hold the
// pipeline for good either.
class SourceSetting {
public:
    SourceSetting();
    ~SourceSetting();
    SourceSetting(const SourceSetting&) = delete;
    SourceSetting& operator=(const SourceSetting&) = delete;

    static constexpr int kLongestHoldMs = 10'000;
};

} // namespace vt

#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include <QString>

#include "support/Waits.h"

class QWidget;

namespace vt::test {

// Pings a window as a window manager does (_NET_WM_PING), from threads and
// connections to the X server of its own, so that it goes on while the window's own
// thread is busy or stuck; a window that does not answer is one the desktop offers
// to kill. It keeps the longest time the window has left a ping unanswered.
//
// The window answers by sending the ping back to the root window for the client
// that redirects the root's children, the window manager, alone: the watch sees the
// answer through the X server's RECORD extension, which shows it the requests of
// every client.
//
// A window that answers nothing for `hangMs` is stuck for good as far as a test can
// tell: the watch then says so on standard error and ends the process with a
// failure, since a test whose main thread never returns cannot fail by itself.
class WindowPing {
public:
    explicit WindowPing(const QWidget& window, int hangMs = kHangLimitMs);
    ~WindowPing();
    WindowPing(const WindowPing&) = delete;
    WindowPing& operator=(const WindowPing&) = delete;

    // The longest time (ms) a ping waited for its answer since the last restart,
    // the ping still waiting included.
    std::int64_t longestWaitMs();
    // Forgets the waits so far: what follows is measured on its own. `what` names
    // it in the report of a hang.
    void restart(const QString& what);
    // Pings answered since the last restart.
    int answered();

private:
    void ping();
    void record();
    void answer(std::uint32_t number);

    xcb_connection_t* connection_ = nullptr;
    // The connection the recorded requests come on.
    xcb_connection_t* recording_ = nullptr;
    std::uint32_t context_ = 0;
    xcb_window_t window_ = 0;
    xcb_window_t root_ = 0;
    xcb_atom_t protocols_ = 0;
    xcb_atom_t ping_ = 0;
    const int hangMs_;

    std::mutex mutex_;
    std::int64_t longest_ = 0;
    int answered_ = 0;
    QString what_;
    // When each ping not answered yet went (ms on the watch's clock), by number:
    // the first is the one that has waited longest.
    std::map<std::uint32_t, std::int64_t> waiting_;

    std::atomic<bool> stop_{false};
    std::thread pinger_;
    std::thread recorder_;
};

} // namespace vt::test

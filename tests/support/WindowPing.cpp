/*
 * Measures how long a window leaves _NET_WM_PING messages unanswered, using two threads and two X
 * connections of its own. The pinger thread sends a numbered ping every 200 ms and enters each
 * number with its send time in waiting_. The recorder thread reads the RECORD stream of every
 * client's SendEvent requests and passes the number of each answer from this window to answer(),
 * which drops every ping up to that number and updates longest_. mutex_ guards all state shared
 * with callers. The destructor stops the pinger, then ends the recorded stream so the recorder's
 * loop finishes, and only then frees and disconnects.
 */
#include "support/WindowPing.h"

#include <xcb/record.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QWidget>

namespace vt::test {
namespace {

// How often the watch pings: often enough that a wait is measured to a few tenths
// of a second.
constexpr std::int64_t kPingEveryMs = 200;

// What a recorded reply holds (the RECORD extension's categories).
constexpr std::uint8_t kFromClient = 1;
// The category the stream ends with once the context is disabled from the other connection.
constexpr std::uint8_t kEndOfData = 5;

// A steady clock, so a change of the wall time cannot make a wait look longer or shorter.
std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_connection_t* connect()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "WindowPing: no connection to the X server\n");
        // Aborts, since a watch without a connection could never measure or report a hang.
        std::abort();
    }
    return connection;
}

// Copies four bytes instead of casting, because the offsets in a recorded request need not be
// aligned; the value is in this host's byte order, which is why record() skips byte-swapped
// clients.
std::uint32_t word(const std::uint8_t* at)
{
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

} // namespace

WindowPing::WindowPing(const QWidget& window, int hangMs)
    : window_(static_cast<xcb_window_t>(window.winId())), hangMs_(hangMs)
{
    connection_ = connect();
    // The recorder thread waits on this connection for recorded replies, so pings and the later
    // disable go out on connection_ instead.
    recording_ = connect();
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    protocols_ = internAtom(connection_, "WM_PROTOCOLS");
    ping_ = internAtom(connection_, "_NET_WM_PING");

    // Every client's SendEvent requests, the answers among them.
    context_ = xcb_generate_id(connection_);
    xcb_record_range_t range{};
    range.core_requests.first = XCB_SEND_EVENT;
    range.core_requests.last = XCB_SEND_EVENT;
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    // No element headers, one client spec (all clients) and one range (SendEvent only).
    const xcb_void_cookie_t made = xcb_record_create_context_checked(connection_, context_, 0, 1, 1, &clients, &range);
    if (xcb_generic_error_t* error = xcb_request_check(connection_, made)) {
        std::fprintf(stderr, "WindowPing: the X server records no requests (RECORD error %d)\n", error->error_code);
        std::abort();
    }
    // The threads start last, once every field they read has been set.
    recorder_ = std::thread([this] { record(); });
    pinger_ = std::thread([this] { ping(); });
}

WindowPing::~WindowPing()
{
    stop_ = true;
    // The pinger is joined first, so no ping goes out after the context is disabled.
    pinger_.join();
    // Ends the recorded stream, which the recorder reads to its end.
    xcb_record_disable_context(connection_, context_);
    xcb_flush(connection_);
    recorder_.join();
    xcb_record_free_context(connection_, context_);
    xcb_flush(connection_);
    xcb_disconnect(recording_);
    xcb_disconnect(connection_);
}

std::int64_t WindowPing::longestWaitMs()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // The oldest ping still waiting counts up to now: one sent at 1000 and still unanswered at
    // 1600 gives at least 600.
    if (!waiting_.empty())
        longest_ = std::max(longest_, nowMs() - waiting_.begin()->second);
    return longest_;
}

void WindowPing::restart(const QString& what)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    longest_ = 0;
    answered_ = 0;
    // Pings still waiting count from now: the time before belongs to what went
    // before.
    const std::int64_t now = nowMs();
    for (auto& [number, sentAt] : waiting_)
        sentAt = now;
    what_ = what;
}

int WindowPing::answered()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return answered_;
}

void WindowPing::answer(std::uint32_t number)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // A number below the oldest waiting ping was already covered by a later answer, so it is
    // ignored, and so is any answer while nothing waits.
    if (waiting_.empty() || number < waiting_.begin()->first)
        return;
    // The wait is measured from the oldest waiting ping: pings 3, 4 and 5 sent at 1000, 1200 and
    // 1400, answered by 5 at 1500, count 500, and all three are erased.
    longest_ = std::max(longest_, nowMs() - waiting_.begin()->second);
    ++answered_;
    // The window answers in order: every ping up to this one is answered.
    waiting_.erase(waiting_.begin(), waiting_.upper_bound(number));
}

void WindowPing::record()
{
    const xcb_record_enable_context_cookie_t stream = xcb_record_enable_context(recording_, context_);
    xcb_flush(recording_);
    // One reply for each recorded request, until the context is disabled.
    while (auto* reply = xcb_record_enable_context_reply(recording_, stream, nullptr)) {
        const std::unique_ptr<xcb_record_enable_context_reply_t, decltype(&free)> owned(reply, &free);
        if (reply->category == kEndOfData)
            break;
        // Only requests from clients, and only from clients with this host's byte order, which
        // word() reads directly.
        if (reply->category != kFromClient || reply->client_swapped)
            continue;
        // A SendEvent request: its code, destination and mask, then the 32-byte event.
        const std::uint8_t* request = xcb_record_enable_context_data(reply);
        const int length = xcb_record_enable_context_data_length(reply);
        // 44 bytes hold the opcode and length (4), the destination (4), the event mask (4) and the
        // 32-byte event. Only answers sent to the root qualify.
        if (length < 44 || request[0] != XCB_SEND_EVENT || word(request + 4) != root_)
            continue;
        const std::uint8_t* event = request + 12;
        // The mask drops the sent-event bit. At offsets 8, 12, 16 and 20 the event holds the type,
        // data32[0] (the ping atom), the ping's number and the window.
        if ((event[0] & 0x7F) != XCB_CLIENT_MESSAGE || event[1] != 32 || word(event + 8) != protocols_
            || word(event + 12) != ping_ || word(event + 20) != window_)
            continue;
        answer(word(event + 16));
    }
}

void WindowPing::ping()
{
    // Numbers rise from 1, so the map's order is the order of sending, and its first entry is the
    // oldest ping.
    std::uint32_t next = 1;
    std::int64_t lastSent = 0;
    while (!stop_) {
        const std::int64_t now = nowMs();
        if (now - lastSent >= kPingEveryMs) {
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                // Entered before sending, so an answer cannot arrive before its entry exists.
                waiting_[next] = now;
            }
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window_;
            event.type = protocols_;
            event.data.data32[0] = ping_;
            event.data.data32[1] = next; // the time stamp, which the answer carries back
            event.data.data32[2] = window_;
            xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
            xcb_flush(connection_);
            ++next;
            lastSent = now;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Checked on each 20 ms turn, so a hang is reported within about 20 ms of passing
            // hangMs_.
            if (!waiting_.empty() && nowMs() - waiting_.begin()->second > hangMs_) {
                std::fprintf(stderr, "FAIL: the window answered no ping for %d s%s%s\n", hangMs_ / 1000,
                             what_.isEmpty() ? "" : " after: ", what_.toLocal8Bit().constData());
                std::fflush(stderr);
                // _Exit skips atexit handlers and static destructors, which could block behind the
                // stuck main thread.
                std::_Exit(1);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace vt::test

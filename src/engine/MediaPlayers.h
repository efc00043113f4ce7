#pragma once

#include <cstdint>

#include <QRect>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace vt {

class MediaBackend;
class MediaModule;

// The main window's two media players. `MediaPlayer1` shows video and animation
// in the viewing frame; `MediaPlayer2` plays music (and companion music, hidden)
// inside `Picture2`.
//
// Each player sits in a host widget of the main window (the view's media player
// places 1 and 2): visibility and geometry are the host's, so the
// clearing, the layout and the paging all see one state. The host is looked up
// on the loaded main window at each call; without a main window the player keeps
// visibility and geometry itself.
//
// What the paging reads: openSerial() grows by one each time a showing opens a
// source; ended() is true only when that source reached its end; failed() when it
// could not be played; durationMs() its known length or -1. The end of the current
// source of either player also sets the play state's MediaEnded; the end or the
// error of a source that was replaced by a newer one changes nothing.
class MediaPlayerControl {
public:
    enum class Which { One, Two };

    explicit MediaPlayerControl(Which which) : which_(which) {}
    virtual ~MediaPlayerControl() = default;
    MediaPlayerControl(const MediaPlayerControl&) = delete;
    MediaPlayerControl& operator=(const MediaPlayerControl&) = delete;

    Which which() const { return which_; }

    // Opens a virtual path; the player starts playing once it is open, as the
    // players of the showings do. An empty path only stops.
    virtual void open(const QString& virtualPath) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;

    // The display size: 0 the player's default size (the medium's own size),
    // 3 full screen.
    virtual int displaySize() const = 0;
    virtual void setDisplaySize(int size) = 0;

    virtual std::uint64_t openSerial() const = 0;
    virtual bool ended() const = 0;
    virtual bool failed() const = 0;
    virtual std::int64_t durationMs() const = 0;
    // How many times the source opened last was opened once more (its picture
    // never came); each time it plays from its start again.
    virtual std::uint64_t reopenings() const = 0;
    // The virtual path last opened ("" none).
    virtual QString source() const = 0;

    // Visibility and geometry (pixels, in the host's parent) of the host widget.
    bool isVisible() const;
    void setVisible(bool visible);
    QRect geometry() const;
    void setGeometry(const QRect& rect);
    void move(int left, int top);
    // The host widget on the loaded main window, or nullptr.
    QWidget* host() const;

private:
    Which which_;
    bool ownVisible_ = false;
    QRect ownGeometry_;
};

// The host path of a virtual path that names an existing regular file, or "".
// Media, texts and companions are opened only through it: a path mapped to a
// device or a pipe would block the program on its first read.
QString regularHostFile(const QString& virtualPath);
// The same for a file that goes to a media player, and "" also for a broken MIDI
// file (core/MidiCheck.h): it is then handled as a file that is not there.
QString playableHostFile(const QString& virtualPath);

// The state of the sources a player opened, which its back end's events update.
// Each open gets the next serial number; an event carries the serial of the source
// it belongs to, and one for a source that a newer one replaced changes nothing.
// The end of the current source also sets the play state's MediaEnded, through the
// main window's end-of-stream handler of the player when the main window is loaded.
class SourceTracker {
public:
    explicit SourceTracker(MediaPlayerControl::Which player = MediaPlayerControl::Which::One) : player_(player) {}

    // A new source: returns its serial; not ended, not failed, length unknown.
    std::uint64_t opened();
    void reachedEnd(std::uint64_t serial);
    void failedToPlay(std::uint64_t serial);
    void lengthKnown(std::uint64_t serial, std::int64_t ms);
    void reopened(std::uint64_t serial);

    std::uint64_t serial() const { return serial_; }
    bool ended() const { return ended_; }
    bool failed() const { return failed_; }
    std::int64_t durationMs() const { return duration_; }
    std::uint64_t reopenings() const { return reopenings_; }

private:
    MediaPlayerControl::Which player_;
    std::uint64_t serial_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    std::int64_t duration_ = -1;
    std::uint64_t reopenings_ = 0;
};

// The players in use. The real ones (the media module's player with its video
// widget in the host, on the GStreamer backend) are made on first use, never at
// start-up; the module is loaded, and the player inside made, only when a source
// is first opened.
MediaPlayerControl& mediaPlayer1();
MediaPlayerControl& mediaPlayer2();
// Tests install their own players through setMediaServices (MediaServices.h).
// Deletes the video widgets of the real players; each makes a new one on its next
// open. The main window's native window is made anew, as an OpenGL window, when the
// web browser first draws in it, and Qt 6.4 then deletes the picture window that a
// video widget embeds without telling the widget, which crashes on the next move
// of the main window's controls. The browser calls this before it is first made.
void releaseVideoWidgets();

// The media module (MediaModule.h), loaded the first time it is asked for; nullptr,
// with the reason printed once, when it cannot be loaded.
MediaModule* mediaModule();

// A new player of the media module owned by the application, so that it goes while
// Qt still runs and not among the static objects after it; nullptr when the module
// cannot be loaded. What GuardedPlayer makes its players with.
MediaBackend* makeApplicationPlayer();

} // namespace vt

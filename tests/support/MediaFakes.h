#pragma once

// The doubles of the media the showing plays through, installed through the
// engine's media services: players, sound, browser and CD device that play
// nothing and record what they were asked. Also the record of the display
// routines that were asked for.

#include <QString>
#include <QStringList>
#include <QUrl>

#include "engine/CdDevice.h"
#include "engine/MediaPlayers.h"
#include "engine/MediaServices.h"
#include "engine/SoundPlayer.h"
#include "engine/WebView.h"

class QWidget;

namespace vt {

// The real browser's page view inside `host` (a QWebEngineView of the web page
// module), or nullptr. Neither the program nor its tests link the web engine, so
// tests read the view through Qt's meta-objects: its "title" property and its
// loadFinished(bool) signal.
QWidget* webPageViewIn(const QWidget* host);

// A player that plays nothing and records every request, for tests. finish()
// and fail() act as the real player's end-of-stream and error events.
class FakeMediaPlayer : public MediaPlayerControl {
public:
    explicit FakeMediaPlayer(Which which) : MediaPlayerControl(which), tracker(which) {}

    void open(const QString& virtualPath) override;
    void play() override { calls << QStringLiteral("play"); playing = true; }
    void stop() override { calls << QStringLiteral("stop"); playing = false; }
    int displaySize() const override { return displaySize_; }
    void setDisplaySize(int size) override
    {
        calls << QStringLiteral("size %1").arg(size);
        displaySize_ = size;
    }
    std::uint64_t openSerial() const override { return tracker.serial(); }
    bool ended() const override { return tracker.ended(); }
    bool failed() const override { return tracker.failed(); }
    std::int64_t durationMs() const override { return tracker.durationMs(); }
    std::uint64_t reopenings() const override { return tracker.reopenings(); }
    QString source() const override { return source_; }

    // The back end's events for the source opened as number `serial` (0: the
    // current one).
    void finish(std::uint64_t serial = 0);
    void fail(std::uint64_t serial = 0);
    void setDuration(std::int64_t ms, std::uint64_t serial = 0);

    QStringList calls;
    QStringList opened;
    bool playing = false;
    SourceTracker tracker;

private:
    int displaySize_ = 0;
    QString source_;
};

// Installs two fakes for as long as it lives, then puts the previous players back.
class ScopedFakeMediaPlayers {
public:
    ScopedFakeMediaPlayers();
    ~ScopedFakeMediaPlayers();
    ScopedFakeMediaPlayers(const ScopedFakeMediaPlayers&) = delete;
    ScopedFakeMediaPlayers& operator=(const ScopedFakeMediaPlayers&) = delete;

    FakeMediaPlayer one{MediaPlayerControl::Which::One};
    FakeMediaPlayer two{MediaPlayerControl::Which::Two};

private:
    MediaServices previous_;
};

// A browser that records what it was asked, for tests.
class FakeWebBrowser : public WebBrowserControl {
public:
    bool navigateLocal(const QString& virtualPath) override;
    void showNotice(const QString& text) override { calls << QStringLiteral("notice ") + text; }
    void clear() override { calls << QStringLiteral("clear"); }
    void back() override { calls << QStringLiteral("back"); }
    void forward() override { calls << QStringLiteral("forward"); }

    QStringList calls;
};

class ScopedFakeWebBrowser {
public:
    ScopedFakeWebBrowser();
    ~ScopedFakeWebBrowser();
    ScopedFakeWebBrowser(const ScopedFakeWebBrowser&) = delete;
    ScopedFakeWebBrowser& operator=(const ScopedFakeWebBrowser&) = delete;

    FakeWebBrowser browser;

private:
    MediaServices previous_;
};

// A player that plays nothing and records every request, for tests.
class RecordingSoundPlayer : public SoundPlayer {
public:
    void playWave(const QString& path) override { waves << path; }
    void openMusic(const QString& path) override { music << path; }
    void stopMusic() override { ++musicStops; }

    QStringList waves;
    QStringList music;
    int musicStops = 0;
};

// Installs a player for as long as it lives, then puts the previous one back.
class ScopedSoundPlayer {
public:
    explicit ScopedSoundPlayer(SoundPlayer* player);
    ~ScopedSoundPlayer();
    ScopedSoundPlayer(const ScopedSoundPlayer&) = delete;
    ScopedSoundPlayer& operator=(const ScopedSoundPlayer&) = delete;

private:
    MediaServices previous_;
};

// An output that plays nothing and records what it was asked, for tests.
class RecordingCdAudioOutput : public CdAudioOutput {
public:
    void playTrack(const QUrl& track) override { calls << QStringLiteral("play ") + track.toString(); }
    void pause() override { calls << QStringLiteral("pause"); }
    void resume() override { calls << QStringLiteral("resume"); }
    void stop() override { calls << QStringLiteral("stop"); }
    // As if the track had played to its end.
    void finishTrack()
    {
        if (trackEnded)
            trackEnded();
    }
    QStringList calls;
};

// A device for tests: a disc of `trackCount` tracks whose commands are recorded.
// With `stuck` set, Prev and Next leave the track where it is, as a drive that
// ignores them would.
class FakeCdDevice : public CdDevice {
public:
    explicit FakeCdDevice(int trackCount, QStringList* log = nullptr) : tracks_(trackCount), log_(log) {}

    bool open() override { record(QStringLiteral("Open")); open_ = tracks_ > 0; track_ = open_ ? 1 : 0; return open_; }
    void close() override { record(QStringLiteral("Close")); open_ = false; }
    bool isOpen() const override { return open_; }
    int trackCount() const override { return open_ ? tracks_ : 0; }
    int currentTrack() const override { return open_ ? track_ : 0; }
    void stop() override { record(QStringLiteral("Stop")); }
    void prev() override { record(QStringLiteral("Prev")); if (open_ && !stuck && track_ > 1) --track_; }
    void next() override { record(QStringLiteral("Next")); if (open_ && !stuck && track_ < tracks_) ++track_; }
    void pause() override { record(QStringLiteral("Pause")); }
    void play() override { record(QStringLiteral("Play")); }

    // Puts the disc at a track, as if the user had moved it.
    void setTrack(int track) { track_ = track; }
    bool stuck = false;

private:
    void record(const QString& command) { if (log_) *log_ << command; }
    int tracks_;
    int track_ = 0;
    bool open_ = false;
    QStringList* log_;
};

// Installs a factory for as long as it lives, then puts the previous one back.
class ScopedCdDeviceFactory {
public:
    explicit ScopedCdDeviceFactory(CdDeviceFactory factory);
    ~ScopedCdDeviceFactory();
    ScopedCdDeviceFactory(const ScopedCdDeviceFactory&) = delete;
    ScopedCdDeviceFactory& operator=(const ScopedCdDeviceFactory&) = delete;

private:
    MediaServices previous_;
};

// The display routines other parts of the program asked for, oldest first: each
// routine's name, and its argument after a blank. The test environment records
// them through the display's call observer and empties the record for each test.
QStringList& displayCallLog();

} // namespace vt

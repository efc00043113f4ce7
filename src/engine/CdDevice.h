#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QUrl>

namespace vt {

// Where the sound of a disc goes: one track at a time, addressed as a cdda URL
// ("cdda://DEVICE#N", where DEVICE is a drive such as /dev/sr0 or a CUE image).
class CdAudioOutput {
public:
    virtual ~CdAudioOutput() = default;
    // Starts `track` from its beginning; whatever played before stops.
    virtual void playTrack(const QUrl& track) = 0;
    virtual void pause() = 0;
    // Goes on from where pause() left the track.
    virtual void resume() = 0;
    virtual void stop() = 0;

    // Called by the output when the track it plays has reached its end.
    std::function<void()> trackEnded;
};

// The media player as the output (made on first use of a device that plays).
std::unique_ptr<CdAudioOutput> makePlayerCdAudioOutput();

// A CD device as the CD window drives it: commands that have taken effect when
// they return, and the number of the track the disc stands at. A device that is
// not open (no drive, no disc, an unreadable image) passes every command over and
// reports track 0 of 0 tracks.
class CdDevice {
public:
    virtual ~CdDevice() = default;

    // Reads the disc; false when there is none to read.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Track numbers run from firstTrack() to firstTrack() + trackCount() - 1.
    virtual int trackCount() const = 0;
    virtual int firstTrack() const { return trackCount() > 0 ? 1 : 0; }
    virtual int currentTrack() const = 0;

    // Stop keeps the position; Play goes on from it. Prev goes back to the start
    // of the current track, or to the track before when the disc already stands
    // at a track's start; Next goes to the start of the next track. Neither moves
    // past the first or the last track. Playing goes on through Prev and Next.
    virtual void stop() = 0;
    virtual void prev() = 0;
    virtual void next() = 0;
    virtual void pause() = 0;
    virtual void play() = 0;

    // When set, playing stops at the end of a track instead of going on with the
    // next one.
    virtual void setStopAfterTrack(bool stop) { (void)stop; }
};

// The behaviour shared by the devices that play through a CdAudioOutput: the
// position on the disc (track, at its start or not) and the play state. A subclass
// only reads the disc and names the URL of a track.
class PlayingCdDevice : public CdDevice {
public:
    explicit PlayingCdDevice(std::unique_ptr<CdAudioOutput> output);
    ~PlayingCdDevice() override;

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    int trackCount() const override { return open_ ? trackCount_ : 0; }
    int firstTrack() const override { return open_ ? firstTrack_ : 0; }
    int currentTrack() const override { return open_ ? track_ : 0; }
    void stop() override;
    void prev() override;
    void next() override;
    void pause() override;
    void play() override;
    void setStopAfterTrack(bool stop) override { stopAfterTrack_ = stop; }

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }

protected:
    struct Disc {
        int firstTrack = 0;
        int trackCount = 0;
    };
    // Reads the disc: its first track number and its number of tracks; a count of
    // 0 means there is no disc.
    virtual Disc readDisc() = 0;
    virtual QUrl trackUrl(int track) const = 0;

private:
    enum class State { Stopped, Playing, Paused };
    int lastTrack() const { return firstTrack_ + trackCount_ - 1; }
    void moveTo(int track);
    void onTrackEnded();

    std::unique_ptr<CdAudioOutput> output_;
    bool open_ = false;
    int firstTrack_ = 0;
    int trackCount_ = 0;
    int track_ = 0;
    // True while the disc stands at the start of track_, so that Play starts the
    // track afresh and Prev goes to the track before.
    bool atTrackStart_ = true;
    State state_ = State::Stopped;
    // True while the output has a track started (playing, paused or held by Stop).
    bool holdsTrack_ = false;
    bool stopAfterTrack_ = false;
};

// A disc image: a CUE sheet with its BIN file, for machines without a drive and
// for tests. The tracks are the TRACK lines of the sheet.
class DiscImageCdDevice : public PlayingCdDevice {
public:
    DiscImageCdDevice(const QString& hostCuePath, std::unique_ptr<CdAudioOutput> output);
    const QString& cuePath() const { return cuePath_; }

protected:
    Disc readDisc() override;
    QUrl trackUrl(int track) const override;

private:
    QString cuePath_;
};

// The track numbers of a CUE sheet's TRACK lines, in order; empty when the text
// holds none.
std::vector<int> cueTrackNumbers(const QByteArray& cueText);

// A real drive read through libcdio; an empty device name means the system's
// default drive. libcdio opens a CUE image given as the device as well.
class LibcdioCdDevice : public PlayingCdDevice {
public:
    LibcdioCdDevice(const QString& deviceName, std::unique_ptr<CdAudioOutput> output);
    const QString& deviceName() const { return device_; }

protected:
    Disc readDisc() override;
    QUrl trackUrl(int track) const override;

private:
    QString device_;
};

// The host path of the disc image that stands for the CD of `virtualFileName` (a
// track such as "D:\Track02.cda"): the first CUE sheet, by name, in the track's
// folder. Empty when the folder holds none.
QString findDiscImage(const QString& virtualFileName);

// The device for the track `virtualFileName`: the disc image of its folder when
// there is one, otherwise the default drive through libcdio. Each device that
// plays gets its output from `makeOutput`.
std::unique_ptr<CdDevice> chooseCdDevice(const QString& virtualFileName,
                                         const std::function<std::unique_ptr<CdAudioOutput>()>& makeOutput);

// How the CD window gets its device when it opens a track. The real one is
// chooseCdDevice with the media player as output; tests install their own as the
// cdDevice of setMediaServices (MediaServices.h).
using CdDeviceFactory = std::function<std::unique_ptr<CdDevice>(const QString& virtualFileName)>;
std::unique_ptr<CdDevice> makeCdDevice(const QString& virtualFileName);


} // namespace vt

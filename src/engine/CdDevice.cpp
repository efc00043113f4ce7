#include "engine/CdDevice.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include "engine/GuardedPlayer.h"
#include "engine/MediaPlayers.h"
#include "engine/MediaServices.h"
#include "platform/Drives.h"

namespace vt {

// ---------------------------------------------------------------------------
// The media player as output

namespace {

// Plays one track of a drive or of a CUE image through the media player. The
// GStreamer cdda source takes "cdda://DEVICE#TRACK", and libcdio behind it opens a
// CUE sheet as a device, so images and drives play alike. The player is made on
// the first track, never for a device that only steps.
class PlayerCdAudioOutput : public CdAudioOutput {
public:
    void playTrack(const QUrl& track) override
    {
        SourceReports reports;
        reports.ended = [this] {
            if (trackEnded)
                trackEnded();
        };
        if (player_.open(track, std::move(reports)))
            player_.play();
    }
    void pause() override { player_.pause(); }
    void resume() override { player_.play(); }
    void stop() override { player_.stop(); }

private:
    // Guarded: nothing reaches the player while it opens a track (GuardedPlayer.h).
    GuardedPlayer player_{&makeApplicationPlayer};
};

QUrl cddaUrl(const QString& device, int track)
{
    // The source wants "cdda://" before the device path, so the URL carries an
    // empty host: "cdda:///dev/sr0#3".
    QUrl url;
    url.setScheme(QStringLiteral("cdda"));
    url.setHost(QLatin1String(""));
    url.setPath(device);
    url.setFragment(QString::number(track));
    return url;
}

} // namespace

std::unique_ptr<CdAudioOutput> makePlayerCdAudioOutput()
{
    return std::make_unique<PlayerCdAudioOutput>();
}

// ---------------------------------------------------------------------------
// The position on the disc and the play state

PlayingCdDevice::PlayingCdDevice(std::unique_ptr<CdAudioOutput> output) : output_(std::move(output))
{
    if (output_)
        output_->trackEnded = [this] { onTrackEnded(); };
}

PlayingCdDevice::~PlayingCdDevice()
{
    close();
    if (output_)
        output_->trackEnded = nullptr;
}

bool PlayingCdDevice::open()
{
    close();
    const Disc disc = readDisc();
    if (disc.trackCount <= 0)
        return false;
    open_ = true;
    firstTrack_ = disc.firstTrack;
    trackCount_ = disc.trackCount;
    track_ = firstTrack_;
    atTrackStart_ = true;
    state_ = State::Stopped;
    return true;
}

void PlayingCdDevice::close()
{
    // A stopped disc keeps its output paused at the position, so the output is
    // stopped whenever it holds a track.
    if (holdsTrack_ && output_)
        output_->stop();
    holdsTrack_ = false;
    open_ = false;
    state_ = State::Stopped;
    trackCount_ = 0;
    track_ = 0;
}

void PlayingCdDevice::stop()
{
    if (!open_ || state_ == State::Stopped)
        return;
    // The output only pauses, so that Play goes on from the same place.
    if (state_ == State::Playing && output_)
        output_->pause();
    state_ = State::Stopped;
}

void PlayingCdDevice::pause()
{
    if (!open_ || state_ != State::Playing)
        return;
    if (output_)
        output_->pause();
    state_ = State::Paused;
}

void PlayingCdDevice::play()
{
    if (!open_ || state_ == State::Playing)
        return;
    if (output_) {
        if (atTrackStart_ || !holdsTrack_)
            output_->playTrack(trackUrl(track_));
        else
            output_->resume();
    }
    atTrackStart_ = false;
    holdsTrack_ = true;
    state_ = State::Playing;
}

void PlayingCdDevice::prev()
{
    if (!open_)
        return;
    moveTo(atTrackStart_ ? std::max(firstTrack_, track_ - 1) : track_);
}

void PlayingCdDevice::next()
{
    if (!open_)
        return;
    if (track_ < lastTrack())
        moveTo(track_ + 1);
}

void PlayingCdDevice::moveTo(int track)
{
    track_ = track;
    atTrackStart_ = true;
    if (state_ == State::Playing) {
        if (output_)
            output_->playTrack(trackUrl(track_));
        atTrackStart_ = false;
    } else if (state_ == State::Paused) {
        // A paused disc moved elsewhere waits at the new track's start.
        if (output_)
            output_->stop();
        holdsTrack_ = false;
        state_ = State::Stopped;
    }
}

void PlayingCdDevice::onTrackEnded()
{
    if (!open_ || state_ != State::Playing)
        return;
    if (track_ < lastTrack()) {
        ++track_;
        atTrackStart_ = true;
        if (stopAfterTrack_) {
            holdsTrack_ = false;
            state_ = State::Stopped;
            return;
        }
        if (output_)
            output_->playTrack(trackUrl(track_));
        atTrackStart_ = false;
        return;
    }
    // The end of the disc: it waits at the start of its last track.
    atTrackStart_ = true;
    holdsTrack_ = false;
    state_ = State::Stopped;
}

// ---------------------------------------------------------------------------
// Disc image

std::vector<int> cueTrackNumbers(const QByteArray& cueText)
{
    std::vector<int> tracks;
    const QList<QByteArray> lines = cueText.split('\n');
    for (const QByteArray& raw : lines) {
        const QList<QByteArray> words = raw.simplified().split(' ');
        if (words.size() >= 2 && words[0].toUpper() == "TRACK") {
            bool ok = false;
            const int number = words[1].toInt(&ok);
            if (ok && number >= 1 && number <= 99)
                tracks.push_back(number);
        }
    }
    return tracks;
}

DiscImageCdDevice::DiscImageCdDevice(const QString& hostCuePath, std::unique_ptr<CdAudioOutput> output)
    : PlayingCdDevice(std::move(output)), cuePath_(hostCuePath)
{
}

PlayingCdDevice::Disc DiscImageCdDevice::readDisc()
{
    QFile file(cuePath_);
    // A sheet is a few lines; anything large is not one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return {};
    const std::vector<int> tracks = cueTrackNumbers(file.readAll());
    if (tracks.empty())
        return {};
    // Tracks of a disc are numbered without gaps from its first one.
    return {tracks.front(), static_cast<int>(tracks.size())};
}

QUrl DiscImageCdDevice::trackUrl(int track) const
{
    return cddaUrl(cuePath_, track);
}

// ---------------------------------------------------------------------------
// libcdio drive

LibcdioCdDevice::LibcdioCdDevice(const QString& deviceName, std::unique_ptr<CdAudioOutput> output)
    : PlayingCdDevice(std::move(output)), device_(deviceName)
{
}

PlayingCdDevice::Disc LibcdioCdDevice::readDisc()
{
    // A machine without a drive is usual here: keep libcdio's warnings about it
    // off the terminal.
    cdio_loglevel_default = CDIO_LOG_ERROR;
    if (device_.isEmpty()) {
        char* found = cdio_get_default_device(nullptr);
        if (!found)
            return {};
        device_ = QString::fromLocal8Bit(found);
        cdio_free(found);
    }
    const QByteArray name = QFile::encodeName(device_);
    CdIo_t* cdio = cdio_open(name.constData(), DRIVER_UNKNOWN);
    if (!cdio)
        return {};
    Disc disc;
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK && count > 0) {
        disc.firstTrack = first;
        disc.trackCount = count;
    }
    cdio_destroy(cdio);
    return disc;
}

QUrl LibcdioCdDevice::trackUrl(int track) const
{
    return cddaUrl(device_, track);
}

// ---------------------------------------------------------------------------
// Choosing the device

QString findDiscImage(const QString& virtualFileName)
{
    const int cut = virtualFileName.lastIndexOf(QLatin1Char('\\'));
    if (cut < 0)
        return {};
    const QString hostFolder = toHostPath(virtualFileName.left(cut + 1));
    if (hostFolder.isEmpty())
        return {};
    QDir folder(hostFolder);
    const QStringList sheets = folder.entryList({QStringLiteral("*.cue")}, QDir::Files | QDir::Readable,
                                                QDir::Name | QDir::IgnoreCase);
    if (sheets.isEmpty())
        return {};
    return folder.absoluteFilePath(sheets.front());
}

std::unique_ptr<CdDevice> chooseCdDevice(const QString& virtualFileName,
                                         const std::function<std::unique_ptr<CdAudioOutput>()>& makeOutput)
{
    const QString image = findDiscImage(virtualFileName);
    if (!image.isEmpty())
        return std::make_unique<DiscImageCdDevice>(image, makeOutput());
    return std::make_unique<LibcdioCdDevice>(QString(), makeOutput());
}

std::unique_ptr<CdDevice> makeCdDevice(const QString& virtualFileName)
{
    if (const CdDeviceFactory& installed = mediaServices().cdDevice)
        return installed(virtualFileName);
    return chooseCdDevice(virtualFileName, makePlayerCdAudioOutput);
}

} // namespace vt

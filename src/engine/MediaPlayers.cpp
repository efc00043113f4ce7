#include "engine/MediaPlayers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include "core/MidiCheck.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "engine/MainView.h"
#include "engine/MediaModule.h"
#include "engine/MediaServices.h"
#include "engine/PlayState.h"
#include "engine/SoundPlayer.h"
#include "platform/Drives.h"
#include "platform/Modules.h"
#include "platform/Values.h"

namespace vt {

QString regularHostFile(const QString& virtualPath)
{
    if (stripBlanks(virtualPath).isEmpty())
        return QString();
    const QString hostPath = toHostPath(virtualPath);
    if (hostPath.isEmpty())
        return QString();
    // QFileInfo::isFile follows links and is true only for a regular file.
    const QFileInfo info(hostPath);
    return info.isFile() ? info.absoluteFilePath() : QString();
}

QString playableHostFile(const QString& virtualPath)
{
    const QString hostPath = regularHostFile(virtualPath);
    return hostPath.isEmpty() || mayGoToMediaPlayer(hostPath) ? hostPath : QString();
}

// ---- visibility and geometry: the host widget's -------------------------------

QWidget* MediaPlayerControl::host() const
{
    MainView* main = mainView();
    if (!main)
        return nullptr;
    return main->mediaPlayerPlace(which_ == Which::One ? 1 : 2);
}

bool MediaPlayerControl::isVisible() const
{
    // Visible as the window itself sets it, so that a player counts as shown even
    // while the main window is minimised (the clearing reads it the same way).
    if (QWidget* widget = host())
        return widget->isVisibleTo(widget->window());
    return ownVisible_;
}

void MediaPlayerControl::setVisible(bool visible)
{
    ownVisible_ = visible;
    if (QWidget* widget = host())
        widget->setVisible(visible);
}

QRect MediaPlayerControl::geometry() const
{
    if (QWidget* widget = host())
        return widget->geometry();
    return ownGeometry_;
}

void MediaPlayerControl::setGeometry(const QRect& rect)
{
    ownGeometry_ = rect;
    if (QWidget* widget = host())
        widget->setGeometry(rect);
}

void MediaPlayerControl::move(int left, int top)
{
    QRect rect = geometry();
    rect.moveTo(left, top);
    setGeometry(rect);
}

std::uint64_t SourceTracker::opened()
{
    ended_ = false;
    failed_ = false;
    duration_ = -1;
    return ++serial_;
}

void SourceTracker::reachedEnd(std::uint64_t serial)
{
    if (serial != serial_ || ended_)
        return;
    ended_ = true;
    if (MainView* main = mainView()) {
        if (player_ == MediaPlayerControl::Which::One)
            main->MediaPlayer1_EndOfStream();
        else
            main->MediaPlayer2_EndOfStream();
    } else {
        setMediaEnded(true);
    }
}

void SourceTracker::failedToPlay(std::uint64_t serial)
{
    if (serial == serial_)
        failed_ = true;
}

void SourceTracker::lengthKnown(std::uint64_t serial, std::int64_t ms)
{
    if (serial == serial_)
        duration_ = ms > 0 ? ms : -1;
}

// ---- the media module --------------------------------------------------------

MediaModule* mediaModule()
{
    static MediaModule* const module = [] {
        const auto entry = reinterpret_cast<MediaModuleEntry>(
            moduleFunctionOrSay(kMediaModuleName, kMediaModuleEntry, "nothing can be played"));
        return entry ? entry() : nullptr;
    }();
    return module;
}

MediaBackend* AppMediaPlayer::ensure()
{
    if (MediaBackend* made = get())
        return made;
    MediaModule* module = mediaModule();
    if (!module)
        return nullptr;
    player_ = module->createPlayer(QCoreApplication::instance());
    object_ = player_->object();
    return player_;
}

// ---- the real player ------------------------------------------------------------

namespace {

// A player of the media module whose picture is a video widget filling the host
// widget. The player and the video widget are made when a source is first opened,
// so that a showing without video or music loads no media framework at all.
//
// Every open gets a new serial number, and the player's reports of end, error and
// length are set anew for it, tied to that serial. The reports of the source before
// are dropped before it is stopped, so that neither its stop nor anything it
// reports until the new source is opened changes the new one's state. (What the
// back end reports of the old source only after the new one is set cannot be told
// apart from the new source's own reports.)
class RealMediaPlayer : public MediaPlayerControl, public QObject {
public:
    explicit RealMediaPlayer(Which which) : MediaPlayerControl(which), tracker_(which) {}

    void open(const QString& virtualPath) override
    {
        const std::uint64_t serial = tracker_.opened();
        source_ = virtualPath;
        if (MediaBackend* player = player_.get()) {
            forgetReports(*player);
            player->stop();
        }
        if (stripBlanks(virtualPath).isEmpty())
            return;
        // Only a regular file is opened, and a broken MIDI file is not: a path
        // mapped to a device or a pipe would block the player's reading, and the
        // media framework reads a broken MIDI file forever or crashes on it.
        const QString hostPath = playableHostFile(virtualPath);
        MediaBackend* player = hostPath.isEmpty() ? nullptr : player_.ensure();
        if (!player) {
            tracker_.failedToPlay(serial);
            return;
        }
        player->ended = [this, serial] { tracker_.reachedEnd(serial); };
        player->failed = [this, serial] { tracker_.failedToPlay(serial); };
        player->lengthKnown = [this, serial](qint64 ms) { tracker_.lengthKnown(serial, ms); };
        attachVideo(*player);
        player->setSource(QUrl::fromLocalFile(hostPath));
        player->play();
    }

    void play() override
    {
        MediaBackend* player = player_.get();
        if (player && player->hasSource())
            player->play();
    }

    void stop() override
    {
        if (MediaBackend* player = player_.get())
            player->stop();
        // A full-screen picture is a window of its own, which hiding the host
        // would leave on screen; the display size itself stays for the next open.
        if (video_ && video_->isFullScreen())
            videoModule_->setVideoFullScreen(video_, false);
    }

    int displaySize() const override { return displaySize_; }

    void setDisplaySize(int size) override
    {
        displaySize_ = size;
        if (video_)
            videoModule_->setVideoFullScreen(video_, size == 3);
    }

    std::uint64_t openSerial() const override { return tracker_.serial(); }
    bool ended() const override { return tracker_.ended(); }
    bool failed() const override { return tracker_.failed(); }
    std::int64_t durationMs() const override { return tracker_.durationMs(); }
    QString source() const override { return source_; }

    // The player keeps playing without a picture until its next open makes a new
    // video widget.
    void releaseVideo()
    {
        if (!video_)
            return;
        if (MediaBackend* player = player_.get())
            player->setVideoOutput(nullptr);
        delete video_;
    }

protected:
    // Keeps the video widget as large as its host.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (video_ && watched == video_->parent() && event->type() == QEvent::Resize && !video_->isFullScreen())
            video_->setGeometry(0, 0, static_cast<QWidget*>(watched)->width(),
                                static_cast<QWidget*>(watched)->height());
        return false;
    }

private:
    static void forgetReports(MediaBackend& player)
    {
        player.ended = nullptr;
        player.failed = nullptr;
        player.lengthKnown = nullptr;
    }

    // The video widget lives in the host of the loaded main window; a new main
    // window gets a new one, made by the module that made the player.
    void attachVideo(MediaBackend& player)
    {
        QWidget* widget = host();
        if (!widget) {
            player.setVideoOutput(nullptr);
            return;
        }
        if (!video_ || video_->parent() != widget) {
            delete video_;
            videoModule_ = mediaModule();
            video_ = videoModule_->createVideoWidget(widget);
            video_->setGeometry(0, 0, widget->width(), widget->height());
            video_->show();
            widget->installEventFilter(this);
        }
        player.setVideoOutput(video_.data());
        videoModule_->setVideoFullScreen(video_, displaySize_ == 3);
    }

    AppMediaPlayer player_;
    // The video widget, and the module that made it, which handles its full screen.
    QPointer<QWidget> video_;
    MediaModule* videoModule_ = nullptr;
    int displaySize_ = 0;
    SourceTracker tracker_;
    QString source_;
};

RealMediaPlayer& realOne()
{
    static RealMediaPlayer real(MediaPlayerControl::Which::One);
    return real;
}

RealMediaPlayer& realTwo()
{
    static RealMediaPlayer real(MediaPlayerControl::Which::Two);
    return real;
}

} // namespace

MediaPlayerControl& mediaPlayer1()
{
    if (MediaPlayerControl* installed = mediaServices().player1)
        return *installed;
    return realOne();
}

MediaPlayerControl& mediaPlayer2()
{
    if (MediaPlayerControl* installed = mediaServices().player2)
        return *installed;
    return realTwo();
}

void releaseVideoWidgets()
{
    realOne().releaseVideo();
    realTwo().releaseVideo();
}

} // namespace vt

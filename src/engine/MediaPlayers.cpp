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
#include "engine/GuardedPlayer.h"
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
    reopenings_ = 0;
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

void SourceTracker::reopened(std::uint64_t serial)
{
    if (serial == serial_)
        ++reopenings_;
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

MediaBackend* makeApplicationPlayer()
{
    MediaModule* module = mediaModule();
    return module ? module->createPlayer(QCoreApplication::instance()) : nullptr;
}

// ---- the real player ------------------------------------------------------------

namespace {

// A player of the media module whose picture is a video widget filling the host
// widget. The player and the video widget are made when a source is first opened,
// so that a showing without video or music loads no media framework at all. The
// player is guarded (GuardedPlayer.h): nothing reaches it while it opens a source.
//
// Every open gets a new serial number, and the source's reports of end, error and
// length are tied to that serial. The reports of the source before are dropped at
// once, so that neither its stop nor anything it reports later changes the new
// one's state.
class RealMediaPlayer : public MediaPlayerControl, public QObject {
public:
    explicit RealMediaPlayer(Which which) : MediaPlayerControl(which), player_(&makeApplicationPlayer), tracker_(which)
    {
        player_.makeVideo = [this] { return makeVideoWidget(); };
        player_.whenVideoReady = [](QWidget* video, QObject* context, std::function<void(bool)> ready) {
            if (MediaModule* module = mediaModule())
                module->whenVideoReady(video, context, std::move(ready));
            else
                ready(true);
        };
    }

    void open(const QString& virtualPath) override
    {
        const std::uint64_t serial = tracker_.opened();
        source_ = virtualPath;
        player_.forgetSource();
        // An empty path only stops. Only a regular file is opened, and a broken
        // MIDI file is not: a path mapped to a device or a pipe would block the
        // player's reading, and the media framework reads a broken MIDI file
        // forever or crashes on it.
        const bool blank = stripBlanks(virtualPath).isEmpty();
        const QString hostPath = blank ? QString() : playableHostFile(virtualPath);
        if (hostPath.isEmpty()) {
            player_.stop();
            if (!blank)
                tracker_.failedToPlay(serial);
            return;
        }
        attachVideo();
        SourceReports reports;
        reports.ended = [this, serial] { tracker_.reachedEnd(serial); };
        reports.failed = [this, serial] { tracker_.failedToPlay(serial); };
        reports.lengthKnown = [this, serial](qint64 ms) { tracker_.lengthKnown(serial, ms); };
        reports.reopened = [this, serial] { tracker_.reopened(serial); };
        if (!player_.open(QUrl::fromLocalFile(hostPath), std::move(reports))) {
            tracker_.failedToPlay(serial);
            return;
        }
        player_.play();
    }

    void play() override
    {
        if (player_.hasSource())
            player_.play();
    }

    void stop() override
    {
        player_.stop();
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
    std::uint64_t reopenings() const override { return tracker_.reopenings(); }
    QString source() const override { return source_; }

    // The player keeps playing without a picture until its next open makes a new
    // video widget. The widget goes at once, or, while the player is opening, is
    // taken out of the window at once and goes once the player has opened.
    void releaseVideo()
    {
        if (!video_)
            return;
        video_ = nullptr;
        player_.setVideoOutput(nullptr);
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
    // The video widget lives in the host of the loaded main window; a new main
    // window gets a new one, made by the module that made the player.
    void attachVideo()
    {
        if (!host()) {
            releaseVideo();
            return;
        }
        if (!video_ || video_->parent() != host())
            video_ = makeVideoWidget();
        player_.setVideoOutput(video_);
        if (video_)
            videoModule_->setVideoFullScreen(video_, displaySize_ == 3);
    }

    // A new video widget filling the host (nullptr without a host or a module).
    QWidget* makeVideoWidget()
    {
        QWidget* widget = host();
        MediaModule* module = mediaModule();
        if (!widget || !module)
            return nullptr;
        videoModule_ = module;
        QWidget* video = module->createVideoWidget(widget);
        video->setGeometry(0, 0, widget->width(), widget->height());
        video->show();
        module->setVideoFullScreen(video, displaySize_ == 3);
        widget->installEventFilter(this);
        // The host's end would delete the widget with it, which tells its player at
        // once; given up first, it goes only when the player allows.
        QObject::connect(widget, &QObject::destroyed, this, [this, video] {
            if (video_ == video)
                releaseVideo();
        });
        video_ = video;
        return video;
    }

    GuardedPlayer player_;
    // The video widget (owned by the player's guard), and the module that made it,
    // which handles its full screen.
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

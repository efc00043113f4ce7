// The media module: the only code of the program that uses the media framework
// (and libsndfile for playing). The engine loads it the first time something plays
// (engine/MediaPlayers.cpp).
#include "engine/MediaModule.h"

#include "SourceSetting.h"

#include <sndfile.h>

#include <utility>
#include <vector>

#include <QAudioOutput>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QPointer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWindow>

namespace vt {
namespace {

// A QMediaPlayer with its audio output, reporting through the interface's
// functions. A function is copied before it is called, so that the one it
// replaces (a new source opened from inside it) stays alive while it runs.
//
// The player is opening from the status "loading" that setSource sets until the
// status "loaded" (or "buffered", which playing sets) or an error: only that
// "loaded" is reported as `loaded`, not the one a stop of a source already open
// sets.
class Player final : public QObject, public MediaBackend {
public:
    explicit Player(QObject* owner) : QObject(owner)
    {
        player_.setAudioOutput(&audio_);
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            switch (status) {
            case QMediaPlayer::LoadingMedia:
                opening_ = true;
                break;
            case QMediaPlayer::LoadedMedia:
            case QMediaPlayer::BufferedMedia:
                if (opening_) {
                    opening_ = false;
                    report(loaded);
                }
                break;
            case QMediaPlayer::EndOfMedia:
                // While a source opens, an end is the source before's, late: the
                // new one cannot have ended before it was loaded.
                if (!opening_)
                    report(ended);
                break;
            case QMediaPlayer::InvalidMedia:
                opening_ = false;
                reportFailure();
                break;
            case QMediaPlayer::NoMedia:
                opening_ = false;
                break;
            case QMediaPlayer::BufferingMedia:
            case QMediaPlayer::StalledMedia:
                // A network source's buffering: not yet open.
                break;
            }
        });
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
            if (error == QMediaPlayer::NoError)
                return;
            opening_ = false;
            reportFailure();
        });
        QObject::connect(&player_, &QMediaPlayer::durationChanged, this, [this](qint64 ms) { report(lengthKnown, ms); });
    }

    QObject* object() override { return this; }

    void setSource(const QUrl& url) override
    {
        const SourceSetting setting;
        failureReported_ = false;
        pictureShown_ = false;
        // The media framework keeps a source set again as it is, and opens nothing:
        // it is taken away first, so that the player opens it anew and reports.
        if (player_.source() == url)
            player_.setSource(QUrl());
        player_.setSource(url);
    }
    bool hasSource() const override { return !player_.source().isEmpty(); }
    void play() override { player_.play(); }
    void pause() override { player_.pause(); }
    void stop() override { player_.stop(); }
    void setVideoOutput(QWidget* video) override
    {
        QObject::disconnect(frames_);
        player_.setVideoOutput(video);
        if (auto* widget = qobject_cast<QVideoWidget*>(video))
            frames_ = QObject::connect(widget->videoSink(), &QVideoSink::videoFrameChanged, this,
                                       [this](const QVideoFrame& frame) {
                                           if (frame.isValid())
                                               pictureShown_ = true;
                                       });
    }
    // The media framework sets it back when a source is set, and again once the new
    // source's decoder has found a picture stream.
    bool hasVideo() const override { return player_.hasVideo(); }
    bool pictureShown() const override { return pictureShown_; }

private:
    // The media framework tells of one failure twice, as an error and as the status
    // "invalid", one right after the other: it is reported once a source, so that
    // the second cannot count for a source set from inside the first report.
    void reportFailure()
    {
        if (failureReported_)
            return;
        failureReported_ = true;
        report(failed);
    }

    template <typename... Arguments>
    static void report(const std::function<void(Arguments...)>& function, Arguments... arguments)
    {
        if (const std::function<void(Arguments...)> call = function)
            call(arguments...);
    }

    // The player goes before its audio output.
    QAudioOutput audio_;
    QMediaPlayer player_;
    bool opening_ = false;
    bool failureReported_ = false;
    // A picture of the source set last has reached the video output.
    bool pictureShown_ = false;
    QMetaObject::Connection frames_;
};

// Watches a video widget's picture window for its first paint, when the media
// framework's picture sink is replaced by one that draws with the window's graphics,
// and calls what waits for it once that paint is over.
class FirstPaint final : public QObject {
public:
    FirstPaint(QVideoWidget* widget, QWindow* window) : QObject(widget) { window->installEventFilter(this); }

    bool painted() const { return painted_; }
    void whenPainted(QObject* context, std::function<void(bool painted)> ready)
    {
        waiting_.emplace_back(context, std::move(ready));
    }

    // The picture window of a video widget just made: the one window of its kind
    // that was not there before.
    static void watch(QVideoWidget* widget, const QList<QWindow*>& before)
    {
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->inherits("QVideoWindow") && !before.contains(window)) {
                new FirstPaint(widget, window);
                return;
            }
        }
    }
    static FirstPaint* of(QWidget* widget)
    {
        for (QObject* child : widget->children())
            if (auto* watch = dynamic_cast<FirstPaint*>(child))
                return watch;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* window, QEvent* event) override
    {
        // The window paints on an update request, the first of which follows its
        // first exposure; what waits goes on once that paint has returned. The
        // window's later events, a picture's each, are not looked at.
        if (event->type() == QEvent::UpdateRequest) {
            window->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { paintOver(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void paintOver()
    {
        painted_ = true;
        const auto waiting = std::move(waiting_);
        waiting_.clear();
        for (const auto& [context, ready] : waiting)
            if (context)
                ready(true);
    }

    bool painted_ = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void(bool painted)>>> waiting_;
};

class Module final : public MediaModule {
public:
    MediaBackend* createPlayer(QObject* owner) override { return new Player(owner); }
    QWidget* createVideoWidget(QWidget* parent) override
    {
        const QList<QWindow*> before = QGuiApplication::allWindows();
        auto* widget = new QVideoWidget(parent);
        FirstPaint::watch(widget, before);
        return widget;
    }
    void setVideoFullScreen(QWidget* video, bool fullScreen) override
    {
        if (auto* widget = qobject_cast<QVideoWidget*>(video))
            widget->setFullScreen(fullScreen);
    }
    void whenVideoReady(QWidget* video, QObject* context, std::function<void(bool painted)> ready) override
    {
        FirstPaint* watch = video ? FirstPaint::of(video) : nullptr;
        // A widget whose window cannot be told apart paints as it likes.
        if (!watch || watch->painted())
            ready(true);
        else if (!video->isVisible())
            ready(false);
        else
            watch->whenPainted(context, std::move(ready));
    }
    bool decodeAdpcmWave(const QString& hostPath, const QString& targetHostPath) override;
};

} // namespace

bool Module::decodeAdpcmWave(const QString& hostPath, const QString& targetHostPath)
{
    SF_INFO info{};
    SNDFILE* in = sf_open(QFile::encodeName(hostPath).constData(), SFM_READ, &info);
    if (!in)
        return false;
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int sub = info.format & SF_FORMAT_SUBMASK;
    const bool adpcm = sub == SF_FORMAT_IMA_ADPCM || sub == SF_FORMAT_MS_ADPCM;
    if (major != SF_FORMAT_WAV || !adpcm || info.channels != 1) {
        sf_close(in);
        return false;
    }
    SF_INFO outInfo{};
    outInfo.samplerate = info.samplerate;
    outInfo.channels = 1;
    outInfo.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(QFile::encodeName(targetHostPath).constData(), SFM_WRITE, &outInfo);
    if (!out) {
        sf_close(in);
        return false;
    }
    std::vector<short> block(4096);
    bool complete = true;
    for (;;) {
        const sf_count_t read = sf_read_short(in, block.data(), static_cast<sf_count_t>(block.size()));
        if (read <= 0)
            break;
        if (sf_write_short(out, block.data(), read) != read) {
            complete = false;
            break;
        }
    }
    sf_close(in);
    sf_close(out);
    if (!complete)
        QFile::remove(targetHostPath);
    return complete;
}

} // namespace vt

extern "C" Q_DECL_EXPORT vt::MediaModule* vt_media_module()
{
    static vt::Module module;
    return &module;
}

#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QPointer>
#include <QUrl>
#include <QtGlobal>

class QObject;
class QWidget;

namespace vt {

class ClockTimer;
class MediaBackend;

// What a source's reports go to (any may be empty).
struct SourceReports {
    std::function<void()> ended;
    std::function<void()> failed;
    std::function<void(qint64 ms)> lengthKnown;
    // The source is opened once more (its picture never came): it plays from its
    // start again.
    std::function<void()> reopened;
};

// A player of the media module that is never asked anything while it is opening a
// source (MediaBackend::setSource): the media framework's back end can then lock
// up against the decoder's own threads for good. The program's thread never waits
// on them.
//
// A request that comes while the player is opening (a new source, play, pause,
// stop, a video output) is held; once the player reports, only what the latest
// requests add up to is carried out: the latest source, then the latest of play,
// pause and stop, on the latest video output.
//
// A player still opening kOpeningBoundMs after it began, while a newer source
// waits, is set aside untouched and released (deleted) only once it reports; a
// fresh player takes the newer source. A set-aside player keeps its video widget,
// hidden and out of every window, and the fresh one gets one made by
// `makeVideo`. A player that is still opening when its guard goes is set aside the
// same way; one still opening when the application ends is not deleted at all: it
// is left to the end of the process.
//
// Reports go to the SourceReports of the source they answer, and only while it is
// the latest requested: those of a source replaced, or of a set-aside player,
// change nothing.
//
// The guard owns the video widgets given to setVideoOutput: one that is replaced
// goes as soon as no player draws into it.
//
// A source is not opened into a video widget before the widget's first paint (see
// MediaModule::whenVideoReady), for at most kVideoReadyBoundMs. A video source
// whose picture never reached its widget (it failed or ended without one, or was
// playing kPictureWaitMs after it loaded without one) is opened once more, on a
// fresh player; when the picture fails to come again, the source is reported
// failed (and a playing one stopped).
class GuardedPlayer {
public:
    // A fresh player, owned by the application (nullptr when none can be made).
    using Maker = std::function<MediaBackend*()>;

    static constexpr int kOpeningBoundMs = 2000;
    static constexpr int kVideoReadyBoundMs = 1500;
    static constexpr int kPictureWaitMs = 4000;

    explicit GuardedPlayer(Maker make, int openingBoundMs = kOpeningBoundMs, int pictureWaitMs = kPictureWaitMs);
    ~GuardedPlayer();
    GuardedPlayer(const GuardedPlayer&) = delete;
    GuardedPlayer& operator=(const GuardedPlayer&) = delete;

    // Requests the source, a player being made for it first when there is none;
    // false, and nothing requested, when no player can be made. The reports of the
    // source before are dropped at once.
    bool open(const QUrl& url, SourceReports reports);
    void play();
    void pause();
    void stop();
    // Forgets the latest source: a source not yet given to the player is not given
    // to it, nothing the one given reports from now on counts, and there is no
    // source to play until the next open.
    void forgetSource();
    // The widget the picture goes to (nullptr: nowhere); see the class comment.
    void setVideoOutput(QWidget* video);
    // A new video widget, when a fresh player replaces one that had a widget.
    std::function<QWidget*()> makeVideo;
    // Calls `ready` once the widget may take a source's picture, telling whether it
    // has painted (see MediaModule::whenVideoReady); empty: no wait.
    std::function<void(QWidget* video, QObject* context, std::function<void(bool painted)> ready)> whenVideoReady;

    // A source has been requested since the player was made.
    bool hasSource() const;
    // The player in use is opening a source.
    bool opening() const { return opening_; }
    // The player in use, or nullptr (for tests).
    MediaBackend* current() const;

private:
    friend class GuardedPlayerEnd;

    enum class Run { Play, Pause, Stop };
    struct Source {
        QUrl url;
        SourceReports reports;
        // The second opening of a source whose picture never came.
        bool again = false;
    };

    MediaBackend* ensure();
    void request(Run run);
    void settle();
    void giveVideo();
    void carryOut();
    void begin(Source source);
    void finished(bool failed);
    bool awaitingVideo();
    void videoReady(QWidget* video, bool painted);
    bool pictureMissing() const;
    bool openAgainForPicture();
    void failOrOpenAgain();
    void onPictureWait();
    void settleLater();
    void onBound();
    void setAside();
    void replaceFailedPlayer();
    void parkUntilItReports();
    void dropPlayer();
    void freshPlayer();
    static void forward(const std::function<void()>& report);

    Maker make_;
    int bound_;
    int pictureWaitMs_;
    // Goes off when the bound has passed since the player began opening. On real
    // time, whatever clock the program's waits use: the media framework's threads
    // run on real time.
    std::unique_ptr<ClockTimer> boundTimer_;
    // The wait for a video widget's first paint, and for a loaded video's first
    // picture; on real time too.
    std::unique_ptr<ClockTimer> videoReadyTimer_;
    std::unique_ptr<ClockTimer> pictureTimer_;
    // What the held requests are carried out from once the player has reported: a
    // turn of the event loop later, outside the media framework's handling of the
    // event it reported.
    std::unique_ptr<QObject> afterReports_;
    MediaBackend* player_ = nullptr;
    QPointer<QObject> object_;
    bool opening_ = false;
    // The source last opened could not be: it is not started.
    bool failed_ = false;
    QElapsedTimer openedAt_;
    // The source requested and not yet given to the player, and the reports of the
    // one given to it last (emptied when a newer one is requested).
    std::optional<Source> pending_;
    SourceReports reports_;
    bool hasSource_ = false;
    // The source given to the player last, and whether that is its second opening.
    QUrl url_;
    bool again_ = false;
    // The latest of play, pause and stop not yet carried out, and the last carried
    // out.
    std::optional<Run> run_;
    std::optional<Run> lastRun_;
    // The video output requested, and the one the player draws into.
    QPointer<QWidget> video_;
    QPointer<QWidget> givenVideo_;
    bool videoPending_ = false;
    // The video output whose first paint a source waits for, the last one known to
    // have painted, and whether the wait for the source waiting now is over (the
    // widget is hidden, or did not paint within the bound): a widget that has not
    // painted is waited for again by the next source.
    QPointer<QWidget> awaitedVideo_;
    QPointer<QWidget> paintedVideo_;
    bool videoWaitOver_ = false;
    bool settling_ = false;
    bool settleAgain_ = false;
};

} // namespace vt

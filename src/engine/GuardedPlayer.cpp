#include "engine/GuardedPlayer.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include "engine/MediaModule.h"
#include "platform/Services.h"

namespace vt {
namespace {

// A player set aside while opening, with the video widget it draws into.
struct SetAside {
    QPointer<QObject> player;
    QPointer<QWidget> video;
};

// What lives beyond one guard: the guards, to be told when the application ends;
// the players set aside; the players left to the end of the process because they
// were still opening when the application ended. Made once and
// never destroyed: it is read at the end of the application, and what it keeps
// must stay reachable to the end of the process.
struct Guards {
    std::vector<GuardedPlayer*> live;
    std::vector<SetAside> setAside;
    std::vector<QObject*> keptToTheEnd;
};

Guards& guards()
{
    static auto* const shared = new Guards;
    return *shared;
}

void keepToTheEnd(QObject* object)
{
    if (!object)
        return;
    object->setParent(nullptr);
    guards().keptToTheEnd.push_back(object);
}

void clearReports(MediaBackend& player)
{
    player.loaded = nullptr;
    player.ended = nullptr;
    player.failed = nullptr;
    player.lengthKnown = nullptr;
}

// Out of every window and hidden, so that no window's end takes it (and with it the
// player's picture) away while its player is opening.
void takeOutOfItsWindow(QWidget* video)
{
    if (!video)
        return;
    video->hide();
    video->setParent(nullptr);
}

// Deletes the widget once the player that drew into it has gone.
void deleteWithPlayer(QObject* player, QWidget* video)
{
    QPointer<QWidget> widget = video;
    QObject::connect(player, &QObject::destroyed, video, [widget] {
        if (widget)
            widget->deleteLater();
    });
}

} // namespace

// The guards and the set-aside players have a say before the application's objects
// go: a player still opening is taken from the application, which would delete it,
// and kept to the end of the process. Its video widget is left as it is: the
// windows are being taken down by then, and nothing deletes a widget that is left.
class GuardedPlayerEnd {
public:
    static void beforeApplicationEnds()
    {
        for (GuardedPlayer* guard : guards().live) {
            guard->boundTimer_->stop();
            guard->videoReadyTimer_->stop();
            guard->pictureTimer_->stop();
            if (guard->object_ && guard->opening_) {
                clearReports(*guard->player_);
                keepToTheEnd(guard->object_);
                guard->dropPlayer();
                guard->video_ = nullptr;
            }
        }
        for (SetAside& aside : guards().setAside)
            keepToTheEnd(aside.player);
        guards().setAside.clear();
    }

    static void registerOnce()
    {
        static const bool registered = [] {
            qAddPostRoutine(&GuardedPlayerEnd::beforeApplicationEnds);
            return true;
        }();
        (void)registered;
    }
};

GuardedPlayer::GuardedPlayer(Maker make, int openingBoundMs, int pictureWaitMs)
    : make_(std::move(make)),
      bound_(openingBoundMs),
      pictureWaitMs_(pictureWaitMs),
      boundTimer_(makeRealTimeTimer([this] { onBound(); })),
      videoReadyTimer_(makeRealTimeTimer([this] { videoReady(awaitedVideo_, false); })),
      pictureTimer_(makeRealTimeTimer([this] { onPictureWait(); })),
      afterReports_(std::make_unique<QObject>())
{
    guards().live.push_back(this);
}

GuardedPlayer::~GuardedPlayer()
{
    auto& live = guards().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // After the application, its objects are gone or kept already.
    if (!QCoreApplication::instance())
        return;
    if (object_ && opening_) {
        // Released, with the widget it draws into, once it has opened.
        if (video_ == givenVideo_)
            video_ = nullptr;
        parkUntilItReports();
    } else if (object_) {
        clearReports(*player_);
        delete object_.data();
    }
    delete video_.data();
    delete givenVideo_.data();
}

// Sets the player in use aside as it is, with the video widget it draws into: its
// reports from now on only release it (deleted, then its widget), once it has
// opened or failed to. It is never deleted while opening, nor from inside a report.
void GuardedPlayer::parkUntilItReports()
{
    QPointer<QObject> object = object_;
    MediaBackend* player = player_;
    QPointer<QWidget> video = givenVideo_;
    clearReports(*player);
    const auto release = [object] {
        auto& asides = guards().setAside;
        asides.erase(std::remove_if(asides.begin(), asides.end(),
                                    [&object](const SetAside& aside) { return aside.player == object; }),
                     asides.end());
        if (object)
            object->deleteLater();
    };
    // An end while opening is a late one of the source before: it releases nothing.
    player->loaded = release;
    player->failed = release;
    if (video) {
        takeOutOfItsWindow(video);
        deleteWithPlayer(object, video);
    }
    guards().setAside.push_back({object, video});
    dropPlayer();
}

// Forgets the player in use (and the widget given to it), which has been set
// aside or is going.
void GuardedPlayer::dropPlayer()
{
    player_ = nullptr;
    object_ = nullptr;
    opening_ = false;
    givenVideo_ = nullptr;
}

// A fresh player in place of the one dropped; when none can be made any more, the
// source waiting for it cannot be played.
void GuardedPlayer::freshPlayer()
{
    if (ensure() || !pending_)
        return;
    const std::function<void()> failedReport = pending_->reports.failed;
    pending_.reset();
    if (failedReport)
        failedReport();
}

MediaBackend* GuardedPlayer::current() const
{
    return object_ ? player_ : nullptr;
}

MediaBackend* GuardedPlayer::ensure()
{
    if (MediaBackend* made = current())
        return made;
    MediaBackend* player = make_ ? make_() : nullptr;
    if (!player)
        return nullptr;
    GuardedPlayerEnd::registerOnce();
    player_ = player;
    object_ = player->object();
    opening_ = false;
    failed_ = false;
    givenVideo_ = nullptr;
    videoPending_ = video_ != nullptr;
    // The player reports to whichever source is the latest requested; reports_ is
    // emptied whenever a newer one is requested.
    player->loaded = [this] {
        if (opening_)
            finished(false);
    };
    // A source fails once: the media framework may tell of one failure twice. A video
    // that fails without its picture is opened again, once.
    player->failed = [this] {
        if (opening_) {
            finished(true);
            return;
        }
        if (!failed_)
            failOrOpenAgain();
    };
    // An end while opening is a late one of the source before. A video that ended
    // without its picture is opened again, or, the second time, has failed.
    player->ended = [this] {
        if (opening_)
            return;
        if (pictureMissing())
            failOrOpenAgain();
        else
            forward(reports_.ended);
    };
    player->lengthKnown = [this](qint64 ms) {
        if (const std::function<void(qint64)> report = reports_.lengthKnown)
            report(ms);
    };
    return player;
}

bool GuardedPlayer::open(const QUrl& url, SourceReports reports)
{
    if (!ensure())
        return false;
    reports_ = {};
    pending_ = Source{url, std::move(reports)};
    hasSource_ = true;
    run_.reset();
    lastRun_.reset();
    settle();
    return true;
}

void GuardedPlayer::play()
{
    request(Run::Play);
}

void GuardedPlayer::pause()
{
    request(Run::Pause);
}

void GuardedPlayer::stop()
{
    request(Run::Stop);
}

// A player not yet made has nothing to play, pause or stop.
void GuardedPlayer::request(Run run)
{
    if (!current())
        return;
    run_ = run;
    settle();
}

void GuardedPlayer::forgetSource()
{
    reports_ = {};
    pending_.reset();
    hasSource_ = false;
}

void GuardedPlayer::setVideoOutput(QWidget* video)
{
    if (video_ == video)
        return;
    QPointer<QWidget> old = video_;
    video_ = video;
    videoPending_ = true;
    settle();
    if (!old || old == video_)
        return;
    if (old == givenVideo_)
        takeOutOfItsWindow(old); // still drawn into by an opening player: it goes later
    else
        delete old.data();
}

bool GuardedPlayer::hasSource() const
{
    return current() && hasSource_;
}

// Carries out what has been requested as far as the player allows: all of it when
// it is not opening, nothing while it is (but the set-aside of a player opening
// past the bound). A report that comes inside a call to the player is taken up
// when the call has returned.
void GuardedPlayer::settle()
{
    if (settling_) {
        settleAgain_ = true;
        return;
    }
    settling_ = true;
    do {
        settleAgain_ = false;
        if (!current())
            break;
        if (opening_) {
            if (pending_ && openedAt_.elapsed() >= bound_) {
                setAside();
                settleAgain_ = true;
            }
            continue;
        }
        if (pending_ && awaitingVideo())
            break;
        carryOut();
    } while (settleAgain_);
    settling_ = false;
}

void GuardedPlayer::giveVideo()
{
    if (!videoPending_)
        return;
    videoPending_ = false;
    QPointer<QWidget> old = givenVideo_;
    player_->setVideoOutput(video_);
    givenVideo_ = video_;
    // A widget replaced while its player was opening was only taken out of its
    // window then; nothing draws into it now.
    if (old && old != video_)
        delete old.data();
}

void GuardedPlayer::carryOut()
{
    if (pending_ && failed_) {
        // A player left for a second opening may still be playing the source's sound,
        // into the widget that the fresh one is to draw into.
        if (pending_->again) {
            player_->stop();
            if (givenVideo_)
                player_->setVideoOutput(nullptr);
        }
        replaceFailedPlayer();
        if (!current())
            return;
    }
    giveVideo();
    if (pending_) {
        Source source = std::move(*pending_);
        pending_.reset();
        begin(std::move(source));
        return;
    }
    if (!run_)
        return;
    const Run run = *run_;
    run_.reset();
    lastRun_ = run;
    switch (run) {
    case Run::Play:
        // A source that could not be opened is not started.
        if (!failed_)
            player_->play();
        break;
    case Run::Pause:
        if (!failed_)
            player_->pause();
        break;
    case Run::Stop:
        player_->stop();
        break;
    }
}

void GuardedPlayer::begin(Source source)
{
    reports_ = std::move(source.reports);
    url_ = source.url;
    again_ = source.again;
    videoWaitOver_ = false;
    failed_ = false;
    opening_ = true;
    openedAt_.start();
    boundTimer_->start(bound_);
    player_->setSource(source.url);
}

// A player whose source failed may still tell of that failure again, late (the
// media framework posts one failure as several messages): a new source goes to a
// fresh player, so that nothing of the old one can count for it. The old one is not
// opening; it goes at the next turn of the event loop, and a widget that it alone
// drew into with it.
void GuardedPlayer::replaceFailedPlayer()
{
    clearReports(*player_);
    if (givenVideo_ && givenVideo_ != video_)
        deleteWithPlayer(object_, givenVideo_);
    object_->deleteLater();
    dropPlayer();
    freshPlayer();
}

void GuardedPlayer::finished(bool failed)
{
    opening_ = false;
    failed_ = failed;
    if (failed && !openAgainForPicture())
        forward(reports_.failed);
    else if (!failed && givenVideo_)
        pictureTimer_->start(pictureWaitMs_);
    settleLater();
}

void GuardedPlayer::settleLater()
{
    QMetaObject::invokeMethod(afterReports_.get(), [this] { settle(); }, Qt::QueuedConnection);
}

// A new source waits for the video output's first paint, for at most the bound: the
// media framework replaces its picture sink at that paint.
bool GuardedPlayer::awaitingVideo()
{
    if (!whenVideoReady || !video_ || paintedVideo_ == video_ || videoWaitOver_)
        return false;
    if (awaitedVideo_ == video_)
        return true;
    awaitedVideo_ = video_;
    videoReadyTimer_->start(kVideoReadyBoundMs);
    QPointer<QWidget> video = video_;
    whenVideoReady(video_, afterReports_.get(), [this, video](bool painted) { videoReady(video, painted); });
    return !videoWaitOver_ && paintedVideo_ != video_;
}

void GuardedPlayer::videoReady(QWidget* video, bool painted)
{
    if (!video || video != video_)
        return;
    if (painted)
        paintedVideo_ = video;
    if (video != awaitedVideo_)
        return;
    videoWaitOver_ = true;
    awaitedVideo_ = nullptr;
    videoReadyTimer_->stop();
    settle();
}

// The source given last has a picture stream, and none of its pictures reached the
// video output the player draws into.
bool GuardedPlayer::pictureMissing() const
{
    return current() && givenVideo_ && player_->hasVideo() && !player_->pictureShown();
}

// Opens the source given last once more, on a fresh player, when its picture never
// came and this was its first opening; its reports go to the new opening alone.
bool GuardedPlayer::openAgainForPicture()
{
    if (again_ || pending_ || !hasSource_ || !pictureMissing())
        return false;
    pending_ = Source{url_, std::move(reports_), true};
    reports_ = {};
    forward(pending_->reports.reopened);
    // This player is done with: the source goes to a fresh one.
    failed_ = true;
    if (!run_)
        run_ = lastRun_;
    return true;
}

// A video whose picture never came is opened once more; the second time, and for
// any other failure, the source has failed.
void GuardedPlayer::failOrOpenAgain()
{
    if (openAgainForPicture()) {
        settleLater();
    } else {
        failed_ = true;
        forward(reports_.failed);
    }
}

// A video playing for a while since it loaded without a picture. The timer is never
// stopped: whether it still counts is read from the state when it goes off.
void GuardedPlayer::onPictureWait()
{
    if (!current() || opening_ || pending_ || failed_ || !hasSource_ || lastRun_ != Run::Play || settling_)
        return;
    if (openAgainForPicture()) {
        settle();
    } else if (pictureMissing()) {
        failed_ = true;
        player_->stop();
        forward(reports_.failed);
    }
}

void GuardedPlayer::onBound()
{
    if (!current() || !opening_ || !pending_ || settling_)
        return;
    setAside();
    settle();
}

void GuardedPlayer::setAside()
{
    QPointer<QWidget> video = givenVideo_;
    parkUntilItReports();
    // The picture of the fresh player goes to a widget of its own in the same place.
    if (video && video_ == video)
        video_ = makeVideo ? makeVideo() : nullptr;
    freshPlayer();
}

void GuardedPlayer::forward(const std::function<void()>& report)
{
    if (const std::function<void()> call = report)
        call();
}

} // namespace vt

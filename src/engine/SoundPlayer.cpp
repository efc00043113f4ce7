#include "engine/SoundPlayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

#include "platform/Drives.h"

namespace vt {
namespace {

// A QMediaPlayer with its audio output, made when it first has something to play:
// creating a player loads the media back end, which start-up must not wait for.
class LazyPlayer {
public:
    void play(const QString& virtualPath)
    {
        const QString host = toHostPath(virtualPath);
        // A missing file is not played; the sound before it stops all the same,
        // as a new request always cuts the old one off.
        if (player_)
            player_->stop();
        if (host.isEmpty() || !QFileInfo(host).isFile())
            return;
        ensure();
        player_->setSource(QUrl::fromLocalFile(host));
        player_->play();
    }

    void stop()
    {
        if (player_)
            player_->stop();
    }

private:
    void ensure()
    {
        if (player_)
            return;
        // Owned by the application, so that the player goes while Qt still runs and
        // not among the static objects after it.
        player_ = new QMediaPlayer(QCoreApplication::instance());
        player_->setAudioOutput(new QAudioOutput(player_));
    }

    QPointer<QMediaPlayer> player_;
};

// WAV sounds on one player and music on another, so that a sound never cuts the
// music off and music never cuts a sound off.
class RealSoundPlayer : public SoundPlayer {
public:
    void playWave(const QString& path) override { wave_.play(path); }
    void openMusic(const QString& path) override { music_.play(path); }
    void stopMusic() override { music_.stop(); }

private:
    LazyPlayer wave_;
    LazyPlayer music_;
};

SoundPlayer*& installedPlayer()
{
    static SoundPlayer* player = nullptr;
    return player;
}

} // namespace

SoundPlayer& soundPlayer()
{
    if (SoundPlayer* installed = installedPlayer())
        return *installed;
    // Made on first use and kept to the end of the program; the players inside it
    // are made only when the first sound plays.
    static RealSoundPlayer real;
    return real;
}

void setSoundPlayer(SoundPlayer* player)
{
    installedPlayer() = player;
}

ScopedSoundPlayer::ScopedSoundPlayer(SoundPlayer* player) : previous_(installedPlayer())
{
    installedPlayer() = player;
}

ScopedSoundPlayer::~ScopedSoundPlayer()
{
    installedPlayer() = previous_;
}

} // namespace vt

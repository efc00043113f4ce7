#include "engine/SoundPlayer.h"

#include <QTemporaryDir>
#include <QUrl>

#include "engine/GuardedPlayer.h"
#include "engine/MediaModule.h"
#include "engine/MediaPlayers.h"
#include "engine/MediaServices.h"

namespace vt {

bool decodeAdpcmWave(const QString& hostPath, const QString& targetHostPath)
{
    MediaModule* module = mediaModule();
    return module && module->decodeAdpcmWave(hostPath, targetHostPath);
}

namespace {

// The WAV player: a player of the media module, made when it first has something
// to play (the module and the media back end it loads are not for start-up to
// wait for). QSoundEffect is no use here: it never finishes without an
// audio device and rejects ADPCM.
class WavePlayer {
public:
    void play(const QString& virtualPath)
    {
        // A new request always cuts the sound before it off, even when the new
        // file cannot be played.
        player_.forgetSource();
        player_.stop();
        QString hostPath = playableHostFile(virtualPath);
        if (hostPath.isEmpty())
            return;
        // The decoded copy alternates between two names, so that the one the
        // player may still hold open is never rewritten under it.
        if (scratch_.isValid()) {
            const QString copy = scratch_.filePath(QStringLiteral("wave%1.wav").arg(++copies_ % 2));
            if (decodeAdpcmWave(hostPath, copy))
                hostPath = copy;
        }
        if (player_.open(QUrl::fromLocalFile(hostPath), {}))
            player_.play();
    }

private:
    // Guarded: nothing reaches the player while it opens a sound (GuardedPlayer.h).
    GuardedPlayer player_{&makeApplicationPlayer};
    QTemporaryDir scratch_;
    unsigned copies_ = 0;
};

// WAV sounds on a player of their own and music on the second media player, so
// that a sound never cuts the music off and music never cuts a sound off.
class RealSoundPlayer : public SoundPlayer {
public:
    void playWave(const QString& path) override { wave_.play(path); }
    void openMusic(const QString& path) override { mediaPlayer2().open(path); }
    void stopMusic() override { mediaPlayer2().stop(); }

private:
    WavePlayer wave_;
};

} // namespace

SoundPlayer& soundPlayer()
{
    if (SoundPlayer* installed = mediaServices().sound)
        return *installed;
    // Made on first use and kept to the end of the program; the player inside it
    // is made only when the first sound plays.
    static RealSoundPlayer real;
    return real;
}

} // namespace vt

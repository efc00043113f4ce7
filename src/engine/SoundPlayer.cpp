#include "engine/SoundPlayer.h"

#include <sndfile.h>

#include <vector>

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QMediaPlayer>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

#include "engine/MediaPlayers.h"
#include "engine/MediaServices.h"

namespace vt {

bool decodeAdpcmWave(const QString& hostPath, const QString& targetHostPath)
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

namespace {

// The WAV player: a QMediaPlayer with its audio output, made when it first has
// something to play (creating a player loads the media back end, which start-up
// must not wait for). QSoundEffect is no use here: it never finishes without an
// audio device and rejects ADPCM.
class WavePlayer {
public:
    void play(const QString& virtualPath)
    {
        // A new request always cuts the sound before it off, even when the new
        // file cannot be played.
        if (player_)
            player_->stop();
        QString hostPath = regularHostFile(virtualPath);
        if (hostPath.isEmpty())
            return;
        ensure();
        // The decoded copy alternates between two names, so that the one the
        // player may still hold open is never rewritten under it.
        if (scratch_.isValid()) {
            const QString copy = scratch_.filePath(QStringLiteral("wave%1.wav").arg(++copies_ % 2));
            if (decodeAdpcmWave(hostPath, copy))
                hostPath = copy;
        }
        player_->setSource(QUrl::fromLocalFile(hostPath));
        player_->play();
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

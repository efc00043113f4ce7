#pragma once

#include <QString>
#include <QStringList>

namespace vt {

// The sound of an entry that plays beside what the main window shows: a WAV sound
// played asynchronously (a new one cuts off the one still playing, and nothing
// else stops it), and music (MIDI, MP3) that plays in the hidden second media
// player (mediaPlayer2(), MediaPlayers.h) until it ends, is stopped, or another
// piece is opened in its place. MIDI plays through the back end's synthesiser
// with the TimGM6mb sound font. Paths are virtual paths; only regular files play.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the WAV file and returns at once; a sound still playing stops.
    virtual void playWave(const QString& path) = 0;
    // Opens the music file in the second media player, which starts playing it
    // once it is open; a piece still playing there stops.
    virtual void openMusic(const QString& path) = 0;
    // Stops the music of the second media player.
    virtual void stopMusic() = 0;
};

// Mono ADPCM WAV files report half their length to the media back end and stop
// early: such a file is decoded to 16-bit PCM into `targetHostPath` first. True
// when the file was one and the copy was written; false leaves the file to be
// played as it is.
bool decodeAdpcmWave(const QString& hostPath, const QString& targetHostPath);

// The player in use. The real one is made on first use, never at start-up, so that
// a showing without sound creates no media player at all.
SoundPlayer& soundPlayer();

// Installs a replacement (tests); nullptr goes back to the real one.
void setSoundPlayer(SoundPlayer* player);

// A player that plays nothing and records every request, for tests.
class RecordingSoundPlayer : public SoundPlayer {
public:
    void playWave(const QString& path) override { waves << path; }
    void openMusic(const QString& path) override { music << path; }
    void stopMusic() override { ++musicStops; }

    QStringList waves;
    QStringList music;
    int musicStops = 0;
};

// Installs a player for as long as it lives, then puts the previous one back.
class ScopedSoundPlayer {
public:
    explicit ScopedSoundPlayer(SoundPlayer* player);
    ~ScopedSoundPlayer();
    ScopedSoundPlayer(const ScopedSoundPlayer&) = delete;
    ScopedSoundPlayer& operator=(const ScopedSoundPlayer&) = delete;

private:
    SoundPlayer* previous_;
};

} // namespace vt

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
// played as it is (as does a media module that cannot be loaded).
bool decodeAdpcmWave(const QString& hostPath, const QString& targetHostPath);

// The player in use. The real one is made on first use, never at start-up, so that
// a showing without sound creates no media player at all.
SoundPlayer& soundPlayer();

// Tests install their own through setMediaServices (MediaServices.h).

} // namespace vt

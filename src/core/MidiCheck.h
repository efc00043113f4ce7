#pragma once

#include <QByteArray>
#include <QString>

namespace vt {

// What a file is to the media framework's MIDI reader, which takes any file whose
// bytes begin with "MThd" (after an ID3 tag, if there is one) or a RIFF "RMID"
// wrapper, whatever its name. That reader trusts the file: a track whose length
// runs past the end of the file, or events it cannot read, leave it reading
// forever or crash the program. So a file it would take goes to a player only when
// its structure holds: the header chunk of at least 6 bytes with a known format, at
// least one track and a usable time division; every chunk inside the file, the
// last one ending where the file ends; at least as many tracks as the header names;
// and in every track, events that a reader can walk to the track's end (delta
// times of at most 4 bytes, channel messages with their data bytes, system
// exclusive and meta events whose lengths stay inside the track).
enum class MidiStructure {
    NotMidi, // the MIDI reader would not take the file
    Sound,   // a MIDI file whose structure holds
    Broken,  // a MIDI file that must not reach the player
};

MidiStructure midiStructure(const QByteArray& bytes);

// The same for a file on disk (a host path). A file that cannot be read counts as
// not MIDI: the player finds out for itself that it cannot open it.
MidiStructure midiFileStructure(const QString& hostPath);

// Whether a host file may go to a media player: false only for a broken MIDI file.
bool mayGoToMediaPlayer(const QString& hostPath);

} // namespace vt

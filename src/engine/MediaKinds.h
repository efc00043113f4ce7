#pragma once

#include <cstdint>

#include <QString>

#include "core/ExtTypeTable.h"
#include "platform/Values.h"

namespace vt {

// What medium a file is, as the flags the showing of an entry dispatches on.
// -1 true, 0 false. One set serves the main file and the companion file: classifying
// the companion overwrites what the main file left.
struct KindFlags {
    std::int16_t KindWrl = False;      // VRML model
    std::int16_t KindNff = False;      // NFF model
    std::int16_t KindAnime = False;    // video or animation
    std::int16_t KindWave = False;     // WAV sound
    std::int16_t KindMidi = False;     // music
    std::int16_t KindText = False;     // text
    std::int16_t KindCdMusic = False;  // CD audio track
    std::int16_t KindInternet = False; // web content
    std::int16_t KindXv3 = False;      // XV3 content, always with KindInternet
    std::int16_t KindCo = False;       // CO content, always with KindInternet
    std::int16_t KindExe = False;      // program

    // None of the medium flags is set: the file is shown as a picture.
    bool isPicture() const;
    // Clears all eleven flags.
    void clear();

    bool operator==(const KindFlags&) const = default;
};

// The flags a path gives, and whether the content test found a RIFF video.
struct MediaKind {
    KindFlags flags;
    bool riffVideo = false;
};

// The text after the last "." of the path, exactly as written (it holds "\" when
// the last "." stands in a folder name). `found` is false when the path has no ".".
QString extensionOf(const QString& path, bool* found = nullptr);

// The kind code of a path: "PIC", "AVI", "IE", "SND", "MIDI", "TXT", "CDM", "EXE",
// "WRL", "NFF", "NON", or "" for a path without ":" or without ".". A "TXT" or "DAT"
// file is "AVI" while `riffVideo` is true; then a row of the extension table typed
// "TEXT" turns any code into "TXT".
QString CheckExtHat(const QString& path, std::int16_t riffVideo, const ExtTypeTable& table = ExtType());

// The flags of an entry's main file. An extension written "DAT" (capitals, as in the
// path) whose file begins with "RIFF" is a video (KindAnime and riffVideo).
MediaKind classifyMainFile(const QString& path, const ExtTypeTable& table = ExtType());

// The same for a companion file: "WMA" and "WMV" are not videos here.
MediaKind classifyCompanionFile(const QString& path, const ExtTypeTable& table = ExtType());

// True when the file's first line begins with "RIFF" (compared in upper case).
// False when the file cannot be read.
bool firstLineBeginsWithRiff(const QString& virtualPath);

// Classify column 0 (main file) or column 1 (companion) of the current row of the
// list table into `flags`. CheckMediaKind sets `riffVideo` from the result;
// CheckWithMediaKind only ever sets it to True.
void CheckMediaKind(KindFlags& flags, std::int16_t& riffVideo);
void CheckWithMediaKind(KindFlags& flags, std::int16_t& riffVideo);

} // namespace vt

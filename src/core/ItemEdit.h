#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "core/ListEntry.h"

namespace vt {

// The rules of the item editor that need no window: which kind a path holds, the
// names of the files it writes beside a media file, the checks of what an external
// program saved, the delay box, and the write-back of an edited comment, sound or
// MIDI file into the current entry.

// True when the upper-cased path holds `upperText` at its second character or
// later: the editor's test of a path's kind (".WAV", ".TXT"). A path that begins
// with the text does not count; a folder named "clips.avi" does.
bool pathContains(const QString& path, const QString& upperText);

// The file the editor writes beside the media file `mainPath`: its name cut at the
// last "." of the file name (folders never count; a leading "." belongs to the name)
// and `suffix` appended ("_Com.txt", ".wav", ".mid"); a name without "." gets the
// suffix appended. Nothing for an empty path, a web address, a path that names no
// file, or a result equal to the media file itself.
std::optional<QString> fileBesideMedia(const QString& mainPath, const QString& suffix);

// The message shown when no such name can be formed for the entry.
QString noResultNameMessage();

// What the sound program saved: a RIFF/WAVE file whose data chunk holds sound.
// The placeholder (a header without frames) is not a recording.
bool isRecordedWave(const QByteArray& bytes);
// What the MIDI program saved: a standard MIDI file (an "MThd" header).
bool isMidiFile(const QByteArray& bytes);

// The sound placeholder: a valid WAV file without frames (16-bit mono PCM), which
// sound programs open as an empty recording.
QByteArray emptyWaveFile();

// The text put into the comment working file when the entry has no comment yet.
QString commentTemplate();

// The comment working file holds UTF-8, so that the editors of this system show
// it as it is; it is read back by the text file reader, which takes UTF-8 or CP932
// and any line ends. The text gets one CR LF at its end, as text files do here.
bool writeCommentWorkingFile(const QString& path, const QString& text);

// The first end word of a list block that the text holds, in the English words,
// the aliases of CommandList.txt or the vocabulary in force, compared without
// regard to case; empty when none. Such a word inside an inline comment would end
// the comment's block early when the list is read again.
QString endWordIn(const QString& text);

// The delay column from the delay box: the trimmed text when it is a decimal number
// (digits with at most one point) other than 0, else "9999" (no delay of its own).
QString delayColumnFromBox(const QString& boxText);
// The delay box from the delay column: the whole seconds (halves to even), "0" for
// no delay of its own.
QString delayBoxFromColumn(const QString& column);

enum class SaveChoice { ToFile, ToListLine, Delete };
enum class EditedMedia { Sound, Midi };

// What a write-back did: changed the entry (the list copies are rewritten and the
// entry is to be shown again) or changed nothing (a message said why).
enum class WriteBackResult { Changed, Unchanged };

// Writes an edited comment back into `row` (the current entry of the list model).
// `inlineEdited` says whether the working file holds the entry's inline comment
// (or the template for a new one) rather than a comment file edited in place.
// Inline texts are kept as "<<<<<", CR LF and the lines joined by CR LF; a text that
// holds an end word is not stored inline (the user may save it as a file instead).
// A file beside the media that is not this entry's comment file is replaced only
// when the user agrees. The working file is removed once the entry changed.
WriteBackResult writeBackComment(ListEntry& row, SaveChoice choice, bool inlineEdited, const QString& workingFile);

// Writes an edited sound or MIDI file back into `row`. An entry whose main file or
// companion is of that kind was edited in place: only a delete changes it. Else the
// working file, when it holds a real result, becomes the file beside the media and
// the entry's companion; a placeholder never saved changes nothing.
WriteBackResult writeBackMedia(ListEntry& row, SaveChoice choice, EditedMedia media, const QString& workingFile);

} // namespace vt

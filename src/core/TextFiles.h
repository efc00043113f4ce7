#pragma once

#include <functional>

#include <QString>

#include "core/StopToken.h"
#include "platform/WholeFile.h"

namespace vt {

// Where ReadTextFile reports its progress: the progress window plugs in here.
class ReadProgressSink {
public:
    virtual ~ReadProgressSink() = default;
    // Shown once a file reaches its 1000th line; not hidden again by the reader.
    virtual void showProgress() = 0;
    virtual void setProgressText(const QString& text) = 0;
    // Closes the progress window when an operation that showed it ends (ReadTextFile
    // leaves it open).
    virtual void closeProgress() {}
};

// Installs the sink (nullptr: no progress is shown).
void setReadProgressSink(ReadProgressSink* sink);
ReadProgressSink* readProgressSink();

// Writes the text and one CR LF as a whole new file, in CP932 (UTF-8 with a
// byte-order mark when the text does not fit CP932). The old file is replaced only
// once the new one is complete, so a failed write leaves it whole. No report. A
// scratch copy is not synced to the disk (platform/WholeFile.h).
bool WriteTextFile(const QString& text, const QString& path,
                   WriteDurability durability = WriteDurability::Synced);

// The message that names a file that could not be written and says its old
// contents are kept.
QString writeFailedMessage(const QString& path);

// Tells the user that the file at the path could not be written (the disk is full,
// or the folder does not take files) and that its old contents are kept.
void reportWriteFailed(const QString& path, bool foreground = true);

// The whole file with its lines joined by CR LF (no CR LF after the last line when
// the text is longer than two characters). Lines end at CR LF, a lone CR or a lone
// LF. Clears the stop token at the start; a stop returns an empty text. A file
// that cannot be read gives a beep, a message box and an empty text.
QString ReadTextFile(const QString& path, StopToken& stop = userStop());

// Returns when the time has passed, handling events meanwhile.
void WaitTime(double milliseconds);
// The same, but returns as soon as `ended` holds after a pump: a wait that a click
// cuts short. True when the whole time passed.
bool WaitTimeUnless(double milliseconds, const std::function<bool()>& ended);
// The same; only automatic paging calls it.
void WaitTime2(double milliseconds);

// Returns when the file's size stops changing; asks every 30 seconds whether to
// go on waiting.
void WaitFileMade(const QString& path);

// Returns when the folder no longer exists; asks every 30 seconds whether to go on.
void WaitFolderDeleted(const QString& path);

// The system beep 21 times in a row.
void BeepLong();

} // namespace vt

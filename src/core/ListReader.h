#pragma once

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

#include "core/StopToken.h"
#include "core/TextFiles.h"

namespace vt {

class OpenRun;
struct NormalizePass;

// What a list open needs of the window that shows the list: where the progress and
// the messages go, and whether that window is still there.
class ListReadSink : public ReadProgressSink {
public:
    // A message the user answers before the reading goes on (a block without its
    // end word).
    virtual void showMessage(const QString& text) = 0;
    // True once the window the list is read for has gone: the open then ends where
    // it is.
    virtual bool windowGone() const = 0;
};

// Reading a list file into the list table, in the steps of an open; the main
// window's OpenFileList takes them in order and does its own steps between them.
//
// The list is read whole into memory, normalised (empty lines out, placeholder
// drives resolved) and checked before anything of the program changes: a list
// that cannot be read, that is refused for its length, or whose reading the user
// stops leaves the table, the window, the working copy and LastListFile as they
// were. Only an accepted list becomes the working copy DataDir\TempList.Lst and
// LastListFile.
//
// The reader runs the event pump while it works, so a drop or a click may start a
// second open inside the first one. The newer request wins: once it has accepted
// its list, the older one gives way at its next step without touching anything.
class ListOpen {
public:
    // The open counts as running (openDepth) for as long as this lives.
    // A stop request raised on the token ends it at its next step.
    ListOpen(ListReadSink& sink, StopToken& stop);
    ~ListOpen();
    ListOpen(const ListOpen&) = delete;
    ListOpen& operator=(const ListOpen&) = delete;

    enum class ReadEnd {
        Read,       // read and normalised: accept() may follow
        Missing,    // no such file: refusal() says so, with a beep
        Unreadable, // not a file, or it could not be read: the same
        Stopped,    // the user stopped the reading
        Superseded, // a newer open took over
        TooLong,    // too many lines: refusal() says so
    };
    // Reads and normalises the list; nothing of the program changes. Clears the stop
    // request first and notes the program's drive.
    ReadEnd read(const QString& path);
    // The message to show for a refused list; empty otherwise.
    const QString& refusal() const { return refusal_; }

    // The list replaces the previous one: the working copy, then LastListFile. False
    // when the open must end here (superseded, or its window has gone), or when the
    // working copy could not be written: notWritten() then, refusal() names the
    // file, and the previous list, its working copy and LastListFile stay.
    bool accept();
    bool notWritten() const { return notWritten_; }

    // Parses the kept lines into the list model (rows, item count while reading,
    // command words, TempListFile) and makes listReader().listText. Messages for
    // blocks without their end word go to the sink as they are met. False when the
    // open ended on the way (a stop, a newer open, the window gone); the rows read
    // so far stay.
    bool parse();
    // The path of the entry parse() will make the first (column 0 of the first line
    // that is not a comment), once read() succeeded; empty when there is none.
    // Changes nothing, so the window part may start reading that file while the
    // parse and its wait run.
    QString firstEntryPath() const;
    // The entries parse() read.
    std::int32_t itemCount() const { return itemCount_; }

    // True once a newer open has accepted its list or the window has gone: every
    // step that may run the event pump is followed by this check.
    bool ended() const;

private:
    ListReadSink& sink_;
    StopToken& stop_;
    std::unique_ptr<OpenRun> run_;
    std::unique_ptr<NormalizePass> pass_;
    QString path_;
    QString refusal_;
    QByteArray bytes_;
    // Read as CP932 (or plain ASCII) with every byte meaningful.
    bool cp932_ = false;
    QString decoded_;
    std::int32_t itemCount_ = 0;
    bool notWritten_ = false;
};

// The normalise pass on a list file of its own (the selection window and the list
// editor use it on their working copies): drops empty lines, strips the others,
// resolves placeholder drives, and rewrites the file when it keeps a line. Its
// progress goes to the installed read progress sink. Returns
// the number of kept lines; 0 for a missing file or a stop in the line pass (the
// file is then left as it was).
qsizetype NormalizeListFile(const QString& path, StopToken& stop = userStop());

// The list preview shows each line up to this many characters, about what the
// widest screen shows in one row. The text view lays every line out whole, so a
// list of one line of megabytes would otherwise hold the window up for minutes;
// the list itself is read whole.
inline constexpr qsizetype kPreviewLineLength = 512;

// The state the reader keeps between and during its runs.
struct ListReaderState {
    // The list text shown while a list opens: the kept lines, each stripped of
    // blanks and ended by CR LF, the whole stripped and closed by one CR.
    QString listText;
    // Opens on the stack (a second one runs inside the first one's pump).
    int openDepth = 0;
    // Lists accepted so far; a running open whose number has changed under it gives
    // way to the newer one.
    std::uint64_t accepted = 0;
};
ListReaderState& listReader();

// DataDir\TempList.Lst, the working copy of the list read last.
QString workingListPath();

} // namespace vt

#pragma once

#include <cstdint>

#include <QString>

namespace vt {

// Reads a list file into the list table and shows its first entry.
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
void OpenFileList(const QString& path);

// The normalise pass on a list file of its own (the selection window and the list
// editor use it on their working copies): drops empty lines, strips the others,
// resolves placeholder drives, and rewrites the file when it keeps a line. Returns
// the number of kept lines; 0 for a missing file or a stop in the line pass (the
// file is then left as it was).
qsizetype NormalizeListFile(const QString& path);

// The event pump runs once every this many lines of a list (and once for every
// progress step), which keeps the window answering without making long lists slow.
inline constexpr int kListPumpStride = 64;

// The state the reader keeps between and during its runs.
struct ListReaderState {
    // The list text shown while a list opens: the kept lines, each stripped of
    // blanks and ended by CR LF, the whole stripped and closed by one CR.
    QString listText;
    // OpenFileList calls on the stack (a second one runs inside the first one's pump).
    int openDepth = 0;
    // Lists accepted so far; a running open whose number has changed under it gives
    // way to the newer one.
    std::uint64_t accepted = 0;
};
ListReaderState& listReader();

// DataDir\TempList.Lst, the working copy of the list read last.
QString workingListPath();

} // namespace vt

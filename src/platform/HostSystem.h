#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>

namespace vt {

// Questions to the host system that the program asks about host paths and
// processes; the rest of the program reaches the system only through these.

// True when both host paths name one file on disk (the same device and inode;
// links are followed). False when either cannot be looked at.
bool sameHostFile(const QString& a, const QString& b);

// Renames a file to a path where nothing may stand yet: an existing file there is
// never replaced, even when it appears between a look and the rename. False when
// the rename did not happen.
bool renameWithoutReplacing(const QString& fromHost, const QString& toHost);

// Copies everything after the read position of the open file `fromFd` into the
// open, empty file `toFd`, in the kernel where the system can, and gives the copy
// the source's permission bits, readable and writable by the owner. False when the
// copy failed or is not as large as the source.
bool copyOpenFile(int fromFd, int toFd);

// What became of a file made without a name and then given one.
enum class UnnamedFile {
    Made,        // complete under its name
    Failed,      // nothing was made; the destination is as it was
    Unsupported, // the folder's file system makes no unnamed files; nothing was done
};

// Copies the regular file `sourceHost` to `destinationHost`, where nothing may stand:
// the copy is made without a name in the destination's folder, gets the source's
// permission bits (readable and writable by the owner), and takes the destination's
// name only when it is complete, so that it never shows half written and a file that
// appeared there meanwhile is not replaced. A handful of calls to the system for the
// whole copy, which counts when a batch copies thousands of small files.
UnnamedFile copyToUnnamedNewFile(const QString& sourceHost, const QString& destinationHost);

// The same for bytes written to a new file at `destinationHost`, which gets the
// permissions that the process gives new files; synced to the disk before it takes
// its name when `sync` is set.
UnnamedFile writeUnnamedNewFile(const QString& destinationHost, const QByteArray& bytes, bool sync);

// Whether an unnamed file was made: true or false, or nothing when the file system
// makes none and the caller goes on with a named temporary.
inline std::optional<bool> unnamedFileMade(UnnamedFile outcome)
{
    if (outcome == UnnamedFile::Unsupported)
        return std::nullopt;
    return outcome == UnnamedFile::Made;
}

// The host path of a program found in PATH by its bare name; empty when none.
QString findProgramInPath(const QString& name);

// True while a process with this id exists.
bool processExists(std::int64_t processId);

} // namespace vt

#pragma once

#include <cstdint>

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

// The host path of a program found in PATH by its bare name; empty when none.
QString findProgramInPath(const QString& name);

// True while a process with this id exists.
bool processExists(std::int64_t processId);

} // namespace vt

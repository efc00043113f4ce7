#pragma once

#include <optional>

#include <QString>

namespace vt {

// The locked start folder of the list dialogs and the lock flag, kept in
// DataDir\AccessLockDir.dat: line 1 the folder, line 2 the flag as a number
// (1 locked, 0 not).
struct AccessLockFile {
    QString folder;
    int flag = 0;
};

// Nothing when the file is missing.
std::optional<AccessLockFile> readAccessLock();
// False when the file could not be written.
bool writeAccessLock(const QString& folder, bool locked);

// DataDir\AccessLockDir.dat and DataDir\AccessPass.dat.
QString accessLockPath();
QString accessPassPath();

// The start folder of the list and file dialogs (AccessDir), and the fixed one used
// while the selection window's lock box is ticked (AccessLockDir); kept for the run.
QString accessDir();
void setAccessDir(const QString& folder);
QString accessLockDir();
void setAccessLockDir(const QString& folder);

// The start-up's reading of both folders from their files; a missing file is
// written with BaseDir (the lock file with the flag 1) and the folder is BaseDir.
// Gives the lock flag of the lock file when that file was there.
std::optional<bool> readAccessFolders();

// Makes the folder the access folder (AccessDir) and keeps it in AccessPass.dat.
void recordAccessFolder(const QString& folder);

// For its lifetime the access folders recorded still become AccessDir at once, but
// AccessPass.dat is written only when the hold ends, with the last of them: a folder
// walk moves the folder list to every folder of a tree, and the file ends as it
// would after a write at every move. Holds nest.
class AccessRecordHold {
public:
    AccessRecordHold();
    ~AccessRecordHold();
    AccessRecordHold(const AccessRecordHold&) = delete;
    AccessRecordHold& operator=(const AccessRecordHold&) = delete;
};

} // namespace vt

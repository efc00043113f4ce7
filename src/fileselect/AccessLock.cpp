/*
 * Keeps two start folders in per-run program state and stores them in two data files:
 * AccessPass.dat holds the access folder alone, and AccessLockDir.dat holds the locked folder on
 * its first line and a numeric lock flag on its second. At start-up, readAccessFolders fills both
 * folders and writes any missing file with BaseDir. After that, recordAccessFolder changes the
 * access folder at once and writes its file. While an AccessRecordHold lives, that write waits
 * until the outermost hold ends.
 */
#include "fileselect/AccessLock.h"

#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "core/TextFiles.h"
#include "platform/ProgramStates.h"
#include "platform/Values.h"

namespace vt {

QString accessLockPath()
{
    return dataFilePath(u"AccessLockDir.dat");
}

QString accessPassPath()
{
    return dataFilePath(u"AccessPass.dat");
}

std::optional<AccessLockFile> readAccessLock()
{
    if (FileExists(accessLockPath()) != True)
        return std::nullopt;
    const QStringList fields = readDelimitedFields(accessLockPath());
    AccessLockFile lock;
    if (!fields.isEmpty())
        lock.folder = fields.first();
    // A file of one line leaves the flag 0, so a missing second line reads as not locked.
    std::int16_t flag = 0;
    if (fields.size() > 1)
        assignInt16(flag, Val(fields.at(1)));
    lock.flag = flag;
    return lock;
}

bool writeAccessLock(const QString& folder, bool locked)
{
    // The flag is written as a number is printed: with a blank for its sign.
    return WriteTextFile(folder + QStringLiteral("\r\n") + (locked ? QStringLiteral(" 1") : QStringLiteral(" 0")),
                         accessLockPath());
}

namespace {

// One instance per run, shared by every accessor below through programStates().
struct AccessFolders {
    QString AccessDir;
    QString AccessLockDir;
};

AccessFolders& accessFolders()
{
    return programStates().get<AccessFolders>();
}

} // namespace

QString accessDir()
{
    return accessFolders().AccessDir;
}

void setAccessDir(const QString& folder)
{
    accessFolders().AccessDir = folder;
}

QString accessLockDir()
{
    return accessFolders().AccessLockDir;
}

void setAccessLockDir(const QString& folder)
{
    accessFolders().AccessLockDir = folder;
}

std::optional<bool> readAccessFolders()
{
    AccessFolders& folders = accessFolders();
    const QString baseDir = shared().BaseDir;

    const QString passFile = accessPassPath();
    if (FileExists(passFile) != True) {
        folders.AccessDir = baseDir;
        WriteTextFile(folders.AccessDir, passFile);
    } else {
        const QStringList fields = readDelimitedFields(passFile);
        if (!fields.isEmpty())
            folders.AccessDir = fields.first();
    }

    const QString lockFile = accessLockPath();
    if (FileExists(lockFile) != True) {
        folders.AccessLockDir = baseDir;
        // A new lock file carries the flag 1, yet the function still returns nothing, because it
        // gives the flag only for a file that was already there.
        WriteTextFile(folders.AccessLockDir + QStringLiteral("\r\n1"), lockFile);
    } else {
        const QStringList fields = readDelimitedFields(lockFile);
        if (!fields.isEmpty())
            folders.AccessLockDir = fields.first();
        std::int16_t flag = 0;
        if (fields.size() > 1)
            assignInt16(flag, Val(fields.at(1)));
        // Only the value 1 means locked: 0 or a missing second line give false.
        return flag == 1;
    }
    return std::nullopt;
}

namespace {

// holds counts the live AccessRecordHold objects, pending marks a write still owed, and folder is
// the last folder recorded while held.
struct HeldRecord {
    int holds = 0;
    bool pending = false;
    QString folder;
};

HeldRecord& heldRecord()
{
    return programStates().get<HeldRecord>();
}

} // namespace

void recordAccessFolder(const QString& folder)
{
    setAccessDir(folder);
    HeldRecord& held = heldRecord();
    // The folder already became AccessDir above, so readers see it now; only the file write waits
    // for the hold to end.
    if (held.holds > 0) {
        held.pending = true;
        held.folder = folder;
        return;
    }
    WriteTextFile(folder, accessPassPath());
}

AccessRecordHold::AccessRecordHold()
{
    ++heldRecord().holds;
}

AccessRecordHold::~AccessRecordHold()
{
    HeldRecord& held = heldRecord();
    // Only the end of the outermost hold writes, and only if a folder was recorded meanwhile. With
    // two nested holds, the inner end takes holds from 2 to 1 and returns.
    if (--held.holds > 0 || !held.pending)
        return;
    held.pending = false;
    // A folder recorded by other means meanwhile (and written by them) is newer.
    if (accessDir() == held.folder)
        WriteTextFile(held.folder, accessPassPath());
}

} // namespace vt

#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

class QIODevice;
class QTemporaryFile;

namespace vt {

// Whether a whole-file write waits for its bytes to reach the disk before the
// rename. A file that holds the user's data (a saved list, the settings record) is
// synced, so that a crash right after the write leaves the new file or the old one.
// A scratch copy that the program makes again from its source on every use (the
// working copy of the list read last, the command line's temporary list and its
// notes) is not: a crash may lose it and the next use makes it again, and a sync
// there would make every list open wait for the disk. It is still written beside and
// renamed, so that no reader ever meets half of it.
enum class WriteDurability { Synced, Scratch };

// Writing a whole file so that it replaces the old one only once it is complete:
// the bytes go to a temporary beside the target, "<name>.vttmp-" and six random
// letters or digits, which is flushed, checked and (unless it is a scratch copy)
// synced, then renamed over the target. A failed write removes the temporary and
// leaves the old file whole. Where the file system makes unnamed temporaries, the
// name is given only at the rename; elsewhere a run killed between the two steps
// leaves the temporary, which the start-up cleanup (removeLeftoverWriteTemporaries)
// knows by its name.
class WholeFileWriter {
public:
    // The target is a host path. A symbolic link is written through: the file it
    // leads to is replaced and the link stays.
    explicit WholeFileWriter(const QString& hostPath, WriteDurability durability = WriteDurability::Synced);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Creates the temporary. False when the folder takes no file.
    bool open();
    // Where the bytes go, once open() succeeded.
    QIODevice* device();
    // Flushes and checks the bytes, syncs them unless they are a scratch copy, gives
    // the temporary the old file's permissions (a new file those that the process
    // gives new files), and renames it over the target. False, with the temporary
    // removed, when any step failed.
    bool commit();
    // Drops the temporary; the target stays as it was.
    void cancel();

private:
    QString target_;
    WriteDurability durability_;
    std::unique_ptr<QTemporaryFile> file_;
};

// Replaces the file at a virtual path with these bytes through a WholeFileWriter.
// False when anything failed; the old file is then whole. A small file that already
// holds exactly these bytes is left as it is (for a synced write, synced when it
// changed within the last minute): the result is the same, without a new file and
// its wait for the disk.
bool writeWholeFile(const QString& virtualPath, const QByteArray& bytes,
                    WriteDurability durability = WriteDurability::Synced);
// The same for a host path.
bool writeWholeHostFile(const QString& hostPath, const QByteArray& bytes,
                        WriteDurability durability = WriteDurability::Synced);

// The marker in the name of a whole-file write's temporary, between the target's
// name and the six random characters.
inline constexpr char kWholeFileTemporaryMarker[] = ".vttmp-";

// The name pattern of the temporary that stands beside the target (a host path)
// while it is written: "<target>.vttmp-XXXXXX", for QTemporaryFile. Every temporary
// the program makes has this one form, so that a run killed half-way leaves only
// files that removeLeftoverWriteTemporaries knows.
QString temporaryPattern(const QString& targetHost);

// Removes, from the folder (a virtual path; not its subfolders), the temporaries
// that whole-file writes leave behind when the program is killed between writing
// and renaming: files named "<name>.vttmp-" and six letters or digits. Every other
// file stays, whatever its name ("photo.jpg.backup").
void removeLeftoverWriteTemporaries(const QString& virtualFolder);

} // namespace vt

#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

class QIODevice;
class QTemporaryFile;

namespace vt {

// Writing a whole file so that it replaces the old one only once it is complete:
// the bytes go to a temporary beside the target, "<name>.vttmp-" and six random
// letters or digits, which is flushed, checked and synced, then renamed over the
// target. A failed write removes the temporary and leaves the old file whole. Where
// the file system makes unnamed temporaries, the name is given only at the rename;
// elsewhere a run killed between the two steps leaves the temporary, which the
// start-up cleanup (removeLeftoverWriteTemporaries) knows by its name.
class WholeFileWriter {
public:
    // The target is a host path. A symbolic link is written through: the file it
    // leads to is replaced and the link stays.
    explicit WholeFileWriter(const QString& hostPath);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Creates the temporary. False when the folder takes no file.
    bool open();
    // Where the bytes go, once open() succeeded.
    QIODevice* device();
    // Flushes, checks and syncs the bytes, gives the temporary the old file's
    // permissions (a new file those that the process gives new files), and renames
    // it over the target. False, with the temporary removed, when any step failed.
    bool commit();
    // Drops the temporary; the target stays as it was.
    void cancel();

private:
    QString target_;
    std::unique_ptr<QTemporaryFile> file_;
};

// Replaces the file at a virtual path with these bytes through a WholeFileWriter.
// False when anything failed; the old file is then whole.
bool writeWholeFile(const QString& virtualPath, const QByteArray& bytes);

// The marker in the name of a whole-file write's temporary, between the target's
// name and the six random characters.
inline constexpr char kWholeFileTemporaryMarker[] = ".vttmp-";

// Removes, from the folder (a virtual path; not its subfolders), the temporaries
// that whole-file writes leave behind when the program is killed between writing
// and renaming: files named "<name>.vttmp-" and six letters or digits. Every other
// file stays, whatever its name ("photo.jpg.backup").
void removeLeftoverWriteTemporaries(const QString& virtualFolder);

} // namespace vt

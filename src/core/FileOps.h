#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace vt {

// File and folder operations on the program's path form. Their progress goes into
// a caption (the main window's), which they leave empty when they end.

// Where file operations show their progress: the window layer installs the main
// window's caption here. Without one the progress is not shown.
class CaptionSink {
public:
    virtual ~CaptionSink() = default;
    virtual void setCaption(const QString& text) = 0;
    virtual QString caption() const = 0;
};
void setCaptionSink(CaptionSink* sink);

// Creates every missing level of the path ("C:\a\b\" creates C:\a and C:\a\b).
void MakeFolderTree(const QString& path);

// Deletes the folder with everything in it, after the guards of
// isProtectedFolder(). Symbolic links inside are removed as links, never followed.
void DeleteFolder(const QString& path);

// Deletes one file without asking. Only that one path: no wildcards.
void DeleteFileFso(const QString& path);

// Moves one file; the argument is the source, ",", the destination.
void MoveFileSpec(const QString& filePair);

// Copies one file; the argument is the source, ",", the destination. A copy that
// fails (a full disk, a folder or a read-only file that takes no copy) is told to
// the user in a message naming both files, and the destination stays as it was;
// false then. A missing source or a wildcard copies nothing and says nothing more.
bool CopyFileSpec(const QString& filePair);

// The message of a failed copy, naming its source and destination.
QString copyFailedMessage(const QString& source, const QString& destination);

// The one copy that replaces its target only when complete, in two steps on host
// paths: a complete copy of the source in a new temporary file beside
// `destinationHost`, named "<destination>.vttmp-XXXXXX" (checked to be as large as
// the source; readable and writable by the owner), and the rename of such a file
// over its destination (never over a folder). Empty and false when the step
// failed; the temporary file is then gone, the destination as it was.
QString copyToTemporaryBeside(const QString& sourceHost, const QString& destinationHost);
bool renameOverFile(const QString& fromHost, const QString& toHost);
// The same copy in one step for a destination where nothing stands: the copy is
// made without a name in the destination's folder and takes the destination's name
// only when complete, so that it never shows half written; a file that appeared
// there meanwhile is not replaced. False when anything failed; nothing is left then.
bool copyToNewFile(const QString& sourceHost, const QString& destinationHost);

// True when the path lies somewhere inside the folder (links resolved).
bool folderHolds(const QString& folder, const QString& path);
// The same on host paths: a link inside the folder that leads out of it is outside.
bool hostFolderHolds(const QString& folderHost, const QString& pathHost);
// The host path with every symbolic link resolved; a path that does not exist yet
// resolves through its deepest existing folder.
QString canonicalHostPath(const QString& host);
// hostFolderHolds for two paths resolved by canonicalHostPath, for a caller that
// looks at many paths in one folder and resolves the folder once.
bool canonicalFolderHolds(const QString& canonicalFolder, const QString& canonicalPath);

// Deletes one file, asking first when it is read-only or hidden. Folders are refused.
void KillFileChecked(const QString& path);

// Refreshes the drive, folder and file lists of the selection window and the
// file-operations window, when they are loaded: the window layer installs the
// refresher. Without one nothing happens.
void RefreshFileLists();
void setFileListRefresher(std::function<void()> refresher);

// The folder the user chose in the folder dialog (owned by `owner`), without a
// trailing "\"; empty when cancelled.
QString BrowseFolder(const QString& title, QWidget* owner = nullptr);

// Where the program choosers open: the stored program when it is a file that is
// there, else the folder of installed programs (/usr/bin, as "Z:\usr\bin").
QString programChooserStart(const QString& storedProgram);
// The filter of a program chooser: every file first, since programs here carry no
// extension, then the window's own filter (in the windows' form, "desc|*.exe").
QString programChooserFilter(const QString& ownFilter);

// True for folders that a folder delete must never touch: an empty or relative
// path, a drive root or the mapped root of any drive, "/", every folder directly in
// "/" (/bin, /etc, /usr, /var and the like) and the folder a link among them leads
// to, the home folder, and BaseDir, DataDir or any folder above them.
bool isProtectedFolder(const QString& path);

// The caption of the installed sink, which file operations use for their progress.
void setMainCaption(const QString& text);
QString mainCaption();

} // namespace vt

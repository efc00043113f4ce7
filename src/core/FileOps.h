#pragma once

#include <QString>

namespace vt {

// File and folder operations on the program's path form. Their progress goes into
// the main window's caption, which they leave empty when they end.

// Creates every missing level of the path ("C:\a\b\" creates C:\a and C:\a\b).
void MakeFolderTree(const QString& path);

// Deletes the folder with everything in it, after the guards of
// isProtectedFolder(). Symbolic links inside are removed as links, never followed.
void DeleteFolder(const QString& path);

// Deletes one file without asking. Only that one path: no wildcards.
void DeleteFileFso(const QString& path);

// Moves one file; the argument is the source, ",", the destination.
void MoveFileSpec(const QString& filePair);

// Copies one file; the argument is the source, ",", the destination.
void CopyFileSpec(const QString& filePair);

// Deletes one file, asking first when it is read-only or hidden. Folders are refused.
void KillFileChecked(const QString& path);

// Refreshes the drive, folder and file lists of the selection window and the
// file-operations window, when they are loaded.
void RefreshFileLists();

// The folder the user chose in the folder dialog, without a trailing "\"; empty
// when cancelled.
QString BrowseFolder(const QString& title);

// True for folders that a folder delete must never touch: an empty or relative
// path, a drive root or the mapped root of any drive, "/", the home folder, and
// BaseDir, DataDir or any folder above them.
bool isProtectedFolder(const QString& path);

// The main window's caption, which file operations use for their progress.
void setMainCaption(const QString& text);
QString mainCaption();

} // namespace vt

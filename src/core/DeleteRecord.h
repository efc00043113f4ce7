#pragma once

#include <optional>

#include <QString>

namespace vt {

// The one-level undo of a single-file delete, shared by every place that deletes
// one file and offers to restore it. It is two files in DataDir:
//   DelTempFName.txt   one line: the deleted file's path, ",", the backup's path
//   DelTempF.<ext>     a byte copy of the deleted file, <ext> its extension
// Only the last deleted file can be restored. The record is written without
// quoting, so a comma inside the deleted path is told from the separator by
// splitting at the last comma: the backup path never holds one.
//
// Everything here works on virtual paths and opens no window; the callers show the
// messages that deleteOutcomeMessage() and restoreOutcomeMessage() give.

// The extension of a path: the text after the last "." of its file name (the part
// after the last "\"), so a dot in a folder name does not count. Empty when the
// name has no "."; `found` tells a name without "." from one ending in ".".
QString fileNameExtension(const QString& path, bool* found = nullptr);

// DataDir\DelTempFName.txt and DataDir\DelTempF.<ext>.
QString deleteRecordPath();
QString deleteBackupPath(const QString& extension);

struct DeleteRecordEntry {
    QString deletedPath;
    QString backupPath;
};

// The record's line as it is written (without the CR LF).
QString formatDeleteRecord(const DeleteRecordEntry& entry);

// One line of the record, split at its last comma with blanks around each field
// dropped. Accepted only when the second field is exactly DataDir\DelTempF, with or
// without ".<ext>", and the first is an absolute path with a drive ("D:\...").
std::optional<DeleteRecordEntry> parseDeleteRecord(const QString& line);

// The record on disk; nothing when it is missing, unreadable or not accepted.
std::optional<DeleteRecordEntry> readDeleteRecord();

enum class DeleteOutcome {
    Deleted,
    NotShown,       // the path holds no ":" (no entry is shown)
    NoExtension,    // the file name holds no "."; refused without a message
    MultiFileModel, // WRL, NFF, XV3 or CO: a model made of several files
    UnsafeExtension, // an extension the record could not hold (a comma, a separator)
    NotAFile,       // nothing there, a folder, or a hidden file
    IsUndoFile,     // the file is the backup or the record itself
    BackupFailed,   // the backup could not be made or checked; nothing was deleted
    NotDeleted,     // the file stayed (the user said No, or it could not be removed)
    RecordFailed,   // the backup or record could not be put in place; the file was put back
};

struct DeleteResult {
    DeleteOutcome outcome = DeleteOutcome::NotShown;
    QString path;       // the trimmed path that was (or was to be) deleted
    QString backupPath; // DataDir\DelTempF.<ext>
};

// Deletes one file after keeping its backup. The backup is copied under a
// temporary name and checked (same size) before anything is deleted; only once the
// file has gone does the backup take its place and the record get written, so a
// failure at any step deletes nothing and keeps the previous record and backup.
// The file is removed as one file (a symbolic link as a link, never a folder), with
// KillFileChecked's questions for read-only files.
// The main window shows a model together with the files it names, so it refuses
// to delete the model file alone; a file list names single files and accepts it.
enum class ModelFiles { Refuse, Accept };
DeleteResult deleteWithBackup(const QString& path, ModelFiles models = ModelFiles::Refuse);

enum class RestoreOutcome {
    NoRecord,      // no record, or one that is not accepted: nothing happens
    Restored,
    BackupMissing, // the backup has gone; record kept
    CopyFailed,    // the copy back failed; backup and record kept
};

struct RestoreResult {
    RestoreOutcome outcome = RestoreOutcome::NoRecord;
    QString deletedPath; // the record's first field (empty for NoRecord)
};

// Copies the backup back to the deleted file's path (replacing a file there) and,
// only once the copy is complete and checked, deletes the backup and the record.
RestoreResult restoreLastDeleted();

// The message to show for an outcome; empty where nothing is shown.
QString deleteOutcomeMessage(DeleteOutcome outcome);
QString restoreOutcomeMessage(RestoreOutcome outcome);

// True when a typed text may stand in a file name as one part of it: no "\", "/",
// ":", wildcards, quotes, "<", ">", "|", control characters or "..". An empty text
// is a plain part.
bool isPlainNamePart(const QString& text);

// Copies a file (virtual paths) by way of a temporary file beside the destination,
// which replaces the destination only once it is complete and as large as the
// source. The destination must not be a folder. False when anything failed; the
// destination is then as it was.
bool copyFileChecked(const QString& source, const QString& destination);
// The same for host paths that the caller has resolved already.
bool copyHostFileChecked(const QString& sourceHost, const QString& destinationHost);

// True when the two virtual paths name one file on disk.
bool isSameFile(const QString& a, const QString& b);

} // namespace vt

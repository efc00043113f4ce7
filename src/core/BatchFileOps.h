#pragma once

#include <cstdint>
#include <optional>

#include <QHash>
#include <QString>
#include <QStringList>

namespace vt {

// Batch copies and deletes over the media files of the loaded list: copies as they
// are, under serial-numbered names or with a word of the name replaced, into one
// target folder, and deletes of the files themselves. Everything here works on
// virtual paths and opens no window; the file-operations window asks the questions,
// shows each row and waits for the user's answer.
//
// A run works on the paths that were loaded when it started: the rows are copied
// out of the list table then, and an action touches only the one path of the row it
// is on. Target names built from the prefix, the replacement or an edited name stay
// plain names inside the target folder.

enum class BatchKind { Copy, Delete, Serial, Replace };

struct BatchSettings {
    BatchKind kind = BatchKind::Copy;
    // Every row, or only the rows containing `word`.
    bool allRows = true;
    // The texts of the window's boxes as typed.
    QString word;
    QString replacement;
    QString prefix;
    QString targetFolder;
    // Lower-case the file name of each target.
    bool lowerCase = false;
};

// The serial numbers of the window, kept while the program runs: the start number
// stored by "R" (0 until it is first pressed) and the rows numbered so far.
struct SerialNumbering {
    std::int32_t storedStart = 0;
    std::int32_t counter = 0;
};

// The largest serial start number the window takes.
constexpr std::int32_t kMaxSerialStart = 999999999;

// The typed start number: a whole number from 0 to kMaxSerialStart (blanks around
// it allowed); nothing for any other text.
std::optional<std::int32_t> parseSerialStart(const QString& text);
// The message for a start number that parseSerialStart refuses.
QString serialStartRefusal();

// A serial number with at least three digits ("007", "1234").
QString formatSerialNumber(std::int64_t number);

// The name a serial copy gets: the trimmed prefix, the number and the part of the
// source's file name after its first "." ("a.b.jpg" keeps "b.jpg"); a name without
// "." gets no extension.
QString serialFileName(const QString& prefix, std::int64_t number, const QString& sourcePath);

// The file name with the first occurrence of `word`, found regardless of case in the
// name itself, replaced by the trimmed replacement; nothing when the word is not in
// the name.
std::optional<QString> replacedFileName(const QString& fileName, const QString& word, const QString& replacement);

// The path with only its file name lower-cased: the folders keep their letters.
QString lowerCaseFileName(const QString& path);

// True when the name can stand as one file name in a folder: not empty, not "." or
// "..", and no separator, drive colon, wildcard or control character.
bool isPlainTargetName(const QString& name);

// True for an absolute folder path ("D:\a\b") whose every level is a plain name.
bool isPlainFolderPath(const QString& path);

// The target folder as the copies use it: trimmed, without trailing "\".
QString batchTargetFolder(const BatchSettings& settings);

// Whether every box the operation needs holds something other than blanks.
bool requiredBoxesFilled(const BatchSettings& settings);

// What keeps the run from starting although its boxes are filled: a prefix or
// replacement that no file name can hold, or a target folder that is not there.
// Empty when the run may start.
QString batchRefusal(const BatchSettings& settings);

// The start question, which is also the window's caption while the run lasts.
QString batchStartQuestion(const BatchSettings& settings, const QString& startText);

// Whether the row's path takes part in the run.
bool rowTakesPart(const BatchSettings& settings, const QString& path);

// The second line of a delete run's start question: how many files the run deletes
// and the folders they are in, so that the user sees what goes before saying Yes.
// `sources` holds column 0 of the rows, as the run takes them; a file named by
// several rows counts once.
QString deleteScopeLine(const BatchSettings& settings, const QStringList& sources);

// The target path that the user edited in a waiting row: a plain name, or a path in
// the target folder ending in a plain name. Nothing for anything else.
std::optional<QString> acceptedEditedTarget(const BatchSettings& settings, const QString& edited);

struct BatchRow {
    std::int32_t row = 0; // 1-based row of the list table
    QString source;       // the trimmed path of the row
    QString target;       // the path built for it; empty for a delete
};

// One run over the rows taken at its start. The window calls nextRow() for each row
// that takes part, then perform() at once or after the user's OK, or skip() or
// back(); counts of what was done and what failed are kept for the end.
class BatchRun {
public:
    // `sources` holds column 0 of rows 1 to N. `typedStart` is the start number of
    // the number box, which a run without confirmation uses; a confirmed row uses
    // the start stored by "R", and once one row did, the rest of the run does too.
    BatchRun(BatchSettings settings, QStringList sources, SerialNumbering& serial, std::int32_t typedStart = 0);

    const BatchSettings& settings() const { return settings_; }

    // Moves to the next row that takes part, numbers it and builds its target.
    // False when no row is left.
    bool nextRow(bool confirmed);
    const BatchRow& current() const { return current_; }

    // Acts on the current row: a copy to `target` (the built target when empty), or
    // the delete of the row's file. A copy never touches its source: a target that is
    // the source itself is refused. False when nothing was done (counted as failed).
    bool perform(const QString& target = {});
    // No action; a serial run gives the row's number back.
    void skip();
    // The row before the current one comes next (the first row stays first).
    void back();
    // "R" was pressed while the current row waits: the row now carries the stored
    // start number, so the next row follows on from it.
    void numberingRestarted();

    int done() const { return done_; }
    int failed() const { return failed_; }

private:
    QString buildTarget(const QString& source, bool confirmed);
    bool copyRow(const QString& target);
    bool deleteRow();
    QString targetHost(const QString& name);

    BatchSettings settings_;
    QStringList sources_;
    SerialNumbering& serial_;
    std::int32_t typedStart_ = 0;
    bool confirmedOnce_ = false;
    std::int32_t next_ = 1;
    BatchRow current_;
    int done_ = 0;
    int failed_ = 0;
    // The target folder on the host and its entries by case-folded name, listed at
    // the first name not found as it is and kept up to date with the files the run
    // makes: a name is found regardless of case as the drive table finds it, without
    // listing the whole folder again for every file. A name in other letters that
    // another program puts there during the run is not seen: the copy then stands
    // beside it.
    QString folderHost_;
    std::optional<QHash<QString, QString>> folderNames_;
};

// The end-of-run message when rows failed; empty when none did.
QString batchFailureMessage(int failed);

// ---- the target folder ---------------------------------------------------------

// Why a folder must not be removed by the folder delete: empty when it may go.
QString folderDeleteRefusal(const QString& folder);

// The normal files of a folder (not hidden, not folders), as virtual paths in name order.
QStringList normalFilesOf(const QString& folder);

// The question before a folder delete, naming the number of files it deletes.
QString folderDeleteQuestion(const QString& folder, int files);

// Deletes the folder's normal files one by one (read-only ones after their own
// question) and then the folder, which stays when anything is left in it. The
// caller has checked folderDeleteRefusal(). True when the folder has gone.
bool deleteTargetFolder(const QString& folder);

enum class RenameOutcome { Renamed, NotChosen, NotPlainName, TargetExists, Failed };

// Renames a file of a folder to a new plain name in the same folder. An existing
// file of that name is never replaced.
RenameOutcome renameInFolder(const QString& folder, const QString& fileName, const QString& newName);
QString renameOutcomeMessage(RenameOutcome outcome);

} // namespace vt

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/ListEntry.h"
#include "platform/Values.h"

namespace vt {

// The variables that the whole program shares: folders and flags. One home, one
// accessor.
struct SharedState {
    // Every settings and working file lives in DataDir; copies of shown files and the
    // lists handed to the main window live in BaseDir.
    QString BaseDir = QStringLiteral("C:\\Vellumtroves");
    QString DataDir = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX");
    QString WindowsDir = QStringLiteral("C:\\WINDOWS");
    QString SystemDir = QStringLiteral("C:\\WINDOWS\\SYSTEM32");

    // Set by the stop controls, cleared by each long operation when it starts,
    // polled after the event pump.
    std::int16_t StopFlag = False;

    // Where the user last dropped the progress window (left, top in twips). Kept for
    // the run only, never written to a file.
    std::int16_t StopFormPos[2] = {0, 0};

    // Hover-help requests: odd counts show the balloon, even ones reset the count.
    // The list editor's highlight animations share the counter.
    std::int16_t BalloonCount = 0;

    // -1 from the first statement of the start-up until its normal end.
    std::int16_t StartupInProgress = False;

    // Pictures larger than this (see the picture display) get scroll bars.
    std::int16_t PictureSizeAllowVal = 0;

    // Start folder of the list and file dialogs, and the fixed one used while the
    // selection window's lock box is ticked.
    QString AccessDir;
    QString AccessLockDir;

    // The list or single file opened last.
    QString CurrentListFile;
    // The working copy of the list read last (DataDir\TempList.Lst), which the list writer rewrites.
    QString TempListFile;

    // The placeholder drive met in a list path and the drive that replaces it.
    QString DriveToken;
    QString ForcedDrive;
    // The drive of the program's own folder ("C:"), the drive that "*:" stands for.
    QString ProgramDrive;
    // True while the drive window was opened by showing an entry that holds "?:".
    std::int16_t AskDriveRequested = False;

    // True once a list has been read and its preview ended.
    std::int16_t ListLoaded = False;

    // True while automatic paging walks the list.
    std::int16_t AutoPagingRunning = False;

    // Set by the end of the current source of either media player; paging clears it.
    std::int16_t MediaEnded = False;

    // True once the web display has shown an entry; false again only when a list is
    // opened through the open-list button. The browser's back and forward buttons
    // act only while it is true.
    std::int16_t WebShown = False;

    // The file last chosen in the selection window, which the application launchers
    // open; a restore sets it to the restored file.
    QString SelectedFileName;

    // The folder that folder operations make "current". The process itself never
    // changes its working folder; relative folder names resolve against this one.
    QString CurrentFolder = QStringLiteral("C:\\Vellumtroves");

    // The paths given on the command line, in the virtual form.
    QStringList CommandLinePaths;

    // True while the selection window's list text shows the list editor's view: the
    // application launchers then take their file from the list editor.
    bool EditorTextMode = false;

    // The style kind the style window works on: the comment keyword in the
    // vocabulary in force, "TEXT", "EDITTEXT" or "PICTBACKCOL".
    QString PresetKind;

    // Which button opened the application popup; its opener clears all nine and sets
    // its own.
    bool RClickForPicture = false;
    bool RClickForComment = false;
    bool RClickForSound = false;
    bool RClickForText = false;
    bool RClickForViewer = false;
    bool RClickForAnimation = false;
    bool RClickForMidi = false;
    bool RClickForEditText = false;
    bool RClickForIntExp = false;

    // Set once the settings files were deleted for a fresh start: from then on the
    // settings record is never written again in this run, so that the next start
    // really is a first run.
    bool SettingsCleared = false;
};

SharedState& shared();

// Back to the state at start (tests).
void resetShared();

} // namespace vt

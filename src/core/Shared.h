#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/ListEntry.h"
#include "platform/Values.h"

namespace vt {

// The buttons that open the application popup, as bits of SharedState::RClickFor.
enum RClickButton : std::uint16_t {
    RClickForPicture = 1u << 0,
    RClickForComment = 1u << 1,
    RClickForSound = 1u << 2,
    RClickForText = 1u << 3,
    RClickForViewer = 1u << 4,
    RClickForAnimation = 1u << 5,
    RClickForMidi = 1u << 6,
    RClickForEditText = 1u << 7,
    RClickForIntExp = 1u << 8,
};

// The variables that the whole program shares: folders and flags. One home, one
// accessor.
struct SharedState {
    // Every settings and working file lives in DataDir; copies of shown files and the
    // lists handed to the main window live in BaseDir.
    QString BaseDir = QStringLiteral("C:\\Vellumtroves");
    QString DataDir = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX");
    QString WindowsDir = QStringLiteral("C:\\WINDOWS");
    QString SystemDir = QStringLiteral("C:\\WINDOWS\\SYSTEM32");

    // -1 from the first statement of the start-up until its normal end.
    std::int16_t StartupInProgress = False;

    // The working copy of the list read last (DataDir\TempList.Lst), which the list writer rewrites.
    QString TempListFile;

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

    // Which buttons opened the application popup, one RClickFor bit each; an opener
    // puts its own bit alone.
    std::uint16_t RClickFor = 0;
};

SharedState& shared();

// Back to the state at start (tests).
void resetShared();

} // namespace vt

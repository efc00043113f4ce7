#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "platform/Values.h"

namespace vt {

// The variables that the whole program shares: folders and flags. One home, one
// accessor; later parts of the program add their members here.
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

    // The folder that folder operations make "current". The process itself never
    // changes its working folder; relative folder names resolve against this one.
    QString CurrentFolder = QStringLiteral("C:\\Vellumtroves");

    // The paths given on the command line, in the virtual form.
    QStringList CommandLinePaths;
};

SharedState& shared();

// Back to the state at start (tests).
void resetShared();

} // namespace vt

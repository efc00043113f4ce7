#pragma once

#include <QString>
#include <QStringList>

namespace vt {

// How the program starts: the hooks through which the core reaches the windows,
// the start-up windows, and the start with paths given on the command line.

// Installs the windows behind the core's hooks: the main window's caption for the
// progress of file operations, the drive window for "?:", the selection window's
// walk for the folders of the command line. The program and the tests call it once.
void installWindowHooks();

// The start-up procedure: fixes the program's folders, records where the program
// is, reads the settings record, and shows either the first-run setup or the main
// window (after reading or creating the small start-up files).
void Main();

// Unloads the secondary windows in their fixed order (the main window is not one
// of them).
void UnloadAllForms();
const QStringList& unloadOrder();

// The whole command-line start; called once by the main window's load: the paths
// become BaseDir\TempList.lst (core/CommandLine.h), which the main window opens.
void StartWithFile();

} // namespace vt

#pragma once

#include <QString>
#include <QStringList>

namespace vt {

class Form;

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

// The start's first wait (in the main window's load) runs before any window is on
// the screen. While a StartWindowsPreparation lives, the next pump of the event
// loop, which is that wait's, does there what the start left to it: it loads the
// selection window (hidden, for its lock box) if Main left it, loads the progress
// window, and gives it and the main window their native windows and backing stores
// (Form::prepareFirstShow). The user sees the same windows in the same order, only
// sooner after the wait. Its end loads the selection window if no pump came (a
// test's clock runs the wait at once), so that the start always ends with it
// loaded; the rest is then left to the windows' first show.
class StartWindowsPreparation {
public:
    explicit StartWindowsPreparation(Form& mainWindow);
    ~StartWindowsPreparation();
    StartWindowsPreparation(const StartWindowsPreparation&) = delete;
    StartWindowsPreparation& operator=(const StartWindowsPreparation&) = delete;
};

// The whole command-line start; called once by the main window's load: the paths
// become BaseDir\TempList.lst (core/CommandLine.h), which the main window opens.
void StartWithFile();

} // namespace vt

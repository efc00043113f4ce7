#pragma once

#include <QString>

namespace vt {

// The file the application launchers hand to a program: while the list text shows
// the list editor's view, the list editor's main-file box (trimmed); otherwise the
// file last chosen in the selection window, as it is.
QString launcherFile();

// Starts the program of a settings field (blanks and NUL characters trimmed) with the file as its one
// argument (none when the file is empty). An empty field starts nothing: there is
// no program to run, and the file must never be run in its place. Nothing waits
// for the program. Returns whether a program was started.
bool launchWithFile(const QString& programField, const QString& file);

// Starts a file that is itself a program: only a regular file with execute
// permission, directly, with no arguments and no shell.
bool runProgramFile(const QString& file);

// Whether a stored program field names a program, so that the program chooser
// opens on it: it holds ".EXE" after its first character (in any case), or it
// names an existing executable file.
bool namesProgram(const QString& storedField);

} // namespace vt

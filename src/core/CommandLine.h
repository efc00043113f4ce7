#pragma once

#include <functional>

#include <QString>

#include "core/StopToken.h"

namespace vt {

// The start with paths given to the program: files, folders and list files become
// one temporary list, TempList.lst in BaseDir, which the main window opens. Each
// argument is one path in the virtual form (blanks inside it belong to the path).
// A folder gives the files of its whole tree, a list file its entries ("%:" resolved
// against the list's own folder), any other file itself.

// The files of a folder's whole tree, one full path and CR LF each. The window
// layer installs the selection window's walk here; without one a folder gives
// nothing.
using FolderLister = std::function<QString(const QString& folder)>;
void setFolderLister(FolderLister lister);

// BaseDir\TempList.lst, the list the command-line start makes and opens.
QString commandLineListPath();

// The virtual form of one argument of the program's command line. An argument
// that starts with a drive letter, ":" and "\" ("C:\book\a.lst") is already a
// path in the program's own form and is taken as it is (its drive is mapped when
// the file is read); anything else is a host path, relative ones to the working
// folder.
QString commandLineArgumentPath(const QString& argument);


// Takes the arguments into CommandLineText and notes each path's position and kind
// in TempList0.dat (DataDir). Refuses the program's own TempList.lst: tells the user
// and ends the program at once, without saving. False when the program was ended,
// or when TempList0.dat could not be written (the user has been told). A stop
// raised on the token ends the scan.
bool ParseCommandLine(const StopToken& stop);

enum class ListMaking {
    Written,
    // A stop ended the copying of a list file: the list written so far stands and
    // TempList0.dat stays.
    Stopped,
    // TempList.lst could not be written: the old file stays and the user has been
    // told.
    NotWritten,
};

// Writes TempList.lst from the positions of TempList0.dat, then deletes the scratch
// file. A stop raised on the token ends the copying of a list file.
ListMaking MakeListFromCommandLine(const StopToken& stop);

// The module's values, kept for the run.
struct CommandLineState {
    // The arguments joined by single blanks; the positions of TempList0.dat point
    // into it.
    QString CommandLineText;
    // The path cut out for the record being handled.
    QString CommandLinePath;
    // The line last read from a list file named on the command line.
    QString CommandLineListLine;
};
CommandLineState& commandLineState();

} // namespace vt

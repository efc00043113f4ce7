#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace vt {

// The file steps of the start-up (the main window's Main() runs them and opens the
// windows).

// Fixes the program's folders (making them when missing), records where the program
// is (StartFromWhere.dat) and reads the settings record. True when the first-run
// setup must run.
bool prepareStartUp();

// The start-up reached its normal end: StartupInProgress is false again.
void endStartUp();

// The values of a small settings file, read as delimited fields: leading blanks
// skipped, a value ends at a comma or at the end of its line; a value that begins
// with a double quote ends at the closing quote. Empty when the file is missing.
QStringList readDelimitedFields(const QString& path);

// The delimited fields of one line by the same rules (an empty line gives one
// empty field).
QStringList delimitedFields(const QString& line);

// Creates the folder when a listing of its files finds nothing.
void createFolderWhenEmpty(const QString& folder);

// The program's own path as StartFromWhere.dat records it: its folder, "\", its
// name and ".exe".
QString programPathText();

} // namespace vt

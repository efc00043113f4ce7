#pragma once

#include <QString>
#include <QStringList>

namespace vt {

// The start-up procedure: fixes the program's folders, records where the program
// is, reads the settings record, and shows either the first-run setup or the main
// window (after reading or creating the small start-up files).
void Main();

// Unloads the secondary windows in their fixed order (the main window is not one
// of them).
void UnloadAllForms();
const QStringList& unloadOrder();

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

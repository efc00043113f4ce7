#pragma once

#include <array>

#include <QString>
#include <QStringList>

namespace vt {

// The extension table of ExtType.dat: 17 rows of an extension without its dot
// (column 0) and a type word (column 1), both upper case. "TEXT" is the only type
// word with a meaning: such an extension is shown as text. The selection window
// captions its 17 extension boxes with column 0.
constexpr int kExtTypeRows = 17;
using ExtTypeRow = std::array<QString, 2>;
using ExtTypeTable = std::array<ExtTypeRow, kExtTypeRows>;

// The table in force; rows stay empty until the first read.
ExtTypeTable& ExtType();

// How a read of ExtType.dat went.
struct ExtTypeReadResult {
    int rowsFilled = 0;   // rows 0 .. rowsFilled-1 were set
    int skipped = 0;      // lines skipped over the whole file
    bool stopped = false; // the 51st skipped line ended the read early
};

// The reading rules of ExtType.dat, on the file's lines. For each row in order the
// next line is taken; its first character is the test character, and an empty line
// (as is every read past the end) keeps the test character of the line before it.
// A line whose test character is empty or "'" is skipped; the 51st skipped line of
// the file ends the read and leaves the remaining rows as they were. A used line
// without "=" gives ("?", ""); otherwise the texts before and after its first "="
// stripped of blanks and upper-cased. So an empty line after a data line, and the
// end of a short file after a data line, become ("?", "") rows.
ExtTypeReadResult readExtTypeLines(const QStringList& lines, ExtTypeTable& table);

// The same on a file; a missing file reads as an empty one (every row unchanged).
ExtTypeReadResult readExtTypeFile(const QString& virtualPath, ExtTypeTable& table);

// Fills ExtType() from DataDir\ExtType.dat.
ExtTypeReadResult ReadExtType();

// Makes sure DataDir exists and writes the default ExtType.dat when a listing finds
// none. It does not read the file.
void PutExtTypeToArray();

// True when the first row whose extension equals the upper-cased extension is typed
// "TEXT" (blanks stripped, upper-cased). The extension is compared as given, dot
// excluded, blanks included.
bool isTextByExtType(const QString& extension, const ExtTypeTable& table = ExtType());

// The 22 lines of the default ExtType.dat joined by CR LF, without a line end after
// the last line (WriteTextFile adds it).
QString defaultExtTypeText();

// DataDir\ExtType.dat
QString extTypePath();

} // namespace vt

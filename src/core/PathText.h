#pragma once

#include <cstdint>

#include <QString>

namespace vt {

// Path, name and text procedures on the program's path form ("C:\a\b.jpg"). A text
// holding "://" is a web address and is never looked up on disk. Nothing here
// changes the case of a path or resolves a relative path.

// Removes blanks at both ends and CR, LF and NUL at the ends (blanks that follow a
// removed leading CR, LF or NUL stay). Stores the result in `text` and returns it.
QString TrimCrLfNull(QString& text);
QString TrimCrLfNull(const QString& text);

// The host path of a path as a file or a list may hold it, with blanks, CR, LF or
// NUL at its ends: the path after TrimCrLfNull, through the drive table. The text
// given stays as it is.
QString trimmedHostPath(const QString& path);

// The text without the blanks (U+0020 only) at its ends: the one blank trimming of
// the program. Tabs and ideographic spaces are part of a word in list and settings
// files.
QString stripBlanks(const QString& text);
QStringView stripBlankEnds(QStringView text);

// TrimCrLfNull, then blanks at both ends: for the fixed-width fields of the settings
// record, whose spare characters are blanks or NUL characters.
QString TrimFixStr(const QString& text);

// A path in the program's absolute form: a drive letter, ":" and "\" ("C:\...").
bool isAbsoluteWithDrive(const QString& path);

// Every trailing "\" removed ("C:\" gives "C:"); empty for a blank path.
QString CutTailYen(const QString& path);

// The first "\\" loses one "\"; a path without "\\" is trimmed of blanks instead.
QString FixDoubleYen(const QString& path);

// The text up to and including the last "\"; empty without "\".
QString GetParentFolder(const QString& path);

// The folder of a chosen file as the current folder reads: no trailing "\" except
// at a drive's root ("C:\").
QString folderOfChosenFile(const QString& path);

// The text after the last "\"; empty without "\".
QString GetFileNameOnly(const QString& path);

// For a web address the text after the last "/", else after the last "\", or the
// whole path when it has no "\".
QString GetFileNameOfPath(const QString& path);

// The name under which a copy of the file at `path` is made in a folder: the text
// after the last separator of either kind ("\" or "/"), each control character
// (NUL among them) replaced by "_", and "_" for a name that is empty, "." or "..".
// The result is always one plain name that stays inside the folder it is put in.
QString plainFileName(const QString& path);

// The text before the first "." ("photo.2004.jpg" gives "photo"); empty without ".".
QString GetFileTitle(const QString& fileName);

// The name of the folder that the path names or lies in.
QString GetLastFolderName(const QString& path);

// "1.500MB" style size in decimal megabytes; "0.000MB" for a missing file; empty
// for a path without ":" or ".".
QString GetFileSizeText(const QString& path);

// The system folder of the program's Windows-form drive.
QString GetWindowsDir();

// True (-1) when a normal file (not hidden, not a folder) is there; any text
// holding "://" counts as existing. Wildcards in the name match any normal file.
std::int16_t FileExists(const QString& path);

// True (-1) when the folder exists; BaseDir and DataDir are answered without
// looking; a path without ":" counts as missing.
std::int16_t FolderExists(const QString& path);

// The text padded with blanks to `width` characters. A longer text is reported in a
// message box and gives an empty text.
QString PadLineText(const QString& text, int width);

// Every occurrence of `find` replaced by `replacement`, case-sensitive, left to
// right, without overlapping. An empty `find` changes nothing.
QString SerchAndReplace(const QString& text, const QString& find, const QString& replacement);
QString ReplaceText(const QString& text, const QString& find, const QString& replacement);

// True when the text names a web address.
inline bool isWebAddress(const QString& text) { return text.contains(QStringLiteral("://")); }

} // namespace vt

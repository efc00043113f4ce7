#pragma once

#include <QMap>
#include <QString>

namespace vt {

// The program works on Windows-form paths ("C:\Vellumtroves\x.lst"): every path rule
// of the program (folder = text up to the last "\", drive = first two characters,
// placeholder drives) runs on that form. The drive table maps each drive letter to a
// host folder, and paths cross to the host form only at the moment of I/O.
//
// Defaults: C: is the user's home folder, Z: is "/". VELLUMTROVE_DRIVES
// ("C=/some/dir;D=/media/stick") adds drives or overrides the defaults.
class DriveTable {
public:
    // Letters (upper case) to host roots.
    explicit DriveTable(const QMap<QChar, QString>& roots);

    // The defaults with VELLUMTROVE_DRIVES applied.
    static DriveTable fromEnvironment();

    const QMap<QChar, QString>& roots() const { return roots_; }
    bool hasDrive(QChar letter) const;
    QString rootOf(QChar letter) const;

    // The longest path the host opens (PATH_MAX, in bytes; a character takes at
    // least one).
    static constexpr qsizetype kLongestHostPath = 4096;

    // Host path of a virtual path: empty when the path has no drive, its drive is
    // not mapped, or it is longer than kLongestHostPath characters. "." and ".."
    // are resolved without climbing above the drive root.
    // Each component that does not exist as written is looked up without regard to
    // case, so "TempList.Lst" finds "TempList.lst"; components that exist in no case
    // are kept as written (the path of a file yet to be created).
    QString toHost(const QString& virtualPath) const;

    // Virtual form of a host path: the longest matching drive root wins, so every
    // absolute host path has one (Z: is "/").
    QString toVirtual(const QString& hostPath) const;

    // The virtual path with "\" separators, doubled separators and "." removed and
    // ".." clamped at the drive root; the drive letter upper-cased. A path without
    // a drive comes back unchanged.
    static QString normalize(const QString& virtualPath);

private:
    QMap<QChar, QString> roots_;
};

// The table the whole program uses.
const DriveTable& drives();
// Replaces the table (tests root C: in a temporary folder).
void setDrives(const DriveTable& table);

// Shorthands through the current table.
QString toHostPath(const QString& virtualPath);
QString toVirtualPath(const QString& hostPath);

// File attributes in the numbers the program compares against.
enum FileAttribute : int {
    AttrNormal = 0,
    AttrReadOnly = 1,
    AttrHidden = 2,
    AttrDirectory = 16,
};

// Attributes of a virtual path: read-only when the owner cannot write, hidden for a
// name that starts with ".", folder for a directory. -1 when nothing is there.
int fileAttributes(const QString& virtualPath);

} // namespace vt

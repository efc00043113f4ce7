#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace vt {

// Replaces the file at a virtual path with these bytes. The bytes go to a temporary
// file beside it, which takes the file's place only once it is complete, so a
// failed write leaves the old file whole. False when anything failed.
bool writeWholeFile(const QString& virtualPath, const QByteArray& bytes);

// Completes a QSaveFile: flushes and checks before the rename. Qt 6.4's commit()
// renames the file even when the final flush fails, which would put a truncated
// file (a full disk) in place of the old one.
bool commitWholeFile(QSaveFile& file);

// Removes, from the folder (a virtual path; not its subfolders), what a whole-file
// write leaves behind when the program is killed between writing and renaming: a
// file named after its target, a dot and six letters or digits
// ("DirecData.ran.qCEZzq"). Every file the program writes has an extension, so a
// name whose stem has none ("notes.backup") is not taken for one.
void removeLeftoverWriteTemporaries(const QString& virtualFolder);

} // namespace vt

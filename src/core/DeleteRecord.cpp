/*
 * Carries out a one-level undo of single-file deletes with two files in DataDir. deleteWithBackup
 * checks the path and extension, copies the file and writes the record under temporary names,
 * deletes the file, and only then renames both temporaries into place; when that last step fails
 * it puts the file back. restoreLastDeleted reads the record through readDeleteRecord and
 * parseDeleteRecord, copies the backup back with copyFileChecked, and removes the two undo files
 * only after that copy succeeds. The file-system helpers at the top use std::filesystem so that
 * links can be inspected without being followed.
 */
#include "core/DeleteRecord.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/HostSystem.h"
#include "platform/TextCodec.h"
#include "platform/WholeFile.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

fs::path fsPath(const QString& host)
{
    // QFile::encodeName gives the bytes Qt itself would use for the name, so std::filesystem sees
    // the same file Qt does.
    return fs::path(QFile::encodeName(host).toStdString());
}

// What lies at a host path, links not followed.
fs::file_status statusOf(const QString& host)
{
    std::error_code ec;
    // The error_code keeps a missing path from throwing; the status then reports "not found".
    // Links are not followed.
    return fs::symlink_status(fsPath(host), ec);
}

bool isFolder(const QString& host)
{
    std::error_code ec;
    // Unlike statusOf, this follows links, so a link that points to a folder counts as a folder.
    return fs::is_directory(fs::status(fsPath(host), ec));
}

bool somethingThere(const QString& host)
{
    const fs::file_status status = statusOf(host);
    // Because the status is taken without following links, a link whose target has gone still
    // counts as something there.
    return fs::exists(status) || fs::is_symlink(status);
}

QString hostFolderOf(const QString& virtualPath)
{
    // The parent folder of a virtual path, without its trailing "\", as a host path; empty when it
    // cannot be mapped.
    return toHostPath(CutTailYen(GetParentFolder(virtualPath)));
}

// The backup name holds the extension: it must not bring a separator, a comma (the
// record's separator) or anything else that is no plain name part.
bool isStorableExtension(const QString& extension)
{
    // An empty extension is refused here; the bare DelTempF name is accepted only in
    // parseDeleteRecord. A "." is refused so that the backup name keeps a single extension.
    return !extension.isEmpty() && isPlainNamePart(extension) && !extension.contains(u',')
        && !extension.contains(u'.');
}

bool makeDataDir()
{
    const QString host = toHostPath(shared().DataDir);
    // The folder is created with all its parents; an unmappable DataDir counts as failure.
    return !host.isEmpty() && (QFileInfo(host).isDir() || QDir().mkpath(host));
}

} // namespace

QString fileNameExtension(const QString& path, bool* found)
{
    // With no "\" the index is -1, so the whole path is the name. For example "C:\a.b\c" has no
    // extension and sets found to false, while "C:\x\file." sets found to true and gives an empty
    // extension.
    const qsizetype slash = path.lastIndexOf(u'\\');
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (found)
        *found = dot >= 0;
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString deleteRecordPath()
{
    return dataFilePath(u"DelTempFName.txt");
}

QString deleteBackupPath(const QString& extension)
{
    return dataFilePath(QStringLiteral("DelTempF.") + extension);
}

QString formatDeleteRecord(const DeleteRecordEntry& entry)
{
    return entry.deletedPath + u',' + entry.backupPath;
}

std::optional<DeleteRecordEntry> parseDeleteRecord(const QString& line)
{
    const QString text = TrimCrLfNull(line);
    // The split is at the last comma. With "C:\a,b\c.txt,<DataDir>\DelTempF.txt" the deleted path
    // is "C:\a,b\c.txt".
    const qsizetype comma = text.lastIndexOf(u',');
    if (comma < 0)
        return std::nullopt;
    DeleteRecordEntry entry{text.left(comma).trimmed(), text.mid(comma + 1).trimmed()};
    // The backup of a file without an extension is DelTempF alone.
    const QString backupPrefix = deleteBackupPath(QString());
    // deleteBackupPath with an empty extension ends in "DelTempF.", so dropping the final
    // character gives the bare name used for a file without an extension.
    const QString bareBackup = backupPrefix.chopped(1);
    if (entry.backupPath != bareBackup
        && (!entry.backupPath.startsWith(backupPrefix)
            || !isStorableExtension(entry.backupPath.mid(backupPrefix.size()))))
        return std::nullopt;
    if (!isAbsoluteWithDrive(entry.deletedPath))
        return std::nullopt;
    // A record whose two fields name the same path, ignoring case, is refused so that a restore
    // can never copy a file onto itself.
    if (entry.deletedPath.compare(entry.backupPath, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return entry;
}

std::optional<DeleteRecordEntry> readDeleteRecord()
{
    const QString host = toHostPath(deleteRecordPath());
    QFile file(host);
    if (host.isEmpty() || !QFileInfo(host).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first line of the file counts; any later lines are ignored.
    const QStringList lines = splitLines(textcodec::decodeFile(file.readAll()));
    if (lines.isEmpty())
        return std::nullopt;
    return parseDeleteRecord(lines.first());
}

bool isPlainNamePart(const QString& text)
{
    // ".." is refused anywhere, even inside a name such as "a..b".
    if (text.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return false;
        if (QStringLiteral("\\/:*?\"'<>|").contains(c))
            return false;
    }
    return true;
}

bool isSameFile(const QString& a, const QString& b)
{
    const QString hostA = trimmedHostPath(a);
    const QString hostB = trimmedHostPath(b);
    if (hostA.isEmpty() || hostB.isEmpty())
        return false;
    // Equal cleaned texts settle the question at once; otherwise sameHostFile decides whether two
    // different spellings reach one file.
    if (QDir::cleanPath(hostA) == QDir::cleanPath(hostB))
        return true;
    return sameHostFile(hostA, hostB);
}

bool copyFileChecked(const QString& source, const QString& destination)
{
    return copyHostFileChecked(trimmedHostPath(source), trimmedHostPath(destination));
}

bool copyHostFileChecked(const QString& sourceHost, const QString& destinationHost)
{
    if (sourceHost.isEmpty() || destinationHost.isEmpty())
        return false;
    // Where nothing stands, not even a link, the copy takes the name when complete;
    // it fails when the folder is not there, and when the source is no regular file.
    if (!somethingThere(destinationHost))
        return copyToNewFile(sourceHost, destinationHost);
    if (!QFileInfo(sourceHost).isFile())
        return false;
    // A copy onto its own source is refused, because the temporary would then replace the very
    // file it was copied from.
    if (QDir::cleanPath(sourceHost) == QDir::cleanPath(destinationHost) || sameHostFile(sourceHost, destinationHost))
        return false;
    if (isFolder(destinationHost))
        return false;
    const QString folderHost = QFileInfo(destinationHost).path();
    if (!QFileInfo(folderHost).isDir())
        return false;
    // The copy is made beside the destination and replaces it only as a whole. If the rename
    // fails, the temporary is removed and the destination stays as it was.
    const QString temporary = copyToTemporaryBeside(sourceHost, destinationHost);
    if (temporary.isEmpty())
        return false;
    if (!renameOverFile(temporary, destinationHost)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

DeleteResult deleteWithBackup(const QString& rawPath, ModelFiles models)
{
    DeleteResult result;
    result.path = rawPath.trimmed();
    const QString& path = result.path;
    // A path without ":" keeps the default outcome NotShown and leaves the backup path empty.
    if (!path.contains(u':'))
        return result;

    bool hasDot = false;
    const QString extension = fileNameExtension(path, &hasDot);
    if (!hasDot) {
        result.outcome = DeleteOutcome::NoExtension;
        return result;
    }
    const QString upper = extension.toUpper();
    // The extension is compared upper-cased, so "wrl" is refused too; ModelFiles::Accept skips
    // this check entirely.
    if (models == ModelFiles::Refuse && (upper == u"WRL" || upper == u"NFF" || upper == u"XV3" || upper == u"CO")) {
        result.outcome = DeleteOutcome::MultiFileModel;
        return result;
    }
    // A name ending in "." has found set but an empty extension, so it lands here as
    // UnsafeExtension, not NoExtension.
    if (!isStorableExtension(extension)) {
        result.outcome = DeleteOutcome::UnsafeExtension;
        return result;
    }
    result.backupPath = deleteBackupPath(extension);

    const QString host = toHostPath(path);
    if (host.isEmpty() || FileExists(path) != True || isFolder(host)) {
        result.outcome = DeleteOutcome::NotAFile;
        return result;
    }
    // Deleting one of the undo files would destroy the backup that this very delete depends on.
    if (isSameFile(path, result.backupPath) || isSameFile(path, deleteRecordPath())) {
        result.outcome = DeleteOutcome::IsUndoFile;
        return result;
    }

    // Both undo files are made under temporary names before anything is deleted.
    result.outcome = DeleteOutcome::BackupFailed;
    if (!makeDataDir())
        return result;
    const QString backupHost = toHostPath(result.backupPath);
    const QString recordHost = toHostPath(deleteRecordPath());
    if (backupHost.isEmpty() || recordHost.isEmpty() || isFolder(backupHost) || isFolder(recordHost))
        return result;
    const QString backupTemporary = copyToTemporaryBeside(host, backupHost);
    if (backupTemporary.isEmpty())
        return result;
    QTemporaryFile recordFile(temporaryPattern(recordHost));
    // With auto-removal off, the reserved name survives close(); WriteTextFile then fills it
    // through its virtual path.
    recordFile.setAutoRemove(false);
    QString recordTemporary;
    if (recordFile.open()) {
        recordTemporary = recordFile.fileName();
        recordFile.close();
    }
    const auto dropTemporaries = [&] {
        QFile::remove(backupTemporary);
        if (!recordTemporary.isEmpty())
            QFile::remove(recordTemporary);
    };
    if (recordTemporary.isEmpty()
        || !WriteTextFile(formatDeleteRecord({path, result.backupPath}), toVirtualPath(recordTemporary))) {
        dropTemporaries();
        return result;
    }

    // KillFileChecked may ask the user about a read-only file. When the file is still there
    // afterwards, the temporaries are dropped so the previous backup and record stay as they were.
    KillFileChecked(path);
    if (somethingThere(host)) {
        dropTemporaries();
        result.outcome = DeleteOutcome::NotDeleted;
        return result;
    }

    // The backup is renamed first. When the record rename fails after that, the backup temporary
    // no longer exists, which is why the file is then copied back from backupHost.
    if (renameOverFile(backupTemporary, backupHost) && renameOverFile(recordTemporary, recordHost)) {
        result.outcome = DeleteOutcome::Deleted;
        return result;
    }
    // The undo files could not take their places: the file goes back where it was,
    // from whichever copy of it is still complete.
    const QString copyHost = QFileInfo::exists(backupTemporary) ? backupTemporary : backupHost;
    // The file is put back through a temporary beside it, so a failed put-back leaves no partial
    // file at its path.
    const QString restored = copyToTemporaryBeside(copyHost, host);
    if (!restored.isEmpty())
        renameOverFile(restored, host);
    // Removing a temporary that was already renamed simply fails, so this lambda is safe to call
    // after either rename.
    dropTemporaries();
    result.outcome = DeleteOutcome::RecordFailed;
    return result;
}

RestoreResult restoreLastDeleted()
{
    RestoreResult result;
    const std::optional<DeleteRecordEntry> record = readDeleteRecord();
    // Without an accepted record the outcome stays NoRecord and nothing is touched.
    if (!record || record->deletedPath.isEmpty() || record->backupPath.isEmpty())
        return result;
    result.deletedPath = record->deletedPath;
    const QString backupHost = toHostPath(record->backupPath);
    if (backupHost.isEmpty() || !QFileInfo(backupHost).isFile()) {
        result.outcome = RestoreOutcome::BackupMissing;
        return result;
    }
    // A folder that went with the file comes back, as a copy into it would make it.
    const QString folderHost = hostFolderOf(record->deletedPath);
    // A folder that disappeared along with the file is recreated, parents included, before the
    // copy.
    if (!folderHost.isEmpty() && !QFileInfo(folderHost).exists())
        QDir().mkpath(folderHost);
    // An existing file at the deleted path is replaced. When the copy fails, the backup and the
    // record are both kept for another try.
    if (!copyFileChecked(record->backupPath, record->deletedPath)) {
        result.outcome = RestoreOutcome::CopyFailed;
        return result;
    }
    // The backup is deleted before the record, and both only after the checked copy has succeeded.
    KillFileChecked(record->backupPath);
    KillFileChecked(deleteRecordPath());
    result.outcome = RestoreOutcome::Restored;
    return result;
}

QString deleteOutcomeMessage(DeleteOutcome outcome)
{
    switch (outcome) {
    case DeleteOutcome::MultiFileModel:
        return QStringLiteral("複数のﾌｧｲﾙを含むため消去はしません。別の方法で削除してください");
    case DeleteOutcome::UnsafeExtension:
        return QStringLiteral("この拡張子のファイルは復元用に保存できないため、削除しません。");
    case DeleteOutcome::NotAFile:
        return QStringLiteral("削除するファイルが見つかりません。");
    case DeleteOutcome::IsUndoFile:
        return QStringLiteral("このファイルは復元用の控えなので削除しません。");
    case DeleteOutcome::BackupFailed:
        return QStringLiteral("復元用の控えを作れなかったため、削除しませんでした。");
    case DeleteOutcome::NotDeleted:
        return QStringLiteral("ファイルは削除されませんでした。");
    case DeleteOutcome::RecordFailed:
        return QStringLiteral("復元用の記録を書けなかったため、ファイルを元に戻しました。");
    case DeleteOutcome::Deleted:
    case DeleteOutcome::NotShown:
    case DeleteOutcome::NoExtension:
        // Deleted, NotShown and NoExtension fall through to the empty text, so callers show
        // nothing for them.
        break;
    }
    return {};
}

QString restoreOutcomeMessage(RestoreOutcome outcome)
{
    switch (outcome) {
    case RestoreOutcome::BackupMissing:
        return QStringLiteral("復元用の控えが見つからないため、復元できません。");
    case RestoreOutcome::CopyFailed:
        return QStringLiteral("復元できませんでした。控えはそのまま残してあります。");
    case RestoreOutcome::NoRecord:
    case RestoreOutcome::Restored:
        break;
    }
    return {};
}

} // namespace vt

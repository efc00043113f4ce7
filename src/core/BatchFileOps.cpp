/*
 * Plans and runs batch file work over a list of paths: copy, delete, copy with serial numbers, and
 * copy with a word replaced in the name, plus emptying and renaming within the target folder. Free
 * functions check the settings, word the start question and decide which rows take part. BatchRun
 * then walks the rows: nextRow finds the next row that takes part and builds its target, and
 * perform copies or deletes it and counts it as done or failed. Between those calls, skip, back
 * and numberingRestarted adjust the walk and the SerialNumbering shared with the caller.
 */
#include "core/BatchFileOps.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/DeleteRecord.h"
#include "core/FileOps.h"
#include "core/PathText.h"
#include "platform/Drives.h"
#include "platform/HostSystem.h"
#include "platform/Values.h"

namespace vt {
namespace {

// A text of blanks alone counts as empty.
bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// A text that may stand inside a file name: the prefix and the replacement.
bool isPlainNameText(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return false;
        if (QStringLiteral("\\/:*?").contains(c))
            return false;
    }
    return true;
}

// One file named exactly by a path of the list: absolute, without wildcards, and a
// file (never a folder) on disk.
QString exactFileHost(const QString& path)
{
    // Relative paths, paths with wildcards, folders and missing files all give an empty result, so
    // a row acts on at most one file.
    if (!isAbsoluteWithDrive(path) || path.contains(u'*') || path.contains(u'?'))
        return {};
    const QString host = toHostPath(path);
    if (host.isEmpty() || !QFileInfo(host).isFile())
        return {};
    return host;
}

bool sameFolder(const QString& a, const QString& b)
{
    // Letter case and a trailing backslash are ignored, so "C:\A\" and "c:\a" are the same folder.
    return CutTailYen(a).compare(CutTailYen(b), Qt::CaseInsensitive) == 0;
}

QString joinPath(const QString& folder, const QString& name)
{
    // CutTailYen comes first, so "C:\A\" and "x" give "C:\A\x" without a double backslash.
    return CutTailYen(folder) + u'\\' + name;
}

bool containsWord(const QString& text, const QString& word)
{
    // This is containment ignoring case, not a whole-word match.
    return text.contains(word, Qt::CaseInsensitive);
}

} // namespace

std::optional<std::int32_t> parseSerialStart(const QString& text)
{
    const QString t = text.trimmed();
    // Text longer than 9 characters is refused before toInt, so the value always fits in 32 bits;
    // signs and inner blanks fail the digit loop.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const std::int32_t value = t.toInt();
    if (value < 0 || value > kMaxSerialStart)
        return std::nullopt;
    return value;
}

QString serialStartRefusal()
{
    return QStringLiteral("連続番号の開始番号には 0 から %1 までの数字を入れてください。").arg(kMaxSerialStart);
}

QString formatSerialNumber(std::int64_t number)
{
    // At least three digits: 7 gives "007", and 1234 stays "1234".
    return QString::number(number).rightJustified(3, u'0');
}

QString serialFileName(const QString& prefix, std::int64_t number, const QString& sourcePath)
{
    const QString name = GetFileNameOnly(sourcePath);
    // The extension starts at the first dot, so "a.tar.gz" keeps ".tar.gz" and a name without a
    // dot gets none; prefix "pic", number 12 and "C:\x\a.jpg" give "pic012.jpg".
    const qsizetype dot = name.indexOf(u'.');
    const QString extension = dot >= 0 ? u'.' + name.mid(dot + 1) : QString();
    return prefix.trimmed() + formatSerialNumber(number) + extension;
}

std::optional<QString> replacedFileName(const QString& fileName, const QString& word, const QString& replacement)
{
    // An empty word never matches, so a name is never changed by inserting text.
    if (word.isEmpty())
        return std::nullopt;
    // Found in the name itself: an upper-cased copy can be longer than the name
    // ("ß" becomes "SS"), and its positions would cut the name in the wrong place.
    const QRegularExpression pattern(QRegularExpression::escape(word),
                                     QRegularExpression::CaseInsensitiveOption
                                         | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    // Only the first match is replaced. For example, "IMG_01.jpg" with word "img" and replacement
    // "photo" gives "photo_01.jpg".
    return fileName.left(match.capturedStart()) + replacement.trimmed() + fileName.mid(match.capturedEnd());
}

QString lowerCaseFileName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'\\');
    // With no backslash, lastIndexOf gives -1, so the whole text is lower-cased; otherwise only
    // the part after the last backslash is.
    return path.left(slash + 1) + path.mid(slash + 1).toLower();
}

bool isPlainTargetName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    // Names with leading or trailing blanks are refused as well.
    return isPlainNameText(name) && name.trimmed() == name;
}

bool isPlainFolderPath(const QString& path)
{
    // The path must begin with a drive and a backslash. mid(3) skips "C:\", and every level after
    // it must be a plain name, so ".." anywhere is refused.
    const QString p = CutTailYen(path.trimmed());
    if (!isAbsoluteWithDrive(p + u'\\'))
        return false;
    for (const QString& level : p.mid(3).split(u'\\', Qt::SkipEmptyParts)) {
        if (!isPlainTargetName(level))
            return false;
    }
    return true;
}

QString batchTargetFolder(const BatchSettings& settings)
{
    return CutTailYen(settings.targetFolder.trimmed());
}

bool requiredBoxesFilled(const BatchSettings& s)
{
    // Replace always works on selected rows, because its word is needed in any case, so allRows
    // does not count for it.
    const bool selected = !s.allRows || s.kind == BatchKind::Replace;
    switch (s.kind) {
    case BatchKind::Copy:
        return !isBlank(s.targetFolder) && (!selected || !isBlank(s.word));
    case BatchKind::Delete:
        return !selected || !isBlank(s.word);
    case BatchKind::Serial:
        return !isBlank(s.prefix) && !isBlank(s.targetFolder) && (!selected || !isBlank(s.word));
    case BatchKind::Replace:
        return !isBlank(s.word) && !isBlank(s.replacement) && !isBlank(s.targetFolder);
    }
    return false;
}

QString batchRefusal(const BatchSettings& s)
{
    // The prefix and replacement are checked trimmed, the way serialFileName and replacedFileName
    // use them.
    if (s.kind == BatchKind::Serial && !isPlainNameText(s.prefix.trimmed()))
        return QStringLiteral("連続番号の名前に、ファイル名に使えない文字（\\ / : * ? や制御文字）が含まれています。");
    if (s.kind == BatchKind::Replace && !isPlainNameText(s.replacement.trimmed()))
        return QStringLiteral("置き換える言葉に、ファイル名に使えない文字（\\ / : * ? や制御文字）が含まれています。");
    if (s.kind != BatchKind::Delete) {
        const QString folder = batchTargetFolder(s);
        // Delete has no target folder; every other kind needs a plain folder path that exists.
        if (!isPlainFolderPath(folder) || FolderExists(folder + u'\\') != True)
            return QStringLiteral("コピー先のディレクトリーがありません。\r\n") + s.targetFolder.trimmed();
    }
    return {};
}

QString batchStartQuestion(const BatchSettings& s, const QString& startText)
{
    const bool all = s.allRows && s.kind != BatchKind::Replace;
    switch (s.kind) {
    case BatchKind::Copy:
        return all ? QStringLiteral("すべてのファイルをコピーします")
                   : s.word + QStringLiteral(" を含むファイルのみコピーします");
    case BatchKind::Delete:
        return all ? QStringLiteral("すべてのファイルを消去します")
                   : s.word + QStringLiteral(" を含むファイルのみ消去します");
    case BatchKind::Serial:
        return (all ? QStringLiteral("すべてのファイルを　") : s.word + QStringLiteral(" を含むファイルのみ ")) + s.prefix
            + QStringLiteral(" に ") + startText.trimmed()
            + QStringLiteral(" から始まる連続番号を付けて、全ファイルをコピーします");
    case BatchKind::Replace:
        return s.word + QStringLiteral(" を ") + s.replacement
            + QStringLiteral("に置き換えてファイルをコピーします(ディレクトリー名は対象としません)");
    }
    return {};
}

bool rowTakesPart(const BatchSettings& s, const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    switch (s.kind) {
    case BatchKind::Copy:
    case BatchKind::Delete:
        // Blank rows never take part. Copy and Delete test the path as given and Serial tests it
        // trimmed; Replace looks only at the file name, so a folder name holding the word does not
        // count.
        return s.allRows || containsWord(path, s.word);
    case BatchKind::Serial:
        return s.allRows || containsWord(path.trimmed(), s.word);
    case BatchKind::Replace:
        return containsWord(GetFileNameOnly(path.trimmed()), s.word);
    }
    return false;
}

std::optional<QString> acceptedEditedTarget(const BatchSettings& settings, const QString& edited)
{
    const QString text = edited.trimmed();
    const QString folder = batchTargetFolder(settings);
    // A bare name is joined to the target folder. A path is accepted only when its folder is the
    // target folder, ignoring case and a trailing backslash, and is rebuilt with the folder's own
    // spelling; anything else gives nothing.
    if (!text.contains(u'\\'))
        return isPlainTargetName(text) ? std::optional<QString>(joinPath(folder, text)) : std::nullopt;
    const QString name = GetFileNameOnly(text);
    if (!isPlainTargetName(name) || !sameFolder(GetParentFolder(text), folder))
        return std::nullopt;
    return joinPath(folder, name);
}

// ---- the run ---------------------------------------------------------------------

BatchRun::BatchRun(BatchSettings settings, QStringList sources, SerialNumbering& serial, std::int32_t typedStart)
    : settings_(std::move(settings)), sources_(std::move(sources)), serial_(serial), typedStart_(typedStart)
{
    // This matches requiredBoxesFilled and batchStartQuestion, which also treat Replace as
    // selected rows only.
    if (settings_.kind == BatchKind::Replace)
        settings_.allRows = false;
    if (settings_.kind == BatchKind::Serial)
        serial_.counter = 0;
}

QString BatchRun::buildTarget(const QString& source, bool confirmed)
{
    const QString folder = batchTargetFolder(settings_);
    QString name;
    switch (settings_.kind) {
    case BatchKind::Delete:
        return {};
    case BatchKind::Copy:
        name = GetFileNameOnly(source);
        break;
    case BatchKind::Serial: {
        // For example, with start 5 and no skips, the first three rows are numbered 5, 6 and 7.
        ++serial_.counter;
        // A confirmed row takes the start stored by "R", read again for each row;
        // a run that goes on without confirmation keeps the start it used so far.
        if (confirmed)
            confirmedOnce_ = true;
        const std::int64_t start = confirmedOnce_ ? serial_.storedStart : typedStart_;
        name = serialFileName(settings_.prefix, start + serial_.counter - 1, source);
        break;
    }
    case BatchKind::Replace:
        // When the word is not found, the name is empty and the target is the folder with a
        // trailing "\"; copyRow refuses it because an empty name is not plain.
        name = replacedFileName(GetFileNameOnly(source), settings_.word, settings_.replacement).value_or(QString());
        break;
    }
    const QString target = joinPath(folder, name);
    // Only the file name is lower-cased; the folder part keeps its case.
    return settings_.lowerCase ? lowerCaseFileName(target) : target;
}

bool BatchRun::nextRow(bool confirmed)
{
    // next_ counts rows from 1. Any value outside 1 to the row count ends the walk.
    while (next_ >= 1 && next_ <= sources_.size()) {
        const std::int32_t row = next_++;
        const QString path = sources_.at(row - 1);
        if (!rowTakesPart(settings_, path))
            continue;
        current_.row = row;
        current_.source = path.trimmed();
        current_.target = buildTarget(current_.source, confirmed);
        return true;
    }
    // The cleared row is the state in which perform, skip, back and numberingRestarted return
    // early.
    current_ = BatchRow{};
    return false;
}

bool BatchRun::perform(const QString& target)
{
    if (current_.row == 0)
        return false;
    // An edited target replaces the built one, and an empty text means the built one; copyRow
    // checks either one the same way.
    const bool ok = settings_.kind == BatchKind::Delete ? deleteRow()
                                                         : copyRow(target.isEmpty() ? current_.target : target);
    // Each performed row is counted once, either in done_ or in failed_.
    ++(ok ? done_ : failed_);
    return ok;
}

bool BatchRun::copyRow(const QString& target)
{
    const QString folder = batchTargetFolder(settings_);
    // The target must be a plain name directly inside the target folder; otherwise the row fails
    // before any file is touched.
    if (!isPlainTargetName(GetFileNameOnly(target)) || !sameFolder(GetParentFolder(target), folder))
        return false;
    const QString sourceHost = exactFileHost(current_.source);
    if (sourceHost.isEmpty())
        return false;
    const QString name = GetFileNameOnly(target);
    const QString destinationHost = targetHost(name);
    // The copy goes to a temporary file renamed over the target, and a target that is
    // the source itself (its own folder, a name that differs only in case) is refused:
    // nothing is deleted first, so a failing copy leaves the old target as it was.
    if (destinationHost.isEmpty() || !copyHostFileChecked(sourceHost, destinationHost))
        return false;
    // The new name is recorded, so a later row of the same run finds this file when its name
    // differs only in case.
    if (folderNames_)
        folderNames_->insert(name.toCaseFolded(), QFileInfo(destinationHost).fileName());
    return true;
}

QString BatchRun::targetHost(const QString& name)
{
    // The host form of the folder is worked out once and kept for the whole run.
    if (folderHost_.isEmpty())
        folderHost_ = toHostPath(batchTargetFolder(settings_));
    if (folderHost_.isEmpty())
        return {};
    const QString exact = folderHost_ + u'/' + name;
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link with the exact name counts as
    // present and is used as the target.
    if (std::filesystem::symlink_status(QFile::encodeName(exact).toStdString(), ec).type()
        != std::filesystem::file_type::not_found)
        return exact;
    // When the exact name is absent, the folder is listed once and a case-folded map is built.
    // This way "A.JPG" finds an existing "a.jpg", and the copy goes onto that file instead of
    // creating a second file that differs only in case.
    if (!folderNames_) {
        folderNames_.emplace();
        const QStringList entries =
            QDir(folderHost_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Unsorted);
        for (const QString& entry : entries)
            folderNames_->insert(entry.toCaseFolded(), entry);
    }
    const QString found = folderNames_->value(name.toCaseFolded());
    // For example, "A.JPG" in a folder that holds "a.jpg" gives ".../a.jpg"; with no such entry,
    // the exact path is used.
    return found.isEmpty() || found.compare(name, Qt::CaseInsensitive) != 0 ? exact : folderHost_ + u'/' + found;
}

bool BatchRun::deleteRow()
{
    const QString host = exactFileHost(current_.source);
    if (host.isEmpty())
        return false;
    KillFileChecked(current_.source);
    // Success is judged by whether the host file is gone, not by what KillFileChecked reports.
    return !QFileInfo(host).isFile();
}

void BatchRun::skip()
{
    // Only a serial run with a current row has a number to give back.
    if (settings_.kind != BatchKind::Serial || current_.row == 0)
        return;
    // Clamping keeps the counter from going below 0. For example, counter 3 becomes 2 after a
    // skip, so the next row takes 3 again and reuses the skipped number.
    if (serial_.counter < 1)
        serial_.counter = 1;
    --serial_.counter;
}

void BatchRun::back()
{
    if (current_.row == 0)
        return;
    // The next nextRow starts from the row before the current one, so a back from row 5 offers row
    // 4 if it takes part; row 1 stays at 1.
    next_ = current_.row > 1 ? current_.row - 1 : 1;
}

void BatchRun::numberingRestarted()
{
    if (settings_.kind != BatchKind::Serial || current_.row == 0)
        return;
    // Counter 1 gives the current row the start number, and confirmedOnce_ makes the following
    // rows count from storedStart.
    serial_.counter = 1;
    confirmedOnce_ = true;
}

QString deleteScopeLine(const BatchSettings& settings, const QStringList& sources)
{
    // Paths are the same file whatever their case, as the drive table finds them.
    QStringList files;
    QStringList folders;
    for (const QString& source : sources) {
        if (!rowTakesPart(settings, source))
            continue;
        const QString path = source.trimmed();
        // Paths that repeat, ignoring case, are counted once.
        if (files.contains(path, Qt::CaseInsensitive))
            continue;
        files << path;
        QString folder = CutTailYen(GetParentFolder(path));
        // A file at a drive root gives the folder "C:", which is shown as "C:\".
        if (folder.size() == 2 && folder.at(1) == u':')
            folder += u'\\';
        if (!folders.contains(folder, Qt::CaseInsensitive))
            folders << folder;
    }
    constexpr int kFoldersNamed = 5;
    // At most five folders are named. For example, seven folders give five names followed by " ほか
    // 2 か所".
    QString where = folders.mid(0, kFoldersNamed).join(QStringLiteral("、"));
    if (folders.size() > kFoldersNamed)
        where += QStringLiteral(" ほか %1 か所").arg(folders.size() - kFoldersNamed);
    if (files.isEmpty())
        return QStringLiteral("消去するファイルはありません。");
    return QStringLiteral("消去するファイル: %1 個 (場所: %2)").arg(files.size()).arg(where);
}

QString batchFailureMessage(int failed)
{
    // Zero or fewer failures give no message.
    if (failed <= 0)
        return {};
    return QStringLiteral("%1 個のファイルは処理できませんでした。\r\n"
                          "（元のファイルが見つからない、コピー先が元のファイルと同じ、名前が使えない、など）")
        .arg(failed);
}

// ---- the target folder ---------------------------------------------------------

QString folderDeleteRefusal(const QString& folder)
{
    const QString path = CutTailYen(folder.trimmed());
    // A drive root, a mapped drive's root, a relative folder, the home folder and the
    // program's own folders (and every folder above them) are never emptied.
    if (path.isEmpty() || !isAbsoluteWithDrive(path + u'\\') || isProtectedFolder(path))
        return QStringLiteral("このディレクトリーは消去できません。\r\n") + folder.trimmed();
    const QString host = toHostPath(path);
    // Besides passing the checks above, the path must exist as a folder on the host.
    if (host.isEmpty() || !QFileInfo(host).isDir())
        return QStringLiteral("ディレクトリーが見つかりません。\r\n") + folder.trimmed();
    return {};
}

QStringList normalFilesOf(const QString& folder)
{
    const QString path = CutTailYen(folder.trimmed());
    const QString host = toHostPath(path);
    QStringList files;
    if (host.isEmpty())
        return files;
    // Only plain files are listed, without links or subfolders, sorted by name ignoring case, and
    // each one is rebuilt in drive form.
    for (const QString& name : QDir(host).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase))
        files << joinPath(path, name);
    return files;
}

QString folderDeleteQuestion(const QString& folder, int files)
{
    return folder.trimmed() + QStringLiteral(" のディレクトリーを消去します。中のファイル %1 個も消去されます。継続しますか？").arg(files);
}

bool deleteTargetFolder(const QString& folder)
{
    const QString path = CutTailYen(folder.trimmed());
    // Each deletion's result is not checked here; the outcome is judged at the end by whether the
    // folder is gone.
    for (const QString& file : normalFilesOf(path))
        KillFileChecked(file);
    const QString host = toHostPath(path);
    if (host.isEmpty())
        return false;
    // Only an empty folder goes: subfolders and files left behind keep it.
    QDir().rmdir(host);
    return !QFileInfo::exists(host);
}

RenameOutcome renameInFolder(const QString& folder, const QString& fileName, const QString& newName)
{
    const QString path = CutTailYen(folder.trimmed());
    // An empty file name, or a folder without ":", counts as nothing chosen.
    if (fileName.isEmpty() || !path.contains(u':'))
        return RenameOutcome::NotChosen;
    if (!isPlainTargetName(newName))
        return RenameOutcome::NotPlainName;
    const QString oldPath = joinPath(path, fileName);
    const QString oldHost = toHostPath(oldPath);
    const QString folderHost = toHostPath(path);
    if (oldHost.isEmpty() || folderHost.isEmpty() || !QFileInfo(oldHost).isFile())
        return RenameOutcome::Failed;
    const QString newPath = joinPath(path, newName);
    // The new name is looked up as the program looks up names, regardless of case: a
    // file of that name is never replaced. A name that differs only in case from the
    // file's own gives the file that case.
    const QString existing = toHostPath(newPath);
    // The new name may point at the same file under a different case, and that is not a conflict.
    const bool sameFile = isSameFile(oldPath, newPath);
    if (!sameFile && !existing.isEmpty() && QFileInfo::exists(existing))
        return RenameOutcome::TargetExists;
    const QString newHost = folderHost + u'/' + newName;
    if (sameFile) {
        // Identical host names leave nothing to do, and this counts as renamed.
        if (newHost == oldHost)
            return RenameOutcome::Renamed;
        // For the same file there is no other file to replace, so a plain rename is tried when
        // renameWithoutReplacing fails.
        return renameWithoutReplacing(oldHost, newHost) || QDir().rename(oldHost, newHost) ? RenameOutcome::Renamed
                                                                                            : RenameOutcome::Failed;
    }
    if (renameWithoutReplacing(oldHost, newHost))
        return RenameOutcome::Renamed;
    // When the rename fails because the new name exists, the outcome is TargetExists rather than
    // Failed.
    return QFileInfo::exists(newHost) ? RenameOutcome::TargetExists : RenameOutcome::Failed;
}

QString renameOutcomeMessage(RenameOutcome outcome)
{
    switch (outcome) {
    case RenameOutcome::NotPlainName:
        return QStringLiteral("新しい名前には、ファイル名だけを入力してください（\\ / : * ? や制御文字は使えません）。");
    case RenameOutcome::TargetExists:
        return QStringLiteral("同じ名前のファイルがすでにあるため、名前を変更しませんでした。");
    case RenameOutcome::Failed:
        return QStringLiteral("名前を変更できませんでした。");
    case RenameOutcome::Renamed:
    // Renamed and NotChosen have no message.
    case RenameOutcome::NotChosen:
        break;
    }
    return {};
}

} // namespace vt

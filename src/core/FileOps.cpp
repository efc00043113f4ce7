#include "core/FileOps.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "core/PathText.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/HostSystem.h"
#include "platform/Services.h"
#include "platform/WholeFile.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

struct FilePair {
    QString source;
    QString destination;
};

FilePair splitPair(const QString& pair)
{
    const qsizetype comma = pair.indexOf(u',');
    if (comma < 0)
        return {pair, QString()};
    return {pair.left(comma), pair.mid(comma + 1)};
}

bool hasWildcard(const QString& text)
{
    return text.contains(u'*') || text.contains(u'?');
}

bool isReadOnlyFile(const QString& host)
{
    const QFileInfo info(host);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

// The file a destination stands for: a symbolic link (or a chain of them, even one
// that leads nowhere yet) is written through, so the link stays and the file it
// leads to is replaced.
QString linkedFile(const QString& host)
{
    QFileInfo info(host);
    int depth = 128;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : host;
}

// Copies into a temporary file beside the destination and renames it over the
// destination: the old destination is replaced only by a complete copy, which
// takes the source's permissions.
bool copyReplacing(const QString& sourceHost, const QString& destinationHost)
{
    const QString target = linkedFile(destinationHost);
    const QString temporary = copyToTemporaryBeside(sourceHost, target);
    if (temporary.isEmpty())
        return false;
    QFile::setPermissions(temporary, QFile::permissions(sourceHost));
    if (!renameOverFile(temporary, target)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// Removes a folder tree. Symbolic links are removed as links and never followed;
// read-only folders inside are made writable first, as a forced delete does.
bool removeTree(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec)
        return false;
    bool ok = true;
    if (fs::is_directory(status)) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(it->path());
        if (ec)
            ok = false;
        for (const fs::path& entry : entries)
            ok = removeTree(entry) && ok;
    }
    fs::remove(path, ec);
    return ok && !ec;
}

// The host path with every symbolic link resolved. A path that does not exist yet
// (DataDir before its first use) resolves through its deepest existing folder, so
// that a link above it cannot hide that a folder lies above it.
QString canonicalOrClean(const QString& host)
{
    QString existing = QDir::cleanPath(host);
    QStringList missing;
    while (!QFileInfo::exists(existing) && existing != u"/" && !existing.isEmpty()) {
        const QFileInfo info(existing);
        missing.prepend(info.fileName());
        existing = info.path();
    }
    QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = existing;
    for (const QString& name : missing)
        canonical = canonical == u"/" ? canonical + name : canonical + u'/' + name;
    return canonical;
}

// True when `folder` is `other` or lies above it.
bool isSameOrAbove(const QString& folder, const QString& other)
{
    if (folder.isEmpty() || other.isEmpty())
        return false;
    if (folder == other || folder == u"/")
        return true;
    return other.startsWith(folder + u'/');
}

// True for a folder that stands directly in "/".
bool isTopFolder(const QString& host)
{
    return host.size() > 1 && host.startsWith(u'/') && host.indexOf(u'/', 1) < 0;
}

// True for the system's top folders (/bin, /boot, /dev, /etc, /lib..., /proc, /sys,
// /usr, /var and every other folder that stands directly in "/") and for the folders
// their links lead to (/bin is /usr/bin on a merged system): emptying one of them
// breaks the system or everything mounted below it. `target` is the folder with its
// links resolved.
bool isSystemTopFolder(const QString& host, const QString& target)
{
    if (isTopFolder(QDir::cleanPath(host)) || isTopFolder(target))
        return true;
    const QFileInfoList tops = QDir(QStringLiteral("/")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot
                                                                       | QDir::Hidden | QDir::System);
    for (const QFileInfo& top : tops) {
        if (top.isSymLink() && top.canonicalFilePath() == target)
            return true;
    }
    return false;
}

void failFolderDelete()
{
    setMainCaption(QStringLiteral("Folder Not Deleated"));
    Beep();
    RefreshFileLists();
}

} // namespace

namespace {

CaptionSink* captionSink = nullptr;

} // namespace

void setCaptionSink(CaptionSink* sink)
{
    captionSink = sink;
}

void setMainCaption(const QString& text)
{
    if (captionSink)
        captionSink->setCaption(text);
}

QString mainCaption()
{
    return captionSink ? captionSink->caption() : QString();
}

bool renameOverFile(const QString& fromHost, const QString& toHost)
{
    const fs::path to(QFile::encodeName(toHost).toStdString());
    std::error_code ec;
    const bool folder = fs::is_directory(fs::status(to, ec));
    if (folder && !fs::is_symlink(fs::symlink_status(to, ec)))
        return false;
    fs::rename(fs::path(QFile::encodeName(fromHost).toStdString()), to, ec);
    return !ec;
}

namespace {

// Copies the whole of an open source into an open new file and gives it the
// source's permissions, readable and writable by the owner: in the kernel, so that
// a file of a batch of a thousand costs the copy of its bytes and a handful of calls
// to the system.
bool copyContents(QFile& source, QFileDevice& target)
{
    return target.flush() && copyOpenFile(source.handle(), target.handle());
}

} // namespace

QString copyToTemporaryBeside(const QString& sourceHost, const QString& destinationHost)
{
    QFile source(sourceHost);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    QTemporaryFile target(temporaryPattern(QFileInfo(destinationHost).absoluteFilePath()));
    target.setAutoRemove(false);
    if (!target.open())
        return {};
    const QString targetHost = target.fileName();
    const bool copied = copyContents(source, target);
    target.close();
    if (!copied || target.error() != QFileDevice::NoError) {
        QFile::remove(targetHost);
        return {};
    }
    return targetHost;
}

bool copyToNewFile(const QString& sourceHost, const QString& destinationHost)
{
    if (const std::optional<bool> made = unnamedFileMade(copyToUnnamedNewFile(sourceHost, destinationHost)))
        return *made;
    // A file system without unnamed files: a named temporary beside the destination.
    // Only a regular file is opened, so that a pipe cannot hold the copy up.
    if (!QFileInfo(sourceHost).isFile())
        return false;
    QFile source(sourceHost);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // Left without a name until the rename where the system allows it; removed
    // whenever the copy does not take the destination's name.
    QTemporaryFile target(temporaryPattern(QFileInfo(destinationHost).absoluteFilePath()));
    if (!target.open() || !copyContents(source, target) || !target.rename(destinationHost))
        return false;
    // Renamed, the file is the destination and no longer removed with the object.
    target.setAutoRemove(false);
    return true;
}

void MakeFolderTree(const QString& path)
{
    QString p = TrimCrLfNull(path);
    if (p.isEmpty())
        return;
    // A path without a drive lies in the current folder.
    auto absolute = [](const QString& folder) {
        return folder.contains(u':') ? folder : CutTailYen(shared().CurrentFolder) + u'\\' + folder;
    };
    // Each level is looked at on the disk: FolderExists answers BaseDir and DataDir
    // without looking, which would leave them, and every level below, unmade.
    auto create = [](const QString& folder) {
        const QString host = toHostPath(folder);
        if (!host.isEmpty() && !QFileInfo(host).isDir())
            QDir().mkdir(host);
    };
    p = absolute(p);
    for (qsizetype at = p.indexOf(u'\\'); at >= 0; at = p.indexOf(u'\\', at + 1)) {
        const QString accumulated = p.left(at);
        create(accumulated);
        shared().CurrentFolder = accumulated;
        const QString rest = p.mid(at + 1);
        if (!rest.isEmpty() && !rest.contains(u'\\'))
            create(p);
    }
    create(p);
}

bool isProtectedFolder(const QString& path)
{
    const QString p = CutTailYen(path);
    if (p.size() < 3 || p.at(1) != u':' || p.at(2) != u'\\')
        return true;
    const QString host = toHostPath(p);
    if (host.isEmpty())
        return true;
    const QString target = canonicalOrClean(host);
    if (target == u"/" || target == canonicalOrClean(QDir::homePath()) || isSystemTopFolder(host, target))
        return true;
    for (const QString& root : drives().roots()) {
        if (target == canonicalOrClean(root))
            return true;
    }
    for (const QString& kept : {shared().BaseDir, shared().DataDir}) {
        const QString keptHost = toHostPath(kept);
        if (!keptHost.isEmpty() && isSameOrAbove(target, canonicalOrClean(keptHost)))
            return true;
    }
    return false;
}

void DeleteFolder(const QString& path)
{
    if (FolderExists(path) != True)
        return;
    const QString p = TrimCrLfNull(path);
    if (isProtectedFolder(p)) {
        failFolderDelete();
        return;
    }
    const QString current = shared().CurrentFolder;
    if (current.contains(p)
        && GetLastFolderName(current).trimmed().toUpper() == GetLastFolderName(p).trimmed().toUpper())
        shared().CurrentFolder = shared().WindowsDir;

    setMainCaption(QStringLiteral("フォルダー削除中 "));
    WaitTime(100);
    const QString host = toHostPath(p);
    if (host.isEmpty() || !removeTree(fs::path(QFile::encodeName(host).toStdString()))) {
        failFolderDelete();
        return;
    }
    WaitTime(300);
    WaitFolderDeleted(p);
    setMainCaption(QString());
    RefreshFileLists();
}

void DeleteFileFso(const QString& path)
{
    if (path.trimmed().isEmpty() || FileExists(path) != True)
        return;
    setMainCaption(QStringLiteral("ファイル削除中"));
    const QString host = trimmedHostPath(path);
    if (!host.isEmpty())
        QFile::remove(host);
    setMainCaption(QString());
    RefreshFileLists();
    setMainCaption(QString());
}

void MoveFileSpec(const QString& filePair)
{
    const FilePair pair = splitPair(filePair);
    if (hasWildcard(filePair)) {
        setMainCaption(QStringLiteral("[*] と [?] は使うことができません。"));
        RefreshFileLists();
        return;
    }
    if (FileExists(pair.source) != True) {
        RefreshFileLists();
        return;
    }
    const QString folder = GetParentFolder(pair.destination);
    if (FolderExists(folder) != True) {
        MakeFolderTree(folder);
        WaitTime(100);
    }
    const QString sourceHost = trimmedHostPath(pair.source);
    const QString destinationHost = trimmedHostPath(pair.destination);
    // A move onto the same file is already done; anything else renames over the
    // destination, so the old destination goes only when the new one is in place.
    if (!destinationHost.isEmpty() && !sameHostFile(sourceHost, destinationHost)) {
        std::error_code ec;
        fs::rename(fs::path(QFile::encodeName(sourceHost).toStdString()),
                   fs::path(QFile::encodeName(destinationHost).toStdString()), ec);
        if (ec == std::errc::cross_device_link && copyReplacing(sourceHost, destinationHost))
            QFile::remove(sourceHost);
        WaitFileMade(pair.destination);
    }
    RefreshFileLists();
}

QString copyFailedMessage(const QString& source, const QString& destination)
{
    return QStringLiteral("ファイルを複製できませんでした。ディスクがいっぱいか、複製先に書き込めません。"
                          "複製先はそのままです。\r\n複製元: ")
        + TrimCrLfNull(source) + QStringLiteral("\r\n複製先: ") + TrimCrLfNull(destination);
}

bool CopyFileSpec(const QString& filePair)
{
    const FilePair pair = splitPair(filePair);
    bool copied = true;
    if (hasWildcard(filePair)) {
        setMainCaption(QStringLiteral("[*]と[?]は使うことができません。"));
    } else if (FileExists(pair.source) == True) {
        setMainCaption(QStringLiteral("ファイル複製中 ") + GetFileSizeText(pair.source));
        const QString folder = GetParentFolder(pair.destination);
        if (FolderExists(folder) != True)
            MakeFolderTree(folder);
        const QString sourceHost = trimmedHostPath(pair.source);
        const QString destinationHost = trimmedHostPath(pair.destination);
        // A copy onto itself is done already. A read-only destination is not
        // replaced, as a plain delete of it fails: that copy has failed too.
        if (destinationHost.isEmpty()) {
            copied = false;
        } else if (!sameHostFile(sourceHost, destinationHost)) {
            copied = !isReadOnlyFile(destinationHost) && copyReplacing(sourceHost, destinationHost);
            if (copied)
                WaitFileMade(pair.destination);
        }
        if (!copied)
            messages().message(copyFailedMessage(pair.source, pair.destination), QString(), true);
    }
    RefreshFileLists();
    setMainCaption(QString());
    return copied;
}

bool folderHolds(const QString& folder, const QString& path)
{
    return hostFolderHolds(toHostPath(CutTailYen(TrimCrLfNull(folder))), trimmedHostPath(path));
}

bool hostFolderHolds(const QString& folderHost, const QString& pathHost)
{
    if (folderHost.isEmpty() || pathHost.isEmpty())
        return false;
    return canonicalFolderHolds(canonicalOrClean(folderHost), canonicalOrClean(pathHost));
}

QString canonicalHostPath(const QString& host)
{
    return canonicalOrClean(host);
}

bool canonicalFolderHolds(const QString& canonicalFolder, const QString& canonicalPath)
{
    return canonicalPath != canonicalFolder && isSameOrAbove(canonicalFolder, canonicalPath);
}

void KillFileChecked(const QString& path)
{
    const int attributes = fileAttributes(TrimCrLfNull(path));
    if (attributes < 0 || (attributes & AttrDirectory))
        return;
    const QString host = trimmedHostPath(path);
    QString question;
    switch (attributes) {
    case 1: question = QStringLiteral("このファイルは読み出し専用です。それでも消去しますか？"); break;
    case 2: question = QStringLiteral("このファイルは隠しファイルです。それでも消去しますか？"); break;
    case 4: question = QStringLiteral("このファイルはシステムファイルです。それでも消去しますか？"); break;
    case 8: question = QStringLiteral("このファイルはボリュームラベルです。それでも消去しますか？"); break;
    default: break;
    }
    if (!question.isEmpty()) {
        if (!messages().askYesNo(question))
            return;
        // The write permission needs no clearing here: removing an entry depends on
        // its folder. Leaving it alone keeps a link's target and a file that cannot be
        // removed as they were.
        if (QFile::remove(host))
            BeepLong();
        return;
    }
    // Without the question a read-only file stays, as a plain delete of it fails.
    if (attributes & AttrReadOnly)
        return;
    QFile::remove(host);
}

namespace {

std::function<void()>& fileListRefresher()
{
    static std::function<void()> refresher;
    return refresher;
}

} // namespace

void setFileListRefresher(std::function<void()> refresher)
{
    fileListRefresher() = std::move(refresher);
}

void RefreshFileLists()
{
    if (const std::function<void()>& refresher = fileListRefresher())
        refresher();
}

QString BrowseFolder(const QString& title, QWidget* owner)
{
    const QString chosen = dialogs().chooseFolder(owner, title);
    if (chosen.isEmpty())
        return {};
    return CutTailYen(chosen);
}

QString programChooserStart(const QString& storedProgram)
{
    const QString stored = storedProgram.trimmed();
    const QString host = stored.isEmpty() ? QString() : toHostPath(stored);
    if (!host.isEmpty() && QFileInfo(host).isFile())
        return stored;
    return toVirtualPath(QStringLiteral("/usr/bin"));
}

QString programChooserFilter(const QString& ownFilter)
{
    return QStringLiteral("すべてのﾌｧｲﾙ (*)|*|") + ownFilter;
}

} // namespace vt

/*
 * Text and path helpers for the program's backslash path form: trimming blanks and CR, LF and NUL,
 * splitting a path into folder, name and title, and checking files and folders on disk. The disk
 * checks first trim the path and map it through the drive table to a host path; an empty host path
 * counts as missing. The splitting helpers work on the text alone, by the last backslash, and
 * never touch the disk.
 */
#include "core/PathText.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/Shared.h"
#include "platform/Drives.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {

bool isCrLfNull(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(0);
}

bool isNormalFile(const QFileInfo& info)
{
    return info.isFile() && !info.fileName().startsWith(u'.');
}

} // namespace

QStringView stripBlankEnds(QStringView text)
{
    // Only U+0020 is removed; a tab at either end stops the trim.
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

QString stripBlanks(const QString& text)
{
    const QStringView kept = stripBlankEnds(text);
    // When no blank was removed, the text given is returned as it is.
    return kept.size() == text.size() ? text : kept.toString();
}

QString TrimCrLfNull(QString& text)
{
    QString t = text;
    // Blanks and CR, LF or NUL are stripped from the tail in turn until neither is there. For
    // example, " \r x\r\n " becomes "\r x", and the leading pass below then gives " x".
    for (;;) {
        t = stripBlanks(t);
        if (t.isEmpty() || !isCrLfNull(t.back()))
            break;
        t.chop(1);
    }
    qsizetype start = 0;
    while (start < t.size() && isCrLfNull(t.at(start)))
        ++start;
    text = t.mid(start);
    return text;
}

QString TrimCrLfNull(const QString& text)
{
    QString copy = text;
    return TrimCrLfNull(copy);
}

QString trimmedHostPath(const QString& path)
{
    return toHostPath(TrimCrLfNull(path));
}

QString TrimFixStr(const QString& text)
{
    return stripBlanks(TrimCrLfNull(text));
}

QString CutTailYen(const QString& path)
{
    if (stripBlanks(path).isEmpty())
        return {};
    QString p = TrimCrLfNull(path);
    while (p.endsWith(u'\\'))
        p.chop(1);
    return p;
}

QString FixDoubleYen(const QString& path)
{
    // Only the first doubled backslash loses one backslash, and that path is not trimmed of
    // blanks: "C:\a\\b" gives "C:\a\b".
    const qsizetype at = path.indexOf(QStringLiteral("\\\\"));
    if (at < 0)
        return stripBlanks(path);
    QString p = path;
    p.remove(at, 1);
    return p;
}

QString GetParentFolder(const QString& path)
{
    const qsizetype at = path.lastIndexOf(u'\\');
    if (at < 0)
        return {};
    // The backslash is kept: "C:\a\b.jpg" gives "C:\a\".
    return path.left(at + 1);
}

QString GetFileNameOnly(const QString& path)
{
    const qsizetype at = path.lastIndexOf(u'\\');
    if (at < 0)
        return {};
    return path.mid(at + 1);
}

QString GetFileNameOfPath(const QString& path)
{
    if (isWebAddress(path))
        return path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype at = path.lastIndexOf(u'\\');
    if (at < 0)
        return path;
    return path.mid(at + 1);
}

QString plainFileName(const QString& path)
{
    // lastIndexOf gives -1 when there is no separator, so mid(0) keeps the whole path.
    const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    QString name = path.mid(separator + 1);
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'_';
    }
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("_");
    return name;
}

QString GetFileTitle(const QString& fileName)
{
    // The first dot, not the last, ends the title.
    const qsizetype at = fileName.indexOf(u'.');
    if (at < 0)
        return {};
    return fileName.left(at);
}

QString GetLastFolderName(const QString& path)
{
    const qsizetype at = path.lastIndexOf(u'\\');
    if (at < 0)
        return path;
    const QString head = path.left(at);
    const QString tail = path.mid(at + 1);
    // A last part holding a dot is taken for a file, so the folder above it is named instead.
    // "C:\a\b.jpg" gives "a", "C:\a\b" gives "b", and "C:\b.jpg" gives empty because "C:" has no
    // backslash.
    if (tail.contains(u'.')) {
        const qsizetype headAt = head.lastIndexOf(u'\\');
        if (headAt < 0)
            return {};
        return head.mid(headAt + 1);
    }
    return tail;
}

QString GetFileSizeText(const QString& path)
{
    if (!path.contains(u':') || !path.contains(u'.'))
        return {};
    if (FileExists(path) == True) {
        const qint64 bytes = QFileInfo(trimmedHostPath(path)).size();
        // Decimal megabytes with three places: 1,500,000 bytes gives "1.500MB".
        return QString::number(static_cast<double>(bytes) / 1000000.0, 'f', 3) + QStringLiteral("MB");
    }
    return QStringLiteral("0.000MB");
}

QString GetWindowsDir()
{
    return shared().WindowsDir;
}

std::int16_t FileExists(const QString& path)
{
    const QString p = TrimCrLfNull(path);
    if (p.isEmpty())
        return False;
    if (isWebAddress(p))
        return True;
    // A path that ends in "\" names a folder, never a file; one longer than the
    // host opens names nothing (a list line can be megabytes long).
    if (p.endsWith(u'\\') || p.size() > DriveTable::kLongestHostPath)
        return False;
    const QString name = GetFileNameOfPath(p);
    // The name is matched as a case-insensitive wildcard against the files directly in the parent
    // folder. Hidden files, whose names start with ".", never match.
    if (name.contains(u'*') || name.contains(u'?')) {
        const QString folder = toHostPath(GetParentFolder(p));
        if (folder.isEmpty() || !p.contains(u'\\'))
            return False;
        const QRegularExpression pattern(
            QRegularExpression::wildcardToRegularExpression(name, QRegularExpression::UnanchoredWildcardConversion),
            QRegularExpression::CaseInsensitiveOption);
        // The anchored pattern must match the whole name, so "*.jpg" does not match "a.jpg.txt".
        const QRegularExpression anchored(QRegularExpression::anchoredPattern(pattern.pattern()),
                                          QRegularExpression::CaseInsensitiveOption);
        QDirIterator it(folder, QDir::Files);
        while (it.hasNext()) {
            it.next();
            if (isNormalFile(it.fileInfo()) && anchored.match(it.fileName()).hasMatch())
                return True;
        }
        return False;
    }
    const QString host = toHostPath(p);
    if (host.isEmpty())
        return False;
    return truth(isNormalFile(QFileInfo(host)));
}

std::int16_t FolderExists(const QString& path)
{
    const QString p = TrimCrLfNull(path);
    if (p.isEmpty() || !p.contains(u':'))
        return False;
    // BaseDir and DataDir must match the trimmed text exactly, case included.
    if (p == shared().BaseDir || p == shared().DataDir)
        return True;
    const QString host = toHostPath(p);
    if (host.isEmpty())
        return False;
    return truth(QFileInfo(host).isDir());
}

QString PadLineText(const QString& text, int width)
{
    if (text.size() > width) {
        messages().message(QStringLiteral(" Line text is bigger than you want"));
        return {};
    }
    return text + QString(width - text.size(), u' ');
}

QString SerchAndReplace(const QString& text, const QString& find, const QString& replacement)
{
    // An empty find returns the text unchanged, before replace is ever called.
    if (find.isEmpty())
        return text;
    QString result = text;
    return result.replace(find, replacement, Qt::CaseSensitive);
}

QString ReplaceText(const QString& text, const QString& find, const QString& replacement)
{
    return SerchAndReplace(text, find, replacement);
}

QString folderOfChosenFile(const QString& path)
{
    QString folder = CutTailYen(GetParentFolder(path));
    // A file at a drive's root keeps its root: "C:\a.jpg" gives "C:\", while "C:\a\b.jpg" gives
    // "C:\a".
    if (folder.size() == 2 && folder.at(1) == u':')
        folder += u'\\';
    return folder;
}

bool isAbsoluteWithDrive(const QString& path)
{
    // Only an ASCII letter counts as a drive letter.
    return path.size() >= 3 && path.at(0).isLetter() && path.at(0).unicode() < 128 && path.at(1) == u':'
        && path.at(2) == u'\\';
}

} // namespace vt

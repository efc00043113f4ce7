#include "platform/Drives.h"

#include <optional>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace vt {
namespace {

QString cleanRoot(const QString& root)
{
    QString r = QDir::cleanPath(root);
    if (r.size() > 1 && r.endsWith(u'/'))
        r.chop(1);
    return r;
}

QString joinHost(const QString& base, const QString& name)
{
    if (base.endsWith(u'/'))
        return base + name;
    return base + u'/' + name;
}

// Finds the entry of `dir` whose name equals `name` without regard to case.
QString findCaseInsensitive(const QString& dir, const QString& name)
{
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return it.fileName();
    }
    return {};
}

DriveTable& currentTable()
{
    static DriveTable table = DriveTable::fromEnvironment();
    return table;
}

} // namespace

DriveTable::DriveTable(const QMap<QChar, QString>& roots)
{
    for (auto it = roots.cbegin(); it != roots.cend(); ++it)
        roots_.insert(it.key().toUpper(), cleanRoot(it.value()));
}

DriveTable DriveTable::fromEnvironment()
{
    QMap<QChar, QString> roots;
    roots.insert(u'C', QDir::homePath());
    roots.insert(u'Z', QStringLiteral("/"));
    const QString spec = qEnvironmentVariable("VELLUMTROVE_DRIVES");
    for (const QString& entry : spec.split(u';', Qt::SkipEmptyParts)) {
        const QString item = entry.trimmed();
        const qsizetype eq = item.indexOf(u'=');
        if (eq != 1)
            continue;
        const QChar letter = item.at(0).toUpper();
        const QString root = item.mid(eq + 1).trimmed();
        if (!letter.isLetter() || letter.unicode() > 'Z' || root.isEmpty() || !QDir::isAbsolutePath(root))
            continue;
        roots.insert(letter, root);
    }
    return DriveTable(roots);
}

bool DriveTable::hasDrive(QChar letter) const
{
    return roots_.contains(letter.toUpper());
}

QString DriveTable::rootOf(QChar letter) const
{
    return roots_.value(letter.toUpper());
}

QString DriveTable::normalize(const QString& virtualPath)
{
    if (virtualPath.size() < 2 || virtualPath.at(1) != u':' || !virtualPath.at(0).isLetter())
        return virtualPath;
    const QString rest = virtualPath.mid(2);
    QStringList parts;
    for (const QString& part : rest.split(u'\\', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return QString(virtualPath.at(0).toUpper()) + QStringLiteral(":\\") + parts.join(u'\\');
}

QString DriveTable::toHost(const QString& virtualPath) const
{
    // A path longer than any the host can open names nothing there; a list line of
    // megabytes is not split and joined again at every look-up.
    if (virtualPath.size() < 2 || virtualPath.size() > kLongestHostPath || virtualPath.at(1) != u':')
        return {};
    const QChar letter = virtualPath.at(0).toUpper();
    if (!roots_.contains(letter))
        return {};
    const QString normal = normalize(virtualPath);
    QString host = roots_.value(letter);
    QStringList parts = normal.mid(3).split(u'\\', Qt::SkipEmptyParts);
    // A "/" inside a Windows name cannot name a host component: keep it out of the
    // host path so it cannot climb or jump elsewhere.
    for (QString& part : parts)
        part.replace(u'/', u'_');
    // A path that stands as written is its own host path: one look at the disk in
    // place of one for each of its folders.
    QString whole = host;
    for (const QString& name : parts)
        whole = joinHost(whole, name);
    if (parts.isEmpty() || QFileInfo::exists(whole))
        return whole;
    bool exists = true;
    for (const QString& name : parts) {
        const QString exact = joinHost(host, name);
        if (exists && !QFileInfo::exists(exact) && !QFileInfo(exact).isSymLink()) {
            const QString found = findCaseInsensitive(host, name);
            if (!found.isEmpty()) {
                host = joinHost(host, found);
                continue;
            }
            exists = false;
        }
        host = exact;
    }
    return host;
}

QString DriveTable::toVirtual(const QString& hostPath) const
{
    if (hostPath.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(QDir::isAbsolutePath(hostPath) ? hostPath
                                                                        : QDir::current().absoluteFilePath(hostPath));
    std::optional<QChar> best;
    qsizetype bestLength = -1;
    for (auto it = roots_.cbegin(); it != roots_.cend(); ++it) {
        const QString& root = it.value();
        const bool matches = root == u"/" || clean == root || clean.startsWith(root + u'/');
        if (matches && root.size() > bestLength) {
            best = it.key();
            bestLength = root.size();
        }
    }
    if (!best)
        return {};
    const QString& root = roots_.value(*best);
    QString rest = root == u"/" ? clean.mid(1) : clean.mid(root.size() + 1);
    rest.replace(u'/', u'\\');
    return QString(*best) + QStringLiteral(":\\") + rest;
}

const DriveTable& drives()
{
    return currentTable();
}

void setDrives(const DriveTable& table)
{
    currentTable() = table;
}

QString toHostPath(const QString& virtualPath)
{
    return drives().toHost(virtualPath);
}

QString toVirtualPath(const QString& hostPath)
{
    return drives().toVirtual(hostPath);
}

int fileAttributes(const QString& virtualPath)
{
    const QString host = toHostPath(virtualPath);
    if (host.isEmpty())
        return -1;
    const QFileInfo info(host);
    if (!info.exists() && !info.isSymLink())
        return -1;
    int attributes = AttrNormal;
    if (info.isDir() && !info.isSymLink())
        attributes |= AttrDirectory;
    // A link whose target is gone has no permissions of its own to read: it is a
    // plain entry that can be removed.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        attributes |= AttrReadOnly;
    if (info.fileName().startsWith(u'.'))
        attributes |= AttrHidden;
    return attributes;
}

} // namespace vt

#include "platform/FileListControls.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QFile>
#include <QRegularExpression>

#include "platform/Drives.h"

namespace vt {
namespace {

constexpr int kPathRole = Qt::UserRole + 1;

QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 3 && path.endsWith(u'\\'))
        path.chop(1);
    if (path.size() == 2 && path.at(1) == u':')
        path += u'\\';
    return path;
}

QString childPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'\\') ? folder + name : folder + u'\\' + name;
}

// Windows patterns: "*.*" matches every name, even one without a dot, and a pattern
// ending in "." ("*.") matches names without an extension. Each part is compiled
// once for a listing, not once for each name.
class NamePattern {
public:
    explicit NamePattern(const QString& pattern)
    {
        matchesAll_ = pattern.isEmpty() || pattern == u"*.*" || pattern == u"*";
        if (matchesAll_)
            return;
        for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts)) {
            QString one = part.trimmed();
            const bool withoutExtension = one.size() > 1 && one.endsWith(u'.');
            if (withoutExtension)
                one.chop(1);
            parts_.push_back({QRegularExpression(QRegularExpression::anchoredPattern(
                                                     QRegularExpression::wildcardToRegularExpression(
                                                         one, QRegularExpression::UnanchoredWildcardConversion)),
                                                 QRegularExpression::CaseInsensitiveOption),
                              withoutExtension});
        }
    }

    bool matchesAll() const { return matchesAll_; }

    bool matches(const QString& name) const
    {
        if (matchesAll_)
            return true;
        for (const Part& part : parts_) {
            if (part.withoutExtension && name.contains(u'.'))
                continue;
            if (part.expression.match(name).hasMatch())
                return true;
        }
        return false;
    }

private:
    struct Part {
        QRegularExpression expression;
        bool withoutExtension;
    };
    bool matchesAll_ = false;
    std::vector<Part> parts_;
};

enum class EntryKind { File, Folder };

// Whether a directory entry is a file or a folder as the lists count them: a link
// counts as what it points to (a dangling link is neither), and anything else (a
// device, a pipe, a socket) is neither. The entry's own type comes with the
// directory read; only links and file systems that leave it out cost a stat.
bool isKind(const QByteArray& folder, const dirent& entry, EntryKind kind)
{
    unsigned char type = entry.d_type;
    if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat target{};
        if (::stat((folder + '/' + entry.d_name).constData(), &target) != 0)
            return false;
        type = S_ISREG(target.st_mode) ? DT_REG : S_ISDIR(target.st_mode) ? DT_DIR : DT_UNKNOWN;
    }
    return type == (kind == EntryKind::File ? DT_REG : DT_DIR);
}

// The names of the files or the folders of a host folder, in the order the file
// system gives them; names that begin with "." are hidden and left out. One read of
// the directory, without a file information object for every entry: a folder walk
// pays for this at every folder, for each of the two lists.
QStringList namesIn(const QString& host, EntryKind kind)
{
    QStringList names;
    const QByteArray folder = QFile::encodeName(host);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), ::closedir);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (entry->d_name[0] == '.' || !isKind(folder, *entry, kind))
            continue;
        names << QFile::decodeName(entry->d_name);
    }
    return names;
}

// Sorted as QDir sorts for Name and IgnoreCase: by the lower-cased names, names
// that differ only in case by the names themselves.
void sortIgnoringCase(QStringList& names)
{
    struct Named {
        QString key;
        QString name;
    };
    std::vector<Named> keyed;
    keyed.reserve(static_cast<std::size_t>(names.size()));
    for (QString& name : names)
        keyed.push_back({name.toLower(), std::move(name)});
    std::sort(keyed.begin(), keyed.end(), [](const Named& a, const Named& b) {
        if (const int order = a.key.compare(b.key))
            return order < 0;
        return a.name < b.name;
    });
    names.clear();
    for (Named& named : keyed)
        names << std::move(named.name);
}

} // namespace

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

void DriveListBox::refresh()
{
    const QSignalBlocker block(this);
    const QString current = drive();
    clear();
    const auto& roots = drives().roots();
    for (auto it = roots.cbegin(); it != roots.cend(); ++it)
        addItem(QString(it.key().toLower()) + QStringLiteral(": [") + it.value() + u']', QString(it.key()) + u':');
    if (!current.isEmpty())
        setDrive(current);
}

QString DriveListBox::drive() const
{
    return currentData().toString();
}

void DriveListBox::setDrive(const QString& drive)
{
    const int index = findData(drive.left(2).toUpper());
    if (index >= 0)
        setCurrentIndex(index);
}

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, &DirListBox::enter);
}

void DirListBox::setPath(const QString& path)
{
    const QString clean = withoutTrailingSeparator(DriveTable::normalize(path));
    const bool changed = clean != path_;
    path_ = clean;
    refresh();
    if (changed)
        emit Change();
}

void DirListBox::refresh()
{
    clear();
    subfolders_.clear();
    if (path_.size() < 3)
        return;
    // The chain from the root down to the current folder, indented by depth.
    const QStringList parts = path_.mid(3).split(u'\\', Qt::SkipEmptyParts);
    QString chain = path_.left(3);
    auto addFolder = [this](const QString& label, const QString& folder, int depth) {
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + label, this);
        item->setData(kPathRole, folder);
    };
    addFolder(chain, chain, 0);
    int depth = 1;
    for (const QString& part : parts) {
        chain = childPath(chain, part);
        addFolder(part, chain, depth++);
    }
    setCurrentRow(count() - 1);
    const QString host = toHostPath(path_);
    if (host.isEmpty())
        return;
    QStringList folders = namesIn(host, EntryKind::Folder);
    sortIgnoringCase(folders);
    for (const QString& name : folders) {
        subfolders_ << childPath(path_, name);
        addFolder(name, subfolders_.back(), depth);
    }
}

void DirListBox::enter(QListWidgetItem* item)
{
    if (item)
        setPath(item->data(kPathRole).toString());
}

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, [this] { emit Click(); });
}

void FileListBox::setPath(const QString& path)
{
    path_ = withoutTrailingSeparator(DriveTable::normalize(path));
    refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    refresh();
}

QString FileListBox::fileName() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->text() : QString();
}

void FileListBox::refresh()
{
    if (holds_ > 0) {
        refreshPending_ = true;
        return;
    }
    list();
}

void FileListBox::holdRefresh()
{
    ++holds_;
}

void FileListBox::releaseRefresh()
{
    if (holds_ > 0 && --holds_ == 0 && refreshPending_) {
        refreshPending_ = false;
        list();
    }
}

bool FileListBox::dropHeldListing()
{
    if (holds_ == 0 || !refreshPending_)
        return false;
    refreshPending_ = false;
    clear();
    names_.clear();
    return true;
}

void FileListBox::list()
{
    clear();
    names_.clear();
    const QString host = toHostPath(path_);
    if (host.isEmpty())
        return;
    // The rows go in at once: one insertion into the list, not one per file, which a
    // folder walk pays for every folder.
    QStringList rows = namesIn(host, EntryKind::File);
    const NamePattern pattern(pattern_);
    if (!pattern.matchesAll())
        rows.removeIf([&](const QString& name) { return !pattern.matches(name); });
    sortIgnoringCase(rows);
    addItems(rows);
    names_ = std::move(rows);
}

} // namespace vt

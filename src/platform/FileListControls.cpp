#include "platform/FileListControls.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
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
    const QStringList folders = QDir(host).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : folders)
        addFolder(name, childPath(path_, name), depth);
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

void FileListBox::list()
{
    clear();
    const QString host = toHostPath(path_);
    if (host.isEmpty())
        return;
    // Names only: the iterator knows a file from a folder without asking the file
    // system about each entry, and the sort is the one QDir gives for Name and
    // IgnoreCase (by the lower-cased names). The rows go in at once: one insertion
    // into the list, not one per file, which a folder walk pays for every folder.
    struct Named {
        QString name;
        QString key;
    };
    std::vector<Named> names;
    const NamePattern pattern(pattern_);
    QDirIterator it(host, QDir::Files);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.startsWith(u'.') || !pattern.matches(name))
            continue;
        names.push_back({name, name.toLower()});
    }
    std::sort(names.begin(), names.end(), [](const Named& a, const Named& b) { return a.key < b.key; });
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(names.size()));
    for (Named& named : names)
        rows << std::move(named.name);
    addItems(rows);
}

} // namespace vt

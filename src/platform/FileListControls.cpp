#include "platform/FileListControls.h"

#include <QDir>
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
// ending in "." ("*.") matches names without an extension.
bool matchesPattern(const QString& name, const QString& pattern)
{
    if (pattern.isEmpty() || pattern == u"*.*" || pattern == u"*")
        return true;
    for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts)) {
        QString one = part.trimmed();
        if (one.size() > 1 && one.endsWith(u'.')) {
            if (name.contains(u'.'))
                continue;
            one.chop(1);
        }
        const QRegularExpression re(QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(
                                        one, QRegularExpression::UnanchoredWildcardConversion)),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(name).hasMatch())
            return true;
    }
    return false;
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
    clear();
    const QString host = toHostPath(path_);
    if (host.isEmpty())
        return;
    const QFileInfoList files = QDir(host).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : files) {
        if (info.fileName().startsWith(u'.'))
            continue;
        if (matchesPattern(info.fileName(), pattern_))
            addItem(info.fileName());
    }
}

} // namespace vt

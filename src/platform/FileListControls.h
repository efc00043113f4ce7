#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace vt {

// The drive, folder and file lists of the file windows, over the drive table. Paths
// come and go in the virtual form.

// The mapped drives, shown as "c:" with the host folder beside it.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);
    // "C:" style.
    QString drive() const;
    void setDrive(const QString& drive);
    void refresh();

signals:
    void Change();
};

// The chain of folders from the drive root down to the current folder, then its
// sub-folders. Double-clicking (or Enter on) a folder makes it the current one.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);
    // The current folder, without a trailing "\" except at a drive root ("C:\").
    QString path() const { return path_; }
    void setPath(const QString& path);
    // The full paths of the subfolders shown below the current folder, in their
    // order, as the folder was last listed.
    const QStringList& subfolderPaths() const { return subfolders_; }
    void refresh();

signals:
    void Change();

private:
    void enter(QListWidgetItem* item);
    QString path_;
    QStringList subfolders_;
};

// The normal files of a folder that match a pattern ("*.exe", "*.*").
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString& path);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    // The clicked file's name, or "".
    QString fileName() const;
    // The names of the rows as the folder was last listed, in their order.
    const QStringList& names() const { return names_; }
    void refresh();

    // While held, a change of folder or pattern lists the folder once, when the
    // last hold ends, instead of once for each change (holds nest).
    void holdRefresh();
    void releaseRefresh();
    // Under a hold, for a caller that moves the list on before anything reads it:
    // drops the listing put off so far and empties the list, so that it never shows
    // the files of another folder. True when a listing was put off; the caller then
    // calls refresh() should it not move the list after all.
    bool dropHeldListing();

signals:
    void Click();

private:
    void list();

    QString path_;
    QString pattern_ = QStringLiteral("*.*");
    QStringList names_;
    int holds_ = 0;
    bool refreshPending_ = false;
};

// Holds a file list's refreshes for a scope (see FileListBox::holdRefresh); a null
// list is allowed.
class FileListRefreshHold {
public:
    explicit FileListRefreshHold(FileListBox* box) : box_(box)
    {
        if (box_)
            box_->holdRefresh();
    }
    ~FileListRefreshHold()
    {
        if (box_)
            box_->releaseRefresh();
    }
    FileListRefreshHold(const FileListRefreshHold&) = delete;
    FileListRefreshHold& operator=(const FileListRefreshHold&) = delete;

private:
    FileListBox* box_;
};

} // namespace vt

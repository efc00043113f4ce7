#include "fileselect/FolderWalk.h"

#include <algorithm>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QListWidgetItem>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>

#include "core/FileOps.h"
#include "core/Pacing.h"
#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "fileselect/ListTextBuilder.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/ProgramStates.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"

namespace vt {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool stopRequested(const FolderWalkControls& controls)
{
    return controls.stop && controls.stop->requested();
}

void clearStop(const FolderWalkControls& controls)
{
    if (controls.stop)
        controls.stop->clear();
}

void showRunning(const FolderWalkControls& controls, bool running)
{
    if (controls.progress)
        controls.progress->showRunning(running);
}

void showProgress(const FolderWalkControls& controls, const QString& text)
{
    if (controls.progress)
        controls.progress->showText(text);
}

void refreshFilter(const FolderWalkControls& controls)
{
    if (controls.refreshFileFilter)
        controls.refreshFileFilter();
}

// Whether the walk goes down into a subfolder. A linked folder is not followed: two
// links that point upward would make the tree endless. A folder that cannot be
// entered has nothing to give and is skipped.
bool walksInto(const QString& folder)
{
    const QString host = toHostPath(folder);
    if (host.isEmpty())
        return false;
    const QFileInfo info(host);
    return info.isDir() && !info.isSymLink() && info.isReadable() && info.isExecutable();
}

// The full paths of the files of one folder: the folder, "\" and the name, except
// that a path that would hold "\\" (at a drive root such as "C:\") is the folder
// followed directly by the name. Whether the folder's part makes "\\" is settled
// once for the folder, not for each file.
class EntryPaths {
public:
    explicit EntryPaths(const QString& folder)
        : folder_(folder), base_(folder + u'\\'), doubled_(base_.contains(kDoubled))
    {
    }

    QString of(const QString& name) const
    {
        if (doubled_ || name.startsWith(u'\\') || name.contains(kDoubled))
            return folder_ + name;
        return base_ + name;
    }

private:
    static constexpr QLatin1String kDoubled{"\\\\"};
    QString folder_;
    QString base_;
    bool doubled_;
};

// One level of the folder queue: a text file of one folder path per line, written
// as the level is found. It is CP932 while every path fits; a path that does not
// turns the whole file into UTF-8 with a byte-order mark, so nothing is lost. The
// walk takes the next level from the lines it wrote, not from the file: a file that
// could not be written (a full disk) must not end the walk early as if the tree
// ended there.
class LevelFile {
public:
    explicit LevelFile(const QString& path) : file_(toHostPath(path))
    {
        file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    void writeLine(const QString& line)
    {
        lines_ << line;
        if (!file_.isOpen())
            return;
        if (!utf8_) {
            if (const auto bytes = textcodec::toCp932(line + kCrLf)) {
                file_.write(*bytes);
                return;
            }
            utf8_ = true;
            file_.resize(0);
            file_.seek(0);
            file_.write(QByteArray("\xEF\xBB\xBF"));
            for (qsizetype i = 0; i + 1 < lines_.size(); ++i)
                file_.write((lines_.at(i) + kCrLf).toUtf8());
        }
        file_.write((line + kCrLf).toUtf8());
    }

    void close() { file_.close(); }

    const QStringList& lines() const { return lines_; }

private:
    QFile file_;
    QStringList lines_;
    bool utf8_ = false;
};

void deleteWhenPresent(const QString& path)
{
    if (FileExists(path) == True)
        KillFileChecked(path);
}

// The gathered paths of one listing and the parts of kPathsPerPart they fill.
struct Listing {
    QString text;
    int parts = 0;
    int taken = 0;

    void add(const QString& path)
    {
        if (taken >= kMaxPathsPerFolder)
            return;
        if (taken % kPathsPerPart == 0)
            ++parts;
        ++taken;
        text += path;
        text += kCrLf;
    }
};

// Lists the files of the folder that `take` accepts into slot 0, after applying the
// window's current file filter. False when a stop ended the listing (slot 0
// untouched, the stop still raised).
template <typename Take>
bool listFolder(const FolderWalkControls& controls, const QString& folder, Take take)
{
    // The filter and the move each re-list the file list: held, it reads the
    // folder once.
    {
        const FileListRefreshHold hold(controls.File1);
        refreshFilter(controls);
        showRunning(controls, true);
        if (!controls.File1)
            return true;
        controls.File1->setPath(folder);
    }
    const EntryPaths paths(controls.File1->path());
    // The names as the list was read. The event pump below runs the window's
    // handlers, and a click on a filter or a folder re-reads the list: the listing
    // goes on with what it read rather than with missing rows or another folder's.
    const QStringList names = controls.File1->names();
    const auto count = names.size();
    Listing listing;
    PacedPump pump;
    PacedProgress progress([&](const QString& text) { showProgress(controls, text); });
    for (qsizetype i = 0; i < count; ++i) {
        pump.step();
        if (stopRequested(controls)) {
            progress.flush();
            showRunning(controls, false);
            return false;
        }
        const QString path = paths.of(names.at(i));
        if (take(path)) {
            listing.add(path);
            progress.offer(path);
        }
    }
    progress.flush();
    // The joining of the parts, with their numbers as progress.
    for (int k = 1; k <= listing.parts; ++k) {
        pump.step();
        progress.offer(QString::number(k));
    }
    progress.flush();
    folderWalkState().FolderListings[0] = listing.text;
    return true;
}

// Lists every file File1 shows for the folder.
bool ListDirectoryFiles(const FolderWalkControls& controls, const QString& folder)
{
    return listFolder(controls, folder, [](const QString&) { return true; });
}

// Lists each file whose upper-cased full path holds ("INC") or lacks ("EXC") the
// upper-cased word; the full path is the only scope there is.
bool ListDirectoryFilesByWord(const FolderWalkControls& controls, const QString& folder, const QString& word,
                              const QString& choice)
{
    const QString sought = word.trimmed().toUpper();
    const bool exclude = choice.toUpper() == u"EXC";
    return listFolder(controls, folder, [&](const QString& path) { return path.toUpper().contains(sought) != exclude; });
}

// Counts the folder and keeps its listing (slot 0) in the walk's order; the
// progress takes it as a part of the walk's result.
void storeListing(const FolderWalkControls& controls)
{
    FolderWalkState& state = folderWalkState();
    ++state.FolderCount;
    if (state.FolderCount > kMaxListedFolders)
        return;
    state.FolderListings[static_cast<std::size_t>(state.FolderCount)] = state.FolderListings[0];
    if (controls.progress)
        controls.progress->addToResult(state.FolderListings[0]);
}

} // namespace

FolderWalkState& folderWalkState()
{
    return programStates().get<FolderWalkState>();
}

ListTextProgress::ListTextProgress(QPlainTextEdit* listText, QWidget* stopButton)
    : listText_(listText), stopButton_(stopButton)
{
}

ListTextProgress::~ListTextProgress() = default;

void ListTextProgress::startResult()
{
    result_.reset();
    earlier_.reset();
    walking_ = listText_ != nullptr;
    if (walking_)
        result_ = std::make_unique<ListTextBuilder>();
}

void ListTextProgress::addToResult(const QString& part)
{
    if (result_)
        result_->append(part);
}

void ListTextProgress::showResult(const QString& kept, const QString& result)
{
    walking_ = false;
    // The parts were the text shown, unless a caller went another way: then the
    // text itself is shown.
    const std::unique_ptr<ListTextBuilder> built = std::move(result_);
    if (!built || built->size() != kept.size() + result.size() || !built->putInto(*listText_))
        showText(kept + result);
    earlier_.reset();
}

void ListTextProgress::dropResult()
{
    walking_ = false;
    result_.reset();
}

void ListTextProgress::restoreEarlierText()
{
    if (listText_ && earlier_)
        replaceBoxDocument(*listText_, earlier_.release());
}

void ListTextProgress::showText(const QString& text)
{
    if (!listText_)
        return;
    if (walking_ && !earlier_) {
        // The walk's first text: the earlier document steps aside for a small one.
        auto* progress = new QTextDocument(listText_);
        const QSignalBlocker quiet(listText_);
        earlier_.reset(listText_->document());
        replaceBoxDocument(*listText_, progress, true);
    }
    listText_->setPlainText(QString(text).replace(kCrLf, QStringLiteral("\n")));
}

void ListTextProgress::showRunning(bool running)
{
    if (stopButton_)
        setBackColor(stopButton_, running ? kRed : kGrey);
}

QString ListTextProgress::shownText() const
{
    return listText_ ? crLfText(listText_) : QString();
}

QString FileSelectQuick(const FolderWalkControls& controls, const QString& word, const QString& choice,
                        const QString& scope)
{
    Q_UNUSED(scope);
    SharedState& s = shared();
    FolderWalkState& state = folderWalkState();
    if (!controls.Dir1)
        return {};
    DirListBox& dir = *controls.Dir1;

    const QString prefix =
        controls.addToList && controls.addToList() && controls.progress ? controls.progress->shownText() : QString();
    const bool byWord = !word.trimmed().isEmpty();
    // The file list was moved to a folder without reading it: the next listing
    // reads its own folder, and a walk that ends first reads this one.
    bool fileListBehind = false;
    auto list = [&](const QString& folder) {
        fileListBehind = false;
        return byWord ? ListDirectoryFilesByWord(controls, folder, word, choice) : ListDirectoryFiles(controls, folder);
    };
    auto catchUpFileList = [&] {
        if (fileListBehind && controls.File1)
            controls.File1->refresh();
        fileListBehind = false;
    };

    clearStop(controls);
    state.FolderCount = 0;
    state.Stopped = false;

    // The result is given to the progress as it grows; a walk that does not
    // complete drops it.
    struct ResultParts {
        WalkProgress* progress;
        ~ResultParts()
        {
            if (progress)
                progress->dropResult();
        }
    } const resultParts{controls.progress};
    if (controls.progress) {
        controls.progress->startResult();
        controls.progress->addToResult(prefix);
    }

    const QString head = dataFilePath(u"Head.txt");
    const QString head2 = dataFilePath(u"Head2.txt");
    // A stop ends the walk with nothing: the queue files go, the list text keeps the
    // last progress text.
    auto stopped = [&]() -> QString {
        catchUpFileList();
        state.Stopped = true;
        clearStop(controls);
        showRunning(controls, false);
        deleteWhenPresent(head);
        deleteWhenPresent(head2);
        return {};
    };

    // A stop during a listing ends the walk too, rather than storing a stale listing
    // and going on.
    if (!list(dir.path()))
        return stopped();
    storeListing(controls);

    createFolderWhenEmpty(s.DataDir);
    bool queued = false;
    QStringList levelFolders;
    {
        LevelFile level(head);
        const QStringList subs = dir.subfolderPaths();
        const auto n = subs.size();
        queued = n > 0;
        if (n == 0) {
            clearStop(controls);
            showRunning(controls, false);
        }
        for (qsizetype i = 0; i < n; ++i) {
            clock().pumpEvents();
            showRunning(controls, true);
            if (stopRequested(controls)) {
                level.close();
                return stopped();
            }
            const QString& sub = subs.at(i);
            if (!walksInto(sub))
                continue;
            level.writeLine(sub);
            if (!list(sub)) {
                level.close();
                return stopped();
            }
            storeListing(controls);
        }
        levelFolders = level.lines();
    }

    // Level by level: the folders of Head.txt give the next level in Head2.txt.
    while (queued) {
        LevelFile next(head2);
        bool lastLevel = true;
        for (const QString& line : std::as_const(levelFolders)) {
            const QString folder = line.trimmed();
            // A folder that went away meanwhile is skipped rather than entered.
            if (folder.isEmpty() || FolderExists(folder) != True)
                continue;
            {
                // Moving the folder list moves the file list too, and its handler
                // may set the filter as well. The walk reads no file list here: the
                // listing of the next subfolder moves the file list on, and at the
                // end it reads the folder it was left on.
                const FileListRefreshHold hold(controls.File1);
                dir.setPath(folder);
                if (controls.File1 && controls.File1->dropHeldListing())
                    fileListBehind = true;
            }
            const QStringList subs = dir.subfolderPaths();
            const auto n = subs.size();
            if (n == 0) {
                clearStop(controls);
                showRunning(controls, false);
                continue;
            }
            lastLevel = false;
            for (qsizetype i = 0; i < n; ++i) {
                clock().pumpEvents();
                showRunning(controls, true);
                if (stopRequested(controls)) {
                    next.close();
                    return stopped();
                }
                const QString& sub = subs.at(i);
                if (!walksInto(sub))
                    continue;
                next.writeLine(sub);
                if (!list(sub)) {
                    next.close();
                    return stopped();
                }
                storeListing(controls);
            }
        }
        next.close();
        if (lastLevel)
            break;
        levelFolders = next.lines();
        deleteWhenPresent(head);
        QFile::rename(toHostPath(head2), toHostPath(head));
    }

    catchUpFileList();
    deleteWhenPresent(head);
    deleteWhenPresent(head2);
    Beep();
    clearStop(controls);

    // The listings are joined once, at the end, with the folder numbers as progress.
    QString& result = state.FolderListings[0];
    result.clear();
    const int listed = std::min(state.FolderCount, kMaxListedFolders);
    qsizetype length = 0;
    for (int k = 1; k <= listed; ++k)
        length += state.FolderListings[static_cast<std::size_t>(k)].size();
    result.reserve(length);
    const QString total = signedNumberText(state.FolderCount);
    PacedProgress progress([&](const QString& text) { showProgress(controls, text); });
    for (int k = 1; k <= state.FolderCount; ++k) {
        clock().pumpEvents();
        if (k <= kMaxListedFolders)
            result += state.FolderListings[static_cast<std::size_t>(k)];
        progress.offer(signedNumberText(k) + QStringLiteral(" of ") + total);
    }
    progress.flush();
    if (controls.progress)
        controls.progress->showResult(prefix, result);
    showRunning(controls, false);
    // A stop pressed while the listings were joined came too late to end the walk;
    // it must not end the next operation instead.
    clearStop(controls);
    return result;
}

} // namespace vt

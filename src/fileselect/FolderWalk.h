#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "core/StopToken.h"

class QPlainTextEdit;
class QTextDocument;
class QWidget;

namespace vt {

class DirListBox;
class FileListBox;
class ListTextBuilder;

// The breadth-first walk of a folder tree and the listings of one folder, which turn
// folders into list text: one full path and CR LF per file.
//
// The walk reads the file system through the selection window's own lists: the
// folder list gives the subfolders of the folder it shows, the file list those files
// of its folder that match its pattern (so the window's filters decide what is
// taken); its progress goes to a WalkProgress (the window's list text and stop
// button). The folders of the level being read and of the next level are queued in
// Head.txt and Head2.txt in DataDir, which are deleted when the walk ends. The
// event pump runs once per subfolder and per joined listing, and paced (core/Pacing.h)
// over the files of a folder and the parts of its listing; the progress texts are
// paced the same way, the last text of each step shown at its end. A stop request
// (the stop of the controls) is honoured at the next file or subfolder.
//
// Each folder is read once by each list: the file list when the folder is listed,
// the folder list when the walk enters it for its subfolders. Entering a folder
// leaves the file list unread (and empty) until the next listing moves it on; a walk
// that ends or stops reads the folder it was left on. The result is handed to the
// progress folder by folder as the walk goes, so that the list text can be built
// beside the walk and shown at its end in one step.

// Walks at most this many folders' listings into the result; the folders after it
// are still visited and counted.
constexpr int kMaxListedFolders = 5000;
// Takes at most this many paths of one folder.
constexpr int kMaxPathsPerFolder = 35000;
// Paths are gathered in parts of this many, which the progress counts.
constexpr int kPathsPerPart = 50;

// Where a walk shows how far it is.
class WalkProgress {
public:
    virtual ~WalkProgress() = default;
    // A text with CR LF line ends: each path taken, the numbers of the parts and
    // folders joined, and at the end the walk's result.
    virtual void showText(const QString& text) = 0;
    // True while a walk or listing runs, false once it ends or stops.
    virtual void showRunning(bool running) = 0;
    // The text shown before the walk, which a walk that adds to the list keeps
    // before its result.
    virtual QString shownText() const = 0;

    // The text shown at the end of a completed walk, the text kept from before the
    // walk followed by the walk's result, is given ahead in parts, in order, as the
    // walk settles them: the kept text, then each folder's listing. A progress may
    // build its final text from them while the walk goes on; showResult() then shows
    // the whole text, and dropResult() (a stopped walk) forgets the parts.
    virtual void startResult() {}
    virtual void addToResult(const QString& part) { Q_UNUSED(part); }
    virtual void showResult(const QString& kept, const QString& result) { showText(kept + result); }
    virtual void dropResult() {}
};

// The selection window's progress: the list text shows the texts, the stop button
// is red while the walk runs and grey after it. Either control may be absent. The
// final text of a walk is built beside it (ListTextBuilder) and put into the list
// text at the end in one step.
class ListTextProgress : public WalkProgress {
public:
    ListTextProgress(QPlainTextEdit* listText, QWidget* stopButton);
    ~ListTextProgress() override;
    void showText(const QString& text) override;
    void showRunning(bool running) override;
    QString shownText() const override;
    void startResult() override;
    void addToResult(const QString& part) override;
    void showResult(const QString& kept, const QString& result) override;
    void dropResult() override;
    // After a stopped walk: the list text shows again what it showed before the
    // walk's first progress text (its whole document, undo steps included).
    void restoreEarlierText();

private:
    QPlainTextEdit* listText_;
    QWidget* stopButton_;
    std::unique_ptr<ListTextBuilder> result_;
    // From startResult() to the end of the walk.
    bool walking_ = false;
    // The list text's document before the walk's first progress text, set aside
    // whole: neither copied nor cleared while the walk runs.
    std::unique_ptr<QTextDocument> earlier_;
};

// The controls a walk drives, and where it reports.
struct FolderWalkControls {
    // The walk moves it from folder to folder and reads its subfolders.
    DirListBox* Dir1 = nullptr;
    // Lists the files of each folder that match its pattern.
    FileListBox* File1 = nullptr;
    // Takes the progress; may be absent.
    WalkProgress* progress = nullptr;
    // True when the result is added to the list text rather than replacing it.
    std::function<bool()> addToList;
    // Re-applies the window's file filter (moving the folder list resets it).
    std::function<void()> refreshFileFilter;
    // The stop the walk honours at each file and folder; none: the walk runs to its end.
    StopToken* stop = nullptr;
};

// The window-level values of the walk, kept from one walk to the next.
struct FolderWalkState {
    // Slot 0 takes the listing just read; slots 1 to kMaxListedFolders keep the
    // listing of each folder in walk order.
    std::vector<QString> FolderListings = std::vector<QString>(kMaxListedFolders + 1);
    // Folders listed in the current walk.
    int FolderCount = 0;
    // The last walk was ended by a stop.
    bool Stopped = false;
};
FolderWalkState& folderWalkState();

// Walks the whole tree below the folder of Dir1, breadth first, and returns the
// paths of its files, each followed by CR LF: the start folder's files, then level
// by level each folder's files, grouped by parent in the lists' order. With a word
// (not blank) only the files whose full path holds it ("INC") or lacks it ("EXC";
// any other choice counts as "INC") are taken; the scope "DIR" searches the full
// path. The list text becomes its earlier text (when adding to the list) followed
// by the result. A stop returns "" and leaves the progress text in the list text.
QString FileSelectQuick(const FolderWalkControls& controls, const QString& word, const QString& choice,
                        const QString& scope);

} // namespace vt

#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include <QString>

class QPlainTextEdit;
class QTextDocument;
class QThread;

namespace vt {

// Builds the document of a list text box beside a long run that ends by showing a
// large text in it (a folder walk of tens of thousands of paths).
//
// A text box keeps one block per line, and making them costs several times the
// walk that found the paths. So the walk hands each part of its final text to the
// builder as soon as the part is settled, and a worker thread appends it to a
// document of its own while the walk goes on; the box is not touched. The rule:
// - parts are appended in the order given, nothing is dropped or reordered;
// - putInto() waits for the parts given so far and then puts the whole document
//   into the box in one step, exactly as setting the box's text to the parts joined
//   would (the same lines, the cursor at the start, no undo step);
// - a builder that is destroyed without putInto() (a stopped walk) gives up: the
//   worker ends at its next part and the document goes with it.
// The document lives in the worker thread until putInto() hands it to the thread
// of the box; it has no layout there, so the worker shapes no text.
class ListTextBuilder {
public:
    ListTextBuilder();
    ~ListTextBuilder();
    ListTextBuilder(const ListTextBuilder&) = delete;
    ListTextBuilder& operator=(const ListTextBuilder&) = delete;

    // Adds text with CR LF (or LF) line ends at the end of the document.
    void append(const QString& text);
    // The number of characters given to append() so far.
    qsizetype size() const { return size_; }
    // Waits for the worker and makes the document the box's own; the box's earlier
    // document goes. False (the box untouched) when the document could not be made.
    bool putInto(QPlainTextEdit& box);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<QString> parts_;
    bool finishing_ = false;
    bool cancelled_ = false;
    QThread* owner_ = nullptr;
    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<QThread> worker_;
    qsizetype size_ = 0;
};

// Makes the document the box's own (a child of the box) with the box's font and
// options, in place of the box's document, which is deleted unless `keep` (the
// caller then owns it). The box's cursor goes to the start.
void replaceBoxDocument(QPlainTextEdit& box, QTextDocument* document, bool keep = false);

} // namespace vt

#include "fileselect/ListTextBuilder.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

namespace vt {

ListTextBuilder::ListTextBuilder() : owner_(QThread::currentThread())
{
    worker_.reset(QThread::create([this] { work(); }));
    worker_->start();
}

ListTextBuilder::~ListTextBuilder()
{
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    wake_.notify_one();
    worker_->wait();
}

void ListTextBuilder::append(const QString& text)
{
    if (text.isEmpty())
        return;
    size_ += text.size();
    {
        const std::lock_guard lock(mutex_);
        parts_.push_back(text);
    }
    wake_.notify_one();
}

void ListTextBuilder::work()
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    QTextCursor end(document.get());
    for (;;) {
        QString part;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return cancelled_ || finishing_ || !parts_.empty(); });
            if (cancelled_)
                return;
            if (parts_.empty())
                break;
            part = std::move(parts_.front());
            parts_.pop_front();
        }
        // The box's own rule for its text: each CR LF is one line break. The
        // cursor would take CR LF as one break by itself, but inserts text with CR
        // LF more slowly than this copy to LF costs (about a twentieth more for a walk
        // of 20,000 paths), so the copy stays.
        end.insertText(part.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // A box given a new document relayouts all its lines at once, making a layout
    // object for each; they are made here, off the box's thread (nothing is laid out
    // yet: that happens for the lines shown).
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        block.layout();
    document->moveToThread(owner_);
    document_ = std::move(document);
}

bool ListTextBuilder::putInto(QPlainTextEdit& box)
{
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    wake_.notify_one();
    worker_->wait();
    if (!document_)
        return false;

    QTextDocument* document = document_.release();
    document->setUndoRedoEnabled(box.document()->isUndoRedoEnabled());
    document->setModified(false);
    replaceBoxDocument(box, document);
    return true;
}

void replaceBoxDocument(QPlainTextEdit& box, QTextDocument* document, bool keep)
{
    QTextDocument* earlier = box.document();
    if (document == earlier)
        return;
    document->setDefaultFont(earlier->defaultFont());
    document->setDefaultTextOption(earlier->defaultTextOption());
    document->setDocumentMargin(earlier->documentMargin());
    // (Asking a document for its layout would give it a rich-text one.)
    if (!document->findChild<QPlainTextDocumentLayout*>(QString(), Qt::FindDirectChildrenOnly))
        document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setParent(&box);
    // The box deletes a document it made itself as it lets it go: one that is kept
    // leaves it first. One given to it earlier is deleted here.
    const bool given = earlier->parent() == &box;
    if (keep)
        earlier->setParent(nullptr);
    box.setDocument(document);
    if (given && !keep)
        delete earlier;
}

} // namespace vt

#include "mainwindow/ListOpening.h"

#include <algorithm>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "core/ListModel.h"
#include "core/ListReader.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "corewindows/FormStop.h"
#include "engine/AutoPaging.h"
#include "engine/CleareDisp.h"
#include "engine/EntryNavigator.h"
#include "engine/PictureDisplay.h"
#include "engine/PlayState.h"
#include "engine/ShowingState.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/FormRegistry.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The list text preview: 31 steps of ListTextWait milliseconds.
constexpr int kPreviewSteps = 31;
constexpr int kPreviewStepMs = 1000;

// The list text in the form the text view shows: one paragraph per line, each cut
// to kPreviewLineLength characters.
QString previewForm(const QString& listText)
{
    QStringView rest(listText);
    if (rest.endsWith(u'\r'))
        rest.chop(1);
    QString text;
    bool first = true;
    for (const QStringView line : rest.tokenize(kCrLf)) {
        if (!first)
            text += u'\n';
        first = false;
        text += line.first(std::min(line.size(), kPreviewLineLength));
    }
    return text;
}

// The preview shows its first lines at once and takes the rest a part at each pump
// of its wait: thousands of lines put into the box at once cost far more than the
// walk that found them, and a click on "start" leaves the rest unread.
constexpr int kPreviewFirstLines = 200;
constexpr int kPreviewPartLines = 1000;

// The end of the next `lines` lines of `text` from `from` on, their line breaks
// included.
qsizetype afterLines(const QString& text, qsizetype from, int lines)
{
    qsizetype at = from;
    for (int n = 0; n < lines && at < text.size(); ++n) {
        const qsizetype lineBreak = text.indexOf(u'\n', at);
        if (lineBreak < 0)
            return text.size();
        at = lineBreak + 1;
    }
    return at;
}

// The progress window takes the reader's progress; its messages are message boxes
// in front of every window; the open ends once the main window has gone.
class MainWindowReadSink : public ListReadSink {
public:
    explicit MainWindowReadSink(const QPointer<FormMain>& main) : main_(main) {}

    void showProgress() override { progressWindowSink().showProgress(); }
    void setProgressText(const QString& text) override { progressWindowSink().setProgressText(text); }
    void closeProgress() override { progressWindowSink().closeProgress(); }
    void showMessage(const QString& text) override { messages().message(text, {}, true); }
    bool windowGone() const override { return !main_; }

private:
    const QPointer<FormMain>& main_;
};

} // namespace

void OpenFileList(const QString& path)
{
    // The main window first: loading it may itself reopen the last list, and this
    // request, made after that, must be the one that stays.
    QPointer<FormMain> main(&forms().get<FormMain>());
    MainWindowReadSink sink(main);
    ListOpen open(sink, userStop());

    switch (open.read(path)) {
    case ListOpen::ReadEnd::Read:
        break;
    case ListOpen::ReadEnd::Missing:
    case ListOpen::ReadEnd::Unreadable:
        Beep();
        messages().message(open.refusal(), {}, true);
        return;
    case ListOpen::ReadEnd::TooLong:
        messages().message(open.refusal(), {}, true);
        return;
    case ListOpen::ReadEnd::Stopped:
    case ListOpen::ReadEnd::Superseded:
        return;
    }
    if (!open.accept()) {
        if (open.notWritten())
            messages().message(open.refusal(), {}, true);
        return;
    }

    // The first picture is read while the list is parsed and its preview waits for
    // "start", so that the click shows it without reading it then.
    readPictureAhead(*main, open.firstEntryPath());

    sink.showProgress();
    main->setWindowTitle(QStringLiteral("Vellumtrove_ZQX"));
    // Every viewer of the last list goes, the web page too: nothing of it may stay
    // over the list text and its start button.
    CleareDisp(*main, QString());
    showingState().FullModePending = False;
    showingState().ListOpenPending = True;
    // Automatic paging is stopped through its own stop before its window goes: the
    // paging loop may be the handler this open runs inside.
    if (playState().AutoPagingRunning == True)
        stopAutomaticPaging();
    forms().unload(QStringLiteral("FormOption"));
    forms().unload(QStringLiteral("FormEdit"));
    forms().unload(QStringLiteral("FormComment"));
    if (open.ended())
        return;

    if (!open.parse())
        return;
    const std::int32_t itemCount = open.itemCount();

    main->Picture2->setGeometry(0, 0, main->Picture1->width(), main->Picture1->height());
    main->Picture2->show();
    const bool quick = main->CheckQuiCkWork->isChecked();
    QString preview;
    qsizetype previewShown = 0;
    if (!quick) {
        moveTwips(main->Text1, 60, 3210, 6255, 3285);
        main->Text1->show();
        preview = previewForm(listReader().listText);
        previewShown = afterLines(preview, 0, kPreviewFirstLines);
        main->Text1->setPlainText(previewShown < preview.size() ? preview.left(previewShown) : preview);
    }
    // The next part of the preview, appended where the box ends; the box's own caret
    // and scrolling stay where they are.
    const auto showMorePreview = [&] {
        if (previewShown >= preview.size() || main->Text1->isHidden())
            return;
        const qsizetype end = afterLines(preview, previewShown, kPreviewPartLines);
        QTextDocument* document = main->Text1->document();
        const bool undo = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(preview.mid(previewShown, end - previewShown));
        document->setUndoRedoEnabled(undo);
        previewShown = end;
    };

    // A list without entries shows none: no current row, an empty path.
    ListModel& list = listModel();
    const bool hasEntries = itemCount > 0;
    setCurrentEntry(hasEntries ? 1 : 0);
    list.setItemCount(itemCount);
    main->TextFileName->setText(hasEntries ? list.FileData[1][0] : QString());

    if (!quick) {
        main->CommandNoText->move(twipsToPixels(pixelsToTwips(main->Text1->width()) + 100), main->Text1->y());
        main->CommandNoText->show();
        main->CommandNoText->raise();
    }
    main->Picture1->setPicture(QImage());
    main->Picture2->setPicture(QImage());

    if (quick) {
        main->CommandNoText_Click();
    } else {
        // The preview ends early when "start" is clicked: its handler sets
        // ListTextWait to 0. The step under way ends at the click itself, so the
        // first picture follows the click without the rest of that second, and the
        // remaining steps take no time.
        main->ListTextWait = kPreviewStepMs;
        for (int step = 0; step < kPreviewSteps; ++step) {
            WaitTimeUnless(main->ListTextWait, [&] {
                if (open.ended() || main->ListTextWait == 0)
                    return true;
                showMorePreview();
                return false;
            });
            if (open.ended())
                return;
        }
        // A preview that ran out ends as a click on "start" ends it, so the slider
        // and ListLoaded are set for this list too.
        if (main->ListTextWait != 0)
            main->CommandNoText_Click();
        main->CommandNoText->hide();
        main->Text1->hide();
        // The hidden preview is emptied: the box goes on laying out a long text in
        // the background, which for thousands of lines would compete with showing
        // the first entry.
        main->Text1->clear();
    }

    main->LabelDo_Click();
    if (open.ended())
        return;
    setAutoPagingRunning(false);
    setBackColor(main->LabelSmall, kGrey);
    setBackColor(main->LabelMax, kGrey);
    sink.closeProgress();
}

} // namespace vt

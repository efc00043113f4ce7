// The runs of the file-operations window: the start, the rows shown one by one in
// the main window, and the answer buttons.
//
// A run copies the paths of the loaded list when it starts and works on that copy
// only. While a row waits for its answer the rest of the program stays live, so
// another list may be opened meanwhile: the run then ends as a Cancel does, and
// nothing of the new list is touched. The start button stays disabled while a run
// lasts, so runs never nest.
#include "fileselect/FormFileOption.h"

#include <algorithm>
#include <optional>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "core/ListModel.h"
#include "core/Pacing.h"
#include "core/PathText.h"
#include "core/TextFiles.h"
#include "engine/ShowEntry.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "platform/WholeFile.h"
#include "ports/FileWindowsMainPort.h"
#include "ports/Ports.h"
#include "ports/ShownPathPort.h"

namespace vt {
namespace {

constexpr int kPressedMs = 300;
constexpr int kPollMs = 300;

} // namespace

void FormFileOption::Form_Unload(int& cancel)
{
    (void)cancel;
    // A waiting run ends with the window, as a Cancel ends it.
    if (running())
        answer = Answer::Cancel;
}

void FormFileOption::ReadOptionFlags()
{
    flags = OptionFlags{};
    flags.all = OptionAll->isChecked();
    flags.copy = OptionJustCopy->isChecked();
    flags.serial = OptionAutoRename->isChecked();
    flags.replace = OptionReplace->isChecked();
    flags.deleate = OptionDeleate->isChecked();
    flags.confirm = OptionConfirm->isChecked();
}

BatchSettings FormFileOption::settingsFromWindow() const
{
    BatchSettings s;
    s.kind = flags.copy ? BatchKind::Copy
        : flags.deleate ? BatchKind::Delete
        : flags.serial  ? BatchKind::Serial
                        : BatchKind::Replace;
    s.allRows = flags.all;
    s.word = TextSelect->text();
    s.replacement = TextReplace->text();
    s.prefix = TextFileName->text();
    s.targetFolder = TextDirectry->text();
    s.lowerCase = CheckChangeChara->isChecked();
    return s;
}

void FormFileOption::setAnswerButtonsEnabled(bool enabled)
{
    for (QPushButton* b : {CommandOK, CommandSkip, CommandCancel, CommandBack})
        b->setEnabled(enabled);
}

void FormFileOption::setIdleColours(std::uint32_t doColour)
{
    setBackColor(CommandDo, doColour);
    setBackColor(Shape1, kLightGreen);
}

void FormFileOption::CommandDo_Click()
{
    if (running())
        return;
    const ShownPathPort* main = portIfLoaded<ShownPathPort>();
    if (!main || !main->shownPath().contains(u':')) {
        messages().message(QStringLiteral("処理の対象となるファイルがないと機能しません"), QString(), true);
        return;
    }
    ReadOptionFlags();
    if (!flags.copy && !flags.deleate && !flags.serial && !flags.replace)
        return;
    // The word replacement is offered only over the rows containing the word.
    if (flags.replace && flags.all)
        return;
    if (flags.confirm)
        setAnswerButtonsEnabled(true);
    setBackColor(CommandDo, kGreen);
    setBackColor(Shape1, kGreen);
    const QPointer<FormFileOption> self(this);
    runBatch(settingsFromWindow());
    if (self)
        setAnswerButtonsEnabled(false);
}

void FormFileOption::runBatch(const BatchSettings& settings)
{
    if (!requiredBoxesFilled(settings)) {
        setIdleColours(kButtonFace);
        return;
    }
    std::int32_t typedStart = 0;
    if (settings.kind == BatchKind::Serial) {
        const std::optional<std::int32_t> start = parseSerialStart(TextNom->text());
        if (!start) {
            messages().message(serialStartRefusal(), QString(), true);
            setIdleColours(kButtonFace);
            return;
        }
        typedStart = *start;
    }
    if (const QString refusal = batchRefusal(settings); !refusal.isEmpty()) {
        messages().message(refusal, QString(), true);
        setIdleColours(kButtonFace);
        return;
    }
    // The rows as they are now, taken before the question that names them: a list
    // opened meanwhile cannot change what the run acts on.
    const ListModel& list = listModel();
    const FileWindowsMainPort* main = portIfLoaded<FileWindowsMainPort>();
    std::int64_t rows = main ? static_cast<std::int64_t>(main->totalValue()) : 0;
    rows = std::min<std::int64_t>({rows, list.itemCount(), static_cast<std::int64_t>(list.FileData.size()) - 1});
    QStringList sources;
    for (std::int64_t i = 1; i <= rows; ++i)
        sources << list.FileData[static_cast<std::size_t>(i)][0];
    runGeneration_ = list.generation();

    // A delete names what it deletes: the files are the list's own, wherever they
    // are, not those of the target folder the window shows.
    const QString question = batchStartQuestion(settings, TextNom->text());
    const QString asked = settings.kind == BatchKind::Delete
        ? question + QStringLiteral("\r\n") + deleteScopeLine(settings, sources)
        : question;
    if (!messages().askYesNo(asked, QString(), true)) {
        CommandCancel_Click();
        setWindowTitle(QString());
        return;
    }
    setWindowTitle(question);
    // Copies go through temporaries in the target folder; a run killed half-way
    // left its temporaries there, never a torn file.
    if (settings.kind != BatchKind::Delete)
        removeLeftoverWriteTemporaries(batchTargetFolder(settings));

    BatchRun run(settings, sources, fileOptionState().serial, typedStart);
    run_ = &run;
    CommandDo->setEnabled(false);
    const QPointer<FormFileOption> self(this);
    bool cancelled = false;
    bool listChanged = false;
    // Rows done without a question show their paths and refresh the folder lists at
    // most every kProgressIntervalMs, as a progress text is shown, and once more when
    // the run ends, so that the window ends as it would had every row been shown:
    // listing a folder of a thousand files after each of them cost many times the
    // copies themselves. A row the user answers shows and refreshes at once.
    std::int64_t lastShown = clock().tickCount();
    std::optional<BatchRow> owed;
    const auto showPaths = [this](const BatchRow& row) {
        TextOriginal->setText(row.source);
        TextNew->setText(row.target);
    };
    const auto catchUp = [&] {
        if (owed) {
            showPaths(*owed);
            refreshLists();
            owed.reset();
        }
        lastShown = clock().tickCount();
    };

    while (!cancelled) {
        clock().pumpEvents();
        if (!self)
            return;
        if (listModel().generation() != runGeneration_) {
            listChanged = true;
            break;
        }
        if (!run.nextRow(flags.confirm))
            break;
        const BatchRow& row = run.current();
        if (!flags.confirm) {
            run.perform();
            owed = row;
            if (clock().tickCount() - lastShown >= kProgressIntervalMs)
                catchUp();
            continue;
        }
        showPaths(row);
        showRowInMainWindow(row);
        for (bool answered = false; !answered && !cancelled;) {
            const WaitEnd end = waitForAnswer();
            if (end == WaitEnd::WindowGone)
                return;
            if (end == WaitEnd::Cancelled) {
                listChanged = listModel().generation() != runGeneration_;
                cancelled = true;
                break;
            }
            answered = true;
            switch (answer) {
            case Answer::OK:
                if (settings.kind == BatchKind::Delete) {
                    run.perform();
                } else if (const std::optional<QString> target = acceptedEditedTarget(settings, TextNew->text())) {
                    run.perform(*target);
                } else {
                    // The row waits again for a name that stays in the target folder.
                    messages().message(QStringLiteral("新ﾌｧｲﾙ名には、コピー先のディレクトリーの中のファイル名を入れてください。\r\n")
                                           + TextNew->text().trimmed(),
                                       QString(), true);
                    if (!self)
                        return;
                    answered = false;
                }
                break;
            case Answer::Skip:
                run.skip();
                break;
            case Answer::Back:
                run.back();
                break;
            case Answer::Cancel:
            case Answer::None:
                break;
            }
        }
        refreshLists();
        lastShown = clock().tickCount();
    }
    catchUp();

    run_ = nullptr;
    CommandDo->setEnabled(true);
    setIdleColours(kButtonFace);
    setWindowTitle(QString());
    if (listChanged) {
        messages().message(QStringLiteral("読み込まれているリストが変わったため、処理を中止しました。"), QString(), true);
        if (!self)
            return;
    }
    if (const QString failures = batchFailureMessage(run.failed()); !failures.isEmpty())
        messages().message(failures, QString(), true);
}

void FormFileOption::showRowInMainWindow(const BatchRow& row)
{
    ShownPathPort* main = portIfLoaded<ShownPathPort>();
    if (!main)
        return;
    main->setShownPath(row.source);
    // The slider follows without showing the row itself: the showing below does.
    port<FileWindowsMainPort>().moveSliderQuietly(row.row);
    TakeMainAction(row.row);
}

FormFileOption::WaitEnd FormFileOption::waitForAnswer()
{
    const QPointer<FormFileOption> self(this);
    answer = Answer::None;
    waiting_ = true;
    for (;;) {
        clock().pumpEvents();
        if (!self)
            return WaitEnd::WindowGone;
        WaitEnd end = WaitEnd::Answered;
        if (listModel().generation() != runGeneration_ || answer == Answer::Cancel)
            end = WaitEnd::Cancelled;
        if (end == WaitEnd::Cancelled || answer != Answer::None) {
            waiting_ = false;
            return end;
        }
        WaitTime(kPollMs);
        if (!self)
            return WaitEnd::WindowGone;
    }
}

// ---- the answer buttons --------------------------------------------------------------

void FormFileOption::pressAnswer(QPushButton* button, Answer given)
{
    setBackColor(button, kGreen);
    answer = given;
    if (given == Answer::OK)
        ReadOptionFlags();
    if (given == Answer::Cancel)
        Beep();
    const QPointer<FormFileOption> self(this);
    WaitTime(kPressedMs);
    if (self)
        setBackColor(button, kButtonFace);
}

void FormFileOption::CommandOK_Click()
{
    pressAnswer(CommandOK, Answer::OK);
}

void FormFileOption::CommandSkip_Click()
{
    pressAnswer(CommandSkip, Answer::Skip);
}

void FormFileOption::CommandBack_Click()
{
    pressAnswer(CommandBack, Answer::Back);
}

void FormFileOption::CommandCancel_Click()
{
    const QPointer<FormFileOption> self(this);
    pressAnswer(CommandCancel, Answer::Cancel);
    if (!self)
        return;
    setIdleColours(kLightGrey);
    flags.copy = flags.deleate = flags.serial = flags.replace = false;
    setWindowTitle(QString());
}

// ---- the serial start ------------------------------------------------------------------

void FormFileOption::CommandReset_Click()
{
    if (TextFileName->text().trimmed().isEmpty() || TextDirectry->text().trimmed().isEmpty())
        return;
    const std::optional<std::int32_t> start = parseSerialStart(TextNom->text());
    if (!start) {
        messages().message(serialStartRefusal(), QString(), true);
        return;
    }
    SerialNumbering& serial = fileOptionState().serial;
    serial.storedStart = *start;
    TextNom->setText(formatSerialNumber(*start));
    // A row waiting in a serial run now carries the new start, and the next row
    // follows on from it instead of taking the same number again. A run going
    // straight through keeps counting, so its names stay apart.
    if (!run_)
        serial.counter = 0;
    else if (waiting_)
        run_->numberingRestarted();
    const QString target = CutTailYen(TextDirectry->text().trimmed()) + u'\\'
        + serialFileName(TextFileName->text(), *start, TextOriginal->text());
    TextNew->setText(CheckChangeChara->isChecked() ? lowerCaseFileName(target) : target);
}

} // namespace vt

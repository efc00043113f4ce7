/*
 * Builds the automatic paging window and runs a whole paging pass from inside the start button's
 * click. The scroll bar and the interval box mirror each other in whole seconds.
 * CommandStart_Click settles the interval, then tries the forward, backward and endless runs in
 * that order, and each checked option's run pages entries through pageEntry. pageEntry presses the
 * main window's next or previous button, waits for opened media, then waits for the entry's delay.
 * Timer1 ticks once a second during a delay, widening LabelTimer over LabelBack by ProgressStep
 * per tick and checking the watchdog. CommandStop_Click ends a run by setting StopPaging, stores
 * the user's interval and hides the window.
 */
#include "engine/FormOption.h"

#include <cmath>
#include <cstdint>

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "core/ListModel.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/AutoPaging.h"
#include "engine/EntryNavigator.h"
#include "engine/MainView.h"
#include "engine/Navigation.h"
#include "engine/PlayState.h"
#include "platform/Controls.h"
#include "platform/Services.h"

namespace vt {
namespace {

// Layout in twips.
constexpr int kWindowWidth = 4920;
constexpr int kWindowHeight = 1380;
constexpr int kButtonWidth = 780;
constexpr int kButtonTop = 120;
constexpr int kButtonHeight = 1080;
constexpr int kMiddleLeft = 1020;
constexpr int kBarTop = 1080;
constexpr int kBarHeight = 105;

// Hint text that Frame1_MouseMove shows next to the interval box.
const QString kIntervalHelp = QStringLiteral(" 0.0～0.9秒はｷｰｲﾝ入力できます ");

// The integer value of a number: the nearest 16-bit integer, halves to even; 0
// when it does not fit.
std::int16_t int16Of(double value)
{
    std::int16_t result = 0;
    assignInt16(result, value);
    return result;
}

double valueOf(const QLineEdit* box)
{
    return Val(box->text());
}

QLabel* pictureLabel(QWidget* parent, const char* name, const QString& glyph)
{
    auto* label = new QLabel(glyph, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

FormOption::FormOption() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("自動ﾍﾟｰｼﾞ"));
    setFixedSize(twipsToPixels(kWindowWidth), twipsToPixels(kWindowHeight));
    createControls();
}

void FormOption::createControls()
{
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Panel);
    moveTwips(Frame2, 0, 0, kWindowWidth, kWindowHeight);

    CommandStart = new QPushButton(QStringLiteral("ｽﾀｰﾄ"), Frame2);
    CommandStart->setObjectName(QStringLiteral("CommandStart"));
    setBackColor(CommandStart, kGrey);
    moveTwips(CommandStart, 60, kButtonTop, kButtonWidth, kButtonHeight);
    CommandStop = new QPushButton(QStringLiteral("ｽﾄｯﾌﾟ"), Frame2);
    CommandStop->setObjectName(QStringLiteral("CommandStop"));
    setBackColor(CommandStop, kGrey);
    moveTwips(CommandStop, kWindowWidth - kButtonWidth - 60, kButtonTop, kButtonWidth, kButtonHeight);

    Label1 = new QLabel(QStringLiteral("待ち(秒)"), Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    moveTwips(Label1, kMiddleLeft, 150, 780, 270);
    HScroll1 = new QScrollBar(Qt::Horizontal, Frame2);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // The bar covers 0 to 180 seconds and starts at 3. Form_Load replaces that value only with a
    // stored interval that falls inside this range.
    HScroll1->setRange(0, 180);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(10);
    HScroll1->setValue(3);
    moveTwips(HScroll1, kMiddleLeft + 800, 150, 1320, 255);
    Frame1 = new QFrame(Frame2);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setMouseTracking(true);
    // Mouse tracking lets plain hovering over the box, with no button pressed, reach eventFilter
    // and show the hint.
    Frame1->installEventFilter(this);
    moveTwips(Frame1, kMiddleLeft + 2160, 90, 720, 390);
    TextIntervalTime = new QLineEdit(Frame1);
    TextIntervalTime->setObjectName(QStringLiteral("TextIntervalTime"));
    moveTwips(TextIntervalTime, 30, 30, 660, 330);

    constexpr int optionTop = 600;
    OptionFowerd = new QRadioButton(Frame2);
    OptionFowerd->setObjectName(QStringLiteral("OptionFowerd"));
    moveTwips(OptionFowerd, kMiddleLeft + 60, optionTop, 255, 300);
    ImageFowerd = pictureLabel(Frame2, "ImageFowerd", QStringLiteral("→"));
    moveTwips(ImageFowerd, kMiddleLeft + 330, optionTop, 480, 300);
    OptionBack = new QRadioButton(Frame2);
    OptionBack->setObjectName(QStringLiteral("OptionBack"));
    moveTwips(OptionBack, kMiddleLeft + 1020, optionTop, 255, 300);
    ImageBack = pictureLabel(Frame2, "ImageBack", QStringLiteral("←"));
    moveTwips(ImageBack, kMiddleLeft + 1290, optionTop, 480, 300);
    OptionLoop = new QRadioButton(Frame2);
    OptionLoop->setObjectName(QStringLiteral("OptionLoop"));
    moveTwips(OptionLoop, kMiddleLeft + 1980, optionTop, 255, 300);
    ImageLoop = pictureLabel(Frame2, "ImageLoop", QStringLiteral("○"));
    moveTwips(ImageLoop, kMiddleLeft + 2250, optionTop, 480, 300);
    OptionFowerd->setChecked(true);
    // A QLabel has no click signal, so a mouse release on any of the three pictures is taken as
    // its click.
    for (QLabel* image : {ImageFowerd, ImageBack, ImageLoop})
        image->installEventFilter(this);

    LabelBack = new QLabel(Frame2);
    LabelBack->setObjectName(QStringLiteral("LabelBack"));
    setBackColor(LabelBack, 0xFF00FF);
    moveTwips(LabelBack, kMiddleLeft, kBarTop, kLabelBackWidth, kBarHeight);
    LabelTimer = new QLabel(Frame2);
    LabelTimer->setObjectName(QStringLiteral("LabelTimer"));
    // LabelTimer gets no geometry here; setLabelTimerWidth places it over LabelBack.
    setBackColor(LabelTimer, 0x400000);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick per second; each tick widens the filled part of the bar by ProgressStep twips.
    Timer1->setInterval(1000);

    connect(CommandStart, &QPushButton::clicked, this, [this] { CommandStart_Click(); });
    connect(CommandStop, &QPushButton::clicked, this, [this] { CommandStop_Click(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(HScroll1, &QScrollBar::sliderMoved, this, [this] { HScroll1_Scroll(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

bool FormOption::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ImageFowerd)
            ImageFowerd_Click();
        else if (watched == ImageBack)
            ImageBack_Click();
        else if (watched == ImageLoop)
            ImageLoop_Click();
    } else if (event->type() == QEvent::MouseMove && watched == Frame1) {
        Frame1_MouseMove();
    }
    // Events are only watched here and always passed on; none is consumed.
    return Form::eventFilter(watched, event);
}

void FormOption::Form_Load()
{
    const std::int16_t stored = DirecData().AutoPageInterval;
    // A stored interval outside the bar's range is refused; the bar keeps 3.
    if (stored >= HScroll1->minimum() && stored <= HScroll1->maximum())
        HScroll1->setValue(stored);
    Timer1->stop();
    TextIntervalTime->setText(QString::number(HScroll1->value()));
    setLabelTimerWidth(0);
}

void FormOption::HScroll1_Change()
{
    TextIntervalTime->setText(QString::number(HScroll1->value()));
}

void FormOption::HScroll1_Scroll()
{
    // Dragging fires sliderMoved as well as valueChanged, and both write the same text.
    HScroll1_Change();
}

void FormOption::toggleOption(QRadioButton* option)
{
    // Checking one option makes the auto-exclusive group uncheck its sibling options in Frame2.
    if (!option->isChecked()) {
        option->setChecked(true);
        return;
    }
    // The group's exclusivity refuses to clear its checked button; clearing it
    // leaves no direction selected, which a run then treats as nothing to do.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void FormOption::ImageFowerd_Click()
{
    toggleOption(OptionFowerd);
}

void FormOption::ImageBack_Click()
{
    toggleOption(OptionBack);
}

void FormOption::ImageLoop_Click()
{
    toggleOption(OptionLoop);
}

void FormOption::Frame1_MouseMove()
{
    // The hint's place is in twips: the window's left edge plus Frame1's offset, shifted 50 twips
    // left. Frame2 sits at 0,0, so Frame1's offset in Frame2 is also its offset in the window.
    const int left = pixelsToTwips(x()) + pixelsToTwips(Frame1->x()) - 50;
    const int top = pixelsToTwips(y()) + pixelsToTwips(Frame1->y());
    if (MainView* view = mainView())
        view->showHoverHint(left, top, kIntervalHelp);
}

void FormOption::setLabelTimerWidth(int twips)
{
    labelTimerWidth_ = twips;
    const QRect track = LabelBack->geometry();
    // LabelTimer copies LabelBack's position and height and varies only its width. raise keeps it
    // drawn above the track.
    LabelTimer->setGeometry(track.x(), track.y(), twipsToPixels(twips), track.height());
    LabelTimer->raise();
}

void FormOption::resetProgress()
{
    Timer1->stop();
    setLabelTimerWidth(0);
    ProgressTicks = 0;
}

void FormOption::computeProgressStep(double spanSeconds)
{
    const double step = progressStepFor(spanSeconds, kLabelBackWidth);
    // A step that does not fit 16 bits (an interval just below 1) keeps the
    // previous one, and the watchdog keeps following it.
    if (assignInt16(ProgressStep, step))
        exactStep_ = step;
}

void FormOption::CommandStart_Click()
{
    // A value below 0.001 is raised to 0.001, and this correction stays even when the checks below
    // leave without running.
    if (valueOf(TextIntervalTime) < 0.001)
        TextIntervalTime->setText(QStringLiteral("0.001"));
    const MainViewWatch main;
    if (playState().ListLoaded != True || !main)
        return;
    // Every wait below runs the event pump, which can delete this window, so self is checked after
    // each one.
    QPointer<FormOption> self(this);

    hide();
    StopPaging = False;
    setAutoPagingRunning(true);
    TextIntervalTime->setEnabled(false);
    const double interval = valueOf(TextIntervalTime);
    // An interval of 1 or more is cut to whole seconds, so 2.7 becomes "2". One below 1, such as
    // 0.5, is kept as typed.
    if (interval >= 1)
        TextIntervalTime->setText(QString::number(std::floor(interval), 'f', 0));
    computeProgressStep(valueOf(TextIntervalTime));
    resetProgress();

    using Run = RangeEnd (FormOption::*)(const MainViewWatch&);
    // The table is walked in order and only checked options run. With no option checked, nothing
    // pages and the code falls through to the stop below.
    const std::pair<QRadioButton*, Run> directions[] = {
        {OptionFowerd, &FormOption::runForward},
        {OptionBack, &FormOption::runBackward},
        {OptionLoop, &FormOption::runEndless},
    };
    for (const auto& [option, run] : directions) {
        if (!self || !main)
            return;
        if (option->isChecked() && (this->*run)(main) == RangeEnd::LeaveRun)
            return;
    }
    if (!self)
        return;
    // Reached after a run ends on its own: the timer stops, the main button turns grey and the
    // stop stores the interval and hides the window.
    Timer1->stop();
    if (main)
        main->setAutoPageButtonColour(kGrey);
    CommandStop_Click();
}

FormOption::RangeEnd FormOption::runForward(const MainViewWatch& main)
{
    // The run starts on the entry shown: the index steps back one, and the first
    // step forward shows that entry again.
    stepCurrentEntry(listModel().currentIndex() - 1);
    // The range comes from the main window's counter and total. With counter 3 and total 5,
    // entries 3, 4 and 5 are shown.
    const int first = int16Of(main->counterValue());
    const int last = int16Of(main->totalValue());
    for (int i = first; i <= last; ++i) {
        if (!main)
            return RangeEnd::LeaveRun;
        // A list that has shrunk below i stops paging outright.
        if (main->totalValue() < i) {
            CommandStop_Click();
            return RangeEnd::NextDirection;
        }
        if (main->totalValue() < main->counterValue())
            return RangeEnd::LeaveRun;
        if (StopPaging == True)
            return RangeEnd::LeaveRun;
        if (!pageEntry(i, true))
            return RangeEnd::LeaveRun;
    }
    return RangeEnd::NextDirection;
}

FormOption::RangeEnd FormOption::runBackward(const MainViewWatch& main)
{
    // Mirrors the forward run: stepping one on means the first step back shows the current entry
    // again, and the run then counts down to 1.
    stepCurrentEntry(listModel().currentIndex() + 1);
    const int first = int16Of(main->counterValue());
    for (int i = first; i >= 1; --i) {
        if (!main)
            return RangeEnd::LeaveRun;
        if (main->counterValue() < 1)
            return RangeEnd::LeaveRun;
        if (StopPaging == True)
            return RangeEnd::LeaveRun;
        if (!pageEntry(i, false))
            return RangeEnd::LeaveRun;
    }
    return RangeEnd::NextDirection;
}

FormOption::RangeEnd FormOption::runEndless(const MainViewWatch& main)
{
    for (;;) {
        // Each pass rewinds to the list's start and resets the counter to 1 before paging entries
        // 1 to last.
        stepCurrentEntry(0);
        main->setCounterText(QStringLiteral("1"));
        // A stop is honoured between passes too, and a list without entries ends
        // the run: otherwise an empty range would spin without ever pumping.
        if (StopPaging == True)
            return RangeEnd::LeaveRun;
        const int last = int16Of(main->totalValue());
        if (last < 1)
            return RangeEnd::NextDirection;
        for (int i = 1; i <= last; ++i) {
            if (!main)
                return RangeEnd::LeaveRun;
            if (StopPaging == True)
                return RangeEnd::LeaveRun;
            // A counter past the total ends this pass early, and the next pass starts over.
            if (main->totalValue() < main->counterValue())
                break;
            if (!pageEntry(i, true))
                return RangeEnd::LeaveRun;
        }
        // The outer loop leaves only through a stop, the loss of the main window or an empty list.
        if (!main)
            return RangeEnd::LeaveRun;
    }
}

bool FormOption::pageEntry(int index, bool forward)
{
    QPointer<FormOption> self(this);
    // The step is recomputed for every entry because the previous entry's own delay may have
    // replaced it.
    computeProgressStep(valueOf(TextIntervalTime));
    MainView* main = mainView();
    if (!main)
        return false;
    main->setAutoPageButtonColour(kGreen);
    setMediaEnded(false);

    // The serials are taken before the button press and passed to the wait, which compares against
    // them.
    const MediaSerials before = mediaSerialsNow();
    if (forward)
        CommandRight_Click();
    else
        CommandLeft_Click();
    // The click runs the main window's showing, which can close this window.
    if (!self)
        return false;

    // The wait ends early once this window is gone or StopPaging is set.
    waitForOpenedMedia(before, [self] { return !self || self->StopPaging == True; });
    if (!self)
        return false;
    // A stop that ended the medium's wait needs no delay after it: the run leaves
    // at the top of the next entry.
    if (StopPaging == True)
        return true;

    // The timer starts only after the media wait, so the bar measures the delay alone.
    Timer1->start();
    if (!waitEntryDelay(index))
        return false;
    resetProgress();
    return true;
}

bool FormOption::waitEntryDelay(int index)
{
    QPointer<FormOption> self(this);
    QString delayText;
    // The delay text is column 2 of the entry; an index with no entry leaves it empty.
    if (const ListEntry* entry = listModel().entry(index))
        delayText = (*entry)[2];
    const EntryDelay plan = entryDelay(delayText, valueOf(TextIntervalTime));

    // Only the first display saves the user's interval. A nested wait while an entry's delay is
    // already shown would otherwise save that delay as the user's interval.
    const bool showsDelay = plan.showsDelayText && !showingOwnDelay_;
    if (showsDelay) {
        userInterval_ = TextIntervalTime->text();
        showingOwnDelay_ = true;
        TextIntervalTime->setText(delayText);
    }
    // The bar then follows the entry's span rather than the window's interval.
    if (plan.ownDelay)
        computeProgressStep(plan.progressSpan);

    // An entry shown without a delay is still drawn before the next one.
    if (plan.pumpOnly)
        clock().pumpEventsNow();
    else
        WaitTime2(plan.waitMs);
    if (!self)
        return false;

    if (showsDelay) {
        TextIntervalTime->setText(userInterval_);
        showingOwnDelay_ = false;
    }
    return true;
}

void FormOption::CommandStop_Click()
{
    Timer1->stop();
    // While an entry's own delay is on display, the user's interval is the one kept
    // aside; the entry's delay never becomes the setting.
    const QString interval = showingOwnDelay_ ? userInterval_ : TextIntervalTime->text();
    // The setting is written as a 16-bit value parsed from the kept interval text.
    assignInt16(DirecData().AutoPageInterval, Val(interval));
    HScroll1->setEnabled(true);
    TextIntervalTime->setEnabled(true);
    // The run reads this flag once per entry, so paging stops at the next entry.
    StopPaging = True;
    setAutoPagingRunning(false);
    if (MainView* main = mainView())
        main->setAutoPageButtonColour(kGrey);
    hide();
}

void FormOption::Timer1_Timer()
{
    assignInt16(ProgressTicks, ProgressTicks + 1.0);
    if (ProgressStep > 0) {
        // The product is formed in 32 bits. For example, step 75 after 10 ticks gives 750 twips; a
        // width that does not fit 16 bits leaves the bar as it was.
        const std::int32_t width = static_cast<std::int32_t>(ProgressStep) * ProgressTicks;
        std::int16_t fitted = 0;
        if (assignInt16(fitted, width))
            setLabelTimerWidth(fitted);
    }
    // The watchdog is checked only while a positive step is set, and it uses the exact step rather
    // than the rounded one.
    if (ProgressStep > 0 && watchdogFires(exactStep_, ProgressTicks, kLabelBackWidth)) {
        // The timer goes off before the box: a modal box runs the event pump, and
        // ticks meanwhile would pile up boxes.
        Timer1->stop();
        messages().message(QString::fromLatin1(kWatchdogMessage), QString(), true);
        CommandStop_Click();
    }
}

} // namespace vt

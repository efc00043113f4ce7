#pragma once

#include <cstdint>

#include <QString>

#include "platform/FormRegistry.h"
#include "platform/Values.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace vt {

class MainViewWatch;

// The automatic paging window ("自動ﾍﾟｰｼﾞ"): pages through the loaded list like a
// slide show, forward to the last entry, backward to the first, or endlessly.
//
// A run is one long click handler: it presses the main window's next or previous
// button for each entry, waits for the end of a medium that showing opened, then
// waits the entry's delay ("9999" = the window's interval). Every wait runs the
// event pump, so the stop button, clicks on the picture and the opening of a list
// reach the run; they do so only through StopPaging, which the run reads once per
// entry (and the medium wait reads all the time). The entry being waited for is
// not left early; the stop takes effect at the next entry.
//
// The interval box keeps the interval as the user typed it: an entry's own delay
// is shown in it only while that entry waits, and stopping stores the user's
// interval, never an entry's delay.
class FormOption : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormOption";
    FormOption();

    void Form_Load() override;
    void HScroll1_Change();
    void HScroll1_Scroll();
    void ImageFowerd_Click();
    void ImageBack_Click();
    void ImageLoop_Click();
    void Frame1_MouseMove();
    void CommandStart_Click();
    // Stops paging and hides the window; also called by the picture clicks and by
    // the list reader.
    void CommandStop_Click();
    void Timer1_Timer();

    QFrame* Frame2 = nullptr;
    QPushButton* CommandStart = nullptr;
    QPushButton* CommandStop = nullptr;
    QRadioButton* OptionFowerd = nullptr;
    QRadioButton* OptionBack = nullptr;
    QRadioButton* OptionLoop = nullptr;
    QLabel* ImageFowerd = nullptr;
    QLabel* ImageBack = nullptr;
    QLabel* ImageLoop = nullptr;
    QLabel* Label1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QFrame* Frame1 = nullptr;
    QLineEdit* TextIntervalTime = nullptr;
    QLabel* LabelBack = nullptr;
    QLabel* LabelTimer = nullptr;
    QTimer* Timer1 = nullptr;

    std::int16_t StopPaging = False;
    std::int16_t ProgressStep = 0;
    std::int16_t ProgressTicks = 0;

    // Widths of the progress bar in twips: the track and its filled part.
    int labelBackWidth() const { return kLabelBackWidth; }
    int labelTimerWidth() const { return labelTimerWidth_; }

    static constexpr int kLabelBackWidth = 2265;
    static constexpr const char* kWatchdogMessage = "What happend? Timer is waiting too much.";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class RangeEnd { NextDirection, LeaveRun };

    void createControls();
    void toggleOption(QRadioButton* option);
    void setLabelTimerWidth(int twips);
    void resetProgress();
    void computeProgressStep(double spanSeconds);
    RangeEnd runForward(const MainViewWatch& main);
    RangeEnd runBackward(const MainViewWatch& main);
    RangeEnd runEndless(const MainViewWatch& main);
    // Shows one entry and waits for it; false when the run must leave at once.
    bool pageEntry(int index, bool forward);
    bool waitEntryDelay(int index);

    int labelTimerWidth_ = 0;
    // The exact per-tick growth behind ProgressStep, for the watchdog.
    double exactStep_ = 0;
    // While an entry's own delay is shown in the interval box: the user's interval.
    bool showingOwnDelay_ = false;
    QString userInterval_;
};

} // namespace vt

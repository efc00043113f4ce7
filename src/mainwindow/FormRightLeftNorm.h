#pragma once

#include "platform/FormRegistry.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace vt {

// The navigation bar of the full display: a small tool window that floats above
// every window and pages through the list while the main window shows no controls
// of its own. Everything it does is done by the main window's procedures; its
// slider mirrors the main window's entry slider, and its title shows the position
// ("メインビュウワ(7/30)").
//
// Closing or unloading the bar while it is shown only hides it, so that the full
// display can bring it back; a hidden bar unloads.
class FormRightLeftNorm : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormRightLeftNorm";
    FormRightLeftNorm();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // The slider moved (by the user or by code): the main window shows that entry.
    void HScroll1_Change();
    void CommandLeft_Click();
    void CommandRight_Click();
    void LabelDo_Click();
    void CommandToNormalSize_Click();
    void CommandIELeft_Click();
    void CommandIERight_Click();
    // Ends the program at once; nothing is saved.
    void CommandEnd_Click();
    void CommandEnd_MouseMove();
    void LabelDo_MouseMove();

    // The full display starts: the slider takes the entry slider's range, steps and
    // value.
    void takeSliderSettings(const QScrollBar& entrySlider);
    // The counter of the main window changed: the slider follows it. A value that
    // the slider's range (copied when the full display last started) cannot hold
    // first brings the entry slider's range over, so that a longer list opened
    // meanwhile can be reached from the bar.
    void followCounter(const QScrollBar& entrySlider, double value);
    // "メインビュウワ(" value "/" maximum ")" of the main window's entry slider.
    void setTitleFromEntrySlider();

    QScrollBar* HScroll1 = nullptr;
    QPushButton* CommandLeft = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* LabelDo = nullptr;
    QPushButton* CommandRight = nullptr;
    QPushButton* CommandToNormalSize = nullptr;
    QPushButton* CommandIELeft = nullptr;
    QPushButton* CommandIERight = nullptr;
    QPushButton* CommandEnd = nullptr;

    // The client area at design, in twips.
    static constexpr int kClientWidth = 3990;
    static constexpr int kClientHeight = 315;

private:
    void createControls();
    // After a step, the slider copies the entry slider's value.
    void copyEntrySliderValue();
};

} // namespace vt

#pragma once

#include "platform/FormRegistry.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace vt {

// Sets the large-picture threshold (PictureSizeAllowVal, 0 to 100) with a slider and
// stores it in PictureSizeAllowVal.dat. Small values shrink any picture larger than
// the picture area at once; large values only very large ones.
class FormPictureScrollSet : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormPictureScrollSet";
    FormPictureScrollSet();

    void Form_Load() override;
    void HScroll1_Change();
    void CommandWordSet_Click();
    void CommandEnd_Click();

    QScrollBar* HScroll1 = nullptr;
    QLabel* LabelVal = nullptr;
    QPushButton* CommandWordSet = nullptr;
    QPushButton* CommandEnd = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    // The lines that join the two labels to the slider's ends.
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vt

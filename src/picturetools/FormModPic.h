#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QColor>

#include "platform/FormRegistry.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vt {

// The drawing palette: chooses the tool (pen, line, circle, open and closed curve),
// arms drawing, the flood fill or a colour pick, and holds the line width, the
// curve order, the line and fill colours and 18 palette colours. It draws nothing
// itself: the main picture's mouse handlers read its state at every event. Which
// action is armed is the green face of one of four buttons.
class FormModPic : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormModPic";
    static constexpr int kSwatches = 18;
    FormModPic();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void OptionPen_Click();
    void OptionLine_Click();
    void OptionCir_Click();
    void OptionSplineOpen_Click();
    void OptionSplineClose_Click();
    // Arms drawing with the selected tool; for a curve, starts a new one.
    void CommandStartDrawLine_Click();
    // Shows the curve with its control points, which can then be dragged.
    void CommandDoSpline_Click();
    // Commits the drawing into the picture store and arms drawing again.
    void CommandStopDrawLine_Click();
    void CommandStartPaintColor_Click();
    void CommandStopDrawPaint_Click();
    void CommandPickColLine_Click();
    void CommandPickColFill_Click();
    void LabelColSel_Click(int index);
    void LabelColSel_DblClick(int index);
    void LabelLineColor_Click();
    void LabelPastColor_Click();
    void LabelResetCol_Click();
    void CommandHelpBlue_Click();

    // What the picture's handlers read.
    bool drawingArmed() const;
    bool curveTool() const;
    QColor lineColour() const;
    QColor fillColour() const;
    void setLineColour(const QColor& colour);
    void setFillColour(const QColor& colour);
    // The line width as a whole number of at least 1; nothing for any other text.
    std::optional<int> lineWidth() const;
    // The curve order: the combo's number.
    int curveOrder() const;

    QRadioButton* OptionSplineOpen = nullptr;
    QRadioButton* OptionSplineClose = nullptr;
    QRadioButton* OptionCir = nullptr;
    QRadioButton* OptionLine = nullptr;
    QRadioButton* OptionPen = nullptr;
    QPushButton* CommandStartDrawLine = nullptr;
    QPushButton* CommandDoSpline = nullptr;
    QPushButton* CommandStopDrawLine = nullptr;
    QComboBox* ComboLineSize = nullptr;
    QComboBox* ComboMarumeKeisuu = nullptr;
    QLabel* LabelLineColor = nullptr;
    QPushButton* CommandPickColLine = nullptr;
    QPushButton* CommandHelpBlue = nullptr;
    QRadioButton* OptionWakunaiChikan = nullptr;
    QRadioButton* OptionIroChikan = nullptr;
    QPushButton* CommandStartPaintColor = nullptr;
    QPushButton* CommandStopDrawPaint = nullptr;
    QLabel* LabelPastColor = nullptr;
    QPushButton* CommandPickColFill = nullptr;
    std::array<QLabel*, kSwatches> LabelColSel{};
    QLabel* LabelResetCol = nullptr;

private:
    void LoadPalette();
    void resetPalette();
    // Sets the faces of the arming buttons and the two OK buttons except `keep`.
    void idleOthers(QPushButton* keep);
    // Clears what was drawn over the picture and has the main window draw the curve
    // of the chosen kind (open or closed) in a mode ("ALL" with its point marks).
    void drawCurve(const QString& mode);
    std::optional<QColor> chooseColour(const QColor& initial);
    // The colours of Picture2 when the palette was loaded, given back at its close.
    QColor savedPictBackColor_;
    QColor savedPictForeColor_;
};

// The default palette, the same nine colours in both rows.
QColor defaultSwatch(int index);

} // namespace vt

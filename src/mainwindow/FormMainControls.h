#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/PictureCanvas.h"
#include "platform/Services.h"
#include "platform/Values.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTextEdit;
class QWidget;

namespace vt {

class PictureBox;

// The main window's controls and the state its handlers share. They are private to
// the window (a private base of FormMain): the other windows reach the main window
// through its interfaces, never through its controls. Only the main window's own
// folder includes this header.
struct FormMainControls {
    // Panels: navigation at the right, tool bar across the top, file panel below.
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QFrame* Frame3 = nullptr;

    QPushButton* CommandLeft = nullptr;
    QPushButton* CommandRight = nullptr;
    // Back and forward in the web browser's page history.
    QPushButton* CommandIELeft = nullptr;
    QPushButton* CommandIERight = nullptr;
    QLabel* LabelSmall = nullptr;
    QLabel* LabelMax = nullptr;
    QPushButton* CommandOption = nullptr;
    QPushButton* CommandSendTo = nullptr;
    QPushButton* CommandNoText = nullptr;
    QPushButton* CommandWriteCommentOnPic = nullptr;

    QCheckBox* CheckOriginalSize = nullptr;
    QCheckBox* CheckUsePrismcast = nullptr;
    QCheckBox* CheckQuiCkWork = nullptr;
    QCheckBox* CheckTextHide = nullptr;
    QCheckBox* CheckCommentHide = nullptr;
    QCheckBox* CheckWaveHide = nullptr;

    QLineEdit* TextFileName = nullptr;
    QLineEdit* TextHeadName = nullptr;
    QLineEdit* TextNum = nullptr;
    QLineEdit* TextCount = nullptr;
    QLineEdit* TextTotal = nullptr;

    QScrollBar* HScrollPicNom = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;

    // Viewers: the frame, the picture at its natural size inside it, the fitted copy,
    // the text view, and the places of the two media players.
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    PictureBox* Picture3 = nullptr;
    QTextEdit* Text1 = nullptr;
    QWidget* MediaPlayer1 = nullptr;
    QWidget* MediaPlayer2 = nullptr;
    QWidget* WebBrowser1 = nullptr;
    // Where the comment stamping prints its text into the picture; hidden until the
    // stamping shows it.
    QLabel* LabelComment = nullptr;

    // Tool strip (Frame2).
    QPushButton* CommandModPic = nullptr;
    QPushButton* CommandSaveImage = nullptr;
    QPushButton* CommandMakeHTML = nullptr;
    QPushButton* CommandScrollSizeAllowValue = nullptr;
    QPushButton* CommandFull = nullptr;
    QPushButton* CommandEdit = nullptr;
    // List and navigation column (Frame1).
    QPushButton* CommandOpenFileList = nullptr;
    QPushButton* CommandMakeList = nullptr;
    QLabel* LabelOf = nullptr;
    QLabel* LabelDo = nullptr;
    QLabel* LabelCommand = nullptr;
    QLabel* LabelFilter = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QFrame* ShapeFilter = nullptr;
    QFrame* Frameoption = nullptr;
    QLabel* LabelReset = nullptr;
    QFrame* Shape3 = nullptr;
    QPushButton* CommandFileOption = nullptr;
    QPushButton* CommandHatenaSettei = nullptr;
    QPushButton* CommandSpare1 = nullptr;
    QPushButton* CommandSpare2 = nullptr;
    QPushButton* CommandExit = nullptr;
    // File strip (Frame3).
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* CommandCopy = nullptr;
    QPushButton* CommandDeleate = nullptr;
    QPushButton* CommandRecov = nullptr;
    QFrame* FrameTextHide = nullptr;
    // Restores the open button's colour one second after the last drag over it; it
    // runs on the program's clock.
    std::unique_ptr<ClockTimer> DragOverTimer;

    // Set by the load so that the first resize after it does nothing.
    std::int16_t ResizeSkipOnce = False;

    // The next change of the entry slider only follows the entry shown, and shows
    // nothing itself.
    std::int16_t SkipSliderChange = False;
    // The step of the list text preview, in milliseconds; the end of the preview
    // sets it to 0.
    std::int32_t ListTextWait = 0;

    // The state of one stroke of the pen, line or circle tool.
    double StrokeStartX = 0;
    double StrokeStartY = 0;
    DrawMode SavedDrawMode = DrawMode::CopyPen;
    double StrokeRadius = 0; // from the stroke's start to the pointer
    // A press with drawing armed began the stroke under the pointer. Only such a
    // stroke draws: a press that came while drawing was not armed (during the flash
    // of the start button, or before it) leaves the start point of an earlier stroke,
    // which the moves would otherwise join to the pointer.
    bool StrokeBegun = false;
    // The curve under way: its control points, whether presses add points or drag
    // them, and the point being dragged (-1 none).
    std::int16_t CurvePointLast = -1;
    std::vector<float> CurvePointX;
    std::vector<float> CurvePointY;
    bool CurveAddingPoints = false;
    std::int16_t CurveDragPoint = -1;
};

} // namespace vt

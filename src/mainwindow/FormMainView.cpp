// The main window as the showing of entries sees it: each operation of the view is
// one thing done to one of the window's controls (or to the comment window).
#include "mainwindow/FormMain.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include "corewindows/HoverHelp.h"
#include "mainwindow/FormComment.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/WindowHints.h"

namespace vt {
namespace {

// Font first, then the colours, each only where the style gives one.
void applyStyle(QWidget* fontAndText, QWidget* back, const TextStyle& style)
{
    applyFontTexts(fontAndText, style.fontName, style.fontSize);
    // The two targets can differ: the comment window takes its background on the window, and its
    // font and text colour on its label.
    if (style.backColour)
        setBackColor(back, *style.backColour);
    if (style.foreColour)
        setForeColor(fontAndText, *style.foreColour);
}

} // namespace

QWidget* FormMain::mediaPlayerPlace(int player)
{
    // Any number other than 1, such as 0 or 3, gives MediaPlayer2.
    return player == 1 ? MediaPlayer1 : MediaPlayer2;
}

QScrollBar* FormMain::pictureScrollBar(Qt::Orientation orientation)
{
    // Any orientation other than horizontal gives VScroll1.
    return orientation == Qt::Horizontal ? HScroll1 : VScroll1;
}

bool FormMain::isShownInWindow(const QWidget* viewer) const
{
    // isVisibleTo answers for the main window as if it were shown, so the result holds even while
    // the main window is hidden or minimized.
    return viewer->isVisibleTo(this);
}

bool FormMain::windowMaximized() const
{
    // A bit test, so a state that combines maximized with other flags still counts.
    return (windowState() & Qt::WindowMaximized) != 0;
}

void FormMain::setCaption(const QString& caption)
{
    setWindowTitle(titleBarText(caption));
}

PanelPlaces FormMain::panelPlaces() const
{
    PanelPlaces places;
    places.frame1 = Frame1->geometry();
    places.frame2 = Frame2->geometry();
    places.frame3 = Frame3->geometry();
    // isHidden reads each frame's own hidden flag, not whether it is on screen. The visibility of
    // Frame2 is not recorded.
    places.frame1Visible = !Frame1->isHidden();
    places.frame3Visible = !Frame3->isHidden();
    return places;
}

void FormMain::setFileNameColour(std::uint32_t bgr)
{
    setBackColor(TextFileName, bgr);
}

void FormMain::setFileNameText(const QString& path)
{
    TextFileName->setText(path);
}

Qt::CheckState FormMain::originalSizeState() const
{
    return CheckOriginalSize->checkState();
}

void FormMain::setOriginalSize(bool checked)
{
    CheckOriginalSize->setChecked(checked);
}

void FormMain::setOriginalSizeColour(std::uint32_t bgr)
{
    setBackColor(CheckOriginalSize, bgr);
}

bool FormMain::threeDViewTicked() const
{
    return CheckUsePrismcast->isChecked();
}

void FormMain::setThreeDBoxColour(std::uint32_t bgr)
{
    setBackColor(CheckUsePrismcast, bgr);
}

HideBoxes FormMain::hideBoxes() const
{
    // The order is text, comment, wave, matching the fields of HideBoxes.
    return {CheckTextHide->isChecked(), CheckCommentHide->isChecked(), CheckWaveHide->isChecked()};
}

void FormMain::hideEndPreviewButton()
{
    CommandNoText->hide();
}

void FormMain::setAutoPageButtonColour(std::uint32_t bgr)
{
    setBackColor(CommandOption, bgr);
}

bool FormMain::commentStampingOn() const
{
    // Stamping is read from the button colour that CommandWriteCommentOnPic_Click sets. Any colour
    // other than green counts as off.
    return backColor(CommandWriteCommentOnPic) == kGreen;
}

double FormMain::counterValue() const
{
    // The counter and total are read back from the boxes' text with Val, not from the slider.
    return Val(TextCount->text());
}

double FormMain::totalValue() const
{
    return Val(TextTotal->text());
}

void FormMain::setCounterText(const QString& text)
{
    TextCount->setText(text);
}

void FormMain::setLampColour(bool next, std::uint32_t bgr)
{
    // true colours LabelMax and false colours LabelSmall.
    setBackColor(next ? LabelMax : LabelSmall, bgr);
}

void FormMain::applyTextViewStyle(const TextStyle& style)
{
    applyStyle(Text1, Text1, style);
}

void FormMain::setFrameBackColour(std::uint32_t bgr)
{
    setBackColor(Picture1, bgr);
}

void FormMain::setCommentText(const QString& text)
{
    forms().get<FormComment>().setCaption(text);
}

void FormMain::closeCommentWindow()
{
    forms().unload<FormComment>();
}

void FormMain::showCommentWindow()
{
    // Does nothing when no comment window is loaded.
    if (FormComment* comment = forms().ifLoaded<FormComment>())
        comment->showOwned(this);
}

bool FormMain::commentWindowVisible() const
{
    const FormComment* comment = forms().ifLoaded<FormComment>();
    // false when no comment window is loaded.
    return comment && comment->isVisible();
}

void FormMain::applyCommentStyle(const TextStyle& style)
{
    FormComment& comment = forms().get<FormComment>();
    applyStyle(comment.Label1, &comment, style);
    // The label's size follows its font; the window follows the label.
    comment.Label1_Change();
}

void FormMain::showHoverHint(int left, int top, const QString& text)
{
    ShowMouseMessage(hintPosition(left), hintPosition(top), text);
}

} // namespace vt

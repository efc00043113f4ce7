#pragma once

#include <cstdint>

#include <QStringList>

#include "engine/MainView.h"
#include "mainwindow/FormMainControls.h"
#include "platform/FormRegistry.h"
#include "ports/FileWindowsMainPort.h"
#include "ports/MainPicturePort.h"
#include "ports/MainWindowPort.h"
#include "ports/SendToButtonPort.h"
#include "ports/ShownPathPort.h"
#include "ports/StyledWindows.h"

class QScrollBar;
class QTextEdit;

namespace vt {

class PictureBox;
struct MainWindowPlace;

// The main window: the viewer of the picture book. Its controls and handlers are
// its own: the showing of entries reaches it through its view (FormMainView.cpp),
// the other windows through its ports (src/ports/).
class FormMain : public Form,
                 public MainView,
                 public MainWindowPort,
                 public MainPicturePort,
                 public MainWindowStyle,
                 public ShownPathPort,
                 public SendToButtonPort,
                 public FileWindowsMainPort,
                 private FormMainControls {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormMain";
    FormMain();

    // MainWindowPort
    QWidget* widget() override { return this; }

    // MainPicturePort: the picture tools' reach (FormMainPictureTools.cpp)
    PictureBox& drawingPicture() override { return *Picture2; }
    QPoint drawingPictureOrigin() const override;
    void setPictureToolColour(PictureTool tool, std::uint32_t bgr) override;
    void showCommentPreview(const QFont& font, std::uint32_t foreBgr, const QString& text,
                            const QSize& size) override;
    void moveCommentPreview(const QPoint& place) override;
    void hideCommentPreview() override;
    // Ends adding points (later presses drag them) and draws the curve.
    void WriteCurve(const QString& mode) override;
    void WriteCurve2(const QString& mode) override;
    // Starts a new curve: the next presses add control points.
    void MakeNewLine() override;
    // Prints the comment stamping tool's text into the picture at the preview label
    // (FormMainStamp.cpp), line by line, with `lineGap` extra pixels below every line.
    void WriteCommentOnPic(std::int16_t& lineGap) override;
    // Ticks the original-size box and keeps the picture box at its picture's own
    // pixel size, which the layout of the tick would otherwise stretch to the frame.
    void showPictureAtOwnSize() override;

    // MainWindowStyle: the text view, the path boxes, the frame behind the picture
    // and the stamp's preview label take the style window's values (FormMainStyle.cpp).
    void restyleFont(StyleKind kind, const QString& name, const QString& size) override;
    void restyleBack(StyleKind kind, std::uint32_t bgr) override;
    void restyleFore(StyleKind kind, std::uint32_t bgr) override;

    // What the core windows and the file windows reach through their ports
    // (FormMainForFileWindows.cpp).
    QString shownPath() const override;
    void setShownPath(const QString& path) override;
    QRect sendToButtonOnScreen() const override;
    void openList(const QString& path) override;
    bool quickWorkTicked() const override;
    void tickThreeDView() override;
    void moveSliderQuietly(int row) override;

    // The view the showing of entries works through (FormMainView.cpp).
    PictureBox* picture1() override { return Picture1; }
    PictureBox* picture2() override { return Picture2; }
    PictureBox* picture3() override { return Picture3; }
    QTextEdit* textView() override { return Text1; }
    QWidget* webBrowserPlace() override { return WebBrowser1; }
    QWidget* mediaPlayerPlace(int player) override;
    QScrollBar* pictureScrollBar(Qt::Orientation orientation) override;
    // The picture scroll bars: each places Picture2 inside Picture1 along its axis
    // by the bar's value.
    void HScroll1_Change() override;
    void VScroll1_Change() override;
    bool isShownInWindow(const QWidget* viewer) const override;
    QSize windowSize() const override { return size(); }
    bool windowMaximized() const override;
    PanelPlaces panelPlaces() const override;
    void setCaption(const QString& caption) override;
    // An entry is shown while the path box holds a drive (or an address).
    bool entryShown() const override;
    void setFileNameColour(std::uint32_t bgr) override;
    void setFileNameText(const QString& path) override;
    Qt::CheckState originalSizeState() const override;
    void setOriginalSize(bool checked) override;
    void setOriginalSizeColour(std::uint32_t bgr) override;
    bool threeDViewTicked() const override;
    void setThreeDBoxColour(std::uint32_t bgr) override;
    HideBoxes hideBoxes() const override;
    void hideEndPreviewButton() override;
    void setAutoPageButtonColour(std::uint32_t bgr) override;
    bool commentStampingOn() const override;
    // The comment stamping tool (FormMainStamp.cpp): opens it with the comment shown.
    void CommandWriteCommentOnPic_Click() override;
    double counterValue() const override;
    double totalValue() const override;
    void setCounterText(const QString& text) override;
    void setLampColour(bool next, std::uint32_t bgr) override;
    void skipNextSliderChange() override { SkipSliderChange = True; }
    void showHoverHint(int left, int top, const QString& text) override;
    void applyTextViewStyle(const TextStyle& style) override;
    void setFrameBackColour(std::uint32_t bgr) override;
    void setCommentText(const QString& text) override;
    void closeCommentWindow() override;
    void showCommentWindow() override;
    bool commentWindowVisible() const override;
    void applyCommentStyle(const TextStyle& style) override;
    // The full display: the frames hide, the window takes its stored full rectangle
    // and the navigation bar floats above it; and the way back to the normal display
    // (FullDisplay.cpp). Each keeps the rectangle it leaves in the settings record.
    void CommandFull_Click() override;
    void FORMNORMALSIZE() override;
    // The item editor's save and delay frames go when another entry is shown.
    void hideItemEditorPanels() override;
    // A media player reached the end of its medium: sets MediaEnded.
    void MediaPlayer1_EndOfStream() override;
    void MediaPlayer2_EndOfStream() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The main window's own folder works on its controls and handlers directly: its
    // small windows, the opening of a list and the start with a command line. Tests
    // reach them through tests/support/FormMainTestAccess.h.
    friend class FormGiveFilter;
    friend class FormRClick5;
    friend class FormRightLeftNorm;
    friend void OpenFileList(const QString& path);
    friend void StartWithFile();
    friend struct FormMainTestAccess;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Resize();
    void FormResizeNorMal();
    void FormResizeFill();

    // Ends the list preview: the entry slider gets its steps, the text view hides,
    // and the list counts as loaded.
    void CommandNoText_Click();
    // Shows the current entry again when an entry is shown.
    void LabelDo_Click();
    // Shows the Send window beside the file panel.
    void CommandSendTo_Click();
    // The Scroll handlers of the picture scroll bars run while the scroll box is
    // dragged.
    void HScroll1_Scroll();
    void VScroll1_Scroll();
    // Copy, delete and restore of the shown file (FormMainFiles.cpp).
    void CommandCopy_Click();
    void CommandDeleate_Click();
    void CommandRecov_Click();
    void TextHeadName_Change();
    // A button released on the fitted picture; x and y in pixels inside it. The
    // right button opens the picture menu.
    void Picture3_MouseUp(Qt::MouseButton button, int x, int y);
    // Lays the window out again (the original-size box changes how pictures show).
    void CheckOriginalSize_Click();

    // Opening lists: the open dialog, a drop of files, folders or lists on the open
    // button, and the colour that shows a drag over it.
    void CommandOpenFileList_Click();
    void CommandOpenFileList_OLEDragDrop(const QStringList& hostPaths);
    void CommandOpenFileList_OLEDragOver();
    // The entry slider and the counters that follow the current entry.
    void HScrollPicNom_Change();
    void HScrollPicNom_Scroll();
    void TextCount_Change();
    void TextTotal_Change();
    // The search by word and the large-picture threshold windows.
    void LabelFilter_Click();
    // The auto-page button: shows the automatic paging window while an entry is shown.
    void CommandOption_Click();
    // The command label: shows the command window beside the navigation panel.
    void LabelCommand_Click();
    void CommandScrollSizeAllowValue_Click();
    // The exit button: closes the main window as its title-bar button does.
    void CommandExit_Click();
    // The reset label: clears every settings file through the application panel.
    void LabelReset_Click();
    // The comment stamp marker on the picture, dragged with exactly the left button
    // held (FormMainComment.cpp); x and y inside the label, in twips.
    void LabelComment_MouseDown(Qt::MouseButton button, double x, double y);
    void LabelComment_MouseMove(Qt::MouseButtons buttons, double x, double y);
    // Further windows of the tool strip and the navigation column (FormMainButtons.cpp):
    // the item editor, the file operations (with a notice when no file is shown), the
    // drive choice, the HTML export, and the selection window in place of this one.
    void CommandEdit_Click();
    void CommandFileOption_Click();
    void CommandHatenaSettei_Click();
    void CommandMakeHTML_Click();
    void CommandMakeList_Click();
    // Ticking the 3D-view box paints it grey.
    void CheckUsePrismcast_Click();
    // The drawing tools on the picture (FormMainDrawing.cpp). With a tool of the
    // palette armed, presses, moves and releases of the left button draw; otherwise a
    // left click stops automatic paging and a right click opens the picture menu.
    // Positions are in Picture2's scale unit.
    void Picture2_MouseDown(Qt::MouseButton button, int shift, double x, double y);
    void Picture2_MouseMove(Qt::MouseButtons buttons, int shift, double x, double y);
    void Picture2_MouseUp(Qt::MouseButton button, int shift, double x, double y);
    // The palette with the picture store; the picture store alone.
    void CommandModPic_Click();
    void CommandSaveImage_Click();
    // The curve through the control points (FormMainCurves.cpp): "ALL" draws the
    // curve and a mark on every point, any other mode the curve only.
    void DrawSplineOpen(const QString& mode);
    void DrawSplineClose(const QString& mode);
    // Hover hints of the threshold button and of the three clickable labels (the
    // labels' hints keep still while a text entry loads).
    void CommandScrollSizeAllowValue_MouseMove();
    void LabelCommand_MouseMove();
    void LabelDo_MouseMove();
    void LabelFilter_MouseMove();

    void createControls();
    // The copy-name row and the copy, delete and restore buttons (FormMainFiles.cpp).
    void createFileControls();
    // The controls of the three frames that the layout places, and their wiring.
    void createLayoutControls();
    // The comment stamp marker inside Picture2 and its mouse wiring (FormMainComment.cpp).
    void createCommentMarker();
    // Hands mouse moves over the hinted controls to their hint handlers.
    void installHoverHints();
    // Hands the picture's mouse events to the drawing handlers and wires the
    // drawing buttons (FormMainDrawing.cpp).
    void installDrawing();
    // Draws a control point's mark: a 6 x 6 box around it.
    void drawCurveMark(float x, float y);
    void drawSpline(const QString& mode, bool closed);
    // Ends adding points and draws the curve: "ALL" (any case) with its marks.
    void finishCurve(const QString& mode, bool closed);

    // The window as the placements of the windows it opens read it, in twips.
    MainWindowPlace placeOf() const;

    // Event filters that hand the controls' events to the handlers: files dragged
    // over and dropped on the open button, and the window coming back after a change
    // of size (FormMainControls.cpp); the stamp marker's presses and moves
    // (FormMainComment.cpp); the picture's mouse for the drawing tools
    // (FormMainDrawing.cpp); releases on the pictures (FormMainFiles.cpp).
    class OpenButtonDrop;
    class RelayoutOnShow;
    class MarkerMouse;
    class DrawingMouse;
    class PictureMouseFilter;
};

} // namespace vt

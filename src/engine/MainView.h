#pragma once

#include <cstdint>
#include <optional>

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtCore/qnamespace.h>

class QScrollBar;
class QTextEdit;
class QWidget;

namespace vt {

class Form;
class PictureBox;

// A font and colours for a text shown on the main window's side: the text view, or
// the comment window. An empty name keeps the font family, a size that is no
// positive number keeps the size, a missing colour keeps that colour.
struct TextStyle {
    QString fontName;
    QString fontSize;
    std::optional<std::uint32_t> backColour; // 0x00BBGGRR
    std::optional<std::uint32_t> foreColour;
};

// The three hide boxes of the main window, as ticked now.
struct HideBoxes {
    bool text = false;
    bool comment = false;
    bool wave = false;
};

// Where the main window's panels are, in pixels inside the window: the navigation
// column (frame 1), the tool strip (frame 2) and the file strip (frame 3). The
// natural-size layout places the picture's scroll bars beside them.
struct PanelPlaces {
    QRect frame1;
    QRect frame2;
    QRect frame3;
    bool frame1Visible = true;
    bool frame3Visible = true;
};

// What the showing of an entry needs from the main window. The engine reaches the
// window only through this; the main window implements it. The viewers are handed
// out as widgets, since the display routines size, place and fill them; everything
// else is one thing done to one control.
class MainView {
public:
    virtual ~MainView() = default;

    // The viewers: the frame (Picture1), the picture at its natural size inside it
    // (Picture2), the fitted copy (Picture3), the text view, the web browser's place,
    // and the places of the two media players (1 the animation player, 2 the music
    // player).
    virtual PictureBox* picture1() = 0;
    virtual PictureBox* picture2() = 0;
    virtual PictureBox* picture3() = 0;
    virtual QTextEdit* textView() = 0;
    virtual QWidget* webBrowserPlace() = 0;
    virtual QWidget* mediaPlayerPlace(int player) = 0;
    // The picture's scroll bars.
    virtual QScrollBar* pictureScrollBar(Qt::Orientation orientation) = 0;
    // The bars' change handlers: each moves the picture by its bar's value.
    virtual void HScroll1_Change() = 0;
    virtual void VScroll1_Change() = 0;

    // A viewer counts as shown when the window itself shows it, even while the
    // window is hidden or minimised.
    virtual bool isShownInWindow(const QWidget* viewer) const = 0;
    virtual QSize windowSize() const = 0;
    virtual bool windowMaximized() const = 0;
    virtual PanelPlaces panelPlaces() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // An entry is shown while the path box holds a drive (or an address).
    virtual bool entryShown() const = 0;

    // The file name box: its colour and the shown entry's path.
    virtual void setFileNameColour(std::uint32_t bgr) = 0;
    virtual void setFileNameText(const QString& path) = 0;
    // The original-size box: fitted (unchecked) or natural size (checked).
    virtual Qt::CheckState originalSizeState() const = 0;
    virtual void setOriginalSize(bool checked) = 0;
    virtual void setOriginalSizeColour(std::uint32_t bgr) = 0;
    // The 3D-view box.
    virtual bool threeDViewTicked() const = 0;
    virtual void setThreeDBoxColour(std::uint32_t bgr) = 0;
    virtual HideBoxes hideBoxes() const = 0;
    // The button that ends the list preview goes once an entry is shown.
    virtual void hideEndPreviewButton() = 0;
    // The automatic paging button shows whether a run is going on.
    virtual void setAutoPageButtonColour(std::uint32_t bgr) = 0;
    // True while stamping the comment into each picture is switched on.
    virtual bool commentStampingOn() const = 0;
    // Opens the comment stamping over the comment shown (again).
    virtual void CommandWriteCommentOnPic_Click() {}

    // The counters: the current entry's number and the number of entries, as shown.
    virtual double counterValue() const = 0;
    virtual double totalValue() const = 0;
    virtual void setCounterText(const QString& text) = 0;
    // The lamps at the ends of the list: the one after the last entry (`next`) or the
    // one before the first.
    virtual void setLampColour(bool next, std::uint32_t bgr) = 0;
    // The entry slider's next change comes from a step and shows nothing itself.
    virtual void skipNextSliderChange() = 0;
    // The hover-help balloon with its text at left and top (twips, screen coordinates).
    virtual void showHoverHint(int left, int top, const QString& text) = 0;

    // The text view's style, and the frame's back colour.
    virtual void applyTextViewStyle(const TextStyle& style) = 0;
    virtual void setFrameBackColour(std::uint32_t bgr) = 0;

    // The comment window: filled and closed by the showing, shown beside the window
    // when it is loaded, and restyled by the comment presets (which load it, hidden).
    virtual void setCommentText(const QString& text) = 0;
    virtual void closeCommentWindow() = 0;
    virtual void showCommentWindow() = 0;
    virtual bool commentWindowVisible() const = 0;
    virtual void applyCommentStyle(const TextStyle& style) = 0;

    // The full display and the way back (the window's own procedures).
    virtual void CommandFull_Click() = 0;
    virtual void FORMNORMALSIZE() = 0;
    // Stepping to another entry hides the item editor's save and delay frames.
    virtual void hideItemEditorPanels() = 0;
    // A media player reached the end of its medium.
    virtual void MediaPlayer1_EndOfStream() = 0;
    virtual void MediaPlayer2_EndOfStream() = 0;
};

// The loaded main window's view; null while no main window is loaded.
MainView* mainView();

// Follows the view that was loaded when it was made, across steps that run the
// event pump: false once that window is gone, even when a new one was loaded since.
class MainViewWatch {
public:
    MainViewWatch();
    explicit operator bool() const { return !window_.isNull(); }
    MainView* get() const { return window_.isNull() ? nullptr : view_; }
    MainView* operator->() const { return get(); }
    MainView& operator*() const { return *get(); }

private:
    QPointer<Form> window_;
    MainView* view_ = nullptr;
};

} // namespace vt

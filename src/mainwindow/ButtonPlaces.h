#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vt {

// Where the main window's buttons put the windows they open and where its hover
// hints appear. All in twips: the main window by its outer rectangle on the screen,
// its controls relative to their containers. The results are screen positions of a
// window's outer top-left corner (or of a hint balloon).
struct MainWindowPlace {
    QRect outer;           // the main window's outer rectangle on the screen
    int clientHeight = 0;  // the height inside its borders
    QPoint frame1;         // the three frames in the client area
    QPoint frame2;
    QPoint frame3;
    int picture1Top = 0;
    int vScroll1Width = 0;

    // Title bar and borders together: what lies between the outer and the client height.
    int frameHeight() const { return outer.height() - clientHeight; }
};

// The item editor: just below the title bar, its left under the editor button.
inline QPoint itemEditorPlace(const MainWindowPlace& m, int commandEditLeft)
{
    return {m.outer.left() + m.frame2.x() + commandEditLeft, m.outer.top() + m.frameHeight()};
}

// The file operations and the drive choice: right edge one scroll bar's width short
// of the navigation column, top level with the picture area.
inline QPoint besidePictureAreaPlace(const MainWindowPlace& m, int windowWidth)
{
    return {m.outer.left() + m.frame1.x() - windowWidth - m.vScroll1Width,
            m.outer.top() + m.picture1Top + m.frameHeight()};
}

// The Send window: right edge as above, bottom edge at the file strip's top counted
// from the outer top (the title bar is not added).
inline QPoint sendToPlace(const MainWindowPlace& m, QSize window)
{
    return {m.outer.left() + m.frame1.x() - m.vScroll1Width - window.width(),
            m.outer.top() + m.frame3.y() - window.height()};
}

// Against the left of the navigation column, top at `controlTop` inside it (the
// command picker at the entry slider, the search by word at its label).
inline QPoint leftOfNavigationPlace(const MainWindowPlace& m, int windowWidth, int controlTop)
{
    return {m.outer.left() + m.frame1.x() - windowWidth, m.outer.top() + m.frame1.y() + controlTop};
}

// The threshold button's hint: 700 below the button's top, counted from the outer top.
inline QPoint thresholdHintPlace(const MainWindowPlace& m, QPoint button)
{
    return {m.outer.left() + m.frame2.x() + button.x(), m.outer.top() + button.y() + 700};
}

// A clickable label's hint: 100 below the label's top, `shiftLeft` to its left.
inline QPoint labelHintPlace(const MainWindowPlace& m, QPoint label, int shiftLeft = 0)
{
    return {m.outer.left() + m.frame1.x() + label.x() - shiftLeft, m.outer.top() + m.frame1.y() + label.y() + 100};
}

} // namespace vt

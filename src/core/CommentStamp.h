#pragma once

#include <cstdint>
#include <vector>

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vt {

// Where the comment stamping prints its text and where it puts its preview label.

// The extra gap below every printed line, in pixels, from the gap text the user
// typed in screen pixels: its leading number rounded (halves to even); 0 for a
// text that is no number or a gap beyond the 16-bit range of twips.
int stampLineGapPixels(const QString& gapText);

// The lines of a comment as the stamp prints them: the text as written to the
// working file (with a final line end) and read back line by line, so a text that
// ends in a line end gives one more, empty, line and an empty text one empty line.
// Trailing blanks are dropped; leading blanks stay.
QStringList stampLines(const QString& text);

// The top-left corner of each printed line: line k at (x, y + k * (line height + gap)).
std::vector<QPointF> stampLinePositions(QPointF origin, int lineCount, double lineHeight, double gap);

// The preview label's place when the text is blank: under the stamping window's
// lower edge, right-aligned with it, mapped into the picture (whose top-left corner
// is `pictureOrigin` on the screen) and kept inside the picture. All in one unit.
QPoint labelPlaceNearWindow(const QRect& stampWindow, QPoint pictureOrigin, QSize label, QSize picture);

// The preview label's place when the tool opens over a comment shown in the
// floating comment window: the comment's place on the screen (the window's corner
// plus the label's, plus 10 twips a point of the font size each way) less the
// picture's place on the screen, where the main window's borders are taken from
// its outer and inner sizes. All in twips.
struct CommentCarryOver {
    QPoint commentWindow;   // the comment window's Left, Top
    QPoint commentLabel;    // its label's Left, Top inside it
    double fontSize = 9;    // points
    QPoint mainWindow;      // the main window's Left, Top
    QSize mainOuter;        // Width, Height
    QSize mainInner;        // ScaleWidth, ScaleHeight
    QPoint pictureInMain;   // Picture1's Left + Picture2's Left, the same for Top
};
QPoint labelPlaceFromComment(const CommentCarryOver& at);

} // namespace vt

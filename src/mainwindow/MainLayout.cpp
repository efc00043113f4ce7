/*
 * Computes where the main window's frames, scroll bars and pictures go from the client size, as
 * plain arithmetic; layOutNormal places Frame1 first, then the two strips, then any needed bars,
 * and sizes the pictures from the space that is left.
 */
#include "mainwindow/MainLayout.h"

#include "engine/PictureLayout.h"

namespace vt {
namespace {

constexpr int kEdgeGap = 10;          // Frame1 to the right edge; top of Frame2; below Frame3
constexpr int kStripShift = 50;       // Frame2 and Frame3 stand this far right of centre
constexpr int kPictureMargin = 100;   // picture area short of Frame1 or VScroll1; left of HScroll1
constexpr int kScrollToFrame3 = 20;   // HScroll1 above Frame3
constexpr int kPictureBottomGap = 40;
constexpr int kPictureLeft = 110;
constexpr int kBarShortfall = 100;    // the bars are this much shorter than the picture area

} // namespace

std::optional<QSize> springBackSize(QSize outerSize)
{
    // Each short axis springs back on its own: 11000 by 9000 gives 12000 by 9000.
    if (outerSize.width() >= kMainMinWidth && outerSize.height() >= kMainMinHeight)
        return std::nullopt;
    return QSize(std::max(outerSize.width(), kMainMinWidth), std::max(outerSize.height(), kMainMinHeight));
}

NormalLayout layOutNormal(const NormalLayoutInput& in)
{
    NormalLayout out;
    const int cw = in.client.width();
    const int ch = in.client.height();

    // Frame1 keeps its width, stands 10 from the right edge and is centred vertically.
    out.frame1 = QRect(cw - in.frame1.width() - kEdgeGap, wholeNumber((ch - kFrame1Height) / 2.0),
                       in.frame1.width(), kFrame1Height);

    out.frame2 = QRect(in.frame2.topLeft(), QSize(kStripWidth, in.frame2.height()));
    out.frame3 = in.frame3;
    // A 25001-wide client with Frame1 3000 wide gives (25001-3000-10365)/2+50 = 5868; at 0 or
    // below, Frame2 keeps its top-left corner and Frame3 stays as it was.
    const int offset = wholeNumber((cw - out.frame1.width() - kStripWidth) / 2.0 + kStripShift);
    if (offset > 0) {
        out.frame2.moveTo(offset, kEdgeGap);
        out.frame3 = QRect(offset, ch - in.frame3.height() - kEdgeGap, kStripWidth, in.frame3.height());
    }
    const int belowFrame2 = out.frame2.y() + out.frame2.height();

    int h = out.frame3.y() - belowFrame2 - kPictureBottomGap;
    out.hScroll = in.hScroll;
    if (in.needHScroll) {
        out.hScroll.moveTo(kPictureMargin, out.frame3.y() - in.hScroll.height() - kScrollToFrame3);
        out.showHScroll = true;
        // A shown horizontal bar ends the picture 40 above the bar instead of 40 above Frame3.
        h = out.hScroll.y() - belowFrame2 - kPictureBottomGap;
    }

    int w = out.frame1.x() - kPictureMargin;
    out.vScroll = in.vScroll;
    if (in.needVScroll) {
        out.vScroll.moveTo(out.frame1.x() - in.vScroll.width(), belowFrame2 + kEdgeGap);
        out.showVScroll = true;
        w = out.vScroll.x() - kPictureMargin;
    }

    out.picture1 = QRect(kPictureLeft, belowFrame2, w, h);
    out.picture2 = QRect(0, 0, w, h);
    // The bar lengths are set even when a bar stays hidden.
    out.vScroll.setHeight(h - kBarShortfall);
    out.hScroll.setWidth(w - kBarShortfall);
    return out;
}

QRect layOutFill(QSize client)
{
    return QRect(QPoint(0, 0), client);
}

} // namespace vt

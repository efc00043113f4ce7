/*
 * Turns the values the comment stamp tool works with into printing and preview places: the extra
 * gap between lines, the comment split into printed lines, each line's corner, and the preview
 * label's spot inside the picture. Every coordinate that becomes an int passes through a 16-bit
 * check first, and any value that does not fit turns into 0 instead of wrapping.
 */
#include "core/CommentStamp.h"

#include <cmath>

#include "platform/Values.h"

namespace vt {
namespace {

// A coordinate that does not fit 16 bits counts as 0.
int int16OrZero(double value)
{
    std::int16_t v = 0;
    return assignInt16(v, value) ? v : 0;
}

} // namespace

int stampLineGapPixels(const QString& gapText)
{
    std::int16_t twips = 0;
    // The gap is converted to twips and must fit a 16-bit value; anything larger, or text that Val
    // reads as nothing out of range, gives 0.
    if (!assignInt16(twips, Val(gapText) * kTwipsPerPixel))
        return 0;
    // nearbyint rounds in the default to-nearest mode, so a halfway value goes to the even pixel.
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) / kTwipsPerPixel));
}

QStringList stampLines(const QString& text)
{
    QString whole = text;
    // CR LF is replaced first so it makes one break and not two; any lone CR left over then
    // becomes a break of its own.
    whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    whole.replace(u'\r', u'\n');
    QStringList lines = whole.split(u'\n');
    for (QString& line : lines) {
        qsizetype end = line.size();
        // Only ASCII spaces are trimmed from the end; tabs and ideographic spaces stay.
        while (end > 0 && line.at(end - 1) == u' ')
            --end;
        line.truncate(end);
    }
    return lines;
}

std::vector<QPointF> stampLinePositions(QPointF origin, int lineCount, double lineHeight, double gap)
{
    std::vector<QPointF> positions;
    for (int k = 0; k < lineCount; ++k)
        positions.emplace_back(origin.x(), origin.y() + k * (lineHeight + gap));
    return positions;
}

QPoint labelPlaceNearWindow(const QRect& stampWindow, QPoint pictureOrigin, QSize label, QSize picture)
{
    const int xo = int16OrZero(pictureOrigin.x());
    const int yo = int16OrZero(pictureOrigin.y());
    const int xp = int16OrZero(static_cast<double>(stampWindow.x()) + stampWindow.width() - label.width());
    const int yp = int16OrZero(static_cast<double>(stampWindow.y()) + stampWindow.height());
    int x = xp - xo;
    int y = yp - yo;
    // A spot outside the picture falls back to 0 before clamping, rather than being pulled to the
    // nearest edge.
    if (x < 0 || x > picture.width())
        x = 0;
    if (y < 0 || y > picture.height())
        y = 0;
    // Clamping keeps the label inside the picture. With a picture 200 wide and a label 50 wide, x
    // = 180 becomes 150. When the label is wider than the picture, x ends at 0.
    if (x > picture.width() - label.width())
        x = picture.width() - label.width();
    if (x < 0)
        x = 0;
    if (y > picture.height() - label.height())
        y = picture.height() - label.height();
    if (y < 0)
        y = 0;
    return {x, y};
}

QPoint labelPlaceFromComment(const CommentCarryOver& at)
{
    // The side border is half the width difference. The top strip is the height difference less
    // one bottom border, which leaves the title bar plus the top border.
    const double border = (at.mainOuter.width() - at.mainInner.width()) / 2.0;
    const double top = (at.mainOuter.height() - at.mainInner.height()) - border;
    const float x = static_cast<float>(at.commentWindow.x() + at.commentLabel.x() + 10 * at.fontSize)
        - static_cast<float>(at.mainWindow.x() + at.pictureInMain.x()) - static_cast<float>(border);
    const float y = static_cast<float>(at.commentWindow.y() + at.commentLabel.y() + 10 * at.fontSize)
        - static_cast<float>(at.mainWindow.y() + at.pictureInMain.y()) - static_cast<float>(top);
    return {int16OrZero(x), int16OrZero(y)};
}

} // namespace vt

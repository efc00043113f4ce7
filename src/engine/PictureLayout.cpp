/*
 * Widget-free arithmetic for the picture viewer's layout: each axis is compared with the frame to
 * either centre the picture or set up a scroll bar, a bar's value is turned back into the
 * picture's offset, a fitted size and a reduced decode size are derived, and the two bars are
 * placed around the window's panels. No state is kept between calls, and every scroll-bar property
 * is written through setProperty, so a value outside 16 bits leaves the property as it was.
 */
#include "engine/PictureLayout.h"

#include <cmath>
#include <limits>

#include "platform/Values.h"

namespace vt {
namespace {

// A 16-bit property takes the value only when it fits; otherwise it keeps its own.
void setProperty(std::int16_t& property, std::int64_t value)
{
    // For example, a maximum of 44000 is outside 16 bits, so the bar keeps the maximum it already
    // had.
    if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max())
        property = static_cast<std::int16_t>(value);
}

} // namespace

std::int32_t wholeNumber(double value)
{
    std::int32_t result = 0;
    assignInt32(result, value);
    return result;
}

std::int32_t truncNumber(double value)
{
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

int twipsToScreenPixels(double twips, int twipsPerPixel)
{
    if (twipsPerPixel <= 0)
        return 0;
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

AxisLayout layOutAxis(std::int32_t pictureLength, std::int32_t frameLength, int twipsPerPixel,
                      const ScrollBarProperties& bar, std::int16_t allowValue, BarScale scale)
{
    AxisLayout axis;
    axis.bar = bar;
    // Worked example: picture 6000, frame 4500, 15 twips per pixel gives over 1500, maximum
    // Trunc(1650 / 15) = 110, large change 1500, small change 15, value 55; the axis is large when
    // 15 exceeds allowValue.
    const std::int32_t over = wholeNumber(static_cast<double>(pictureLength) - frameLength);
    // A picture no longer than the frame is centred: picture 3000 in frame 4500 leaves over 1500
    // spare and an offset of 750. With zero or negative twips per pixel an overflowing axis also
    // lands here, so over and the offset come out negative.
    if (over <= 0 || twipsPerPixel <= 0) {
        axis.over = wholeNumber(static_cast<double>(frameLength) - pictureLength);
        axis.centredOffset = truncNumber(axis.over / 2.0);
        return axis;
    }
    axis.overflow = true;
    axis.over = over;
    // In Twips scale the overflow is not divided, so it passes 32767 sooner and the old maximum is
    // kept.
    const double range = scale == BarScale::Pixels ? over * 1.1 / twipsPerPixel : over * 1.1;
    setProperty(axis.bar.maximum, truncNumber(range));
    axis.bar.minimum = 0;
    // The large change is the overflow in twips taken as bar units: more than the
    // whole range, so a click in the trough goes to the end.
    setProperty(axis.bar.largeChange, over);
    setProperty(axis.bar.smallChange, truncNumber(over / 100.0));
    // A bar keeps its value within its range, as the control does.
    axis.bar.value = static_cast<std::int16_t>(truncNumber(axis.bar.maximum / 2.0));
    axis.large = axis.bar.smallChange > allowValue;
    return axis;
}

std::int32_t scrolledOffset(std::int16_t value, int twipsPerPixel, std::int32_t over)
{
    // Value 30 at 15 twips per pixel puts the edge at -450; the result is clamped to -over ... 0,
    // so a negative value gives 0.
    std::int64_t offset = -static_cast<std::int64_t>(value) * twipsPerPixel;
    if (offset < -static_cast<std::int64_t>(over))
        offset = -static_cast<std::int64_t>(over);
    if (offset > 0)
        offset = 0;
    return static_cast<std::int32_t>(offset);
}

std::optional<FitLayout> fitPicture(QSize pictureTwips, QSize frameTwips)
{
    if (frameTwips.width() == 0 || frameTwips.height() == 0)
        return std::nullopt;
    FitLayout fit;
    fit.ratioWidth = static_cast<double>(pictureTwips.width()) / frameTwips.width();
    fit.ratioHeight = static_cast<double>(pictureTwips.height()) / frameTwips.height();
    // A picture exactly as long as the frame on one axis is not below 1 there and goes through the
    // fit with ratio 1, coming out at its own size; a picture of zero size has ratios 0 and stays
    // natural.
    if (fit.ratioWidth < 1 && fit.ratioHeight < 1) {
        fit.naturalSize = true;
        return fit;
    }
    // Dividing both sides by the larger ratio keeps the aspect: 8000 x 3000 in 4000 x 3000 gives
    // ratio 2 and 4000 x 1500.
    fit.fitRatio = fit.ratioWidth > fit.ratioHeight ? fit.ratioWidth : fit.ratioHeight;
    fit.width = pictureTwips.width() / fit.fitRatio;
    fit.height = pictureTwips.height() / fit.fitRatio;
    return fit;
}

QSize fittedPixelSize(QSize naturalPixels, QSize framePixels, int twipsPerPixelX, int twipsPerPixelY)
{
    // Both sizes are turned into twips per axis so that the ratios match the rest of the layout;
    // the fitted twips are rounded back to pixels.
    const auto fit = fitPicture(QSize(naturalPixels.width() * twipsPerPixelX, naturalPixels.height() * twipsPerPixelY),
                                QSize(framePixels.width() * twipsPerPixelX, framePixels.height() * twipsPerPixelY));
    if (!fit)
        return {};
    if (fit->naturalSize)
        return naturalPixels;
    return {twipsToScreenPixels(fit->width, twipsPerPixelX), twipsToScreenPixels(fit->height, twipsPerPixelY)};
}

QSize decodeSizeFor(QSize naturalPixels, QSize shownPixels)
{
    if (shownPixels.width() <= 0 || shownPixels.height() <= 0)
        return naturalPixels;
    // Both axes must be shown at less than half: 4000 x 3000 shown at 1000 x 750 decodes at 1000 x
    // 750, but shown at 2100 x 750 decodes whole.
    const bool lessThanHalf = static_cast<std::int64_t>(shownPixels.width()) * 2 < naturalPixels.width()
                              && static_cast<std::int64_t>(shownPixels.height()) * 2 < naturalPixels.height();
    return lessThanHalf ? shownPixels : naturalPixels;
}

std::int64_t decodedBytes(QSize pixels)
{
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return 0;
    // Four bytes a pixel: 8000 x 6000 gives 192,000,000 bytes.
    return static_cast<std::int64_t>(pixels.width()) * pixels.height() * 4;
}

QRect hScrollPlace(const WindowFrames& w)
{
    // Without the bottom panel the bar spans the window's bottom edge from x 0, stopping short of
    // where the vertical bar goes.
    if (!w.frame3Visible)
        return {0, w.innerHeight - w.hScrollHeight, w.innerWidth - w.vScrollWidth, w.hScrollHeight};
    // Ten twips of air between the bar and the bottom panel.
    return {w.picture1.left(), w.innerHeight - w.frame3.height() - w.hScrollHeight - 10,
            w.innerWidth - w.frame1.width() - w.vScrollWidth - w.picture1.left(), w.hScrollHeight};
}

QRect vScrollPlace(const WindowFrames& w)
{
    // Without the right panel the bar spans the right edge from the top, stopping short of where
    // the horizontal bar goes; otherwise it runs from under frame2 down to frame3 less the
    // horizontal bar's height.
    if (!w.frame1Visible)
        return {w.innerWidth - w.vScrollWidth, 0, w.vScrollWidth, w.innerHeight - w.hScrollHeight};
    const int top = w.frame2.top() + w.frame2.height();
    return {w.innerWidth - w.frame1.width() - w.vScrollWidth, top, w.vScrollWidth,
            w.frame3.top() - top - w.hScrollHeight};
}

} // namespace vt

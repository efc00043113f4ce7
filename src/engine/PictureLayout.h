#pragma once

#include <cstdint>
#include <optional>

#include <QRect>
#include <QSize>

namespace vt {

// The layout arithmetic of the picture viewer, free of widgets. Positions and
// sizes are twips; scroll-bar values are screen pixels; every scroll-bar property
// is a 16-bit signed integer, and a value that does not fit leaves the property as
// it was.

// Whole(x): to the nearest integer, halves to the even neighbour (32-bit).
std::int32_t wholeNumber(double value);
// Trunc(x): the fraction dropped, toward zero.
std::int32_t truncNumber(double value);
// Twips to pixels for placing a control: to the nearest pixel.
int twipsToScreenPixels(double twips, int twipsPerPixel);

// The 16-bit properties of a scroll bar.
struct ScrollBarProperties {
    std::int16_t minimum = 0;
    std::int16_t maximum = 32767;
    std::int16_t smallChange = 1;
    std::int16_t largeChange = 1;
    std::int16_t value = 0;

    bool operator==(const ScrollBarProperties&) const = default;
};

// How the picture meets the frame along one axis.
struct AxisLayout {
    // The picture is larger than the frame on this axis and the bar was set up.
    bool overflow = false;
    // After the layout: the overflow (overflowing axis) or the spare length.
    std::int32_t over = 0;
    // For an axis that fits: the picture's offset inside the frame, centring it.
    std::int32_t centredOffset = 0;
    // The bar after the set-up (unchanged for an axis that fits).
    ScrollBarProperties bar;
    // The overflow passes the large-picture threshold.
    bool large = false;
};

// Which of the two set-ups of the bars.
enum class BarScale {
    Pixels, // the picture layout: range 1.1 times the overflow in pixels
    Twips,  // the web display's variant: range 1.1 times the overflow in twips
};

// Lays one axis out: `pictureLength` and `frameLength` in twips, `bar` as it is
// now. An overflowing axis gets minimum 0, maximum Trunc(overflow x 1.1 / tpp)
// (Twips: not divided), large change the overflow, small change Trunc(overflow / 100),
// value half the maximum; it is large when the small change exceeds `allowValue`.
// An axis that fits keeps its bar and is centred.
AxisLayout layOutAxis(std::int32_t pictureLength, std::int32_t frameLength, int twipsPerPixel,
                      const ScrollBarProperties& bar, std::int16_t allowValue, BarScale scale = BarScale::Pixels);

// Where the change handler of a bar puts the picture's edge (twips): the bar's
// value times the twips per pixel moves it back, within -over ... 0.
std::int32_t scrolledOffset(std::int16_t value, int twipsPerPixel, std::int32_t over);

// The fitted layout. Ratios are picture / frame on each axis.
struct FitLayout {
    double ratioWidth = 0;
    double ratioHeight = 0;
    // Smaller than the frame both ways: shown at its natural size, never enlarged.
    bool naturalSize = false;
    // The larger ratio; both sides are divided by it.
    double fitRatio = 1;
    // The fitted size in twips (valid unless naturalSize).
    double width = 0;
    double height = 0;
};

// Nothing when the frame has no width or height.
std::optional<FitLayout> fitPicture(QSize pictureTwips, QSize frameTwips);

// The pixel size the fitted copy gets in a frame of `framePixels`, for a picture of
// `naturalPixels`; the natural size itself when the picture is smaller than the
// frame both ways, and an empty size when the frame is empty.
QSize fittedPixelSize(QSize naturalPixels, QSize framePixels, int twipsPerPixelX, int twipsPerPixelY);

// The size to decode a picture at when it is shown at `shownPixels`: that size when
// it is less than half the natural size on both axes, else the natural size. A
// reduced decode reads only what is shown (JPEG scales while decoding).
QSize decodeSizeFor(QSize naturalPixels, QSize shownPixels);

// Bytes of a picture decoded at 32 bits a pixel.
std::int64_t decodedBytes(QSize pixels);

// The main window's panels and bars as the natural-size layout reads them (twips).
struct WindowFrames {
    int innerWidth = 0;  // SW
    int innerHeight = 0; // SH
    QRect picture1;
    bool frame1Visible = true;
    QRect frame1;
    QRect frame2;
    bool frame3Visible = true;
    QRect frame3;
    int hScrollHeight = 0;
    int vScrollWidth = 0;
};

// The places of the two bars beside the panels, or against the window's edges in
// the full display. The other bar's size is subtracted whether it is shown or not.
QRect hScrollPlace(const WindowFrames& w);
QRect vScrollPlace(const WindowFrames& w);

} // namespace vt

#pragma once

#include <cstdint>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>

namespace vt {

// Units of the positions handed to a canvas: twips (15 to a pixel) or pixels of the
// picture.
enum class ScaleUnit { Twips, Pixels };

// How lines, boxes and circles meet the pixels under them: painted over in the
// drawing colour, or inverted (each pixel turned into its complement, so drawing the
// same shape twice restores the picture).
enum class DrawMode { CopyPen = 13, Invert = 6 };

// Border: fill outwards from the start up to pixels of the reference colour.
// Surface: fill the connected area of pixels that have the reference colour.
enum class FloodFillType { Border = 0, Surface = 1 };

// Fills the 4-connected area around `start` with `fill`. Neighbours are the pixels
// left, right, above and below; a diagonal step does not leak through a one-pixel
// line. Colours compare by red, green and blue only. False when nothing is filled:
// the start lies outside the image, or on the border colour (Border), or not on the
// reference colour (Surface).
bool floodFill(QImage& image, QPoint start, QColor reference, FloodFillType type, QColor fill);

// The drawing surface of a picture box: the picture put into it, and the persistent
// image, which is the picture with everything drawn or printed on it since the
// picture was last set. Saving writes the image. Drawing works on a 32-bit copy at
// 96 dpi, so that a font of n points prints as tall as it shows on the screen.
class PictureCanvas {
public:
    const QImage& picture() const { return picture_; }
    // Sets the picture and removes the drawings.
    void setPicture(const QImage& picture);
    const QImage& image() const { return image_; }
    // The image, made ready for drawing: a picture box without a picture gets an
    // image of its own size in its background colour.
    QImage& imageForDrawing();
    // The size of the box, for drawing on a box that has no picture.
    void setBoxSize(QSize pixels) { boxSize_ = pixels; }

    // Setting the background colour removes the drawings, as clearing does.
    void setBackColor(const QColor& colour);
    QColor backColor() const { return backColor_; }
    // Removes everything drawn since the picture was set.
    void clearDrawings();

    ScaleUnit scaleUnit = ScaleUnit::Twips;
    QColor foreColor = Qt::black;
    QColor fillColor = Qt::black;
    // 0 solid: circles and boxes are filled with the fill colour; 1 transparent.
    int fillStyle = 1;
    int drawWidth = 1;
    DrawMode drawMode = DrawMode::CopyPen;
    QFont font;
    // The current drawing and print position, in the scale unit.
    double currentX = 0;
    double currentY = 0;

    // A position in the scale unit as pixels of the image.
    double toPixels(double value) const;
    double fromPixels(double pixels) const;

    void line(double x1, double y1, double x2, double y2);
    // A line from the current position, which then moves to its end.
    void lineTo(double x, double y);
    // The outline of the rectangle with these corners (filled when the fill style is solid).
    void box(double x1, double y1, double x2, double y2);
    void circle(double cx, double cy, double radius);
    // Prints one line in the drawing colour with the top of the text at the current
    // position, then moves the position to the left edge, one line height lower.
    void print(const QString& text);
    // The height of one printed line of the font, in the scale unit.
    double textHeight();
    // The colour of the pixel at the position; invalid outside the image.
    QColor point(double x, double y) const;
    // A flood fill with the fill colour at the position (taken to the nearest pixel,
    // halves to even).
    bool fill(double x, double y, const QColor& reference, FloodFillType type);

private:
    QImage picture_;
    QImage image_;
    QColor backColor_ = Qt::lightGray;
    QSize boxSize_;
};

} // namespace vt

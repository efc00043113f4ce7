/*
 * Implements the picture control's drawing. The canvas keeps the loaded picture and a separate
 * image that drawing changes. imageForDrawing turns that image into an opaque RGB32 image at 96
 * dpi, first making a blank one of the box size if needed. Lines, boxes, circles, text and fills
 * go onto it in the canvas's scale unit and move the current position. floodFill walks pixels with
 * an explicit stack.
 */
#include "platform/PictureCanvas.h"

#include <cmath>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>

#include "platform/Values.h"

namespace vt {
namespace {

// 96 dots per inch in dots per metre.
constexpr int kDotsPerMetre96 = 3780;

// Alpha is ignored, so an opaque pixel and a transparent one of the same colour match.
bool sameColour(QRgb a, QRgb b)
{
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

} // namespace

bool floodFill(QImage& image, QPoint start, QColor reference, FloodFillType type, QColor fill)
{
    if (image.isNull() || !image.rect().contains(start))
        return false;
    // The rows are read below as QRgb, so other formats are converted to RGB32 first, replacing
    // the caller's image and dropping any alpha.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const QRgb ref = reference.rgb();
    const QRgb paint = fill.rgb() | 0xFF000000;
    const int width = image.width();
    const int height = image.height();
    auto inside = [&](QRgb pixel) {
        // Border fills every pixel that is not the reference colour, so the fill stops at that
        // colour. The other mode fills only pixels of the reference colour.
        return type == FloodFillType::Border ? !sameColour(pixel, ref) : sameColour(pixel, ref);
    };
    // A start pixel outside the region paints nothing and returns false.
    if (!inside(image.pixel(start)))
        return false;

    // Each pixel is taken once, so a fill colour equal to the colours it meets
    // cannot make the walk go round for ever.
    std::vector<bool> seen(static_cast<std::size_t>(width) * height, false);
    // An explicit stack instead of recursion, so a fill over a large region cannot run out of call
    // stack.
    std::vector<QPoint> pending{start};
    seen[static_cast<std::size_t>(start.y()) * width + start.x()] = true;
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(p.y()));
        row[p.x()] = paint;
        const QPoint next[4] = {{p.x() - 1, p.y()}, {p.x() + 1, p.y()}, {p.x(), p.y() - 1}, {p.x(), p.y() + 1}};
        for (const QPoint& n : next) {
            if (n.x() < 0 || n.y() < 0 || n.x() >= width || n.y() >= height)
                continue;
            const std::size_t index = static_cast<std::size_t>(n.y()) * width + n.x();
            if (seen[index])
                continue;
            // A neighbour is marked seen even when it lies outside the region, so each pixel is
            // tested at most once.
            seen[index] = true;
            if (inside(image.pixel(n)))
                pending.push_back(n);
        }
    }
    return true;
}

void PictureCanvas::setPicture(const QImage& picture)
{
    picture_ = picture;
    image_ = picture;
}

QImage& PictureCanvas::imageForDrawing()
{
    // With no image and a non-empty box, drawing starts on a blank image of the box size in the
    // back colour. An empty box leaves the image null, and painters on it stay inactive.
    if (image_.isNull() && !boxSize_.isEmpty()) {
        image_ = QImage(boxSize_, QImage::Format_RGB32);
        image_.fill(backColor_);
    }
    if (image_.isNull())
        return image_;
    // Once converted, later calls find RGB32 and skip this.
    if (image_.format() != QImage::Format_RGB32) {
        // Transparent parts of a picture show the background colour, as on the screen.
        QImage opaque(image_.size(), QImage::Format_RGB32);
        opaque.fill(backColor_);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image_);
        painter.end();
        image_ = opaque;
    }
    // Font metrics taken on the image follow this resolution, so textHeight and print measure at
    // 96 dpi whatever the loaded file said.
    if (image_.dotsPerMeterX() != kDotsPerMetre96 || image_.dotsPerMeterY() != kDotsPerMetre96) {
        image_.setDotsPerMeterX(kDotsPerMetre96);
        image_.setDotsPerMeterY(kDotsPerMetre96);
    }
    return image_;
}

void PictureCanvas::setBackColor(const QColor& colour)
{
    backColor_ = colour;
    clearDrawings();
}

void PictureCanvas::clearDrawings()
{
    // Drops every drawing by going back to the loaded picture, including any conversion
    // imageForDrawing made.
    image_ = picture_;
}

double PictureCanvas::toPixels(double value) const
{
    // Twips are divided by kTwipsPerPixel; any other unit passes through as pixels.
    return scaleUnit == ScaleUnit::Twips ? value / kTwipsPerPixel : value;
}

double PictureCanvas::fromPixels(double pixels) const
{
    return scaleUnit == ScaleUnit::Twips ? pixels * kTwipsPerPixel : pixels;
}

namespace {

// A painter on the canvas's image with its colours, width and drawing mode.
class CanvasPainter {
public:
    CanvasPainter(PictureCanvas& canvas, bool filled) : painter_(&canvas.imageForDrawing())
    {
        if (!painter_.isActive())
            return;
        painter_.setRenderHint(QPainter::Antialiasing, false);
        // In Invert mode the pen and brush colours do not matter: each pixel they cover is
        // inverted.
        if (canvas.drawMode == DrawMode::Invert)
            painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
        // A drawWidth of 0 or less still draws a one-pixel line.
        painter_.setPen(QPen(canvas.foreColor, std::max(1, canvas.drawWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Only boxes and circles with fillStyle 0 are filled; lines and other fill styles draw the
        // outline alone.
        painter_.setBrush(filled && canvas.fillStyle == 0 ? QBrush(canvas.fillColor) : QBrush(Qt::NoBrush));
    }
    QPainter* operator->() { return &painter_; }
    bool active() const { return painter_.isActive(); }

private:
    QPainter painter_;
};

} // namespace

void PictureCanvas::line(double x1, double y1, double x2, double y2)
{
    CanvasPainter painter(*this, false);
    if (painter.active())
        painter->drawLine(QPointF(toPixels(x1), toPixels(y1)), QPointF(toPixels(x2), toPixels(y2)));
    // The current position moves to the end point even when nothing could be drawn.
    currentX = x2;
    currentY = y2;
}

void PictureCanvas::lineTo(double x, double y)
{
    line(currentX, currentY, x, y);
}

void PictureCanvas::box(double x1, double y1, double x2, double y2)
{
    CanvasPainter painter(*this, true);
    if (painter.active())
        painter->drawRect(QRectF(QPointF(toPixels(x1), toPixels(y1)), QPointF(toPixels(x2), toPixels(y2))).normalized());
    currentX = x2;
    currentY = y2;
}

void PictureCanvas::circle(double cx, double cy, double radius)
{
    CanvasPainter painter(*this, true);
    // A negative radius draws the same circle as its absolute value.
    const double r = toPixels(std::abs(radius));
    if (painter.active())
        painter->drawEllipse(QPointF(toPixels(cx), toPixels(cy)), r, r);
    currentX = cx;
    currentY = cy;
}

double PictureCanvas::textHeight()
{
    QImage& target = imageForDrawing();
    // Without an image the metrics come from the default device, whose resolution may differ from
    // the 96 dpi set on images.
    const QFontMetricsF metrics(font, target.isNull() ? nullptr : &target);
    return fromPixels(metrics.height());
}

void PictureCanvas::print(const QString& text)
{
    QImage& target = imageForDrawing();
    // The height is measured before drawing so that the position moves down one line even when
    // there is no image or no text.
    const double height = textHeight();
    if (!target.isNull() && !text.isEmpty()) {
        QPainter painter(&target);
        painter.setFont(font);
        painter.setPen(foreColor);
        const QFontMetricsF metrics(font, &target);
        // The current y is the top of the text, so the ascent is added to reach the baseline.
        painter.drawText(QPointF(toPixels(currentX), toPixels(currentY) + metrics.ascent()), text);
    }
    currentX = 0;
    currentY += height;
}

QColor PictureCanvas::point(double x, double y) const
{
    // floor picks the pixel that contains the point: 2.7 gives pixel 2, whereas fill rounds 2.7 to
    // pixel 3.
    const QPoint p(static_cast<int>(std::floor(toPixels(x))), static_cast<int>(std::floor(toPixels(y))));
    if (image_.isNull() || !image_.rect().contains(p))
        return {};
    // A point off the image, or on a null image, returns an invalid QColor.
    return QColor(image_.pixel(p)).toRgb();
}

bool PictureCanvas::fill(double x, double y, const QColor& reference, FloodFillType type)
{
    // imageForDrawing hands floodFill an image already in RGB32, so the fill needs no conversion
    // of its own.
    QImage& target = imageForDrawing();
    const QPoint start(static_cast<int>(std::nearbyint(toPixels(x))), static_cast<int>(std::nearbyint(toPixels(y))));
    return floodFill(target, start, reference, type, fillColor);
}

} // namespace vt

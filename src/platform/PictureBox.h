#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "platform/PictureCanvas.h"

namespace vt {

// The picture control of the windows: a canvas holding a picture. `picture()` is
// what was loaded into it; `image()` is what it shows, the picture with everything
// drawn on it, which is what saving writes. The drawing tools work on `canvas()`
// and call update() when they are done.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QImage& picture() const { return canvas_.picture(); }
    void setPicture(const QImage& picture);

    const QImage& image() const { return canvas_.image(); }
    QImage& imageForDrawing() { return canvas_.imageForDrawing(); }

    // Also removes what was drawn on the picture.
    void setBackColor(const QColor& colour);
    QColor backColor() const { return canvas_.backColor(); }

    PictureCanvas& canvas() { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PictureCanvas canvas_;
};

} // namespace vt

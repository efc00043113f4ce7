#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vt {

// The picture control of the windows: a canvas holding a picture. `picture()` is
// what was loaded into it; `image()` is what it shows, the picture with everything
// drawn on it, which is what saving writes.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

    const QImage& image() const { return image_; }
    QImage& imageForDrawing() { return image_; }

    void setBackColor(const QColor& colour);
    QColor backColor() const { return backColor_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QImage image_;
    QColor backColor_;
};

} // namespace vt

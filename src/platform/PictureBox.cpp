#include "platform/PictureBox.h"

#include <QPainter>

namespace vt {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), backColor_(Qt::lightGray) {}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    image_ = picture;
    update();
}

void PictureBox::setBackColor(const QColor& colour)
{
    backColor_ = colour;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    if (!image_.isNull())
        painter.drawImage(0, 0, image_);
}

} // namespace vt

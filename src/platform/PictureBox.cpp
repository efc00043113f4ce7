/*
 * Shows a PictureCanvas on screen. Each paint fills the box with the back colour and draws the
 * canvas image unscaled at the top-left corner. Each resize passes the new size to the canvas, and
 * the setters repaint the box.
 */
#include "platform/PictureBox.h"

#include <QPainter>
#include <QResizeEvent>

namespace vt {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage& picture)
{
    canvas_.setPicture(picture);
    update();
}

void PictureBox::setBackColor(const QColor& colour)
{
    canvas_.setBackColor(colour);
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), canvas_.backColor());
    const QImage& image = canvas_.image();
    if (!image.isNull())
        painter.drawImage(0, 0, image);
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    // The canvas uses this size to make a blank image when something is drawn before any picture
    // is set.
    canvas_.setBoxSize(event->size());
    QWidget::resizeEvent(event);
}

} // namespace vt

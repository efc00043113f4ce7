#include "engine/PicturePreview.h"

#include <QImageReader>
#include <QPainter>

#include "core/PictureCodecs.h"
#include "platform/Drives.h"
#include "platform/PictureBox.h"

namespace vt {

void drawFittedPreview(const PictureBox& holder, PictureBox& preview)
{
    const QImage& picture = holder.picture();
    const double w = picture.width();
    const double h = picture.height();
    const double W = preview.width();
    const double H = preview.height();
    // A box without a picture (or a preview box without size) has nothing to scale.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return;
    const double r = w / h;
    QImage canvas(static_cast<int>(W), static_cast<int>(H), QImage::Format_RGB32);
    canvas.fill(preview.backColor());
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF target = w >= h ? QRectF(0, (H - W / r) / 2, W, W / r) : QRectF((W - H * r) / 2, 0, H * r, H);
        painter.drawImage(target, picture);
    }
    preview.setPicture(canvas);
}

bool isPreviewedPicture(const QString& path)
{
    const QString upper = path.toUpper();
    return upper.contains(QStringLiteral(".JPG")) || upper.contains(QStringLiteral(".BMP"))
        || upper.contains(QStringLiteral(".PNG"));
}

QImage readPreviewPicture(const QString& path, QSize box)
{
    QImageReader reader(toHostPath(path));
    reader.setAutoTransform(true);
    decodeToFit(reader, box);
    return reader.read();
}

void previewPictureFile(const QString& path, PictureBox& holder, PictureBox& preview)
{
    // Decoded once, at the preview's size: a photograph of many megapixels would
    // otherwise hold the window up for seconds to be shrunk at once.
    if (path.toUpper().contains(QStringLiteral(".PNG"))) {
        QImage picture;
        if (LoadPictureFile(path, picture, preview.size()))
            holder.setPicture(picture);
    } else if (const QImage image = readPreviewPicture(path, preview.size()); !image.isNull()) {
        holder.setPicture(image);
    }
    drawFittedPreview(holder, preview);
}

} // namespace vt

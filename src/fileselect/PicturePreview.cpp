/*
 * Loads a picture file into a holder box and draws a copy of it, scaled to fit with its shape
 * kept, into a preview box filled with the preview's back colour.
 */
#include "fileselect/PicturePreview.h"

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
        // The wider side fills the box and the other side is centred. For a 400 by 200 picture in
        // a 300 by 300 box, r is 2 and the target is (0, 75, 300, 150).
        const QRectF target = w >= h ? QRectF(0, (H - W / r) / 2, W, W / r) : QRectF((W - H * r) / 2, 0, H * r, H);
        painter.drawImage(target, picture);
    }
    preview.setPicture(canvas);
}

bool isPreviewedPicture(const QString& path)
{
    const QString upper = path.toUpper();
    // The extension may appear anywhere in the path, not only at its end.
    return upper.contains(QStringLiteral(".JPG")) || upper.contains(QStringLiteral(".BMP"))
        || upper.contains(QStringLiteral(".PNG"));
}

void previewPictureFile(const QString& path, PictureBox& holder, PictureBox& preview)
{
    if (path.toUpper().contains(QStringLiteral(".PNG"))) {
        QImage picture;
        if (LoadPictureFile(path, picture))
            holder.setPicture(picture);
    } else {
        // The reader applies the orientation stored in the file, so rotated photos preview
        // upright.
        QImageReader reader(toHostPath(path));
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (!image.isNull())
            holder.setPicture(image);
    }
    // The preview is redrawn even when loading failed, and then shows the holder's earlier
    // picture.
    drawFittedPreview(holder, preview);
}

} // namespace vt

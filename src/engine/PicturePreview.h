#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace vt {

class PictureBox;

// True when the path names a picture the previews show: it holds ".JPG", ".BMP" or
// ".PNG" anywhere, in any case.
bool isPreviewedPicture(const QString& path);

// The small preview of a picture file: the file is loaded into `holder` (a PNG
// through the program's codec, which reports its own failure; the other kinds
// through the image reader) and the holder's picture is drawn into `preview`,
// filling its width or its height and centred on the other axis. A file that does
// not load leaves the holder's earlier picture, which is drawn again.
// Draws the holder's picture into the preview, fitted as above.
void drawFittedPreview(const PictureBox& holder, PictureBox& preview);

void previewPictureFile(const QString& path, PictureBox& holder, PictureBox& preview);

// A picture file read by the image reader at no more than the size of `box` (its
// orientation mark applied); a null image when it does not load. Says nothing.
QImage readPreviewPicture(const QString& path, QSize box);

} // namespace vt

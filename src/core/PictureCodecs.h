#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

namespace vt {

// Writes what a picture control shows (its picture with everything drawn on it,
// PictureBox::image()) as a JPEG, PNG or BMP file. On failure: a message box with the
// reason, nothing waited.
bool SavePictureJpg(const QImage& image, const QString& path);
bool SavePicturePng(const QImage& image, const QString& path);
bool SavePictureBmp(const QImage& image, const QString& path);
// The same in the image writer's format `format` ("jpg", "png", "bmp").
bool savePicture(const QImage& image, const QString& path, const char* format);

// Reads a picture file into `picture` (for a picture control). On failure: a
// message box with the reason and `picture` stays as it was. With `fitWithin`
// given, a larger picture is decoded at the size that fits it (fittedDecodeSize).
bool LoadPictureFile(const QString& path, QImage& picture, QSize fitWithin = {});

// The size to decode a picture of `natural` pixels at for a box of `box` pixels:
// the largest size with the picture's proportions that fits the box, or the
// picture's own size when that fits already or either size is unknown. Readers
// scale while they decode (JPEG by eighths), so a large photograph decoded for a
// small box costs what the box shows.
QSize fittedDecodeSize(QSize natural, QSize box);
// Tells the reader to decode at fittedDecodeSize for the box, the picture's turn
// by its orientation mark taken into account.
void decodeToFit(QImageReader& reader, QSize box);

// Writes the movie wrapper page, an HTML page that embeds the movie player with the
// movie at `mediaPath`, into `pagePath`.
void MakeQuickTimeHtml(const QString& mediaPath, const QString& pagePath);

// The text of that page (without the final CR LF that writing adds).
QString movieWrapperPageText(const QString& mediaPath);

// Where the page's player object is downloaded from when it is missing.
QString movieWrapperPluginAddress();

// Why a picture reader failed, in words for the user (never the reader's own
// English text).
QString pictureReadError(QImageReader::ImageReaderError error);

// The largest decoded picture the program accepts, in megabytes.
constexpr int kPictureAllocationLimitMB = 1024;
void applyPictureLimits();

} // namespace vt

// The selection window's preview of a large photograph, against decoding it at the
// preview's size with the image reader.
//
// A 24-megapixel JPEG file (6000 x 4000, generated here into a temporary drive) is
// previewed in the selection window's preview box as a click on it previews it: read
// into the hidden holder and drawn fitted into the box. The baseline reads the file
// with QImageReader scaled to the fitted size, the least any program has to do to
// show it there. Aim: at most 1.5 times the baseline (the preview also fills and
// draws the box). For information, the same decode of the whole picture, which the
// preview did before.

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QImageReader>

#include "BenchSupport.h"
#include "engine/PicturePreview.h"
#include "platform/PictureBox.h"

namespace {

using namespace vt;

const QSize kPhoto(6000, 4000);
const QSize kBox(270, 200);

// Smooth colour fields with a little noise, so that the file decodes as a camera's does.
QImage makePhoto()
{
    QImage image(kPhoto, QImage::Format_RGB32);
    std::uint32_t seed = 2654435761u;
    for (int y = 0; y < kPhoto.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPhoto.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>((seed >> 24) & 15) - 8;
            line[x] = qRgb(std::clamp(x * 255 / kPhoto.width() + noise, 0, 255),
                           std::clamp(y * 255 / kPhoto.height() + noise, 0, 255), std::clamp(128 + noise, 0, 255));
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareProcess();
    QApplication app(argc, argv);
    bench::TemporaryDrive drive;
    const QString path = QStringLiteral("C:\\photo.jpg");
    const QString host = drive.root() + QStringLiteral("/photo.jpg");
    if (!makePhoto().save(host, "JPG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(host));
        return 1;
    }

    PictureBox holder;
    PictureBox preview;
    preview.resize(kBox);
    const QSize fitted = kPhoto.scaled(kBox, Qt::KeepAspectRatio);
    const auto [previewMs, baselineMs] = bench::bestOfRounds(
        5, [&] { previewPictureFile(path, holder, preview); },
        [&] {
            QImageReader reader(host);
            reader.setScaledSize(fitted);
            (void)reader.read();
        });
    bench::printFigure("preview of a 6000 x 4000 JPEG in the selection window", previewMs, baselineMs, 1.5);
    const double wholeMs = bench::msOf([&] { (void)QImageReader(host).read(); });
    std::printf("whole decode of the same file (information): %.1f ms, ratio %.2f, aim none\n", wholeMs,
                wholeMs / baselineMs);
    return 0;
}

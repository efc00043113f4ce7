// Showing large photographs fitted into the frame, against decoding them at the
// frame's size with the image reader.
//
// Twenty 24-megapixel JPEG files (6000 x 4000, generated here into a temporary
// drive) are listed and shown one after the other in a frame of 1280 x 800 pixels,
// fitted (the copy is 1200 x 800). The baseline reads each file with QImageReader
// scaled to that size, which is the least any viewer has to do to put the picture
// on screen. Three figures, each the best of several rounds of the twenty files:
//
//   decode      every step decodes its own picture (nothing kept): what showing a
//               picture costs, aim at most 1.3 times the baseline;
//   forward     stepping forward while the neighbours are read ahead; between two
//               steps the program waits until the reading ahead is done, as the user
//               looks at the picture (that wait is not counted); aim at most 0.1;
//   back        the same stepping back from the last picture to the first: the
//               picture left behind and the one before it are kept; aim at most 0.1;
//   rapid       stepping forward without looking (no wait between steps), for
//               information: each step waits for the picture that is being read.
//
// Times are wall-clock times of the steps on the interface thread, since the
// reading ahead runs on another thread. The peak memory while paging is the
// process's peak resident size during a forward and a backward round (aim: below
// 120 MB), and the largest number of picture bytes the viewer and its keeper held
// at once.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "CountingMessages.h"
#include "core/ListModel.h"
#include "core/PictureSizeAllow.h"
#include "core/PictureCodecs.h"
#include "engine/MediaKinds.h"
#include "engine/PictureDisplay.h"
#include "engine/PictureLoader.h"
#include "mainwindow/FormMain.h"
#include "platform/Drives.h"
#include "platform/FormRegistry.h"
#include "platform/PictureBox.h"
#include "platform/RealServices.h"
#include "platform/Services.h"
#include "support/FormMainTestAccess.h"

namespace {

using namespace vt;

constexpr int kFiles = 20;
constexpr int kRounds = 3;
const QSize kPhoto(6000, 4000);
const QSize kFrame(1280, 800);
const QSize kShown(1200, 800);

using bench::CountingMessages;

// A photograph-like picture: smooth colour fields with texture and a little noise,
// so that the files compress and decode as camera pictures do.
QImage makePhoto(int number)
{
    QImage image(kPhoto, QImage::Format_RGB32);
    std::uint32_t seed = 2654435761u * static_cast<std::uint32_t>(number + 1);
    for (int y = 0; y < kPhoto.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPhoto.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>((seed >> 24) & 15) - 8;
            const double wave = std::sin(x / 37.0 + number) * std::cos(y / 23.0);
            const int r = std::clamp(x * 255 / kPhoto.width() + noise + number * 9, 0, 255);
            const int g = std::clamp(y * 255 / kPhoto.height() + noise, 0, 255);
            const int b = std::clamp(128 + static_cast<int>(60 * wave) + noise, 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

double msOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Peak resident size of the process in kilobytes (VmHWM), and a reset of it.
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareProcess();
    QApplication app(argc, argv);
    applyPictureLimits();

    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/c/Photos"));
    setDrives(DriveTable({{u'C', dir.path() + QStringLiteral("/c")}, {u'Z', QStringLiteral("/")}}));

    CountingMessages messageBox;
    Services services = realServices();
    services.messages = &messageBox;
    setServices(services);

    std::printf("writing %d JPEG files of %d x %d ...\n", kFiles, kPhoto.width(), kPhoto.height());
    std::fflush(stdout);
    QStringList paths;
    qint64 fileBytes = 0;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = QStringLiteral("C:\\Photos\\photo%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QString host = toHostPath(path);
        if (!makePhoto(i).save(host, "JPG", 90)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(host));
            return 1;
        }
        fileBytes += QFileInfo(host).size();
        paths << path;
    }
    std::printf("files: %.1f MB in all\n", static_cast<double>(fileBytes) / 1e6);

    FormMain& main = forms().get<FormMain>();
    {
        const QSignalBlocker quiet(ui(main).CheckOriginalSize);
        ui(main).CheckOriginalSize->setChecked(false);
    }
    ui(main).Picture1->setGeometry(0, 0, kFrame.width(), kFrame.height());
    listModel().FileData.assign(1, ListEntry{});
    for (const QString& path : paths) {
        ListEntry row;
        row[0] = path;
        listModel().FileData.push_back(row);
    }
    listModel().setItemCount(kFiles);
    setPictureSizeAllowVal(20);
    // The viewer's own work only: nothing else is stopped or played around a picture.
    pictureDisplayHooks() = PictureDisplayHooks{};

    int failures = 0;
    auto show = [&](int index) {
        listModel().setCurrentIndex(index);
        KindFlags kinds;
        DisplayPicture(main, kinds);
        if (ui(main).Picture3->size() != kShown || ui(main).Picture3->picture().size() != kShown)
            ++failures;
    };

    auto baselineRound = [&] {
        for (const QString& path : paths) {
            QImageReader reader(toHostPath(path));
            reader.setScaledSize(kShown);
            if (reader.read().size() != kShown)
                ++failures;
        }
    };
    auto decodeRound = [&] {
        double total = 0;
        for (int i = 1; i <= kFiles; ++i) {
            picturePrefetcher().waitIdle();
            picturePrefetcher().clear();
            total += msOf([&] { show(i); });
        }
        return total;
    };
    std::int64_t heldPeak = 0;
    auto stepRound = [&](int first, int last) {
        const int direction = last >= first ? 1 : -1;
        double total = 0;
        for (int i = first;; i += direction) {
            picturePrefetcher().waitIdle(); // the user looks at the picture
            total += msOf([&] { show(i); });
            picturePrefetcher().waitIdle();
            const std::int64_t held = picturePrefetcher().heldBytes()
                + (ui(main).Picture3->picture().cacheKey() == ui(main).Picture2->picture().cacheKey()
                       ? 0
                       : ui(main).Picture3->picture().sizeInBytes());
            heldPeak = std::max(heldPeak, held);
            if (i == last)
                break;
        }
        return total;
    };
    auto forwardRound = [&] { return stepRound(1, kFiles); };
    auto backRound = [&] { return stepRound(kFiles, 1); };
    auto rapidRound = [&] {
        double total = 0;
        for (int i = 1; i <= kFiles; ++i)
            total += msOf([&] { show(i); });
        return total;
    };

    // One round of each warms the caches, the allocator and the decoder.
    baselineRound();
    decodeRound();
    double baseline = 1e300;
    double decode = 1e300;
    double forward = 1e300;
    double back = 1e300;
    double rapid = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        baseline = std::min(baseline, msOf(baselineRound));
        decode = std::min(decode, decodeRound());
        // Each stepping round starts from a cold keeper, on a picture away from the
        // one it shows first.
        picturePrefetcher().waitIdle();
        picturePrefetcher().clear();
        show(kFiles);
        picturePrefetcher().waitIdle();
        picturePrefetcher().clear();
        forward = std::min(forward, forwardRound());
        picturePrefetcher().waitIdle();
        picturePrefetcher().clear();
        show(1);
        picturePrefetcher().waitIdle();
        picturePrefetcher().clear();
        back = std::min(back, backRound());
        picturePrefetcher().waitIdle();
        picturePrefetcher().clear();
        rapid = std::min(rapid, rapidRound());
    }

    picturePrefetcher().waitIdle();
    picturePrefetcher().clear();
    const long before = peakKb();
    resetPeak();
    const long afterReset = peakKb();
    show(kFiles);
    picturePrefetcher().waitIdle();
    picturePrefetcher().clear();
    forwardRound();
    backRound();
    const long peak = peakKb();

    auto line = [](const char* what, double ms, double ratio, double aim) {
        std::printf("%-36s %8.1f ms, ratio %.2f, aim %.2f%s\n", what, ms, ratio, aim, ratio <= aim ? "" : "  MISSED");
    };
    std::printf("baseline (QImageReader at %dx%d): %.1f ms for %d files, %.1f ms a file\n", kShown.width(),
                kShown.height(), baseline, kFiles, baseline / kFiles);
    line("decode   (each step decodes):", decode, decode / baseline, 1.3);
    line("forward  (neighbours read ahead):", forward, forward / baseline, 0.1);
    line("back     (picture left behind kept):", back, back / baseline, 0.1);
    std::printf("%-36s %8.1f ms, ratio %.2f, aim none\n", "rapid    (no pause, information):", rapid, rapid / baseline);
    const double peakMb = peak / 1024.0;
    std::printf("peak resident size while paging: %.1f MB (%.1f MB before; %.1f MB for the whole run), ratio %.2f, "
                "aim %.2f%s\n",
                peakMb, afterReset / 1024.0, before / 1024.0, peakMb / 120.0, 1.0, peakMb < 120.0 ? "" : "  MISSED");
    std::printf("largest picture memory held at once (shown + kept): %.1f MB (one decoded photo: %.1f MB)\n",
                static_cast<double>(heldPeak) / 1e6, static_cast<double>(kPhoto.width()) * kPhoto.height() * 4 / 1e6);

    // The natural-size mode decodes every pixel: one step for information.
    {
        const QSignalBlocker quiet(ui(main).CheckOriginalSize);
        ui(main).CheckOriginalSize->setChecked(true);
    }
    picturePrefetcher().clear();
    const double natural = msOf([&] {
        listModel().setCurrentIndex(1);
        KindFlags kinds;
        DisplayPicture(main, kinds);
    });
    if (ui(main).Picture2->picture().size() != kPhoto)
        ++failures;
    std::printf("natural size (whole picture, scroll bars): %.1f ms for one file\n", natural);

    if (messageBox.shown > 0)
        std::printf("messages shown: %d, last: %s\n", messageBox.shown, qPrintable(messageBox.last));
    picturePrefetcher().clear();
    forms().destroyAll();
    return failures == 0 && messageBox.shown == 0 ? 0 : 1;
}

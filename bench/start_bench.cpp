// From starting the program with a list to its first picture on screen, with
// "start" clicked as soon as the list preview offers it, against a minimal Qt
// viewer (start_minimal_viewer) that shows the same picture scaled into a window
// of the same size. Aim: at most 2 times the viewer: the program's start keeps two
// waits of 100 ms of its own, which the viewer does not have.
//
// Runs on an X server (scripts/bench starts one with xvfb-run):
//
//   start_bench PROGRAM
//
// The picture is a 24-megapixel JPEG (6000 x 4000) in a colour that nothing else on
// the screen has; the list names only it. Each start is timed from the start of the
// process to the first screen grab that shows the picture over a good part of the
// window. The program is started on a fresh settings folder with the first-run
// setup done; the click (xdotool) goes to the "start" button as soon as a screen
// grab shows the preview with it. The best of several starts of each.

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include "BenchSupport.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "platform/Drives.h"
#include "platform/RealServices.h"
#include "platform/Services.h"

namespace {

using namespace vt;

constexpr int kStarts = 5;
constexpr int kGiveUpMs = 20000;
const QSize kPhoto(6000, 4000);

bool isPictureColour(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
}

// Where the list preview shows on screen: the main window opens at the top left
// corner of the screen, 960 x 720, its preview text box white at kPreviewBox and
// the light face of its "start" button at kStartButton.
const QPoint kPreviewBox(200, 400);
const QPoint kStartButton(491, 246);

// The share of a grid of points over the screen that shows the picture.
double pictureShare(const QImage& shot)
{
    int hits = 0;
    int points = 0;
    for (int y = 10; y < shot.height(); y += 20) {
        for (int x = 10; x < shot.width(); x += 20) {
            ++points;
            if (isPictureColour(shot.pixel(x, y)))
                ++hits;
        }
    }
    return points == 0 ? 0 : static_cast<double>(hits) / points;
}

bool previewColours(QRgb box, QRgb button)
{
    return box == qRgb(255, 255, 255) && qRed(button) >= 235 && qGreen(button) >= 235 && qBlue(button) >= 235
        && button != box;
}

bool previewShown(const QImage& shot)
{
    return previewColours(shot.pixel(kPreviewBox), shot.pixel(kStartButton));
}

// The same, from a grab of the two points alone.
bool previewShown(QScreen* screen)
{
    const auto pixelAt = [screen](const QPoint& point) {
        const QImage one = screen->grabWindow(0, point.x(), point.y(), 1, 1).toImage();
        return one.isNull() ? QRgb(0) : one.pixel(0, 0);
    };
    return previewColours(pixelAt(kPreviewBox), pixelAt(kStartButton));
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The size of the largest window on screen.
QSize largestWindow()
{
    QSize largest;
    const QStringList windows =
        run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".*")})
            .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& window : windows) {
        const QString geometry = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window});
        const QString size = geometry.section(QStringLiteral("Geometry: "), 1).section(u'\n', 0, 0);
        const QSize found(size.section(u'x', 0, 0).toInt(), size.section(u'x', 1, 1).toInt());
        // The root window and the screen-sized ones are not a program's window.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        if (found.width() >= screen.width() && found.height() >= screen.height())
            continue;
        if (found.width() * found.height() > largest.width() * largest.height())
            largest = found;
    }
    return largest;
}

// The processor time, user and system, that a running process has used so far.
double processorTimeMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's name, which ends with the last ")".
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Start {
    double ms = -1; // to the picture on screen; -1 when it never came
    double clickMs = -1; // to the first click on "start"
    double processorMs = -1; // the process's processor time (all its threads) by then
    QSize window;   // the size of the largest window then
};

// Starts the process and waits for the picture: `clickStart` clicks the preview's
// "start" button as soon as it is on screen.
Start timeStart(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                bool clickStart)
{
    Start result;
    // The click tool is started before the program and reads its commands from its
    // input: a click is then one line written to it, as quick as a user's, and the
    // start of a process of its own is not counted as the program's time.
    QProcess clicker;
    if (clickStart) {
        clicker.start(QStringLiteral("xdotool"), {QStringLiteral("-")});
        if (!clicker.waitForStarted(5000))
            return result;
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    qint64 lastClick = -1000;
    // A click on "start", again only after 100 ms: the preview may still be on the
    // screen while the first click is handled.
    const auto click = [&](qint64 at) {
        if (at - lastClick < 100)
            return;
        clicker.write(QStringLiteral("mousemove %1 %2 click 1\n").arg(kStartButton.x()).arg(kStartButton.y()).toLatin1());
        clicker.waitForBytesWritten(1000);
        lastClick = at;
        if (result.clickMs < 0)
            result.clickMs = static_cast<double>(at);
    };
    QScreen* screen = QGuiApplication::primaryScreen();
    qint64 lastWholeGrab = -1000;
    while (timer.elapsed() < kGiveUpMs) {
        QCoreApplication::processEvents();
        const qint64 at = timer.elapsed();
        // Until the first click the preview is looked for in its two points alone, a
        // grab far quicker than the whole screen's, so that the click follows it as
        // closely as a user's would; the whole screen is still looked at every 20 ms.
        if (clickStart && result.clickMs < 0 && at - lastWholeGrab < 20) {
            if (previewShown(screen))
                click(at);
            QThread::msleep(1);
            continue;
        }
        lastWholeGrab = at;
        const QImage shot = screen->grabWindow(0).toImage();
        if (pictureShare(shot) >= 0.15) {
            result.ms = static_cast<double>(at);
            result.processorMs = processorTimeMs(process.processId());
            break;
        }
        if (clickStart && previewShown(shot))
            click(at);
        QThread::msleep(2);
    }
    if (clickStart) {
        clicker.closeWriteChannel();
        clicker.waitForFinished(5000);
    }
    if (result.ms >= 0)
        result.window = largestWindow();
    process.kill();
    process.waitForFinished(5000);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: start_bench PROGRAM\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString viewer = QCoreApplication::applicationDirPath() + QStringLiteral("/start_minimal_viewer");

    QTemporaryDir dir;
    const QString c = dir.path() + QStringLiteral("/c");
    QDir().mkpath(c + QStringLiteral("/Photos"));
    QDir().mkpath(c + QStringLiteral("/Lists"));
    setDrives(DriveTable({{u'C', c}, {u'Z', QStringLiteral("/")}}));
    setServices(realServices());

    const QString photo = c + QStringLiteral("/Photos/photo.jpg");
    if (!bench::noisyPhoto(kPhoto).save(photo, "JPG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(photo));
        return 1;
    }
    const QString list = c + QStringLiteral("/Lists/book.lst");
    {
        QFile file(list);
        if (!file.open(QIODevice::WriteOnly) || file.write("C:\\Photos\\photo.jpg\r\n") < 0)
            return 1;
    }
    // The settings of a program that has been set up once.
    prepareStartUp();
    DirecData().CommentFontName = fixedText(QStringLiteral("MS UI Gothic"), kStyleFieldWidth);
    if (!WriteDirecData()) {
        std::fprintf(stderr, "cannot write the settings\n");
        return 1;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELLUMTROVE_DRIVES"), QStringLiteral("C=") + c);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    double programBest = 1e300;
    double programClick = -1;
    double programProcessor = 1e300;
    double viewerProcessor = 1e300;
    double viewerBest = 1e300;
    QSize window;
    int failures = 0;
    for (int round = 0; round < kStarts; ++round) {
        const Start start = timeStart(program, {list}, environment, true);
        if (start.ms < 0) {
            ++failures;
            continue;
        }
        if (start.ms < programBest)
            programClick = start.clickMs;
        programBest = std::min(programBest, start.ms);
        if (start.processorMs >= 0)
            programProcessor = std::min(programProcessor, start.processorMs);
        window = start.window;
        if (!window.isValid())
            continue;
        const Start baseline = timeStart(viewer, {photo, QString::number(window.width()), QString::number(window.height())},
                                         environment, false);
        if (baseline.ms < 0)
            ++failures;
        else
            viewerBest = std::min(viewerBest, baseline.ms);
        if (baseline.processorMs >= 0)
            viewerProcessor = std::min(viewerProcessor, baseline.processorMs);
    }
    if (failures > 0 || programBest > 1e299 || viewerBest > 1e299) {
        std::printf("start to first picture: no picture seen (%d failed starts), ratio -, aim 2.00  MISSED\n", failures);
        return 1;
    }
    std::printf("  (in the program's best start the preview and its button were on screen at %.0f ms)\n", programClick);
    // The fixed waits take time on the wall but none of the processor's; the processor
    // time (every thread, in ticks of 10 ms) is shown beside the figure.
    if (programProcessor < 1e299 && viewerProcessor < 1e299)
        std::printf("  (processor time to the picture, least of the starts: %.0f ms against %.0f ms)\n", programProcessor,
                    viewerProcessor);
    std::printf("start to first picture, start clicked at once (window %dx%d): %.0f ms against %.0f ms, ratio %.2f, "
                "aim 2.00%s\n",
                window.width(), window.height(), programBest, viewerBest, programBest / viewerBest,
                programBest / viewerBest <= 2.0 ? "" : "  MISSED");
    return 0;
}

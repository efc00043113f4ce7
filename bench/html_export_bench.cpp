// The HTML export against plain tools doing the same work, in the same run.
//
//   wav-to-mp3  a 60-second stereo WAV (44.1 kHz, 16 bit, generated here) encoded
//               at the export's default ratio (20 per cent: 32 kbit/s) through the
//               export's MP3 coder, against the lame command-line encoder at the
//               same bit rate, joint stereo and 44.1 kHz output (which the export
//               asks for; lame alone would resample to a lower rate at 32 kbit/s)
//               on the same file; target at most 1.1 times.
//   export      a list of 1,000 entries, each a 100 kB picture with a 200 kB WAV
//               companion, exported with conversion off (folders, button pictures,
//               2,000 copies, 1,000 pages), against cp copying the same 2,000 files
//               into one folder; target at most 2 times. Both write into a fresh
//               folder, removed before each round outside the timing.
//
// Each figure is the best of five rounds. lame and cp must be on PATH.

#include <cmath>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <sndfile.h>

#include "BenchSupport.h"
#include "CountingMessages.h"
#include "core/FileOps.h"
#include "core/Shared.h"
#include "htmlexport/ExportRun.h"
#include "htmlexport/Mp3Encoder.h"
#include "platform/Drives.h"
#include "platform/RealServices.h"
#include "platform/Services.h"

using namespace vt;

namespace {

bool writeSineWav(const QString& host, int seconds)
{
    SF_INFO info {};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(host).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> block(44100 * 2);
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < 44100; ++i) {
            const double t = (s * 44100 + i) / 44100.0;
            block[static_cast<size_t>(2 * i)] = static_cast<short>(9000 * std::sin(2 * M_PI * 440 * t));
            block[static_cast<size_t>(2 * i + 1)] = static_cast<short>(7000 * std::sin(2 * M_PI * 660 * t + s));
        }
        sf_writef_short(file, block.data(), 44100);
    }
    sf_close(file);
    return true;
}

double runTool(const QString& program, const QStringList& arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

template <typename F>
double best(F f)
{
    double result = 1e300;
    for (int round = 0; round < 5; ++round)
        result = std::min(result, f());
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    const bench::TemporaryDrive drive;
    const QString& root = drive.root();
    QDir().mkpath(root + QStringLiteral("/src"));
    bench::CountingMessages messageBox;
    Services services = realServices();
    services.messages = &messageBox;
    setServices(services);

    // WAV to MP3.
    const QString wav = root + QStringLiteral("/src/minute.wav");
    if (!writeSineWav(wav, 60))
        return 1;
    const double ours = best([&] {
        QElapsedTimer timer;
        timer.start();
        ConvertWavToMP3(QStringLiteral("C:\\src\\minute.wav"), QStringLiteral("C:\\src\\ours.mp3"), 20);
        return timer.nsecsElapsed() / 1e6;
    });
    const double lame = best([&] {
        return runTool(QStringLiteral("lame"), {QStringLiteral("--silent"), QStringLiteral("-b"), QStringLiteral("32"),
                                                QStringLiteral("-m"), QStringLiteral("j"),
                                                QStringLiteral("--resample"), QStringLiteral("44.1"), wav,
                                                root + QStringLiteral("/src/lame.mp3")});
    });
    std::printf("wav-to-mp3: coder %.1f ms, lame %.1f ms, ratio %.2f, aim 1.10%s\n", ours, lame, ours / lame,
                ours / lame <= 1.10 ? "" : "  MISSED");

    // Export of 1,000 entries.
    constexpr int kEntries = 1000;
    const QByteArray picture(100 * 1024, 'p');
    const QByteArray sound(200 * 1024, 's');
    std::vector<ListEntry> entries(1);
    QStringList sources;
    QDir().mkpath(root + QStringLiteral("/list"));
    for (int i = 1; i <= kEntries; ++i) {
        const QString name = QStringLiteral("pic%1").arg(i, 4, 10, QLatin1Char('0'));
        for (const auto& [ext, bytes] : {std::pair{QStringLiteral(".jpg"), picture}, std::pair{QStringLiteral(".wav"), sound}}) {
            QFile f(root + QStringLiteral("/list/") + name + ext);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            sources << f.fileName();
        }
        ListEntry e;
        e[0] = QStringLiteral("C:\\list\\") + name + QStringLiteral(".jpg");
        e[1] = QStringLiteral("C:\\list\\") + name + QStringLiteral(".wav");
        e[2] = QStringLiteral("9999");
        entries.push_back(e);
    }
    ExportSettings settings;
    settings.mainDir = QStringLiteral("C:\\Book");
    settings.convertWav = false;
    // The book's folder is removed before each round, outside the timing, as cp's
    // is: the delete option's own pauses (to let the comment window go) are not work.
    settings.deleteFolder = false;
    for (auto& image : settings.buttonImages) {
        image = QImage(32, 20, QImage::Format_RGB32);
        image.fill(Qt::green);
    }
    const double exportMs = best([&] {
        QDir(root + QStringLiteral("/Book")).removeRecursively();
        QElapsedTimer timer;
        timer.start();
        const ExportOutcome outcome = runExport(settings, entries, kEntries, ExportHooks());
        if (outcome.pages != kEntries || outcome.anyFailure())
            std::fprintf(stderr, "export wrote %d pages with failures\n", outcome.pages);
        return timer.nsecsElapsed() / 1e6;
    });
    const double cpMs = best([&] {
        QDir(root + QStringLiteral("/cpcopy")).removeRecursively();
        QDir().mkpath(root + QStringLiteral("/cpcopy"));
        return runTool(QStringLiteral("cp"), QStringList(sources) << root + QStringLiteral("/cpcopy"));
    });
    std::printf("export: %d entries %.1f ms, cp %.1f ms, ratio %.2f, aim 2.00%s\n", kEntries, exportMs, cpMs,
                exportMs / cpMs, exportMs / cpMs <= 2.0 ? "" : "  MISSED");
    std::printf("messages shown: %d\n", messageBox.shown);
    return 0;
}

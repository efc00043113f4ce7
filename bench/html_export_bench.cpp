// The HTML export against the same work done plainly in this process, in the same
// run: no baseline pays for starting a process.
//
//   wav-to-mp3  a 60-second stereo WAV (44.1 kHz, 16 bit, generated here) encoded
//               at the export's default ratio (20 per cent: 32 kbit/s) through the
//               export's MP3 coder, against libmp3lame's own encode loop over the
//               same samples read from the same file by libsndfile, at the same bit
//               rate, joint stereo and 44.1 kHz output; target at most 1.1 times.
//   export      a list of 1,000 entries, each a 100 kB picture with a 200 kB WAV
//               companion, exported with conversion off (folders, button pictures,
//               2,000 copies, 1,000 pages), against std::filesystem::copy_file of
//               the same 2,000 files into one folder in a loop; target at most 2
//               times. Both write into a fresh folder, removed before each round
//               outside the timing.
//
// Each figure is the best of five rounds, in processor time of this thread (the
// copies' reads and writes count in it; other programs on the machine do not).

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lame/lame.h>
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

// libmp3lame's encode loop as its own documentation shows it: the samples read
// whole, encoded in one call, flushed and written; settings as the export's coder
// asks for them, the LAME tag frame included.
bool lameEncode(const QString& wavHost, const QString& mp3Host)
{
    SF_INFO info {};
    SNDFILE* wav = sf_open(QFile::encodeName(wavHost).constData(), SFM_READ, &info);
    if (!wav)
        return false;
    std::vector<short> samples(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t frames = sf_readf_short(wav, samples.data(), info.frames);
    sf_close(wav);
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, info.channels);
    lame_set_in_samplerate(lame, info.samplerate);
    lame_set_out_samplerate(lame, 44100);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_brate(lame, 32);
    lame_set_VBR(lame, vbr_off);
    lame_set_write_id3tag_automatic(lame, 0);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<unsigned char> buffer(static_cast<size_t>(frames * 5 / 4 + 7200));
    int size = lame_encode_buffer_interleaved(lame, samples.data(), static_cast<int>(frames), buffer.data(),
                                              static_cast<int>(buffer.size()));
    if (size >= 0) {
        const int flushed = lame_encode_flush(lame, buffer.data() + size, static_cast<int>(buffer.size()) - size);
        size = flushed < 0 ? -1 : size + flushed;
    }
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    lame_close(lame);
    if (size < 0)
        return false;
    std::FILE* mp3 = std::fopen(QFile::encodeName(mp3Host).constData(), "wb");
    if (!mp3)
        return false;
    bool ok = std::fwrite(buffer.data(), 1, static_cast<size_t>(size), mp3) == static_cast<size_t>(size);
    if (tagSize > 0 && tagSize <= sizeof tag)
        ok = std::fseek(mp3, 0, SEEK_SET) == 0 && std::fwrite(tag, 1, tagSize, mp3) == tagSize && ok;
    return std::fclose(mp3) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareProcess();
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
    int failures = 0;
    const auto [ours, lame] = bench::bestOfRounds(
        5,
        [&] {
            if (!ConvertWavToMP3(QStringLiteral("C:\\src\\minute.wav"), QStringLiteral("C:\\src\\ours.mp3"), 20))
                ++failures;
        },
        [&] {
            if (!lameEncode(wav, root + QStringLiteral("/src/lame.mp3")))
                ++failures;
        });
    if (QFileInfo(root + QStringLiteral("/src/ours.mp3")).size() != QFileInfo(root + QStringLiteral("/src/lame.mp3")).size())
        std::printf("  (the coder's file and the baseline's differ in size)\n");
    bench::printFigure("wav-to-mp3, 60 s stereo, coder against libmp3lame's loop", ours, lame, 1.1);

    // Export of 1,000 entries.
    constexpr int kEntries = 1000;
    const QByteArray picture(100 * 1024, 'p');
    const QByteArray sound(200 * 1024, 's');
    std::vector<ListEntry> entries(1);
    std::vector<std::filesystem::path> sources;
    QDir().mkpath(root + QStringLiteral("/list"));
    for (int i = 1; i <= kEntries; ++i) {
        const QString name = QStringLiteral("pic%1").arg(i, 4, 10, QLatin1Char('0'));
        for (const auto& [ext, bytes] : {std::pair{QStringLiteral(".jpg"), picture}, std::pair{QStringLiteral(".wav"), sound}}) {
            QFile f(root + QStringLiteral("/list/") + name + ext);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            sources.emplace_back(QFile::encodeName(f.fileName()).toStdString());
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
    const auto [exportMs, copyMs] = bench::bestOfTimedRounds(
        5,
        [&] {
            QDir(root + QStringLiteral("/Book")).removeRecursively();
            const double start = bench::threadMs();
            const ExportOutcome outcome = runExport(settings, entries, kEntries, ExportHooks());
            const double spent = bench::threadMs() - start;
            if (outcome.pages != kEntries || outcome.anyFailure()) {
                std::printf("  (export wrote %d pages with failures)\n", outcome.pages);
                ++failures;
            }
            return spent;
        },
        [&] {
            const QString folder = root + QStringLiteral("/copies");
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            const double start = bench::threadMs();
            const std::filesystem::path target(QFile::encodeName(folder).toStdString());
            for (const std::filesystem::path& source : sources)
                std::filesystem::copy_file(source, target / source.filename());
            return bench::threadMs() - start;
        });
    bench::printFigure("export of 1,000 entries against copying their 2,000 files", exportMs, copyMs, 2.0);
    if (messageBox.shown != 0) {
        std::printf("  (messages shown: %d: %s)\n", messageBox.shown, qPrintable(messageBox.last));
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

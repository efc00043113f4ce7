// A whole HTML export in a process of its own, for the kill loop
// (kill-export-loop beside this file), which kills it at random moments and then
// looks for torn files and temporaries in the book it was writing.
//
//   export_under_kill prepare ROOT        makes the sources under ROOT (drive C:)
//   export_under_kill export ROOT FOLDER  exports them into FOLDER ("C:\Book")
//
// The sources are large enough that a kill lands in the media copies, the MP3
// conversions and the pages alike. Every file the export makes is the same on every
// run, so a finished run's book is the measure of every file of a killed one.
#include <cmath>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include <sndfile.h>

#include "core/ListEntry.h"
#include "htmlexport/ExportRun.h"
#include "htmlexport/Mp3Encoder.h"
#include "platform/Drives.h"
#include "platform/Services.h"

using namespace vt;

namespace {

constexpr int kPages = 240;

// Nobody answers: messages are printed, questions get No.
class PrintedMessages : public MessageService {
public:
    void message(const QString& text, const QString&, bool) override
    {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
    }
    bool askYesNo(const QString&, const QString&, bool) override { return false; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

class SilentBeeper : public Beeper {
public:
    void beep() override {}
};

bool writeBytes(const QString& host, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(host).absolutePath());
    QFile file(host);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeTone(const QString& host, double frequency)
{
    SF_INFO info {};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(host).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> samples(44100 * 2 * 4);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(6000 * std::sin(2 * M_PI * frequency * static_cast<double>(i / 2) / 44100));
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
    sf_close(file);
    return true;
}

int prepare(const QString& root)
{
    QRandomGenerator random(33);
    for (int i = 1; i <= 6; ++i) {
        QByteArray bytes(4 * 1024 * 1024, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        if (!writeBytes(root + QStringLiteral("/src/picture%1.jpg").arg(i), bytes))
            return 1;
    }
    for (int i = 1; i <= 4; ++i) {
        if (!writeTone(root + QStringLiteral("/src/voice%1.wav").arg(i), 220.0 * i))
            return 1;
    }
    for (int i = 1; i <= 3; ++i) {
        if (!writeBytes(root + QStringLiteral("/src/story%1.txt").arg(i),
                        QByteArray("line one\r\nline two of story ") + QByteArray::number(i)))
            return 1;
    }
    return 0;
}

int exportBook(const QString& bookFolder)
{
    std::vector<ListEntry> entries(1);
    for (int i = 0; i < kPages; ++i) {
        ListEntry e;
        e[0] = i % 10 == 9 ? QStringLiteral("C:\\src\\story%1.txt").arg(i % 3 + 1)
                           : QStringLiteral("C:\\src\\picture%1.jpg").arg(i % 6 + 1);
        if (i % 3 == 0)
            e[1] = QStringLiteral("C:\\src\\voice%1.wav").arg(i % 4 + 1);
        e[3] = QStringLiteral("<<<<<\r\npage %1 <of> the book").arg(i + 1);
        entries.push_back(e);
    }
    ExportSettings settings;
    settings.mainDir = bookFolder;
    // The old files stay, so that every copy and page replaces one made before.
    settings.deleteFolder = false;
    for (auto& image : settings.buttonImages) {
        image = QImage(64, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
    }
    ExportHooks hooks;
    hooks.convert = [](const QString& wav, const QString& mp3, std::int16_t ratio) {
        return ConvertWavToMP3(wav, mp3, ratio);
    };
    const ExportOutcome outcome = runExport(settings, entries, kPages, hooks);
    std::printf("pages %d, failures %d\n", outcome.pages,
                outcome.failedCopies + outcome.failedConversions + outcome.failedPages);
    return outcome.anyFailure() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: export_under_kill prepare ROOT | export ROOT FOLDER\n");
        return 2;
    }
    const QString root = QDir(args.at(2)).absolutePath();
    setDrives(DriveTable({{u'C', root}, {u'Z', QStringLiteral("/")}}));
    PrintedMessages messages;
    SilentBeeper beeper;
    Services services = platformServices();
    services.messages = &messages;
    services.beeper = &beeper;
    setServices(services);
    if (args.at(1) == u"prepare")
        return prepare(root);
    if (args.at(1) == u"export" && args.size() == 4)
        return exportBook(args.at(3));
    return 2;
}

#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/Shared.h"
#include "engine/ProgramState.h"
#include "platform/Drives.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"

namespace vt::fuzz {
namespace {

class SilentMessages : public MessageService {
public:
    void message(const QString&, const QString&, bool) override {}
    bool askYesNo(const QString&, const QString&, bool) override { return false; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

class NoDialogs : public DialogService {
public:
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    std::optional<QColor> chooseColour(QWidget*, const QColor&) override { return std::nullopt; }
};

class InstantClock : public Clock {
public:
    std::int64_t tickCount() override { return now; }
    void pumpEvents() override {}
    void idle(std::int64_t deadline) override { now = std::max(now, deadline); }
    std::int64_t now = 0;
};

class NoLauncher : public ProcessLauncher {
public:
    bool start(const QString&, const QStringList&) override { return false; }
};

class NoBeeper : public Beeper {
public:
    void beep() override {}
};

class NoEnd : public ProgramEnd {
public:
    void endProgram(int) override {}
};

class FixedScreen : public ScreenInfo {
public:
    QSize sizeTwips() override { return {1024 * 15, 768 * 15}; }
    int twipsPerPixelX() override { return 15; }
    int twipsPerPixelY() override { return 15; }
};

} // namespace

void setUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Some readers reach a window (the drive window, the progress window).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own clean-up at exit is not what is being fuzzed.
    new QApplication(argc, argv);
    static QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/c/Vellumtroves/ForProgramRun_ZQX"));
    setDrives(DriveTable({{u'C', dir.path() + QStringLiteral("/c")}}));
    static SilentMessages messages;
    static NoDialogs dialogs;
    static InstantClock clock;
    static NoLauncher launcher;
    static NoBeeper beeper;
    static NoEnd end;
    static FixedScreen screen;
    setServices(Services{&messages, &dialogs, &clock, &launcher, &beeper, &end, &screen});
}

void startInput()
{
    setUpOnce();
    resetProgramState();
}

QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QStringList lines(const QByteArray& bytes)
{
    return splitLines(textcodec::decodeFile(bytes));
}

void writeFile(const QString& virtualPath, const QByteArray& bytes)
{
    QFile file(toHostPath(virtualPath));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

} // namespace vt::fuzz

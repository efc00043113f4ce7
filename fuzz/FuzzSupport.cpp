#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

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
#include "support/ScriptedServices.h"

namespace vt::fuzz {
namespace {

// The services of the input that runs: message boxes that answer No, dialogs that
// are cancelled, a clock that runs waits at once, and launchers and beeps that only
// record. Made anew for each input, so that what they record does not pile up from
// one input to the next.
std::unique_ptr<test::ScriptedServices>& inputServices()
{
    static std::unique_ptr<test::ScriptedServices> current;
    return current;
}

void installFreshServices()
{
    auto fresh = std::make_unique<test::ScriptedServices>();
    setServices(fresh->asServices());
    inputServices() = std::move(fresh);
}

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
    installFreshServices();
}

void startInput()
{
    setUpOnce();
    resetProgramState();
    installFreshServices();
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

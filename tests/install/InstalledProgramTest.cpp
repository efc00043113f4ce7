// The program as a user gets it: installed under a prefix outside the build
// folder, started from there on a real X server with a window manager, with a list
// on its command line as a file manager starts it. Its modules (web pages, media)
// must be found beside the installed program, and its windows carry the program's
// icon.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "core/SettingsRecord.h"
#include "core/StartUp.h"
#include "platform/Drives.h"
#include "support/Waits.h"

namespace vt {
namespace {

xcb_connection_t* x11()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atom(const char* name)
{
    const auto cookie = xcb_intern_atom(x11(), 0, static_cast<uint16_t>(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(x11(), cookie, nullptr),
                                                                   &free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(x11())).data->root;
}

// A property of a window as 32-bit values (empty when it has none).
std::vector<uint32_t> property32(xcb_window_t window, const char* name, xcb_atom_t type)
{
    const auto cookie = xcb_get_property(x11(), 0, window, atom(name), type, 0, 1 << 20);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(x11(), cookie, nullptr),
                                                                    &free);
    if (!reply || reply->format != 32)
        return {};
    const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(first, first + xcb_get_property_value_length(reply.get()) / 4);
}

// The visible windows that the window manager manages for the process `pid`.
std::vector<xcb_window_t> windowsOf(qint64 pid)
{
    std::vector<xcb_window_t> found;
    for (const uint32_t window : property32(rootWindow(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        const std::vector<uint32_t> owner = property32(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        if (!owner.empty() && owner.front() == static_cast<uint32_t>(pid))
            found.push_back(window);
    }
    return found;
}

// The sizes of the pictures in a window's icon (_NET_WM_ICON: width, height, then
// that many pixels, for each picture).
std::vector<int> iconSizes(xcb_window_t window)
{
    const std::vector<uint32_t> icon = property32(window, "_NET_WM_ICON", XCB_ATOM_CARDINAL);
    std::vector<int> sizes;
    for (std::size_t at = 0; at + 2 <= icon.size();) {
        const std::size_t width = icon[at];
        const std::size_t height = icon[at + 1];
        if (width != height || at + 2 + width * height > icon.size())
            return {};
        sizes.push_back(static_cast<int>(width));
        at += 2 + width * height;
    }
    return sizes;
}

// Asks the window manager to close a window, as its close button does.
void closeThroughWindowManager(xcb_window_t window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("_NET_CLOSE_WINDOW");
    event.data.data32[0] = XCB_CURRENT_TIME;
    event.data.data32[1] = 2; // from a pager or a task bar: a user's own act
    xcb_send_event(x11(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(x11());
}

// The page's colour, which nothing else on the screen has.
bool isPageColour(QRgb pixel)
{
    return qRed(pixel) > 220 && qGreen(pixel) < 40 && qBlue(pixel) > 220;
}

// The share of the screen that shows the page, on a coarse sample of it.
double pageShare(const QImage& shot)
{
    const QImage sample = shot.scaled(64, 48, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int hits = 0;
    for (int y = 0; y < sample.height(); ++y) {
        for (int x = 0; x < sample.width(); ++x)
            hits += isPageColour(sample.pixel(x, y)) ? 1 : 0;
    }
    return static_cast<double>(hits) / (sample.width() * sample.height());
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A WAV file of a fifth of a second of silence: 16-bit mono PCM at 8 kHz.
QByteArray silentWave()
{
    const quint32 samples = 1600;
    QByteArray wave;
    QDataStream out(&wave, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    wave.append(QByteArray(samples * 2, '\0'));
    return wave;
}

// The host paths of the shared libraries a running process has loaded.
QString loadedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

// How long the list text shows as a preview before the first entry, when nobody
// presses "start": 31 steps of a second.
constexpr int kListPreviewMs = 31'000;

class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 platform (run through tests/x11main/under-xvfb)";
        ASSERT_TRUE(test::waitFor(
            [] { return !property32(rootWindow(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty(); }))
            << "no window manager on the display";
        ASSERT_TRUE(dir.isValid());
        // Outside the build folder, where a program never looks for its modules.
        ASSERT_FALSE(prefix.startsWith(QStringLiteral(VT_BUILD_DIR "/")));
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(VT_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(VT_BUILD_DIR), QStringLiteral("--prefix"), prefix});
        ASSERT_TRUE(install.waitForFinished(test::kProgramRunLimitMs));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

        // A home whose settings have been set up once, so that no first-run setup
        // stands between the start and the list.
        QDir().mkpath(home + QStringLiteral("/book"));
        setDrives(DriveTable({{u'C', home}, {u'Z', QStringLiteral("/")}}));
        prepareStartUp();
        DirecData().CommentFontName = fixedText(QStringLiteral("MS UI Gothic"), kStyleFieldWidth);
        ASSERT_TRUE(WriteDirecData());
    }

    QTemporaryDir dir;
    const QString prefix = dir.path() + QStringLiteral("/prefix");
    const QString home = dir.path() + QStringLiteral("/home");
};

TEST_F(InstalledProgram, ShowsAWebPageOfAListGivenOnItsCommandLine)
{
    ASSERT_TRUE(writeFile(home + QStringLiteral("/book/page.html"),
                          "<html><body style=\"margin:0;background:#ff00ff\"><h1>page</h1></body></html>"));
    ASSERT_TRUE(writeFile(home + QStringLiteral("/book/voice.wav"), silentWave()));
    // The page plays its companion sound as it shows.
    ASSERT_TRUE(writeFile(home + QStringLiteral("/book/web.lst"),
                          "C:\\book\\page.html @WITH=C:\\book\\voice.wav ENDWITH\r\n"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The home is the test's own: what the web engine keeps there stays in it.
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("VELLUMTROVE_DRIVES"), QStringLiteral("C=") + home);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(prefix + QStringLiteral("/bin/vellumtrove"), {home + QStringLiteral("/book/web.lst")});
    ASSERT_TRUE(program.waitForStarted(test::kHangLimitMs));

    // The list's preview comes first; the page follows when its wait (about half a
    // minute) runs out, as for a user who does not press "start": the preview's
    // wait and then the hang limit.
    QScreen* screen = QGuiApplication::primaryScreen();
    QImage shot;
    bool shown = false;
    // What the start loaded, looked at once its windows are up and before the page
    // with its sound: no media framework yet.
    QString loadedAtStart;
    // A look at the whole screen is costly: one every quarter of a second.
    const QDeadlineTimer deadline(kListPreviewMs + test::kHangLimitMs);
    while (!shown && !deadline.hasExpired() && program.state() == QProcess::Running) {
        QTest::qWait(250);
        shot = screen->grabWindow(0).toImage();
        shown = pageShare(shot) > 0.1;
        if (!shown && loadedAtStart.isEmpty() && !windowsOf(program.processId()).empty())
            loadedAtStart = loadedLibraries(program.processId());
    }
    // VT_SCREENSHOT=FILE.png keeps the last look at the screen, to see what it showed.
    const QString saveTo = qEnvironmentVariable("VT_SCREENSHOT");
    if (!saveTo.isEmpty())
        shot.save(saveTo);
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended";
    EXPECT_TRUE(shown) << "the page never showed";
    ASSERT_FALSE(loadedAtStart.isEmpty()) << "the program's windows were never seen before the page";
    EXPECT_FALSE(loadedAtStart.contains(QStringLiteral("libQt6Multimedia")));
    EXPECT_FALSE(loadedAtStart.contains(QStringLiteral("libvellumtrove_media")));
    for (const char* name : {"web", "media"}) {
        const QString module = prefix + QStringLiteral("/lib/vellumtrove/libvellumtrove_%1.so").arg(QLatin1String(name));
        EXPECT_TRUE(test::waitFor([&] { return loadedLibraries(program.processId()).contains(module); }))
            << "not loaded: " << module.toStdString();
    }

    const std::vector<xcb_window_t> windows = windowsOf(program.processId());
    ASSERT_FALSE(windows.empty());
    for (const xcb_window_t window : windows) {
        const std::vector<int> sizes = iconSizes(window);
        for (const int size : {16, 32, 48})
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << "window " << window << ": no "
                                                                                  << size << " icon";
    }

    // Closed as a user closes it, the main window (the one window open) ends the
    // program.
    for (const xcb_window_t window : windows)
        closeThroughWindowManager(window);
    EXPECT_TRUE(program.waitForFinished(test::kHangLimitMs)) << "the program did not end";
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(test::kHangLimitMs);
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace vt

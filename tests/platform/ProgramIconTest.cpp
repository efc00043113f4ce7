#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include "platform/Application.h"

using namespace vt;

namespace {

// Whether a picture format plugin of Qt's (a library under ".../imageformats/") is
// loaded into this process.
bool anyPictureFormatPluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

} // namespace

// Runs the function in a child process and gives its exit code (-1 when it ended
// otherwise).
template <typename F>
int inChild(F f)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(f());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

namespace {

// Red square PNG pictures of 16, 48 and 256 pixels in the folder, and a name that
// reads as nothing.
QStringList writeIconPictures(const QTemporaryDir& dir)
{
    QStringList paths;
    for (const int size : {16, 48, 256})
        paths << dir.filePath(QStringLiteral("icon-%1.png").arg(size));
    // Writing a PNG loads the plugins: the pictures are written by another process.
    const int written = inChild([&] {
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const int size = QStringList{QStringLiteral("16"), QStringLiteral("48"), QStringLiteral("256")}[i].toInt();
            QImage picture(size, size, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            if (!picture.save(paths[i], "PNG"))
                return 1;
        }
        return 0;
    });
    if (written != 0)
        return {};
    paths << dir.filePath(QStringLiteral("missing.png"));
    return paths;
}

} // namespace

TEST(ProgramIcon, HoldsEachPngSizeAndLoadsNoPictureFormatPlugin)
{
    QTemporaryDir dir;
    // A name that reads as nothing adds no size.
    const QStringList paths = writeIconPictures(dir);
    ASSERT_FALSE(paths.isEmpty());

    const bool loadedBefore = anyPictureFormatPluginLoaded();
    QApplication::setWindowIcon(QIcon());
    setWindowIconOfPngFilesSoon(paths);
    QCoreApplication::processEvents();
    const QIcon icon = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {48, 48}, {256, 256}}));
    EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage().pixel(10, 10), qRgb(255, 0, 0));
    if (loadedBefore)
        GTEST_SKIP() << "a test before this one loaded a picture format plugin";
    EXPECT_FALSE(anyPictureFormatPluginLoaded()) << "reading the icon loaded a picture format plugin";
}

// The icon read on its own thread is every window's icon from the event loop's first
// turn on: a window shown before it gets it then.
TEST(ProgramIcon, IsEveryWindowsIconFromTheEventLoopsFirstTurn)
{
    QTemporaryDir dir;
    const QStringList paths = writeIconPictures(dir);
    ASSERT_FALSE(paths.isEmpty());
    QApplication::setWindowIcon(QIcon());
    // A window whose native window was made before the turn.
    QWidget early;
    early.winId();
    ASSERT_NE(early.windowHandle(), nullptr);

    setWindowIconOfPngFilesSoon(paths);
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    EXPECT_TRUE(early.windowHandle()->icon().isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {48, 48}, {256, 256}}));
    EXPECT_EQ(early.windowHandle()->icon().pixmap(QSize(48, 48)).toImage().pixel(10, 10), qRgb(255, 0, 0));
    QApplication::setWindowIcon(QIcon());
}

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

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

TEST(ProgramIcon, HoldsEachPngSizeAndLoadsNoPictureFormatPlugin)
{
    QTemporaryDir dir;
    QStringList paths;
    for (const int size : {16, 48, 256})
        paths << dir.filePath(QStringLiteral("icon-%1.png").arg(size));
    // Writing a PNG loads the plugins: the pictures are written by another process.
    ASSERT_EQ(inChild([&] {
                  for (qsizetype i = 0; i < paths.size(); ++i) {
                      const int size = QStringList{QStringLiteral("16"), QStringLiteral("48"), QStringLiteral("256")}[i].toInt();
                      QImage picture(size, size, QImage::Format_ARGB32);
                      picture.fill(Qt::red);
                      if (!picture.save(paths[i], "PNG"))
                          return 1;
                  }
                  return 0;
              }),
              0);
    // A name that reads as nothing adds no size.
    paths << dir.filePath(QStringLiteral("missing.png"));

    const bool loadedBefore = anyPictureFormatPluginLoaded();
    const QIcon icon = iconOfPngFiles(paths);
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {48, 48}, {256, 256}}));
    EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage().pixel(10, 10), qRgb(255, 0, 0));
    if (loadedBefore)
        GTEST_SKIP() << "a test before this one loaded a picture format plugin";
    EXPECT_FALSE(anyPictureFormatPluginLoaded()) << "reading the icon loaded a picture format plugin";
}

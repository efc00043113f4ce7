#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/FileOps.h"
#include "mainwindow/FormMain.h"
#include "platform/FormRegistry.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// The caption of file operations is the main window's title.
class MainWindowCaptionTest : public ::testing::Test {
protected:
    void write(const char* virtualPath, const QByteArray& bytes) const
    {
        env.writeBytes(QString::fromUtf8(virtualPath), bytes);
    }

    test::TestEnvironment env;
};

TEST_F(MainWindowCaptionTest, CaptionsNeedNoMainWindow)
{
    // A file operation while the main window is not loaded does not load it.
    write("C:\\a.txt", "a");
    CopyFileSpec(QStringLiteral("C:\\a.txt,C:\\b.txt"));
    DeleteFileFso(QStringLiteral("C:\\b.txt"));
    EXPECT_EQ(forms().ifLoaded<FormMain>(), nullptr);
    EXPECT_EQ(mainCaption(), QString());
}

TEST_F(MainWindowCaptionTest, IsTheTitleOfTheLoadedMainWindow)
{
    FormMain& main = forms().get<FormMain>();
    setMainCaption(QStringLiteral("フォルダー削除中 "));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("フォルダー削除中 "));
    main.setWindowTitle(QStringLiteral("before"));
    EXPECT_EQ(mainCaption(), QStringLiteral("before"));
}

} // namespace

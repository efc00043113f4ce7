// The road a new user takes through the main window, on the real X11 platform
// under a window manager: native windows, window containers, owner hints and the
// window order exist there and not on the offscreen platform of the other tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QVideoWidget>

#include "corewindows/FormSendApliSet.h"
#include "corewindows/FormSendTo.h"
#include "core/ListModel.h"
#include "core/Shared.h"
#include "engine/FormCommandConbo.h"
#include "engine/MediaPlayers.h"
#include "engine/Navigation.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "core/SettingsRecord.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ListOpening.h"
#include "platform/Drives.h"
#include "platform/RealServices.h"
#include "support/DialogAnswers.h"
#include "support/MediaFakes.h"
#include "support/QtPrinters.h"
#include "support/TestWatchdog.h"
#include "support/Waits.h"
#include "support/X11Desktop.h"

namespace vt {
namespace {

using test::kHangLimitMs;
using test::u8;
using test::rootWindows;
using test::shownTitle;
using test::stackPosition;
using test::waitFor;

// Waits for the video to show. When it does not, writes first where every thread
// stands: the video renderer starts the picture only through the main thread, and
// gives up when that does not answer within a second, so the stacks show what held
// the main thread and what the streaming threads wait for.
bool videoShows(const std::function<bool()>& shows, const char* what)
{
    if (waitFor(shows))
        return true;
    test::writeAllThreadStacks(what);
    return false;
}

class MainWindowOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the X11 platform (run through tests/x11main/under-xvfb)";
        ASSERT_TRUE(waitFor([] { return !rootWindows("_NET_SUPPORTING_WM_CHECK").empty(); }))
            << "no window manager on the display";

        world.put(R"(C:\book\clip.avi)", test::fixture(QStringLiteral("tiny-clip.avi")));
        world.put(R"(C:\book\page.html)", "<html><body><h1>page</h1></body></html>");
        world.put(R"(C:\book\small.jpg)", test::pictureFile(QSize(200, 150), Qt::red));
        world.put(R"(C:\book\inner.lst)", "C:\\book\\small.jpg\r\n");
        world.put(R"(C:\book\a.lst)",
                  "C:\\book\\clip.avi\r\nC:\\book\\page.html\r\nC:\\book\\small.jpg\r\nC:\\book\\inner.lst\r\n");
        // The file dialog is the real one; the test answers it as a user would.
        Services mixed = services();
        mixed.dialogs = realServices().dialogs;
        setServices(mixed);
    }

    test::ShowingWorld world;
    FormMain& main = *world.main;
};

TEST_F(MainWindowOnX11, VideoThenWebThenARelayoutThenTheSendSettings)
{
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, kHangLimitMs));

    // Open: the dialog offers the lists and every file, and the list typed into it
    // opens.
    {
        test::DialogAnswers answers({toHostPath(u8(R"(C:\book\a.lst)"))});
        handlers(main).CommandOpenFileList_Click();
        EXPECT_EQ(answers.offered, (QStringList{QStringLiteral("(*.lst)"), QStringLiteral("(*.*) (*)")}));
        EXPECT_TRUE(answers.otherBoxes.isEmpty()) << answers.otherBoxes.join(u'|').toStdString();
    }
    ASSERT_EQ(listModel().itemCount(), 4);

    // Start, then the video.
    handlers(main).CommandNoText_Click();
    ASSERT_EQ(listModel().currentIndex(), 1);
    ASSERT_TRUE(videoShows([&] {
        const auto* video = ui(main).MediaPlayer1->findChild<QVideoWidget*>();
        return video && video->isVisible() && mediaPlayer1().durationMs() > 0;
    }, "the video did not start")) << "the video did not start";

    // Next: the web page, whose first view turns the main window into an OpenGL window.
    CommandRight_Click();
    ASSERT_EQ(listModel().currentIndex(), 2);
    ASSERT_TRUE(waitFor([&] {
        const QWidget* view = webPageViewIn(ui(main).WebBrowser1);
        return view && view->isVisible() && !view->property("title").toString().isEmpty();
    })) << "the page did not load";

    // Next: the picture, then the main window is laid out again in every way.
    CommandRight_Click();
    ASSERT_EQ(listModel().currentIndex(), 3);
    ui(main).CheckOriginalSize->click();
    EXPECT_TRUE(ui(main).CheckOriginalSize->isChecked());
    main.resize(main.width() - 40, main.height() - 30);
    EXPECT_TRUE(waitFor([&] { return test::sizeSettled(main); })) << "the window manager did not resize the window";
    ui(main).CheckOriginalSize->click();

    // Back to the video: it shows again.
    CommandLeft_Click();
    CommandLeft_Click();
    ASSERT_EQ(listModel().currentIndex(), 1);
    EXPECT_TRUE(videoShows([&] {
        const auto* video = ui(main).MediaPlayer1->findChild<QVideoWidget*>();
        return video && video->isVisible() && !mediaPlayer1().failed();
    }, "the video did not show again")) << "the video did not show again";

    // A list file as an entry goes the picture's road and says nothing.
    for (int i = 0; i < 3; ++i)
        CommandRight_Click();
    ASSERT_EQ(listModel().currentIndex(), 4);
    EXPECT_TRUE(world.env.messages.shown.isEmpty()) << world.env.messages.shown.join(u'|').toStdString();

    // SendTo, its settings, their exit: the Send window is above the main window again.
    handlers(main).CommandSendTo_Click();
    FormSendTo& send = forms().get<FormSendTo>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&send, kHangLimitMs));
    send.CommandSetting_Click();
    ASSERT_TRUE(waitFor([&] { return stackPosition(main) < 0 || !main.isVisible(); }));
    forms().get<FormSendApliSet>().CommandExit_Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, kHangLimitMs));
    EXPECT_TRUE(waitFor([&] {
        const int mainAt = stackPosition(main);
        return mainAt >= 0 && stackPosition(send) > mainAt;
    })) << "main at " << stackPosition(main) << ", Send window at " << stackPosition(send);

    // The immediate-command window's title bar is empty, not the program's name.
    handlers(main).LabelCommand_Click();
    FormCommandConbo& command = forms().get<FormCommandConbo>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&command, kHangLimitMs));
    EXPECT_TRUE(waitFor([&] { return shownTitle(command).isEmpty(); }))
        << shownTitle(command).toStdString();
    forms().unload<FormCommandConbo>();
    forms().unload<FormSendTo>();

    // Back to the web page, then another list: the page goes, and the list text and
    // its start button are what a click meets.
    for (int i = 0; i < 2; ++i)
        CommandLeft_Click();
    ASSERT_EQ(listModel().currentIndex(), 2);
    ASSERT_TRUE(waitFor([&] {
        const QWidget* view = webPageViewIn(ui(main).WebBrowser1);
        return view && view->isVisible();
    })) << "the page did not show again";
    ui(main).CheckQuiCkWork->setChecked(false);
    QString metAtStart;
    bool webDuringPreview = false;
    for (int pump = 1; pump <= 400; ++pump)
        world.env.clock.atPump[world.env.clock.pumps + pump] = [&] {
            if (!ui(main).CommandNoText->isVisible() || !metAtStart.isEmpty())
                return;
            webDuringPreview = ui(main).WebBrowser1->isVisible();
            const QPoint centre = ui(main).CommandNoText->mapToGlobal(ui(main).CommandNoText->rect().center());
            const QWidget* met = QApplication::widgetAt(centre);
            metAtStart = met ? met->objectName() : QStringLiteral("(nothing)");
        };
    OpenFileList(u8(R"(C:\book\inner.lst)"));
    world.env.clock.atPump.clear();
    EXPECT_FALSE(webDuringPreview);
    EXPECT_EQ(metAtStart, QStringLiteral("CommandNoText"));
    EXPECT_FALSE(ui(main).WebBrowser1->isVisible());
    EXPECT_EQ(listModel().itemCount(), 1);

    // The close box of the window manager ends the program and writes the record.
    const QString record = world.env.host(DirecDataPath());
    QFile::remove(record);
    test::closeThroughWindowManager(main);
    EXPECT_TRUE(waitFor([&] { return world.env.programEnd.ended; })) << "the program did not end";
    EXPECT_EQ(world.env.programEnd.exitCode, 0);
    EXPECT_TRUE(QFileInfo(record).isFile());
}

} // namespace
} // namespace vt

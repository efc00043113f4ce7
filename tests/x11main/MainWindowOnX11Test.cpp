// The road a new user takes through the main window, on the real X11 platform
// under a window manager: native windows, window containers, owner hints and the
// window order exist there and not on the offscreen platform of the other tests.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVideoWidget>

#include "corewindows/FormSendApliSet.h"
#include "corewindows/FormSendTo.h"
#include "core/ListModel.h"
#include "core/Shared.h"
#include "engine/FormCommandConbo.h"
#include "engine/MediaPlayers.h"
#include "engine/Navigation.h"
#include "support/ShowingWorld.h"
#include "mainwindow/FormMain.h"
#include "platform/Drives.h"
#include "platform/RealServices.h"
#include "support/MediaFakes.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

using test::u8;

xcb_connection_t* x11()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(x11())).data->root;
}

xcb_atom_t atom(const char* name)
{
    const auto cookie = xcb_intern_atom(x11(), 0, static_cast<uint16_t>(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(x11(), cookie, nullptr),
                                                                   &free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The windows of the root's window list, as the window manager keeps it.
std::vector<xcb_window_t> rootWindows(const char* property)
{
    const auto cookie = xcb_get_property(x11(), 0, rootWindow(), atom(property), XCB_ATOM_WINDOW, 0, 4096);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(x11(), cookie, nullptr),
                                                                    &free);
    if (!reply)
        return {};
    const auto* first = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return std::vector<xcb_window_t>(first, first + xcb_get_property_value_length(reply.get()) / 4);
}

// The title the window manager shows for a window.
QByteArray shownTitle(const QWidget& window)
{
    const auto cookie = xcb_get_property(x11(), 0, static_cast<xcb_window_t>(window.winId()), atom("_NET_WM_NAME"),
                                         atom("UTF8_STRING"), 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(x11(), cookie, nullptr),
                                                                    &free);
    if (!reply)
        return "(none)";
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// Position of a window in the window manager's order, bottom first; -1 unknown.
int stackPosition(const QWidget& window)
{
    const std::vector<xcb_window_t> order = rootWindows("_NET_CLIENT_LIST_STACKING");
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == window.winId())
            return static_cast<int>(i);
    }
    return -1;
}

// Runs the event loop until `done` or `ms` have passed (room for a loaded machine
// and the sanitizer build; a wait ends as soon as `done`).
bool waitFor(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

QByteArray smallJpeg()
{
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return bytes;
}

// A window is exposed once the window manager has framed and mapped it: on a busy
// machine that can take longer than Qt's default of five seconds.
constexpr int kExposeMs = 20000;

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
        world.put(R"(C:\book\small.jpg)", smallJpeg());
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, kExposeMs));

    // Open: the dialog offers the lists and every file. The answer waits until the
    // file is really selected, since accepting anything else makes the dialog say
    // "File not found" in a box of its own; any box is closed and reported, so that
    // nothing waits for a click.
    const QString target = toHostPath(u8(R"(C:\book\a.lst)"));
    QStringList offered;
    QString unexpectedBox;
    QDeadlineTimer answering(30000);
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            unexpectedBox = box->text();
            box->reject();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        offered = dialog->nameFilters();
        if (answering.hasExpired()) { // never selected: give up, and the checks below fail
            answer.stop();
            dialog->reject();
            return;
        }
        // Typed into the name box, as a user does: selectFile leaves the box alone
        // while it has the focus, and the box starts with the list pattern.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(target);
        else
            dialog->selectFile(target);
        const QStringList selected = dialog->selectedFiles();
        if (selected.size() != 1 || QFileInfo(selected.front()) != QFileInfo(target))
            return;
        // Queued, so that this answer has returned before the dialog acts: a box it
        // might open is then met by the next round of this timer.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection); // QFileDialog's own accept is protected
    });
    answer.start(50);
    main.CommandOpenFileList_Click();
    answer.stop();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("(*.lst)"), QStringLiteral("(*.*) (*)")}));
    EXPECT_TRUE(unexpectedBox.isEmpty()) << unexpectedBox.toStdString();
    ASSERT_EQ(listModel().itemCount(), 4);

    // Start, then the video.
    main.CommandNoText_Click();
    ASSERT_EQ(listModel().currentIndex(), 1);
    ASSERT_TRUE(waitFor([&] {
        const auto* video = main.MediaPlayer1->findChild<QVideoWidget*>();
        return video && video->isVisible() && mediaPlayer1().durationMs() > 0;
    })) << "the video did not start";

    // Next: the web page, whose first view turns the main window into an OpenGL window.
    CommandRight_Click();
    ASSERT_EQ(listModel().currentIndex(), 2);
    ASSERT_TRUE(waitFor([&] {
        const QWidget* view = webPageViewIn(main.WebBrowser1);
        return view && view->isVisible() && !view->property("title").toString().isEmpty();
    })) << "the page did not load";

    // Next: the picture, then the main window is laid out again in every way.
    CommandRight_Click();
    ASSERT_EQ(listModel().currentIndex(), 3);
    main.CheckOriginalSize->click();
    EXPECT_TRUE(main.CheckOriginalSize->isChecked());
    main.resize(main.width() - 40, main.height() - 30);
    QTest::qWait(100);
    main.CheckOriginalSize->click();

    // Back to the video: it shows again.
    CommandLeft_Click();
    CommandLeft_Click();
    ASSERT_EQ(listModel().currentIndex(), 1);
    EXPECT_TRUE(waitFor([&] {
        const auto* video = main.MediaPlayer1->findChild<QVideoWidget*>();
        return video && video->isVisible() && !mediaPlayer1().failed();
    }));

    // A list file as an entry goes the picture's road and says nothing.
    for (int i = 0; i < 3; ++i)
        CommandRight_Click();
    ASSERT_EQ(listModel().currentIndex(), 4);
    EXPECT_TRUE(world.env.messages.shown.isEmpty()) << world.env.messages.shown.join(u'|').toStdString();

    // SendTo, its settings, their exit: the Send window is above the main window again.
    main.CommandSendTo_Click();
    FormSendTo& send = forms().get<FormSendTo>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&send, kExposeMs));
    send.CommandSetting_Click();
    ASSERT_TRUE(waitFor([&] { return stackPosition(main) < 0 || !main.isVisible(); }));
    forms().get<FormSendApliSet>().CommandExit_Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, kExposeMs));
    EXPECT_TRUE(waitFor([&] {
        const int mainAt = stackPosition(main);
        return mainAt >= 0 && stackPosition(send) > mainAt;
    }, 3000)) << "main at " << stackPosition(main) << ", Send window at " << stackPosition(send);

    // The immediate-command window's title bar is empty, not the program's name.
    main.LabelCommand_Click();
    FormCommandConbo& command = forms().get<FormCommandConbo>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&command, kExposeMs));
    EXPECT_TRUE(waitFor([&] { return shownTitle(command).isEmpty(); }, 3000))
        << shownTitle(command).toStdString();
}

} // namespace
} // namespace vt

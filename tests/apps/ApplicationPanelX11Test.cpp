// The application panel on a real X11 display: a left click on a launcher starts its
// program, a right click opens the popup beside it, and the popup's exit button
// brings the panel back. Runs under Xvfb; skipped on other platforms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "apps/FormEdit2.h"
#include "apps/FormRClick.h"
#include "core/ExtTypeTable.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormMain.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "support/TestEnvironment.h"
#include "support/Waits.h"
#include "support/X11Desktop.h"

namespace vt {
namespace {

TEST(ApplicationPanelOnX11, ClicksLaunchAndRightClicksOpenThePopup)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    test::TestEnvironment env;
    DirecData().PictureDirectry = fixedText(QStringLiteral("C:\\Programs\\paint"), kPathFieldWidth);
    shared().SelectedFileName = QStringLiteral("C:\\Book\\red.png");

    FormEdit2& panel = forms().get<FormEdit2>();
    panel.move(400, 20);
    panel.showOwned(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, test::kHangLimitMs));

    QTest::mouseClick(panel.CommandMsPaint, Qt::LeftButton);
    ASSERT_EQ(env.launcher.calls.size(), 1u);
    EXPECT_EQ(env.launcher.calls[0].arguments, QStringList{env.host(QStringLiteral("C:\\Book\\red.png"))});

    QTest::mouseClick(panel.CommandText, Qt::RightButton);
    EXPECT_TRUE((shared().RClickFor & RClickForText) != 0);
    FormRClick* popup = forms().ifLoaded<FormRClick>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup, test::kHangLimitMs));
    EXPECT_TRUE(popup->CommandSetFontCol->isVisible());
    // The popup stands left of the panel.
    EXPECT_LT(popup->frameGeometry().left(), panel.frameGeometry().left());
    EXPECT_EQ(env.launcher.calls.size(), 1u);

    QTest::mouseClick(popup->CommandExit, Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(panel.isVisible());
}

// Opened from the selection window's editor button, the panel has a title bar with a
// close box and no caption text, stands above the selection window, closes through
// the window manager, and goes with the selection window: the main window's toolbar
// is free again.
TEST(ApplicationPanelOnX11, ClosesThroughTheWindowManagerAndGoesWithItsOwner)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    ASSERT_TRUE(test::waitFor([] { return test::windowManagerRunning(); })) << "no window manager on the display";
    test::ShowingWorld world;
    selectFileState() = SelectFileState{};
    QDir().mkpath(world.env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX")));
    WriteTextFile(defaultExtTypeText(), extTypePath());
    FormMain& main = *world.main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, test::kHangLimitMs));
    handlers(main).CommandMakeList_Click();
    FormSelectFile& select = forms().get<FormSelectFile>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&select, test::kHangLimitMs));

    auto openPanel = [&] {
        QTest::mouseClick(select.CommandEditor, Qt::LeftButton);
        FormEdit2* panel = forms().ifLoaded<FormEdit2>();
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(panel && QTest::qWaitForWindowExposed(panel, test::kHangLimitMs));
        return panel;
    };
    FormEdit2* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowHandle()->transientParent(), select.windowHandle());
    EXPECT_TRUE(test::waitFor([&] { return test::frameExtents(*panel).top() > 0; }))
        << "no title bar";
    // The title bar is on the screen, at the selection window's top.
    EXPECT_TRUE(test::waitFor([&] { return panel->frameGeometry().top() == select.frameGeometry().top(); }))
        << panel->frameGeometry().top() << " " << select.frameGeometry().top();
    EXPECT_TRUE(test::waitFor([&] { return test::shownTitle(*panel).isEmpty(); }))
        << test::shownTitle(*panel).toStdString();
    EXPECT_TRUE(test::waitFor([&] { return test::stackPosition(*panel) > test::stackPosition(select); }));

    test::closeThroughWindowManager(*panel);
    EXPECT_TRUE(test::waitFor([] { return forms().ifLoaded<FormEdit2>() == nullptr; }));
    EXPECT_TRUE(select.isVisible());

    panel = openPanel();
    ASSERT_NE(panel, nullptr);
    test::closeThroughWindowManager(select);
    EXPECT_TRUE(test::waitFor([] { return forms().ifLoaded<FormSelectFile>() == nullptr; }));
    EXPECT_EQ(forms().ifLoaded<FormEdit2>(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, test::kHangLimitMs));
    // What a click on the drawing button meets is the button itself.
    EXPECT_TRUE(test::waitFor([&] {
        const QPoint centre = ui(main).CommandModPic->mapToGlobal(ui(main).CommandModPic->rect().center());
        return QApplication::widgetAt(centre) == ui(main).CommandModPic;
    }));
    forms().destroyAll();
}

} // namespace
} // namespace vt

// The application panel on a real X11 display: a left click on a launcher starts its
// program, a right click opens the popup beside it, and the popup's exit button
// brings the panel back. Runs under Xvfb; skipped on other platforms.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include "apps/FormEdit2.h"
#include "apps/FormRClick.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "support/TestEnvironment.h"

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    QTest::mouseClick(panel.CommandMsPaint, Qt::LeftButton);
    ASSERT_EQ(env.launcher.calls.size(), 1u);
    EXPECT_EQ(env.launcher.calls[0].arguments, QStringList{env.host(QStringLiteral("C:\\Book\\red.png"))});

    QTest::mouseClick(panel.CommandText, Qt::RightButton);
    EXPECT_TRUE(shared().RClickForText);
    FormRClick* popup = forms().ifLoaded<FormRClick>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_TRUE(popup->CommandSetFontCol->isVisible());
    // The popup stands left of the panel.
    EXPECT_LT(popup->frameGeometry().left(), panel.frameGeometry().left());
    EXPECT_EQ(env.launcher.calls.size(), 1u);

    QTest::mouseClick(popup->CommandExit, Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(panel.isVisible());
}

} // namespace
} // namespace vt

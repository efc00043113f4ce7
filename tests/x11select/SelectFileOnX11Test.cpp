// The selection window on the real X11 platform: shown as a native window, a mouse
// click in its file list adds the file, the select-all button adds the rest, and
// the exit button brings the main window back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/ExtTypeTable.h"
#include "core/TextFiles.h"
#include "support/ShowingWorld.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

TEST(SelectFileOnX11, ClicksAndSelectAllBuildTheListText)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::ShowingWorld world;
    selectFileState() = SelectFileState{};
    QDir().mkpath(world.env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX")));
    WriteTextFile(defaultExtTypeText(), extTypePath());
    world.put("C:\\pics\\a.jpg", "x");
    world.put("C:\\pics\\b.jpg", "x");
    WriteTextFile(QStringLiteral("C:\\pics"), QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\AccessPass.dat"));

    world.main->show();
    world.main->CommandMakeList_Click();
    FormSelectFile& select = forms().get<FormSelectFile>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&select));
    EXPECT_FALSE(world.main->isVisible());

    select.CheckAddToList->setChecked(true);
    QListWidgetItem* first = select.File1->item(0);
    ASSERT_NE(first, nullptr);
    QTest::mouseClick(select.File1->viewport(), Qt::LeftButton, {},
                      select.File1->visualItemRect(first).center());
    EXPECT_EQ(crLfText(select.Text1), QStringLiteral("C:\\pics\\a.jpg\r\n"));

    QTest::mouseClick(select.CommandAll, Qt::LeftButton);
    EXPECT_EQ(crLfText(select.Text1), QStringLiteral("C:\\pics\\a.jpg\r\nC:\\pics\\a.jpg\r\nC:\\pics\\b.jpg\r\n"));

    QTest::mouseClick(select.CommandExit, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(world.main->isVisible());
    EXPECT_EQ(forms().ifLoaded<FormSelectFile>(), nullptr);
}

} // namespace
} // namespace vt

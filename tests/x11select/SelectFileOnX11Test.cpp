// The selection window on the real X11 platform: shown as a native window, a mouse
// click in its file list adds the file, the select-all button adds the rest, and
// the exit button brings the main window back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/ExtTypeTable.h"
#include "core/TextFiles.h"
#include "support/FormMainTestAccess.h"
#include "support/ShowingWorld.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/PictureBox.h"
#include "platform/RealServices.h"
#include "support/DialogAnswers.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"
#include "support/X11Desktop.h"

namespace vt {
namespace {

TEST(SelectFileOnX11, ClicksAndSelectAllBuildTheListText)
{
    // Fails at once unless Qt runs on the xcb platform, because every later step depends on native
    // X11 windows and real mouse events.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::ShowingWorld world;
    // The selection state is a shared global returned by reference, so it is reset here to keep
    // one test's leftovers out of the next.
    selectFileState() = SelectFileState{};
    QDir().mkpath(world.env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX")));
    // The extension table and the pass file are written before the window is opened, so they are
    // already on disk when the window is built.
    WriteTextFile(defaultExtTypeText(), extTypePath());
    world.put("C:\\pics\\a.jpg", "x");
    world.put("C:\\pics\\b.jpg", "x");
    // The pass file holds the folder C:\pics, and the file list in the window shows that folder's
    // two files, a.jpg at row 0.
    WriteTextFile(QStringLiteral("C:\\pics"), QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\AccessPass.dat"));

    world.main->show();
    // The handler is called directly rather than clicked. Opening the selection window hides the
    // main window, as the check below confirms.
    handlers(*world.main).CommandMakeList_Click();
    FormSelectFile& select = forms().get<FormSelectFile>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&select, test::kHangLimitMs));
    EXPECT_FALSE(world.main->isVisible());

    // With this box checked, a click in the file list appends the clicked file's full path and a
    // CRLF to Text1.
    select.CheckAddToList->setChecked(true);
    QListWidgetItem* first = select.File1->item(0);
    ASSERT_NE(first, nullptr);
    // Mouse events go to the viewport, so the click lands at the centre of the item's rectangle in
    // viewport coordinates.
    QTest::mouseClick(select.File1->viewport(), Qt::LeftButton, {},
                      select.File1->visualItemRect(first).center());
    EXPECT_EQ(crLfText(select.Text1), QStringLiteral("C:\\pics\\a.jpg\r\n"));

    // Select-all appends every listed file without dropping duplicates, so a.jpg appears twice:
    // once from the click and once from select-all, followed by b.jpg.
    QTest::mouseClick(select.CommandAll, Qt::LeftButton);
    EXPECT_EQ(crLfText(select.Text1), QStringLiteral("C:\\pics\\a.jpg\r\nC:\\pics\\a.jpg\r\nC:\\pics\\b.jpg\r\n"));

    QTest::mouseClick(select.CommandExit, Qt::LeftButton);
    // The window unloads after the click returns, so the test polls until the form registry no
    // longer holds it.
    EXPECT_TRUE(test::waitFor([] { return forms().ifLoaded<FormSelectFile>() == nullptr; }));
    EXPECT_TRUE(world.main->isVisible());
}

// A large photograph clicked in the file list, the list saved onto an existing file
// through the real save dialog (the question is asked in Japanese; No keeps the file
// and brings the dialog back), and the window closed by the window manager.
TEST(SelectFileOnX11, PreviewSaveOverAnExistingListAndTheWindowManagersClose)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Closing through the window manager needs one on the display; the wait gives it time to start
    // before the test gives up.
    ASSERT_TRUE(test::waitFor([] { return test::windowManagerRunning(); })) << "no window manager on the display";
    test::ShowingWorld world;
    selectFileState() = SelectFileState{};
    QDir().mkpath(world.env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX")));
    WriteTextFile(defaultExtTypeText(), extTypePath());
    // The 3000x2000 image is far larger than the preview, so the preview must scale it down rather
    // than hold it at full size.
    QImage photo(3000, 2000, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QDir().mkpath(world.env.host(QStringLiteral("C:\\pics")));
    ASSERT_TRUE(photo.save(world.env.host(QStringLiteral("C:\\pics\\photo.jpg")), "JPG"));
    world.put("C:\\pics\\old.lst", "old");
    WriteTextFile(QStringLiteral("C:\\pics"), QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\AccessPass.dat"));
    // Only the dialog services are swapped for the real ones, so the save dialog is a native
    // window while every other service stays the test's own.
    Services mixed = services();
    mixed.dialogs = realServices().dialogs;
    setServices(mixed);

    world.main->show();
    handlers(*world.main).CommandMakeList_Click();
    FormSelectFile& select = forms().get<FormSelectFile>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&select, test::kHangLimitMs));

    // The preview holds the photograph at the preview's size only.
    select.CheckAddToList->setChecked(true);
    const QList<QListWidgetItem*> photoItem = select.File1->findItems(QStringLiteral("photo.jpg"), Qt::MatchExactly);
    ASSERT_EQ(photoItem.size(), 1);
    QTest::mouseClick(select.File1->viewport(), Qt::LeftButton, {}, select.File1->visualItemRect(photoItem.front()).center());
    const QSize held = select.Picture1->picture().size();
    // KeepAspectRatio keeps the 3:2 shape. For example, a 300x300 preview gives a scale of
    // min(300/3000, 300/2000) = 0.1, so the held picture is 300x200.
    EXPECT_EQ(held, QSize(3000, 2000).scaled(select.Picture2->size(), Qt::KeepAspectRatio))
        << held.width() << "x" << held.height();
    EXPECT_EQ(crLfText(select.Text1), QStringLiteral("C:\\pics\\photo.jpg\r\n"));

    // A single queued false answers the replace question with No.
    world.env.messages.answers = {false};
    {
        // The two paths answer the save dialog twice in order: old.lst first, then, after No
        // brings the dialog back, new.lst. That is why exactly two dialogs are counted.
        test::DialogAnswers answers({world.env.host(QStringLiteral("C:\\pics\\old.lst")),
                                     world.env.host(QStringLiteral("C:\\pics\\new.lst"))});
        QTest::mouseClick(select.CommandSaveFile, Qt::LeftButton);
        EXPECT_EQ(answers.dialogsAnswered, 2);
        EXPECT_TRUE(answers.otherBoxes.isEmpty()) << answers.otherBoxes.join(u'|').toStdString();
    }
    // Exactly one question is expected, for old.lst only, since new.lst does not exist yet and is
    // saved without asking.
    EXPECT_EQ(world.env.messages.questions, QStringList{replaceFileQuestion(QStringLiteral("C:\\pics\\old.lst"))});
    EXPECT_EQ(world.env.readBytes(QStringLiteral("C:\\pics\\old.lst")), QByteArray("old"));
    EXPECT_EQ(world.env.readBytes(QStringLiteral("C:\\pics\\new.lst")), QByteArray("C:\\pics\\photo.jpg\r\n"));

    test::closeThroughWindowManager(select);
    EXPECT_TRUE(test::waitFor([] { return forms().ifLoaded<FormSelectFile>() == nullptr; }));
    EXPECT_TRUE(world.main->isVisible());
    // Destroys every form still loaded so that none is left over for the next test.
    forms().destroyAll();
}

} // namespace
} // namespace vt

// The selection window's menus and small windows on the real X11 platform: opened
// by real right clicks and button clicks, as a user reaches them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "core/ExtTypeTable.h"
#include "core/TextFiles.h"
#include "fileselect/FormRClick3.h"
#include "fileselect/FormRClick4.h"
#include "fileselect/FormReplaceEdit.h"
#include "fileselect/FormSelectFile.h"
#include "fileselect/FormWordSet.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"
#include "support/Waits.h"

namespace vt {
namespace {

// The data folder, written as a path on the emulated drive; world.env.host maps it to a real host
// path wherever it is created.
const QString kData = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX");

// The selection window shown from the main window, on C:\pics with two pictures.
class SelectionOnX11 : public ::testing::Test {
protected:
    // Runs before each test body. Both global states are reset first, then the files are laid out,
    // then the selection window is opened from the main window.
    SelectionOnX11()
    {
        selectFileState() = SelectFileState{};
        replaceEditState() = ReplaceEditState{};
        QDir().mkpath(world.env.host(kData));
        WriteTextFile(defaultExtTypeText(), extTypePath());
        world.put("C:\\pics\\a.jpg", "a");
        world.put("C:\\pics\\b.jpg", "b");
        WriteTextFile(QStringLiteral("C:\\pics"), kData + QStringLiteral("\\AccessPass.dat"));
        world.main->show();
        handlers(*world.main).CommandMakeList_Click();
        // The pointer refers to a form held by the forms registry. The window may not be exposed
        // yet, so each test waits for that itself.
        select = &forms().get<FormSelectFile>();
    }
    // Unloads the small windows by name before FormSelectFile, so each test ends with none of
    // these forms still registered.
    ~SelectionOnX11() override
    {
        for (const char* name : {"FormRClick3", "FormRClick4", "FormReplaceEdit", "FormWordSet", "FormSelectFile"})
            forms().unload(QString::fromLatin1(name));
    }

    // Left-clicks the centre of the given row. In this void helper, ASSERT_NE only returns from
    // the helper, so the calling test goes on after a missing row.
    void clickFile(int row)
    {
        QListWidgetItem* item = select->File1->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(select->File1->viewport(), Qt::LeftButton, {}, select->File1->visualItemRect(item).center());
    }

    // Returns nullptr if the form never loads within the wait. A window that loads but is never
    // exposed only records a failure and is still returned.
    template <typename F>
    F* waitForWindow()
    {
        if (!test::waitFor([] { return forms().ifLoaded<F>() != nullptr; }))
            return nullptr;
        F* window = forms().ifLoaded<F>();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, test::kHangLimitMs));
        return window;
    }

    test::ShowingWorld world;
    FormSelectFile* select = nullptr;
};

TEST_F(SelectionOnX11, FileListMenuDeletesAndRestoresTheClickedFile)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(select, test::kHangLimitMs));
    // Row 1 is b.jpg; the click stores its full path as the selected file name, which the delete
    // menu then acts on.
    clickFile(1);
    ASSERT_EQ(shared().SelectedFileName, QStringLiteral("C:\\pics\\b.jpg"));
    // A right press and release at a fixed point inside the list's viewport open the file-list
    // menu as a separate window.
    QTest::mousePress(select->File1->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseRelease(select->File1->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    FormRClick3* menu = waitForWindow<FormRClick3>();
    ASSERT_NE(menu, nullptr);

    // Delete removes the file from disk and from the list. Recover restores it with its original
    // content and the list's count of two.
    QTest::mouseClick(menu->CommandDel1, Qt::LeftButton);
    EXPECT_FALSE(world.env.exists(QStringLiteral("C:\\pics\\b.jpg")));
    EXPECT_EQ(select->File1->count(), 1);
    QTest::mouseClick(menu->CommandRecover, Qt::LeftButton);
    EXPECT_EQ(world.env.readBytes(QStringLiteral("C:\\pics\\b.jpg")), QByteArray("b"));
    EXPECT_EQ(select->File1->count(), 2);
    QTest::mouseClick(menu->CommandClose, Qt::LeftButton);
    EXPECT_TRUE(test::waitFor([] { return forms().ifLoaded<FormRClick3>() == nullptr; }));
}

TEST_F(SelectionOnX11, DirectoryReplacementTakesTheMarkedTextAndReplacesIt)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(select, test::kHangLimitMs));
    setCrLfText(select->Text1, QStringLiteral("C:\\pics\\a.jpg\r\nC:\\pics\\b.jpg\r\n"));
    QTest::mouseClick(select->CommandReplaceEditor, Qt::LeftButton);
    FormReplaceEdit* replace = waitForWindow<FormReplaceEdit>();
    ASSERT_NE(replace, nullptr);

    // Mark "C:\pics" of the first line by dragging over it with the mouse.
    QPlainTextEdit* list = select->Text1;
    // A fresh cursor sits at position 0; position 7 lies just after the seven characters of
    // C:\pics, so dragging between the two marks exactly that text.
    QTextCursor cursor(list->document());
    const QPoint from = list->cursorRect(cursor).center();
    cursor.setPosition(7);
    const QPoint to = list->cursorRect(cursor).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(list->viewport(), to);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
    // While the replace window is open, text marked in the list is copied into its search field.
    EXPECT_EQ(replace->Text1->text(), QStringLiteral("C:\\pics"));

    replace->Text2->setText(QStringLiteral("D:\\album"));
    // The replacement acts on every occurrence in the list, so both lines change; Undo then brings
    // back the text as it was before.
    QTest::mouseClick(replace->CommandReplace, Qt::LeftButton);
    EXPECT_EQ(crLfText(list), QStringLiteral("D:\\album\\a.jpg\r\nD:\\album\\b.jpg\r\n"));
    QTest::mouseClick(replace->CommandUndo, Qt::LeftButton);
    EXPECT_EQ(crLfText(list), QStringLiteral("C:\\pics\\a.jpg\r\nC:\\pics\\b.jpg\r\n"));
    QTest::mouseClick(replace->CommandExit, Qt::LeftButton);
    // This window's closing is checked through its open flag in the shared state rather than
    // through the forms registry.
    EXPECT_TRUE(test::waitFor([] { return !replaceEditState().ReplaceEditOpen; }));
}

TEST_F(SelectionOnX11, TableEditorSavesTheExtensionTable)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(select, test::kHangLimitMs));
    QTest::mouseClick(select->CommandExtSet, Qt::LeftButton);
    FormWordSet* editor = waitForWindow<FormWordSet>();
    ASSERT_NE(editor, nullptr);
    QString text = crLfText(editor->Text1);
    // The table keeps BMP as a line of its own between CRLFs. Renaming it and saving with
    // CommandDo relabels the first extension checkbox.
    text.replace(QStringLiteral("\r\nBMP =\r\n"), QStringLiteral("\r\nPNG =\r\n"));
    setCrLfText(editor->Text1, text);
    QTest::mouseClick(editor->CommandDo, Qt::LeftButton);
    EXPECT_EQ(select->Check1[0]->text(), QStringLiteral("PNG"));
    QTest::mouseClick(editor->CommandExit, Qt::LeftButton);
    EXPECT_TRUE(test::waitFor([] { return forms().ifLoaded<FormWordSet>() == nullptr; }));
    EXPECT_TRUE(select->isVisible());
}

TEST_F(SelectionOnX11, ListViewMenuEnlargesTheListTextAndShowsItNow)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(select, test::kHangLimitMs));
    setCrLfText(select->Text1, QStringLiteral("C:\\pics\\a.jpg\r\n"));
    QTest::mousePress(select->Text1->viewport(), Qt::RightButton, {}, QPoint(30, 30));
    QTest::mouseRelease(select->Text1->viewport(), Qt::RightButton, {}, QPoint(30, 30));
    FormRClick4* menu = waitForWindow<FormRClick4>();
    ASSERT_NE(menu, nullptr);

    QTest::mouseClick(menu->CommandBig, Qt::LeftButton);
    // Size 2 hides the file list and moves Text1 to the window's top-left corner; size 1 shows the
    // file list again.
    EXPECT_EQ(selectFileState().ListViewSize, 2);
    EXPECT_FALSE(select->File1->isVisible());
    EXPECT_EQ(select->Text1->geometry().topLeft(), QPoint(0, 0));
    QTest::mouseClick(menu->CommandSmall, Qt::LeftButton);
    EXPECT_EQ(selectFileState().ListViewSize, 1);
    EXPECT_TRUE(select->File1->isVisible());

    // With this main-window box checked, CommandOpenSee closes the selection window and puts the
    // list's path into the main window's file name field.
    ui(*world.main).CheckQuiCkWork->setChecked(true);
    QTest::mouseClick(menu->CommandOpenSee, Qt::LeftButton);
    EXPECT_TRUE(test::waitFor([] { return forms().ifLoaded<FormSelectFile>() == nullptr; }));
    EXPECT_TRUE(world.main->isVisible());
    EXPECT_EQ(ui(*world.main).TextFileName->text(), QStringLiteral("C:\\pics\\a.jpg"));
    // The menu stays loaded after the selection window is gone, so it is closed by its own button.
    QTest::mouseClick(menu->CommandClose, Qt::LeftButton);
    EXPECT_TRUE(test::waitFor([] { return forms().ifLoaded<FormRClick4>() == nullptr; }));
}

} // namespace
} // namespace vt

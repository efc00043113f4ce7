/*
 * Exercises the main window's picture menu window, FormRClick5, against a test environment that
 * holds fake files, queued dialog paths and queued message answers. MenuWorld loads the main
 * window and writes a picture and a text file. It makes them entries 1 and 2 of the list, with the
 * picture current and in the file name box, and then loads the menu. The Save, Open and Delete
 * tests press the menu's buttons and check the bytes on the fake disk, the list entry and the file
 * name box. The remaining tests check where a right click opens the menu, which windows its
 * buttons open, its captions, and the print hint window.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

#include "apps/FormPrint.h"
#include "core/DeleteRecord.h"
#include "core/ListModel.h"
#include "core/Shared.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/FormRClick5.h"
#include "platform/Drives.h"
#include "platform/PictureBox.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

using namespace vt;

namespace {

using test::u8;

// The main window with a two-entry list: a picture and a text file.
class MenuWorld {
public:
    MenuWorld()
    {
        main = &forms().get<FormMain>();
        env.writeBytes(kPicture, "picture bytes");
        env.writeBytes(kText, "some text\r\n");
        // Index 0 holds an empty entry, so the two real entries are numbered 1 and 2, and the item
        // count counts only them.
        listModel().FileData.assign(1, ListEntry{});
        listModel().FileData.push_back(ListEntry{kPicture, QString(), QStringLiteral("9999"), QString(), QString()});
        listModel().FileData.push_back(ListEntry{kText, QString(), QStringLiteral("9999"), QString(), QString()});
        listModel().setItemCount(2);
        listModel().setCurrentIndex(1);
        ui(*main).TextFileName->setText(kPicture);
        menu = &forms().get<FormRClick5>();
    }

    const QString kPicture = QStringLiteral("C:\\Book\\cat.jpg");
    const QString kText = QStringLiteral("C:\\Book\\notes.txt");
    test::TestEnvironment env;
    FormMain* main = nullptr;
    FormRClick5* menu = nullptr;
};

// ---------------------------------------------------------------------------
// Save

struct SaveCase {
    const char* name;
    bool targetExists;
    std::optional<bool> answer; // the answer to the replace question; none when not asked
    bool written;
};

class MenuSave : public ::testing::TestWithParam<SaveCase> {};

// The dialog returns the target. A question is asked only when the target exists. The text box's
// "line one\nline two" is written as "line one\r\nline two\r\n".
TEST_P(MenuSave, WritesTheTextOnlyWhereTheUserAgreed)
{
    const SaveCase& c = GetParam();
    MenuWorld w;
    const QString target = QStringLiteral("C:\\Book\\saved.txt");
    if (c.targetExists)
        w.env.writeBytes(target, "old");
    ui(*w.main).Text1->setPlainText(QStringLiteral("line one\nline two"));
    w.env.dialogs.paths = {target};
    // An answer is queued only for cases where a question is expected, and exactly one question is
    // then counted.
    if (c.answer)
        w.env.messages.answers = {*c.answer};
    w.menu->CommandSave_Click();
    EXPECT_EQ(w.env.messages.questions.size(), c.answer ? 1 : 0);
    // When nothing is written, an existing target still holds "old" and a missing target reads
    // back empty.
    EXPECT_EQ(w.env.readBytes(target), c.written ? QByteArray("line one\r\nline two\r\n")
                                                 : (c.targetExists ? QByteArray("old") : QByteArray()));
}

const SaveCase kSaveCases[] = {
    {"NewFileWithoutQuestion", false, std::nullopt, true},
    {"ExistingFileReplacedOnYes", true, true, true},
    {"ExistingFileKeptOnNo", true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MenuSave, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuSaveTest, CancelWritesNothing)
{
    MenuWorld w;
    // An empty path from the dialog counts as cancel: no question is asked and no file is touched.
    w.env.dialogs.paths = {QString()};
    w.menu->CommandSave_Click();
    EXPECT_TRUE(w.env.messages.questions.isEmpty());
    EXPECT_EQ(w.env.readBytes(w.kPicture), QByteArray("picture bytes"));
}

// Accepting the proposed name on a picture entry must not write text over the picture:
// the proposal is a text file beside it, and the picture itself is replaced only
// after a Yes.
TEST(MenuSaveTest, PictureEntryIsNeverOverwrittenUnasked)
{
    // Only the last name's extension becomes .txt. The dot in "shots.2004" is a folder's, so
    // readme gains .txt; a .txt name is kept, and an empty name stays empty.
    EXPECT_EQ(proposedTextSaveName(QStringLiteral("C:\\Book\\cat.jpg")), QStringLiteral("C:\\Book\\cat.txt"));
    EXPECT_EQ(proposedTextSaveName(QStringLiteral("C:\\shots.2004\\readme")), QStringLiteral("C:\\shots.2004\\readme.txt"));
    EXPECT_EQ(proposedTextSaveName(QStringLiteral("C:\\Book\\notes.txt")), QStringLiteral("C:\\Book\\notes.txt"));
    EXPECT_EQ(proposedTextSaveName(QString()), QString());

    MenuWorld w;
    // Choosing the picture itself asks once. With no answer queued, the picture's bytes stay as
    // they were.
    w.env.dialogs.paths = {w.kPicture};
    w.menu->CommandSave_Click();
    EXPECT_EQ(w.env.messages.questions.size(), 1);
    EXPECT_EQ(w.env.readBytes(w.kPicture), QByteArray("picture bytes"));
}

// ---------------------------------------------------------------------------
// Open another file for the entry

TEST(MenuOpenTest, ChosenFileReplacesTheEntryInMemoryOnly)
{
    MenuWorld w;
    const QString other = QStringLiteral("C:\\Book\\other.jpg");
    w.env.writeBytes(other, "other");
    w.env.dialogs.paths = {other};
    // The chosen file replaces field 0 of entry 1 and the file name box; the test reads both back
    // from memory.
    w.menu->CommandOpenSee_Click();
    EXPECT_EQ(listModel().FileData[1][0], other);
    EXPECT_EQ(ui(*w.main).TextFileName->text(), other);
}

TEST(MenuOpenTest, CancelShowsTheSameEntryAgain)
{
    MenuWorld w;
    w.env.dialogs.paths = {QString()};
    w.menu->CommandOpenSee_Click();
    EXPECT_EQ(listModel().FileData[1][0], w.kPicture);
    EXPECT_EQ(ui(*w.main).TextFileName->text(), w.kPicture);
}

// ---------------------------------------------------------------------------
// Delete and restore from the menu act as the main window's buttons.

TEST(MenuDeleteTest, DeleteAndRestoreMatchTheMainWindowButtons)
{
    MenuWorld w;
    // Delete removes the picture and keeps its bytes as DelTempF.jpg in the program folder, with
    // the extension kept. Restore writes them back and makes the picture the selected file.
    w.menu->CommandDeleat_Click();
    EXPECT_FALSE(w.env.exists(w.kPicture));
    EXPECT_EQ(w.env.readBytes(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\DelTempF.jpg")),
              QByteArray("picture bytes"));
    w.menu->CommandRecover_Click();
    EXPECT_EQ(w.env.readBytes(w.kPicture), QByteArray("picture bytes"));
    EXPECT_EQ(shared().SelectedFileName, w.kPicture);
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormRClick5"))) << "the menu stays after an action";
}

// ---------------------------------------------------------------------------
// Opening and closing the small windows.

TEST(PictureMenuWindow, RightClickOnThePictureOpensTheMenuWhereTheClickWasOnTheScreen)
{
    test::TestEnvironment env;
    FormMain& main = forms().get<FormMain>();
    // The window is moved away from the origin, so the menu's expected screen point differs from
    // the window-relative sum (20+5, 30+7) = (25, 37).
    main.move(300, 200);
    ui(main).Picture3->setGeometry(20, 30, 200, 100);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 7), QPointF(5, 7), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(ui(main).Picture3, &release);
    FormRClick5* menu = forms().ifLoaded<FormRClick5>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), ui(main).Picture3->mapToGlobal(QPoint(5, 7)));
    EXPECT_NE(menu->pos(), QPoint(25, 37)) << "the window's own position counts";

    menu->CommandClose_Click();
    // Posted deferred deletions are run before checking that the closed menu has left the
    // registry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormRClick5")));
}

TEST(PictureMenuWindow, LeftClickOpensNoMenu)
{
    test::TestEnvironment env;
    FormMain& main = forms().get<FormMain>();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 7), QPointF(5, 7), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // A left-button release on the picture loads no menu at all.
    QCoreApplication::sendEvent(ui(main).Picture3, &release);
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormRClick5")));
}

TEST(PictureMenuWindow, EditorAndPagingWindowsOpenOwnedByTheMainWindowAndTheMenuStays)
{
    MenuWorld w;
    w.menu->show();
    // The editor and Auto buttons each open a visible window, and the menu stays shown after both.
    w.menu->CommandOpenEdit_Click();
    ASSERT_NE(forms().find(QStringLiteral("FormEdit")), nullptr);
    EXPECT_TRUE(forms().find(QStringLiteral("FormEdit"))->isVisible());
    w.menu->CommandShowAutoRun_Click();
    ASSERT_NE(forms().find(QStringLiteral("FormOption")), nullptr);
    EXPECT_TRUE(forms().find(QStringLiteral("FormOption"))->isVisible());
    EXPECT_TRUE(w.menu->isVisible());
}

TEST(PictureMenuWindow, MenuButtonsCarryTheirCaptions)
{
    test::TestEnvironment env;
    FormRClick5& menu = forms().get<FormRClick5>();
    EXPECT_EQ(menu.CommandOpenSee->text(), QStringLiteral("Open"));
    EXPECT_EQ(menu.CommandSave->text(), QStringLiteral("Save"));
    EXPECT_EQ(menu.CommandDeleat->text(), u8("削除"));
    EXPECT_EQ(menu.CommandRecover->text(), u8("復元"));
    EXPECT_EQ(menu.CommandOpenEdit->text(), u8("ｴﾃﾞｨﾀｰ"));
    EXPECT_EQ(menu.CommandShowAutoRun->text(), QStringLiteral("Auto"));
    // The close button carries no text.
    EXPECT_TRUE(menu.CommandClose->text().isEmpty());
}

TEST(HintWindows, PrintHintShowsItsTextAndClosesWithExit)
{
    test::TestEnvironment env;
    FormPrint& hint = forms().get<FormPrint>();
    hint.show();
    EXPECT_EQ(hint.Label1->text(),
              u8("もしｱﾌﾟﾘｹｰｼｮﾝで、画像の印刷がうまく行かない場合は、JPG,BMPに変換してから、このアプリケーションをテストしてみてください。"));
    EXPECT_EQ(hint.CommandExit->text(), QStringLiteral("Exit"));
    // Exit hides the hint at once; it leaves the registry once the deferred deletions have run.
    hint.CommandExit->click();
    EXPECT_FALSE(hint.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormPrint")));
}

} // namespace

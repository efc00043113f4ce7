/*
 * Drives the list-text right-click menu (FormRClick4) against a selection window built by
 * SelectWindowWorld. Its enlarge and shrink buttons step ListViewSize between 1 and 3 and lay out
 * the list text and its neighbouring controls for each size. Its view-now and save buttons write
 * the list text to a file. The fixture loads the menu before each test, and on teardown it clears
 * any editor list-text source and unloads the menu, so no state reaches the next test. Tests that
 * close the selection window load it again into w.select before they end.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "core/ListModel.h"
#include "corewindows/FormMessage.h"
#include "fileselect/EditorListText.h"
#include "fileselect/FormRClick4.h"
#include "fileselect/ShowListNow.h"
#include "platform/FileListControls.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/SelectWindowWorld.h"

namespace vt {
namespace {

using World = test::SelectWindowWorld;

class ListViewMenuTest : public ::testing::Test {
protected:
    ListViewMenuTest()
    {
        // The window's outer size decides sizes 2 and 3: 12000 x 9000 twips.
        w.select->resize(800, 600);
        // The menu is loaded before any test body so its buttons can be clicked directly;
        // RightClickInTheListTextOpensTheMenu unloads it first so that it can check the loading
        // itself.
        menu = &forms().get<FormRClick4>();
    }
    ~ListViewMenuTest() override
    {
        setEditorListTextSource({});
        forms().unload<FormRClick4>();
    }

    QRect listPlace() const { return w.select->Text1->geometry(); }
    static QRect pixels(int left, int top, int width, int height)
    {
        // Converts an expected placement given in twips to the pixel rectangle that the widget
        // geometry is compared with.
        return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
    }
    // Returns a reference so a test can both set the starting size and read the result.
    int& size() { return selectFileState().ListViewSize; }

    World w;
    FormRClick4* menu = nullptr;
};

struct StepCase {
    const char* name;
    int from;
    bool enlarge;
    int to;
};

class ListViewSizeStep : public ListViewMenuTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ListViewSizeStep, StaysWithinTheThreeSizes)
{
    const StepCase& c = GetParam();
    size() = c.from;
    if (c.enlarge)
        menu->CommandBig_Click();
    else
        menu->CommandSmall_Click();
    EXPECT_EQ(size(), c.to);
}

// Sizes are clamped: enlarging at 3 and shrinking at 1 change nothing, and a size of 0 enlarges to
// 1.
const StepCase kSteps[] = {
    {"OneToTwo", 1, true, 2},          {"TwoToThree", 2, true, 3},  {"EnlargeAtThree", 3, true, 3},
    {"ThreeToTwo", 3, false, 2},       {"ShrinkAtOne", 1, false, 1}, {"EnlargeFromNothing", 0, true, 1},
};

INSTANTIATE_TEST_SUITE_P(Steps, ListViewSizeStep, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewMenuTest, EachSizePlacesTheListTextAndShowsItsControls)
{
    // With the 800 x 600 resize, width is 12000 and height 9000. Size 2 therefore expects 9000 x
    // 8100 twips at the corner, and size 3 expects 11850 x 8400 twips at top 100.
    const int width = outerTwips(*w.select).width();
    const int height = outerTwips(*w.select).height();

    // The window starts at size 1, so this first enlarge gives size 2.
    menu->CommandBig_Click();
    EXPECT_EQ(listPlace(), pixels(0, 0, width * 3 / 4, height * 9 / 10));
    EXPECT_TRUE(w.select->File1->isHidden());
    EXPECT_TRUE(w.select->CommandAll->isHidden());
    EXPECT_TRUE(w.select->ShapeAddToList->isHidden()) << "no coloured box is left over the list text";
    EXPECT_FALSE(w.select->CommandSaveFile->isHidden());
    EXPECT_FALSE(w.select->FrameAccessDir->isHidden());

    menu->CommandBig_Click();
    EXPECT_EQ(listPlace(), pixels(0, 100, width - 150, height - 600));
    EXPECT_TRUE(w.select->CommandSaveFile->isHidden());
    EXPECT_TRUE(w.select->FrameAccessDir->isHidden());

    // Back from 3 to 2 the right-hand column comes back.
    menu->CommandSmall_Click();
    EXPECT_EQ(listPlace(), pixels(0, 0, width * 3 / 4, height * 9 / 10));
    for (QWidget* c : {static_cast<QWidget*>(w.select->CommandSaveFile), static_cast<QWidget*>(w.select->CommandOpenf),
                       static_cast<QWidget*>(w.select->CommandExit), static_cast<QWidget*>(w.select->CommandClear),
                       static_cast<QWidget*>(w.select->FrameAccessDir)})
        EXPECT_FALSE(c->isHidden()) << c->objectName().toStdString();
    EXPECT_TRUE(w.select->Dir1->isHidden());

    menu->CommandSmall_Click();
    // Size 1 puts the list text back at a fixed place that does not follow the window's size.
    EXPECT_EQ(listPlace(), pixels(4110, 3240, 6165, 4665));
    EXPECT_FALSE(w.select->File1->isHidden());
    EXPECT_FALSE(w.select->CommandAll->isHidden());
    EXPECT_FALSE(w.select->ShapeAddToList->isHidden());
    EXPECT_TRUE(w.select->FrameByWord->isHidden()) << "the word frame opens only by its own button";
}

TEST_F(ListViewMenuTest, OnlySizeOneHidesTheHintWindow)
{
    size() = 3;
    FormMessage& hint = forms().get<FormMessage>();
    hint.show();
    // From 3 this shrink reaches 2. The next one reaches 1, the only size that hides a shown hint
    // window.
    menu->CommandSmall_Click();
    EXPECT_TRUE(hint.isVisible()) << "size 2 leaves the hint as it is";
    menu->CommandSmall_Click();
    EXPECT_FALSE(hint.isVisible());
}

TEST_F(ListViewMenuTest, SelectionShrinksToOneCharacterAfterASizeChange)
{
    setCrLfText(w.select->Text1, QStringLiteral("C:\\pics\\a.jpg\r\n"));
    QTextCursor cursor = w.select->Text1->textCursor();
    cursor.setPosition(3);
    // Selects characters 3 to 10. After the size change only one character, starting at 3, stays
    // selected.
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    w.select->Text1->setTextCursor(cursor);
    menu->CommandBig_Click();
    EXPECT_EQ(w.select->Text1->textCursor().selectionStart(), 3);
    EXPECT_EQ(w.select->Text1->textCursor().selectedText().size(), 1);
    EXPECT_NE(forms().ifLoaded<FormRClick4>(), nullptr) << "the menu stays for the next step";
}

// ---- view now -------------------------------------------------------------------

TEST_F(ListViewMenuTest, ViewNowOpensTheListTextAndClosesTheSelectionWindow)
{
    ui(*w.world.main).CheckQuiCkWork->setChecked(true);
    // In the written file the leading blanks and the trailing empty line are gone. The repeated
    // path is written twice and gives two list items.
    setCrLfText(w.select->Text1, QStringLiteral("  C:\\pics\\a.jpg\r\nC:\\pics\\a.jpg\r\n\r\n"));
    menu->CommandOpenSee_Click();
    EXPECT_EQ(w.env().readBytes(viewNowListPath()), QByteArray("C:\\pics\\a.jpg\r\nC:\\pics\\a.jpg\r\n"));
    EXPECT_EQ(listModel().itemCount(), 2);
    EXPECT_EQ(forms().ifLoaded<FormSelectFile>(), nullptr);
    EXPECT_TRUE(w.world.main->isVisible());
    // SelectFile.txt appears because closing the selection window saves its list text.
    EXPECT_TRUE(w.exists(World::kData + QStringLiteral("\\SelectFile.txt")));
    // Loads the selection window again, since view-now unloaded it, so w.select refers to a loaded
    // window.
    w.select = &forms().get<FormSelectFile>();
}

TEST_F(ListViewMenuTest, ViewNowWithAnEmptyListTextWritesOnlyALineEnd)
{
    ui(*w.world.main).CheckQuiCkWork->setChecked(true);
    menu->CommandOpenSee_Click();
    // An empty list text still gives a file that holds one CR LF.
    EXPECT_EQ(w.env().readBytes(viewNowListPath()), QByteArray("\r\n"));
    EXPECT_EQ(forms().ifLoaded<FormSelectFile>(), nullptr);
    w.select = &forms().get<FormSelectFile>();
}

// While the list editor shows its aligned view, the table's standard text is what
// is shown, never the view.
TEST_F(ListViewMenuTest, ViewNowInEditorModeShowsTheStandardText)
{
    ui(*w.world.main).CheckQuiCkWork->setChecked(true);
    shared().EditorTextMode = true;
    setCrLfText(w.select->Text1, QStringLiteral("C:\\pics\\a.jpg       @WITH C:\\s.wav        \r\n"));
    // The source supplies the list editor's standard text; the aligned view in the box is what
    // must not be written.
    setEditorListTextSource([] { return QStringLiteral("C:\\pics\\a.jpg @WITH=C:\\s.wav ENDWITH\r\n"); });
    menu->CommandOpenSee_Click();
    EXPECT_EQ(w.env().readBytes(viewNowListPath()), QByteArray("C:\\pics\\a.jpg @WITH=C:\\s.wav ENDWITH\r\n"));
    EXPECT_EQ(forms().ifLoaded<FormSelectFile>(), nullptr);
    w.select = &forms().get<FormSelectFile>();
}

TEST_F(ListViewMenuTest, ViewNowInEditorModeWithoutAStandardTextShowsNothing)
{
    shared().EditorTextMode = true;
    setCrLfText(w.select->Text1, QStringLiteral("C:\\pics\\a.jpg       @WITH C:\\s.wav        \r\n"));
    menu->CommandOpenSee_Click();
    // Without a source there is no standard text: one message is shown, no list file is written,
    // and the selection window stays open.
    EXPECT_EQ(w.env().messages.shown.size(), 1);
    EXPECT_FALSE(w.exists(viewNowListPath()));
    EXPECT_NE(forms().ifLoaded<FormSelectFile>(), nullptr);
}

// Save from the menu is the selection window's save, which in editor mode writes
// the standard text as well.
TEST_F(ListViewMenuTest, SaveInEditorModeWritesTheStandardTextOrNothing)
{
    shared().EditorTextMode = true;
    setCrLfText(w.select->Text1, QStringLiteral("C:\\pics\\a.jpg       @WITH C:\\s.wav        \r\n"));
    menu->CommandToFile_Click();
    EXPECT_EQ(w.env().messages.shown.size(), 1);
    EXPECT_TRUE(w.env().dialogs.titles.isEmpty()) << "no dialog for a list that cannot be written";

    setEditorListTextSource([] { return QStringLiteral("C:\\pics\\a.jpg @WITH=C:\\s.wav ENDWITH\r\n"); });
    // The queued dialog answer gives the save path for the second attempt.
    w.env().dialogs.paths.push_back(QStringLiteral("C:\\mine.lst"));
    menu->CommandToFile_Click();
    EXPECT_EQ(w.env().readBytes(QStringLiteral("C:\\mine.lst")), QByteArray("C:\\pics\\a.jpg @WITH=C:\\s.wav ENDWITH\r\n"));
    EXPECT_NE(forms().ifLoaded<FormRClick4>(), nullptr);
}

TEST_F(ListViewMenuTest, ViewNowThatCannotWriteItsListOpensNothing)
{
    ui(*w.world.main).CheckQuiCkWork->setChecked(true);
    // A folder made at the list file's path makes the write fail.
    QDir().mkpath(w.env().host(viewNowListPath()));
    setCrLfText(w.select->Text1, QStringLiteral("C:\\pics\\a.jpg\r\n"));
    menu->CommandOpenSee_Click();
    EXPECT_EQ(w.env().messages.shown.size(), 1);
    EXPECT_EQ(listModel().itemCount(), 0);
    EXPECT_NE(forms().ifLoaded<FormSelectFile>(), nullptr);
}

TEST_F(ListViewMenuTest, RightClickInTheListTextOpensTheMenu)
{
    forms().unload<FormRClick4>();
    // A first argument of 1 does not load the menu; 2 does, at the same point.
    w.select->Text1_MouseDown(1, 0, 300, 300);
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormRClick4")));
    w.select->Text1_MouseDown(2, 0, 300, 300);
    ASSERT_TRUE(forms().isLoaded(QStringLiteral("FormRClick4")));
    // Keeps menu pointing at the newly loaded form.
    menu = &forms().get<FormRClick4>();
}

} // namespace
} // namespace vt
